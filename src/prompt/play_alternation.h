#pragma once

#include "program/motion_program.h"

namespace quelvo {

// "Alternate zoom and shake", "xen kẽ xoay và glitch mỗi 2 ô nhịp": two or more actions of a
// single step take turns. Two actions on every beat share the bar, the first on beats 1 and 3,
// the second on 2 and 4; otherwise each gets a step of its own, as long as the period the actions
// shared ("every 2 bars"), or a bar.
void PlayAlternation(MotionProgram& program);

// True when there is something to take turns: a single step of two actions or more, no more than
// a sequence may have steps.
bool CanAlternate(const MotionProgram& program);

}  // namespace quelvo
