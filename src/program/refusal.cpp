/*
 * Spells each Refusal as its vocabulary name and reads names back, both through one array whose
 * position i holds the name of the value i.
 */
#include "program/refusal.h"

#include <array>

namespace quelvo {
namespace {

constexpr std::array<std::string_view, kRefusalCount> kRefusalNames = {
    "reverse", "text", "vocals", "clips", "sound", "lights", "people", "recording", "freeze", "trails", "objects"};

}  // namespace

std::string_view RefusalName(Refusal refusal) {
  const auto index = static_cast<std::size_t>(refusal);
  // A value past the table, such as 11, yields the first name, "reverse", rather than reading out
  // of bounds.
  return index < kRefusalNames.size() ? kRefusalNames[index] : kRefusalNames[0];
}

std::optional<Refusal> RefusalFromName(std::string_view name) {
  // An exact, case-sensitive match; an unknown name returns nullopt.
  for (std::size_t i = 0; i < kRefusalNames.size(); ++i) {
    if (kRefusalNames[i] == name) return static_cast<Refusal>(i);
  }
  return std::nullopt;
}

}  // namespace quelvo
