#pragma once

#include <string>

#include "program/motion_program.h"

namespace quelvo {

// The motion program as indented JSON: its steps with every field, every action field by name
// (kind, mode, shape and units as words, the beat pattern also as sixteen 'x'/'.' marks), the
// edge mode, loop length, stutter rate, strength scale, the words not understood and the kinds
// removed.
std::string ProgramJson(const MotionProgram& program);

}  // namespace quelvo
