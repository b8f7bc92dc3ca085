#pragma once

#include <array>
#include <cstdint>

namespace quelvo {

// One precomposed Latin letter: its lower-case ASCII base letter, whether the letter is a capital,
// and the mark characters of its diacritics, sorted by character code ("" when none of its marks
// counts as a diacritic).
struct FoldEntry {
  char32_t codePoint;
  char base;
  bool capital;
  const char* marks;
};

// Sorted by code point; generated from the Unicode character database.
extern const std::array<FoldEntry, 490> kFoldTable;

// The entry for one code point, or nullptr when the code point is not a foldable letter.
const FoldEntry* FindFold(char32_t codePoint);

}  // namespace quelvo
