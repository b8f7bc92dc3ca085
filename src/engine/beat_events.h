#pragma once
#include <cstdint>

#include "program/motion_program.h"

namespace quelvo {

// The action's current beat event: its index on the action's grid, the beats since it and the
// beats between it and the next one.
struct BeatEvent {
  std::int64_t index = 0;
  double since = 0.0;
  double interval = 1.0;
};

// The event at absolute `beat`: on the action's beat pattern when it has one (at its speed),
// else every `period` beats; the grid is shifted by the action's delayBeats.
BeatEvent FindBeatEvent(const MotionAction& action, double beat, double period);

}  // namespace quelvo
