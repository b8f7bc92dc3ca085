#pragma once
#include "program/action_mode.h"
#include "program/motion_program.h"

namespace quelvo {

// The action's repetition period in beats: its period in seconds or beats, else `kindDefault`,
// divided by its speed (at least 0.03), within 1/32..2048 beats.
// What a speed divides periods and durations by: the speed, floored at 0.03 so a stopped action
// still has finite timing.
double SpeedDivisor(float speed);

double ActionPeriod(const MotionAction& action, double bpm, double kindDefault);

// The action's ramp or fade length in beats, the same way, within 0.125..4096 beats.
double ActionDuration(const MotionAction& action, double bpm, double defaultBeats);

// Easing curve over 0..1 (0 before, 1 after).
float EaseShape(Shape shape, float x);

// Periodic wave over phase (in periods), -1..1.
float LfoWave(Shape shape, double phase);

// Envelope of one beat event `since` beats after it, with `interval` beats to the next.
float TriggerEnvelope(Shape shape, double since, double interval);

}  // namespace quelvo
