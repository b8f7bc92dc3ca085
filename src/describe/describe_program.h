#pragma once

#include <cstddef>
#include <string>

#include "describe/language.h"
#include "program/motion_program.h"

namespace quelvo {

// The longest "AI Read" text a host is handed, in bytes.
inline constexpr std::size_t kReadBackByteLimit = 480;

// The "AI Read" text of a program in the chosen language, at most `limitBytes` bytes: every
// step with its actions (numbered, with their length, when there are several), then stutter,
// the removed actions, the edge treatment and the words that were not understood. A program
// that does not move reads a hint instead.
std::string DescribeProgram(const MotionProgram& program, Language language, std::size_t limitBytes);

}  // namespace quelvo
