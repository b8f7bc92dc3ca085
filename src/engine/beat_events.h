#pragma once
#include <cstdint>

#include "program/motion_program.h"

namespace quelvo {

// The action's current beat event: its index on the action's grid, the beats since it and the
// beats between it and the next one (on a beat pattern, shortened by a speed above 1, so that a
// fast hit is quicker).
struct BeatEvent {
  std::int64_t index = 0;
  double since = 0.0;
  double interval = 1.0;
};

// The event at absolute `beat`: on the beats of the action's pattern when it has one, else every
// `period` beats; the grid is shifted by the action's delayBeats.
BeatEvent FindBeatEvent(const MotionAction& action, double beat, double period);

}  // namespace quelvo
