/*
 * Sorts each code point into one of the scanner's character classes and folds letters to
 * lower-case ASCII plus the characters that stand for their diacritic marks. Both jobs look code
 * points up in small tables with one shared binary search. The fold table is also used to decide
 * which code points outside ASCII count as letters.
 */
#include "prompt/char_class.h"

#include <algorithm>
#include <array>
#include <utility>

#include "text/fold_table.h"

namespace quelvo {
namespace {

constexpr char32_t kMultiplicationSign = 0x00D7;  // 3×3 reads like 3x3

// Rows must stay in ascending code-point order because FindByCodePoint binary-searches them.
// 0x0340 and 0x0341 share the characters of 0x0300 and 0x0301.
constexpr std::array<std::pair<char32_t, char>, 14> kMarkTable = {{
    {0x0300, '`'},
    {0x0301, '\''},
    {0x0302, '^'},
    {0x0303, '~'},
    {0x0306, '('},
    {0x0308, ':'},
    {0x0309, '?'},
    {0x030A, 'o'},
    {0x030C, 'v'},
    {0x031B, '+'},
    {0x0323, '.'},
    {0x0327, ','},
    {0x0340, '`'},
    {0x0341, '\''},
}};

// Kept in ascending code-point order for the same binary search.
constexpr std::array<std::pair<char32_t, CharClass>, 26> kPunctuation = {{
    {0x000A, CharClass::SequencePunctuation},
    {0x000D, CharClass::SequencePunctuation},
    {0x0021, CharClass::ClausePunctuation},
    {0x0025, CharClass::Percent},
    {0x0026, CharClass::Ampersand},
    {0x002B, CharClass::ClausePunctuation},
    {0x002C, CharClass::Comma},
    {0x002D, CharClass::Dash},
    {0x002E, CharClass::FullStop},
    {0x002F, CharClass::Slash},
    {0x003B, CharClass::ClausePunctuation},
    {0x003D, CharClass::Equals},
    {0x003E, CharClass::GreaterThan},
    {0x003F, CharClass::ClausePunctuation},
    {0x007C, CharClass::SequencePunctuation},
    {0x00B0, CharClass::Degree},
    {0x00BA, CharClass::Degree},
    {0x2013, CharClass::Dash},
    {0x2014, CharClass::Dash},
    {0x2030, CharClass::Percent},
    {0x2192, CharClass::SequencePunctuation},
    {0x21D2, CharClass::SequencePunctuation},
    {0x2794, CharClass::SequencePunctuation},
    {0x27A1, CharClass::SequencePunctuation},
    {0x3002, CharClass::ClausePunctuation},
    {0xFF0C, CharClass::ClausePunctuation},
}};

template <typename Table>
auto FindByCodePoint(const Table& table, char32_t codePoint) {
  // lower_bound lands on the first row not below the code point, which may be a larger one, so the
  // match is checked before the row is returned.
  auto it = std::lower_bound(table.begin(), table.end(), codePoint,
                             [](const auto& row, char32_t cp) { return row.first < cp; });
  return (it != table.end() && it->first == codePoint) ? it : table.end();
}

}  // namespace

char MarkCharacter(char32_t codePoint) {
  auto it = FindByCodePoint(kMarkTable, codePoint);
  return it == kMarkTable.end() ? 0 : it->second;
}

CharClass ClassifyCodePoint(char32_t codePoint) {
  if ((codePoint >= 'a' && codePoint <= 'z') || (codePoint >= 'A' && codePoint <= 'Z') ||
      codePoint == kMultiplicationSign) {
    return CharClass::Letter;
  }
  if (codePoint >= '0' && codePoint <= '9') return CharClass::Digit;
  // Only the range 0x80–0x1FFF is checked for marks and folded letters; elsewhere just the
  // punctuation table applies, so 0x2013 is a Dash.
  if (codePoint < 0x80 || codePoint >= 0x2000) {
    auto it = FindByCodePoint(kPunctuation, codePoint);
    return it == kPunctuation.end() ? CharClass::Other : it->second;
  }
  // Marks are tested before the fold table, so a combining mark is never classed as a Letter.
  if (MarkCharacter(codePoint) != 0) return CharClass::Mark;
  if (FindFold(codePoint) != nullptr) return CharClass::Letter;
  // 0x00B0 reaches this lookup and becomes a Degree.
  auto it = FindByCodePoint(kPunctuation, codePoint);
  return it == kPunctuation.end() ? CharClass::Other : it->second;
}

FoldedLetter FoldLetter(char32_t codePoint) {
  if (codePoint >= 'a' && codePoint <= 'z') return {static_cast<char>(codePoint), ""};
  if (codePoint >= 'A' && codePoint <= 'Z') return {static_cast<char>(codePoint - 'A' + 'a'), ""};
  // "3×3" folds to "3x3", matching what ClassifyCodePoint treats as a letter.
  if (codePoint == kMultiplicationSign) return {'x', ""};
  if (const FoldEntry* entry = FindFold(codePoint)) return {entry->base, entry->marks};
  return {0, ""};
}

}  // namespace quelvo
