#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace quelvo {

// The reader's fixed vocabulary as constant data, compiled in from the data files of
// src/prompt/vocabulary (checked when the build embeds them).
//
// A phrase is stored in two forms. `plain` is the folded form the reader compares against: lower
// case ASCII words separated by single spaces, a bare number written as #N ("#4 chieu"). `accented`
// is the phrase as written with Vietnamese diacritics ("4 chiều"); it is empty when the phrase has
// none, and then only words typed without diacritics match it.

// One reading of a lexicon phrase and the tag string that says what it means.
struct LexiconRow {
  std::string_view plain;
  std::string_view accented;
  std::string_view tags;
  // For a plain phrase that several rows carry, 1, 2, ... in the order its readings are tried;
  // 0 for a phrase with one reading.
  std::uint8_t rank = 0;
};

// One whole-image style and the plain prompt words it is rewritten into.
struct IdiomRow {
  std::string_view plain;
  std::string_view accented;
  std::string_view expansion;
};

// The phrase of a row as it is written: accented when it has diacritics, else plain.
constexpr std::string_view WrittenPhrase(const LexiconRow& row) {
  return row.accented.empty() ? row.plain : row.accented;
}

// The lexicon rows in the order the reader tries them: as the data file lists them, except that
// the rows of one plain phrase stand in its places by rank.
std::span<const LexiconRow> LexiconTable();

// The idioms, in the order they are tried among idioms of equal length.
std::span<const IdiomRow> IdiomTable();

}  // namespace quelvo
