#pragma once
#include <cstddef>

#include "engine/beat_clock.h"
#include "engine/eval_context.h"
#include "engine/frame_state.h"
#include "program/motion_program.h"

namespace quelvo {

// The state a step inherits from the steps before it: the end values of their ramps on the
// camera fields, and the picture's alpha after their fades.
struct StepCarry {
  FrameState carry;
  float alpha = 1.0f;
};

// Where a program is at a beat clock: the step playing, the time into it (beats) and its
// length, the step it fades in from (itself when none) and the step that follows it. A one-step
// program is always in its only step.
struct StepPlace {
  std::size_t step = 0;
  double time = 0.0;
  double length = 0.0;
  std::size_t previous = 0;
  std::size_t next = 0;
};

StepPlace LocateStep(const MotionProgram& program, const BeatClock& clock);

// One frame of a program at a beat clock, finalized; actions bound to a part of the music follow
// `audio` when given. Keeps no state and allocates nothing, so the same clock and audio always
// give the same frame.
void Evaluate(const MotionProgram& program, const BeatClock& clock, FrameState& out,
              const AudioSignals* audio = nullptr);

// The tempo the engine counts with: a BPM that is not finite or outside 20..999 reads as 120.
double CleanBpm(double bpm);

// Length in beats of step `stepIndex` at `bpm`.
double StepDuration(const MotionProgram& program, std::size_t stepIndex, double bpm);

// Length in beats of one pass through the program (0.25..8192; 16 for an empty program).
float ProgramLength(const MotionProgram& program, double bpm);

// What steps 0..stepIndex-1 leave behind for step `stepIndex`.
StepCarry CarryBefore(const MotionProgram& program, const EvalContext& context, std::size_t stepIndex);

// Step `stepIndex` at local time `stepTime` of a step `stepLength` beats long, on top of `carry`,
// with the fades starting from `alphaIn`. Not finalized.
void EvaluateStep(const MotionProgram& program, std::size_t stepIndex, const EvalContext& context, double stepTime,
                  double stepLength, const FrameState& carry, float alphaIn, FrameState& out);

}  // namespace quelvo
