#pragma once

#include <cstdint>
#include <string>

#include "program/unit_kind.h"

namespace quelvo {

enum class TokenKind : std::uint8_t { Word = 0, Number = 1, Separator = 2 };

// Clause break (comma) and sequence break (greater-than sign) as they stand in `separator`.
inline constexpr char kClauseBreak = ',';
inline constexpr char kSequenceBreak = '>';

// One element of a normalized prompt.
struct Token {
  TokenKind kind = TokenKind::Word;
  // Word: folded lower-case ASCII. Number: "#". Separator: the punctuation that opened it.
  std::string text;
  // Word: the folded word with every character followed by its typed diacritics' mark
  // characters, sorted. Equal to `text` when nothing recognisable was typed on it.
  std::string markedText;
  // The whole word's bytes as typed; shared by every token made from one word; empty for a
  // Separator.
  std::string rawText;
  double value = 0.0;  // Number: at most 1000000
  UnitKind unit = UnitKind::None;
  bool isFraction = false;
  char separator = 0;      // Separator: kClauseBreak or kSequenceBreak
  bool fromIdiom = false;  // written by an idiom's expansion, not typed

  bool IsWord() const { return kind == TokenKind::Word; }
  bool IsNumber() const { return kind == TokenKind::Number; }
  bool IsSeparator() const { return kind == TokenKind::Separator; }
  // The user typed diacritics on this word; numbers and separators never have any.
  bool HasDiacritics() const { return markedText != text; }
};

}  // namespace quelvo
