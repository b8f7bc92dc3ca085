#include "describe/strip_diacritics.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "describe/utf8.h"

namespace quelvo {
namespace {

// Characters listed together share one ASCII replacement.
struct ReplacementGroup {
  std::string_view from;  // UTF-8, every character replaced by `to`
  std::string_view to;
};

constexpr ReplacementGroup kGroups[] = {
    {"àáảãạăằắẳẵặâầấẩẫậ", "a"},
    {"èéẻẽẹêềếểễệ", "e"},
    {"ìíỉĩị", "i"},
    {"òóỏõọôồốổỗộơờớởỡợ", "o"},
    {"ùúủũụưừứửữự", "u"},
    {"ỳýỷỹỵ", "y"},
    {"ÀÁẢÃẠĂẰẮẲẴẶÂẦẤẨẪẬ", "A"},
    {"ÈÉẺẼẸÊỀẾỂỄỆ", "E"},
    {"ÌÍỈĨỊ", "I"},
    {"ÒÓỎÕỌÔỒỐỔỖỘƠỜỚỞỠỢ", "O"},
    {"ÙÚỦŨỤƯỪỨỬỮỰ", "U"},
    {"ỲÝỶỸỴ", "Y"},
    {"đ", "d"},
    {"Đ", "D"},
    {"“”", "\""},
    {"‘’", "'"},
    {"→", "->"},
    {"×", "x"},
    {"°", " deg"},
    {"·—–", "-"},
    {"…", "..."},
    {"✓", "OK"},
};

struct Replacement {
  char32_t codePoint;
  std::string_view to;
};

constexpr std::size_t CountCharacters() {
  std::size_t n = 0;
  for (const auto& group : kGroups) {
    for (std::size_t at = 0; at < group.from.size();) {
      at += DecodeUtf8(group.from, at).length;
      ++n;
    }
  }
  return n;
}

// 66 small and 66 capital Vietnamese vowels, đ and Đ, and 12 typographic characters.
constexpr std::size_t kReplacementCount = CountCharacters();
static_assert(kReplacementCount == 66 * 2 + 2 + 12);

// Sorted by code point at compile time, so a look-up is a binary search.
constexpr std::array<Replacement, kReplacementCount> kReplacements = [] {
  std::array<Replacement, kReplacementCount> table{};
  std::size_t n = 0;
  for (const auto& group : kGroups) {
    for (std::size_t at = 0; at < group.from.size();) {
      const Utf8Char c = DecodeUtf8(group.from, at);
      table[n++] = {c.codePoint, group.to};
      at += c.length;
    }
  }
  std::sort(table.begin(), table.end(),
            [](const Replacement& a, const Replacement& b) { return a.codePoint < b.codePoint; });
  return table;
}();

}  // namespace

std::string StripDiacritics(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = DecodeUtf8(text, at);
    at += c.length;
    if (c.codePoint < 0x80) {
      out += static_cast<char>(c.codePoint);
      continue;
    }
    const auto found = std::lower_bound(kReplacements.begin(), kReplacements.end(), c.codePoint,
                                        [](const Replacement& r, char32_t cp) { return r.codePoint < cp; });
    if (found != kReplacements.end() && found->codePoint == c.codePoint) {
      out += found->to;
    } else {
      out += '?';
    }
  }
  return out;
}

}  // namespace quelvo
