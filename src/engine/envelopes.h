#pragma once
#include "engine/eval_context.h"
#include "program/action_mode.h"
#include "program/motion_program.h"

namespace quelvo {

// The action's repetition period in beats: its period in seconds or beats, else `kindDefault`,
// divided by its speed (at least 0.03), within 1/32..2048 beats.
double ActionPeriod(const MotionAction& action, double bpm, double kindDefault);

// One repetition of a resolved action in beats at `bpm`, within 1/32..2048 beats.
double PeriodBeats(const ActionTiming& timing, double bpm);

// The length of a ramp, fade or build in beats, within 0.125..4096 beats: the length stated,
// else `wholeProgramDefault` or the step's length, stretched by the rate; inside a sequence it
// never outlasts its step, so that nothing jumps at a step change.
double RampLength(const ActionTiming& timing, const EvalContext& context, double wholeProgramDefault);

// Easing curve over 0..1 (0 before, 1 after).
float EaseShape(Shape shape, float x);

// Periodic wave over phase (in periods), -1..1.
float LfoWave(Shape shape, double phase);

// Envelope of one beat event `since` beats after it, with `interval` beats to the next.
float TriggerEnvelope(Shape shape, double since, double interval);

}  // namespace quelvo
