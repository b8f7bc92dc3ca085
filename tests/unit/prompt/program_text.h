#pragma once

#include <string>

#include "program/motion_program.h"

namespace quelvo::testing {

// A compact text of a program that names only what differs from the defaults, so a failed
// comparison shows what the parser understood: "[beats=8 | zoom sign=1 durB=8] unknown=hello".
std::string ProgramText(const MotionProgram& program);

// Whether the program keeps every promise the parser makes; the first broken one, else "".
std::string BrokenInvariant(const MotionProgram& program);

}  // namespace quelvo::testing
