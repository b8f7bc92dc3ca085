#include "program/action_timing.h"

#include <algorithm>
#include <cmath>

#include "program/default_mode.h"
#include "program/kind_table.h"
#include "program/motion_program.h"

namespace quelvo {
namespace {

// The default step of a sequence, in beats; a slow ramp in a step of no stated length makes it
// longer.
constexpr double kSequenceStepBeats = 4.0;

TimeSpan Scaled(TimeSpan span, double factor) { return {span.beats * factor, span.seconds * factor}; }

// A ping-pong swing tied to the beat with no period of its own swings with the beat: one way on
// one beat, back on the next.
ActionMode SwingMode(const MotionAction& a, ActionMode mode) {
  const bool beatTied = a.sync && a.syncBeats <= 0 && a.syncSeconds <= 0;
  if (mode == ActionMode::Lfo && a.pingPong && beatTied && InGroup(a.kind, kBeatSwingKinds)) return ActionMode::Alt;
  return mode;
}

// Whole turns per period of a turning action given in turns or degrees; 1 otherwise.
double TurnsPerPeriod(const MotionAction& a) {
  if (a.amountUnit == UnitKind::Turns) return std::fabs(a.amount);
  if (a.amountUnit == UnitKind::Degrees) return std::fabs(a.amount) / 360.0;
  return 0.0;
}

TimeSpan StatedLength(const MotionAction& a) { return {a.durationBeats, a.durationSeconds}; }

// A continuous turn goes round, and an endless zoom doubles, once per period.
bool GoesRound(ActionKind kind, ActionMode mode) {
  return mode == ActionMode::Cont &&
         (kind == ActionKind::Rotate || kind == ActionKind::Spin || kind == ActionKind::Zoom);
}

// One repetition: the period given, else the kind's default for the mode, at the action's rate.
// A continuous turn goes round once per period, or its turns over the length the VJ stated (one
// when it counted none).
TimeSpan Period(const MotionAction& a, ActionMode mode) {
  TimeSpan given{a.syncBeats, a.syncSeconds};
  if (given.seconds > 0) given.beats = 0;
  const TimeSpan base = given.Given() ? given : TimeSpan{KindDefaultPeriod(a.kind, mode, a.sync), 0.0};
  if (!GoesRound(a.kind, mode)) return Scaled(base, 1.0 / SpeedDivisor(a.speed));
  const double counted = TurnsPerPeriod(a);
  const double turns = counted > 0 ? counted : 1.0;
  const TimeSpan stated = StatedLength(a);
  // "2 turns over 4 bars", "spin over 4 bars": the stated length is played as stated, whatever
  // the rate words.
  if (stated.Given()) return Scaled(stated, 1.0 / turns);
  return Scaled(base, 1.0 / (SpeedDivisor(a.speed) * turns));
}

bool IsRamp(const ActionTiming& t) { return t.mode == ActionMode::Ramp; }

// Whether beat events shape the action: a pattern or "on the beat" means nothing to a ramp, a
// drift or a level that holds.
bool OnBeats(const MotionAction& a, ActionMode mode) {
  const bool events = mode == ActionMode::Trig || mode == ActionMode::Alt || mode == ActionMode::Step;
  return events || InGroup(a.kind, kPatternRateKinds);
}

StepTiming ResolveStep(const MotionStep& step, bool sequence) {
  StepTiming s;
  s.resolved = true;
  if (step.beats > 0 || step.seconds > 0) {
    s.length = step.beats > 0 ? TimeSpan{step.beats, 0.0} : TimeSpan{0.0, step.seconds};
    s.lengthStated = true;
    return s;
  }
  double stretched = 0.0;
  for (const MotionAction& a : step.actions) {
    const ActionTiming t = TimingOf(a);
    s.length.beats = std::max(s.length.beats, t.length.beats);
    s.length.seconds = std::max(s.length.seconds, t.length.seconds);
    if (IsRamp(t) && !t.length.Given()) stretched = std::max(stretched, kSequenceStepBeats * t.defaultLengthScale);
  }
  // In a sequence a slow ramp lengthens its step, so that it ends with it.
  if (sequence && stretched > kSequenceStepBeats) s.length.beats = std::max(s.length.beats, stretched);
  return s;
}

}  // namespace

double SpeedDivisor(float speed) {
  constexpr double kMinSpeed = 0.03;
  return speed > kMinSpeed ? speed : kMinSpeed;
}

ActionTiming ResolveActionTiming(const MotionAction& a) {
  ActionTiming t;
  t.mode = SwingMode(a, EffectiveMode(a));
  t.period = Period(a, t.mode);
  t.length = StatedLength(a);
  t.defaultLengthScale = 1.0 / SpeedDivisor(a.speed);
  t.onBeats = OnBeats(a, t.mode);
  t.mask = t.onBeats ? a.mask : 0;
  t.swings = InGroup(a.kind, kBeatSwingKinds) && (t.mode == ActionMode::Alt || t.mode == ActionMode::Lfo);
  t.endless = a.kind == ActionKind::Zoom && GoesRound(a.kind, t.mode);
  return t;
}

void ResolveTiming(MotionProgram& program) {
  const bool sequence = program.steps.size() > 1;
  for (MotionStep& step : program.steps) {
    for (MotionAction& a : step.actions) a.timing = ResolveActionTiming(a);
    step.timing = ResolveStep(step, sequence);
  }
}

ActionTiming TimingOf(const MotionAction& action) {
  return action.timing.Resolved() ? action.timing : ResolveActionTiming(action);
}

StepTiming StepTimingOf(const MotionProgram& program, std::size_t stepIndex) {
  const MotionStep& step = program.steps[stepIndex];
  if (step.timing.resolved) return step.timing;
  return ResolveStep(step, program.steps.size() > 1);
}

}  // namespace quelvo
