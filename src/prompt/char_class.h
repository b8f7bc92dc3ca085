#pragma once

#include <cstdint>

namespace quelvo {

// How the prompt scanner treats one code point. Every code point has exactly one class.
enum class CharClass : std::uint8_t {
  Letter,
  Digit,
  Mark,
  ClausePunctuation,
  SequencePunctuation,
  FullStop,
  Comma,
  Slash,
  Percent,
  Degree,
  Dash,
  GreaterThan,
  Equals,
  Ampersand,
  Other,
};

CharClass ClassifyCodePoint(char32_t codePoint);

// The ASCII character that stands for a diacritic combining mark in a word's marked text,
// or 0 when the code point is not one of the diacritic marks.
char MarkCharacter(char32_t codePoint);

// A Letter folded to lower-case ASCII with the mark characters of its diacritics, sorted.
struct FoldedLetter {
  char base;
  const char* marks;
};

// Folds a code point of class Letter; {0, ""} for anything else.
FoldedLetter FoldLetter(char32_t codePoint);

}  // namespace quelvo
