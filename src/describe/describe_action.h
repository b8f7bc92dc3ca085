#pragma once

#include <string>

#include "program/motion_program.h"

namespace quelvo {

// One action as the read-back shows it: its name, what kind of motion it is (direction, size,
// axis, colour), when it happens (" · " and the beat pattern, interval or cycle) and its manner
// in brackets, e.g. "Zoom in · on every beat (strong)". `multiStep` tells whether the program
// has more than one step; only a single step reads an action's own length ("over 2 bars").
std::string DescribeAction(const MotionAction& action, bool vietnamese, bool multiStep);

}  // namespace quelvo
