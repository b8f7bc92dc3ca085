#pragma once
#include <span>
#include <string_view>
#include <vector>

namespace quelvo {

// The reader's fixed vocabulary as constant data.
//
// A phrase is stored in two forms. `plain` is the folded form the reader compares against: lower
// case ASCII words separated by single spaces, a bare number written as #N ("#4 chieu"). `accented`
// is the phrase as written with Vietnamese diacritics ("4 chiều"); it is empty when the phrase has
// none, and then only words typed without diacritics match it.

// One phrase of the lexicon and the tag string that says what it means.
struct LexiconRow {
  std::string_view plain;
  std::string_view accented;
  std::string_view tags;
};

// One whole-image style and the plain prompt words it is rewritten into.
struct IdiomRow {
  std::string_view plain;
  std::string_view accented;
  std::string_view expansion;
};

// One reading of a plain phrase that several lexicon rows carry: the row's phrase as written
// (accented if it has diacritics, else plain) and its tags.
struct Reading {
  std::string_view plain;
  std::string_view written;
  std::string_view tags;
};

// The phrase of a row as it is written: accented when it has diacritics, else plain.
constexpr std::string_view WrittenPhrase(const LexiconRow& row) {
  return row.accented.empty() ? row.plain : row.accented;
}

// The lexicon rows, grouped by tag string: every tag string forms one run of consecutive rows.
std::span<const LexiconRow> LexiconTable();

// The idioms, in the order they are tried among idioms of equal length.
std::span<const IdiomRow> IdiomTable();

// For every plain phrase carried by more than one lexicon row, its readings in the order they
// are tried; the readings of one phrase are consecutive.
std::span<const Reading> ReadingOrderTable();

// The lexicon rows in the order the reader tries them: the grouped table, with the rows of each
// phrase of several readings rearranged among their own places into their reading order.
std::vector<LexiconRow> LexiconRowsInTryOrder();

}  // namespace quelvo
