#pragma once
#include <cstddef>
#include <cstdint>

#include "program/action_mode.h"

namespace quelvo {

struct MotionAction;
struct MotionProgram;

// A span of time as the prompt gave it: beats, seconds that the tempo turns into beats, or both,
// in which case the longer one counts. Zero when nothing was given.
struct TimeSpan {
  double beats = 0.0;
  double seconds = 0.0;

  bool Given() const { return beats > 0.0 || seconds > 0.0; }
  double InBeats(double bpm) const {
    const double fromSeconds = seconds * bpm / 60.0;
    return fromSeconds > beats ? fromSeconds : beats;
  }
};

// When and how fast one action plays, decided once when the program is built, so that the
// engine plays and the read-back tells the same timing.
struct ActionTiming {
  ActionMode mode = ActionMode::Auto;  // the effective mode; Auto until resolved
  TimeSpan period;                     // one repetition (a whole turn for a turning action), after the rate
  TimeSpan length;                     // the length the VJ stated for the ramp, fade or build; none = default
  double defaultLengthScale = 1.0;     // a rate word stretches or shrinks the default length by this
  std::uint16_t mask = 0;              // beat pattern; the action is only active in its slots
  bool onBeats = false;  // hits, swings or steps on beat events, or flickers in its pattern: beats shape it
  bool swings = false;   // a turn that swings back and forth instead of going round
  bool endless = false;  // a continuous zoom that never stops going in (or out)

  bool Resolved() const { return mode != ActionMode::Auto; }
  // Derived from the action's own fields, so it never decides whether two actions are equal.
  bool operator==(const ActionTiming&) const { return true; }
};

// The length of one step: the length stated for it, else the longest of its ramps.
struct StepTiming {
  TimeSpan length;            // none: the program's default step length
  bool lengthStated = false;  // the VJ gave the step's length: ramps fit into it
  bool resolved = false;
  bool operator==(const StepTiming&) const { return true; }
};

// What a speed divides periods and lengths by: the speed, floored at 0.03 so a stopped action
// still has finite timing.
double SpeedDivisor(float speed);

// The timing of one action, from its kind, mode and modifiers.
ActionTiming ResolveActionTiming(const MotionAction& action);

// Resolves the timing of every action and step of the program and stores it with them. Every
// program is resolved once when it is built; the engine and the read-back only read the result.
void ResolveTiming(MotionProgram& program);

// The timing stored with the action, or for an action built by hand without it (tests, tools),
// resolved now. Programs from the reader and the plug-in always carry theirs.
ActionTiming TimingOf(const MotionAction& action);

// The same for step `stepIndex` of the program.
StepTiming StepTimingOf(const MotionProgram& program, std::size_t stepIndex);

}  // namespace quelvo
