#include "engine/step_timeline.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/envelopes.h"
#include "engine/evaluate_action.h"

namespace quelvo {
namespace {

constexpr double kDefaultBpm = 120.0;
constexpr double kMinBpm = 20.0;
constexpr double kMaxBpm = 999.0;
constexpr double kWholeProgramLoopBeats = 16.0;
constexpr double kSequenceStepBeats = 4.0;
constexpr double kMinTimedStepBeats = 0.25;
constexpr float kMaxIntensity = 4.0f;
constexpr double kMinProgramBeats = 0.25;
constexpr double kMaxProgramBeats = 8192.0;
constexpr double kMaxCrossfadeBeats = 0.25;
constexpr double kCrossfadeShare = 0.25;
constexpr double kWholeProgramFadeBeats = 8.0;
constexpr float kSnowOffsetNudge = 0.0001f;
// A stuttering picture holds each slice's frame as it stands just after the slice starts, once a
// hit that starts with the slice has risen: at its very start the hit has not begun, and a glitch
// or punch that always starts with a slice would never show.
constexpr double kHeldFrameDelayBeats = 0.035;

// The camera fields whose ramped end values carry over into later steps.
constexpr std::array<float FrameState::*, 10> kCarriedFields = {
    &FrameState::zoomLog2, &FrameState::panX,       &FrameState::panY,       &FrameState::rotation,
    &FrameState::tiltX,    &FrameState::tiltY,      &FrameState::scaleXLog2, &FrameState::scaleYLog2,
    &FrameState::dolly,    &FrameState::blurAmount,
};

double Finite(double x) { return std::isfinite(x) ? x : 0.0; }

// Before the restart beat is reached the timeline waits at its start.
double SinceRestart(const EvalContext& context) { return std::max(context.beatSinceRestart, 0.0); }

bool IsFade(ActionKind kind) { return kind == ActionKind::Fadein || kind == ActionKind::Fadeout; }

// Position inside a loop of `length` beats; a loop that has no length holds its start.
double LoopTime(double x, double length) { return length > 0.0 ? std::fmod(x, length) : 0.0; }

// The alpha a program starts from: hidden when its first fade fades in, else visible.
float StartAlpha(const MotionProgram& program) {
  for (const MotionStep& step : program.steps) {
    for (const MotionAction& a : step.actions) {
      if (IsFade(a.kind)) return a.kind == ActionKind::Fadein ? 0.0f : 1.0f;
    }
  }
  return 1.0f;
}

const MotionAction* FadeOf(const MotionStep& step) {
  for (const MotionAction& a : step.actions) {
    if (IsFade(a.kind)) return &a;
  }
  return nullptr;
}

// "fade out to white", "hiện dần từ trắng": where the picture has faded it shows the colour of the
// fade that left it so, the step's own or the last one before it; before the first fade, that
// one's. A fade given no colour leaves it transparent.
void SetFadeColour(const MotionProgram& program, std::size_t stepIndex, FrameState& out) {
  const MotionAction* fade = nullptr;
  for (std::size_t i = 0; i <= stepIndex && i < program.steps.size(); ++i) {
    if (const MotionAction* own = FadeOf(program.steps[i])) fade = own;
  }
  for (std::size_t i = stepIndex + 1; !fade && i < program.steps.size(); ++i) fade = FadeOf(program.steps[i]);
  if (fade == nullptr || !fade->hasColor) return;
  out.fadeColourOn = 1.0f;
  out.fadeColourR = fade->color[0];
  out.fadeColourG = fade->color[1];
  out.fadeColourB = fade->color[2];
}

void AddCarriedFields(const FrameState& from, FrameState& to) {
  for (float FrameState::*field : kCarriedFields) to.*field += from.*field;
}

float ApplyFades(const MotionStep& step, const EvalContext& context, float alphaIn) {
  float c = alphaIn;
  for (const MotionAction& a : step.actions) {
    if (!IsFade(a.kind)) continue;
    const double time = context.wholeProgram ? context.beatSinceRestart : context.stepTime;
    const double p = std::clamp(time / RampLength(TimingOf(a), context, kWholeProgramFadeBeats), 0.0, 1.0);
    const Shape shape = a.shape == Shape::Default ? Shape::Smooth : a.shape;
    const float w = EaseShape(shape, static_cast<float>(p));
    if (a.kind == ActionKind::Fadein) {
      c = c + w * (1.0f - c);
    } else {
      c = c * (1.0f - w);
    }
  }
  return c;
}

EvalContext CleanContext(const MotionProgram& program, const BeatClock& clock, const AudioSignals* audio) {
  EvalContext context;
  context.audio = audio;
  double beat = Finite(clock.beat);
  double sinceRestart = Finite(clock.beatSinceRestart);
  const double u = program.stutterRate;
  if (u > 0.0 && std::isfinite(u)) {
    const double delay = std::min(kHeldFrameDelayBeats, 0.5 / u);
    beat = std::floor(beat * u) / u + delay;
    sinceRestart = std::floor(sinceRestart * u) / u + delay;
  }
  context.beat = beat;
  context.beatSinceRestart = sinceRestart;
  context.seconds = Finite(clock.seconds);
  context.bpm = CleanBpm(clock.bpm);
  const float intensity = std::isfinite(clock.intensity) ? std::clamp(clock.intensity, 0.0f, kMaxIntensity) : 1.0f;
  context.intensity = intensity * program.strengthScale;
  context.probe = 0;
  context.carryOnly = false;
  return context;
}

void EvaluateWholeProgram(const MotionProgram& program, EvalContext& context, FrameState& out) {
  context.wholeProgram = true;
  const double loop = program.loopBeats > 0.0f ? double{program.loopBeats} : StepDuration(program, 0, context.bpm);
  const double stepTime = LoopTime(SinceRestart(context), loop);
  EvaluateStep(program, 0, context, stepTime, loop, FrameState{}, StartAlpha(program), out);
}

// Where a sequence is at the context's beat: the step playing, the time into it, and the steps
// it fades in from and hands over to.
StepPlace PlaceInSequence(const MotionProgram& program, const EvalContext& context) {
  const std::size_t count = program.steps.size();
  const double bpm = context.bpm;
  double total = 0.0;
  for (std::size_t j = 0; j < count; ++j) total += StepDuration(program, j, bpm);

  const bool hasIntro = OpensWithIntro(program);
  const double intro = hasIntro ? StepDuration(program, 0, bpm) : 0.0;
  const std::size_t introCount = hasIntro ? 1 : 0;
  const bool playOnce = EndsAfterOnePass(program);
  const double loopPart = std::max(double{program.loopBeats}, total - intro);

  const double j = SinceRestart(context);
  double pos;
  if (j < intro) {
    pos = j;
  } else if (!playOnce || j < total) {
    pos = intro + LoopTime(j - intro, loopPart);
  } else {
    pos = total;
  }

  StepPlace place;
  double start = 0.0;
  place.length = StepDuration(program, 0, bpm);
  while (place.step + 1 < count && pos >= start + place.length) {
    start += place.length;
    ++place.step;
    place.length = StepDuration(program, place.step, bpm);
  }
  const std::size_t k = place.step;
  place.time = std::min(pos - start, place.length);
  place.next = k + 1 < count ? k + 1 : playOnce ? k : std::min(introCount, count - 1);

  const double fade = std::min(kCrossfadeShare * place.length, kMaxCrossfadeBeats);
  if (k >= 1 && k > introCount) {
    place.previous = k - 1;
  } else if (k == 0 && j < fade) {
    place.previous = k;  // the very start has nothing to fade from
  } else if (hasIntro && j < place.length + intro) {
    place.previous = 0;  // first step after the intro, first pass
  } else {
    place.previous = count - 1;  // wrap-around
  }
  return place;
}

void EvaluateSequence(const MotionProgram& program, EvalContext& context, FrameState& out) {
  context.wholeProgram = false;
  const StepPlace place = PlaceInSequence(program, context);
  const std::size_t k = place.step;
  const double t = place.time;
  const double length = place.length;

  const StepCarry current = CarryBefore(program, context, k);
  EvaluateStep(program, k, context, t, length, current.carry, current.alpha, out);

  const double fade = std::min(kCrossfadeShare * length, kMaxCrossfadeBeats);
  if (program.steps[k].cut || !(t < fade) || place.previous == k) return;
  // The previous step runs on past its end: its motion continues, its ramps stay complete.
  const std::size_t previous = place.previous;
  const double previousLength = StepDuration(program, previous, context.bpm);
  const StepCarry before = CarryBefore(program, context, previous);
  FrameState from;
  EvaluateStep(program, previous, context, previousLength + t, previousLength, before.carry, before.alpha, from);
  out = Blend(from, out, EaseShape(Shape::Default, static_cast<float>(t / fade)));
}

}  // namespace

double CleanBpm(double bpm) { return (std::isfinite(bpm) && bpm >= kMinBpm && bpm <= kMaxBpm) ? bpm : kDefaultBpm; }

double StepDuration(const MotionProgram& program, std::size_t stepIndex, double bpm) {
  const StepTiming timing = StepTimingOf(program, stepIndex);
  if (timing.length.Given()) {
    const double beats = timing.length.InBeats(bpm);
    return timing.length.seconds > 0.0 ? std::max(beats, kMinTimedStepBeats) : beats;
  }
  return program.steps.size() == 1 ? kWholeProgramLoopBeats : kSequenceStepBeats;
}

float ProgramLength(const MotionProgram& program, double bpm) {
  if (program.steps.empty()) return static_cast<float>(kWholeProgramLoopBeats);
  double total = 0.0;
  for (std::size_t j = 0; j < program.steps.size(); ++j) total += StepDuration(program, j, bpm);
  const double length = std::max(double{program.loopBeats}, total);
  return static_cast<float>(std::clamp(length, kMinProgramBeats, kMaxProgramBeats));
}

StepCarry CarryBefore(const MotionProgram& program, const EvalContext& context, std::size_t stepIndex) {
  StepCarry result;
  result.alpha = StartAlpha(program);
  EvalContext carryContext = context;
  carryContext.carryOnly = true;
  for (std::size_t j = 0; j < stepIndex; ++j) {
    const MotionStep& step = program.steps[j];
    const double length = StepDuration(program, j, context.bpm);
    carryContext.stepTime = length;
    carryContext.stepLength = length;
    FrameState ended;
    for (const MotionAction& a : step.actions) {
      EvaluateAction(a, carryContext, ended);
      if (a.kind == ActionKind::Fadein) result.alpha = 1.0f;
      if (a.kind == ActionKind::Fadeout) result.alpha = 0.0f;
    }
    AddCarriedFields(ended, result.carry);
  }
  return result;
}

void EvaluateStep(const MotionProgram& program, std::size_t stepIndex, const EvalContext& context, double stepTime,
                  double stepLength, const FrameState& carry, float alphaIn, FrameState& out) {
  const MotionStep& step = program.steps[stepIndex];
  EvalContext local = context;
  local.stepTime = stepTime;
  local.stepLength = stepLength;
  out = FrameState{};
  for (const MotionAction& a : step.actions) EvaluateAction(a, local, out);
  AddCarriedFields(carry, out);
  out.alpha = ApplyFades(step, local, alphaIn);
  SetFadeColour(program, stepIndex, out);
}

StepPlace LocateStep(const MotionProgram& program, const BeatClock& clock) {
  if (program.steps.size() < 2) {
    StepPlace whole;
    whole.length = ProgramLength(program, CleanBpm(clock.bpm));
    return whole;
  }
  return PlaceInSequence(program, CleanContext(program, clock, nullptr));
}

void Evaluate(const MotionProgram& program, const BeatClock& clock, FrameState& out, const AudioSignals* audio) {
  out = FrameState{};
  if (program.steps.empty()) return;
  EvalContext context = CleanContext(program, clock, audio);
  if (program.steps.size() == 1) {
    EvaluateWholeProgram(program, context, out);
  } else {
    EvaluateSequence(program, context, out);
  }
  if (out.snow > 0.0f && out.snowOffset == 0.0f) out.snowOffset = kSnowOffsetNudge;
  Finalize(out);
}

}  // namespace quelvo
