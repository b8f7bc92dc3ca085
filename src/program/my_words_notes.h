#pragma once
#include <cstdint>
#include <string>

#include "program/motion_program.h"

namespace quelvo {

// Limits of the VJ's own definitions ("My Words").
inline constexpr std::size_t kMaxMyWordsDefinitions = 64;
inline constexpr std::size_t kMaxMyWordsBytes = 4000;
inline constexpr std::size_t kMaxMyWordsPhraseWords = 4;

// Why a line of "My Words" is left out of reading.
enum class UnusedReason : std::uint8_t {
  NoEquals = 0,       // no "=" between phrase and meaning
  NothingBefore = 1,  // nothing to match before the "="
  NothingAfter = 2,   // nothing to read after the "="
  TooManyWords = 3,   // more than kMaxMyWordsPhraseWords words before the "="
  Punctuation = 4,    // a comma, stop or arrow inside the phrase
  NotUtf8 = 5,        // bytes that are not UTF-8 text
  SameWords = 6,      // the phrase of an earlier line again (the earlier one is kept)
  PastCount = 7,      // past kMaxMyWordsDefinitions definitions
  PastBytes = 8,      // ends past kMaxMyWordsBytes bytes of the text
};

inline constexpr int kUnusedReasonCount = 9;

// One line of "My Words" that is not used, counted from 1 (lines and ";"-separated pieces alike).
struct UnusedLine {
  std::uint32_t line = 0;
  UnusedReason reason = UnusedReason::NoEquals;
  std::uint32_t sameAsLine = 0;  // SameWords: the line whose phrase it repeats

  bool operator==(const UnusedLine&) const = default;
};

// A personal phrase as the VJ wrote it, and the program its meaning reads as on its own.
struct WordMeaning {
  std::string phrase;
  MotionProgram meaning;
};

}  // namespace quelvo
