#include "prompt/hex_colour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace quelvo {
namespace {

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// Red, green and blue from 0 to 1; a three-digit colour doubles each digit ("0ff" is "00ffff").
std::optional<std::array<float, 3>> ParseHexColour(std::string_view word) {
  if (!word.starts_with(kHexColourSign)) return std::nullopt;
  word.remove_prefix(kHexColourSign.size());
  if (!IsHexColourDigits(word)) return std::nullopt;
  const std::size_t digitsPerChannel = word.size() / 3;
  std::array<float, 3> rgb{};
  for (std::size_t channel = 0; channel < 3; ++channel) {
    int value = 0;
    for (std::size_t d = 0; d < 2; ++d) {
      const auto digit = HexDigit(word[channel * digitsPerChannel + (digitsPerChannel == 2 ? d : 0)]);
      if (!digit) return std::nullopt;
      value = value * 16 + *digit;
    }
    rgb[channel] = static_cast<float>(value) / 255.0f;
  }
  return rgb;
}

// A point of the HSV cone: hue as an angle around the axis, saturation times value as the
// distance from it, value along it. Near points look alike, so "#ff0066" is nearer pink than red.
std::array<float, 3> ConePoint(float r, float g, float b) {
  const float high = std::max({r, g, b});
  const float low = std::min({r, g, b});
  const float chroma = high - low;
  float hue = 0.0f;  // in sixths of a turn
  if (chroma > 0.0f) {
    if (high == r) {
      hue = std::fmod((g - b) / chroma + 6.0f, 6.0f);
    } else if (high == g) {
      hue = (b - r) / chroma + 2.0f;
    } else {
      hue = (r - g) / chroma + 4.0f;
    }
  }
  const float angle = hue * std::numbers::pi_v<float> / 3.0f;
  return {chroma * std::cos(angle), chroma * std::sin(angle), high};
}

// A row that only names a colour ("pink", "hồng"), with no strength, speed or turn-taking of its own.
bool NamesOnlyAColour(const LexiconEntry& entry) {
  const TagSet& tags = entry.tags;
  return tags.hasColor && tags.category == TagCategory::Modifier && entry.words.size() == 1 && !tags.alternates &&
         tags.strength == 0.0f && tags.relStrength == 0.0f && tags.rate == 0.0f && tags.relRate == 0.0f;
}

}  // namespace

bool IsHexColourDigits(std::string_view digits) {
  return (digits.size() == 3 || digits.size() == 6) &&
         std::all_of(digits.begin(), digits.end(), [](char c) { return HexDigit(c).has_value(); });
}

const TagSet* HexColourTags(std::string_view word, const Lexicon& lexicon) {
  const auto rgb = ParseHexColour(word);
  if (!rgb) return nullptr;
  const auto typed = ConePoint((*rgb)[0], (*rgb)[1], (*rgb)[2]);
  const TagSet* nearest = nullptr;
  float nearestDistance = 0.0f;
  for (const LexiconEntry& entry : lexicon.entries) {
    if (!NamesOnlyAColour(entry)) continue;
    const TagColor& colour = entry.tags.color;
    const auto known = ConePoint(colour.r, colour.g, colour.b);
    float distance = 0.0f;
    for (std::size_t axis = 0; axis < 3; ++axis) distance += (known[axis] - typed[axis]) * (known[axis] - typed[axis]);
    if (!nearest || distance < nearestDistance) {
      nearest = &entry.tags;
      nearestDistance = distance;
    }
  }
  return nearest;
}

}  // namespace quelvo
