#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "program/name_table.h"

namespace quelvo {

// What the user wants where the moved picture would leave the frame. The values are those of
// the host's "Edges" parameter; a prompt may ask for any choice but Auto, and a program whose
// prompt named none holds NotGiven.
enum class EdgeChoice : std::int8_t {
  NotGiven = -1,
  Auto = 0,
  Fill = 1,
  Mirror = 2,
  Repeat = 3,
  Transparent = 4,
};

// The choices the user can make, Auto to Transparent.
inline constexpr int kEdgeChoiceCount = 5;

struct EdgeChoiceRow {
  EdgeChoice choice;
  std::string_view name;   // in the tag language, the program JSON and the command line
  std::string_view label;  // in the host's "Edges" menu
};

inline constexpr EdgeChoiceRow kEdgeChoices[] = {
    {EdgeChoice::Auto, "auto", "Auto"},
    {EdgeChoice::Fill, "fill", "Fill"},
    {EdgeChoice::Mirror, "mirror", "Mirror"},
    {EdgeChoice::Repeat, "repeat", "Repeat"},
    {EdgeChoice::Transparent, "transparent", "Transparent"},
};
static_assert(KeyedInOrder(kEdgeChoices, &EdgeChoiceRow::choice, kEdgeChoiceCount));

// The names by value, for lookups and lists of choices.
inline constexpr auto kEdgeChoiceNames = [] {
  std::array<std::string_view, kEdgeChoiceCount> names{};
  for (int i = 0; i < kEdgeChoiceCount; ++i) names[i] = kEdgeChoices[i].name;
  return names;
}();

// "auto" … "transparent"; "" for NotGiven.
inline std::string_view EdgeChoiceName(EdgeChoice choice) { return NameAt(kEdgeChoiceNames, static_cast<int>(choice)); }

// The choice with that name, or nothing.
inline std::optional<EdgeChoice> EdgeChoiceFromName(std::string_view name) {
  if (const auto index = IndexOfName(kEdgeChoiceNames, name)) return static_cast<EdgeChoice>(*index);
  return std::nullopt;
}

}  // namespace quelvo
