#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "describe/language.h"
#include "program/motion_program.h"
#include "program/my_words_notes.h"

namespace quelvo {

// What the read-back needs of the VJ's own words ("My Words").
struct MyWordsView {
  std::span<const WordMeaning> meanings;  // every definition's phrase and meaning
  std::span<const UnusedLine> unused;     // the first lines left out
  std::size_t unusedCount = 0;            // how many lines were left out in all
};

// The "AI Read" text of a program read with the VJ's own words, at most `limitBytes` bytes: the
// program's text, then what each personal phrase it used became ("boom → Zoom vào · theo kick
// (mạnh) + …"), then the lines of "My Words" left out and why. Those notes are never cut away;
// the rest is cut to fit beside them. With no phrase used and no line left out, the text is
// DescribeProgram's.
std::string DescribeReading(const MotionProgram& program, const MyWordsView& words, Language language,
                            std::size_t limitBytes);

}  // namespace quelvo
