#include "engine/action_signals.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action_math.h"
#include "engine/envelopes.h"
#include "engine/noise.h"
#include "program/default_mode.h"
#include "program/kind_table.h"

namespace quelvo {
namespace {

// Events that stay silent in a random trigger pattern, and targets of a random swing.
constexpr double kRandomSilence = 0.4;
constexpr double kRandomSwingLow = 0.5;
// Cycle of ramps and builds of a one-step program when the action names no duration.
constexpr double kWholeProgramCycle = 16.0;
// Share of a looping ramp's cycle spent easing back to its start, so the loop never jump-cuts.
constexpr double kLoopReturnShare = 0.125;

// How far the swing after an event has got: quick by default, slow and even for smooth shapes.
float SwingWeight(Shape shape, const BeatEvent& e, double quickShare) {
  const bool smooth = shape == Shape::Smooth || shape == Shape::Sine;
  const double share = smooth ? 0.9 : quickShare;
  return EaseShape(smooth ? Shape::Default : Shape::EaseOut, static_cast<float>(e.since / (share * e.interval)));
}

float SwingTarget(const MotionAction& a, std::int64_t index) {
  if (a.random) return SeededUnit(KindSeed(a.kind), index) < kRandomSwingLow ? -1.0f : 1.0f;
  return index % 2 == 0 ? 1.0f : -1.0f;
}

// How far through its cycle a ramp that restarts at once is.
float RampProgress(const MotionAction& a, const EvalContext& c) {
  if (c.carryOnly) return 1.0f;
  if (c.wholeProgram) {
    const double d = ActionDuration(a, c.bpm, kWholeProgramCycle);
    return static_cast<float>(Fraction(std::max(c.beatSinceRestart, 0.0) / d));
  }
  const double d = ActionDuration(a, c.bpm, c.stepLength);
  return static_cast<float>(std::clamp(c.stepTime / d, 0.0, 1.0));
}

// The eased ramp; a whole program's ramp loops, so it rises over most of its cycle and eases
// back to its start over the rest.
float LoopingRamp(Shape shape, float progress, bool loops) {
  if (!loops) return EaseShape(shape, progress);
  constexpr double kRise = 1.0 - kLoopReturnShare;
  if (progress <= kRise) return EaseShape(shape, static_cast<float>(progress / kRise));
  const double back = (progress - kRise) / kLoopReturnShare;
  return static_cast<float>(1.0 - back * back * (3.0 - 2.0 * back));
}

float BuildGain(const MotionAction& a, const EvalContext& c) {
  if (a.build == 0) return 1.0f;
  const double g = c.wholeProgram
                       ? Fraction(std::max(c.beatSinceRestart, 0.0) / ActionDuration(a, c.bpm, kWholeProgramCycle))
                       : c.stepTime / std::max(c.stepLength, 0.001);
  const double clamped = std::clamp(g, 0.0, 1.0);
  return static_cast<float>(a.build > 0 ? std::pow(clamped, 1.5) : 1.0 - clamped);
}

}  // namespace

float ActionSignals::Noise(int channel, double t) const {
  return Probed(TwoOctaveNoise(t, KindSeed(kind, channel)), 1.0f, -1.0f);
}

ActionSignals ComputeSignals(const MotionAction& a, const EvalContext& c) {
  ActionSignals s;
  s.kind = a.kind;
  s.probe = c.probe;
  s.mode = EffectiveMode(a);
  if (c.carryOnly && s.mode != ActionMode::Ramp) return s;

  s.T = c.wholeProgram ? c.beat : c.stepTime;
  s.P = ActionPeriod(a, c.bpm, KindDefaultPeriod(a.kind, s.mode, a.sync));
  s.phase = Fraction(s.T / s.P);
  s.theta = 2.0 * std::numbers::pi * s.phase;

  s.rampProgress = RampProgress(a, c);
  s.R = s.Probed(LoopingRamp(a.shape, s.rampProgress, c.wholeProgram && !c.carryOnly), 1.0f, 0.0f);
  s.Rcycle = s.Probed(EaseShape(a.shape, s.rampProgress), 1.0f, 0.0f);
  s.c0 = c.wholeProgram && !c.carryOnly ? 0.5f : 0.0f;
  s.gain = s.Probed(BuildGain(a, c), 1.0f, 1.0f);
  s.A = s.gain * a.strength * c.intensity;
  if (!(s.A > 0) && s.mode != ActionMode::Cont) return s;
  s.active = true;

  s.W = s.Probed(LfoWave(a.shape, s.phase), 1.0f, -1.0f);
  s.pulse = s.Probed(static_cast<float>(0.5 - 0.5 * std::cos(s.theta)), 1.0f, 0.0f);
  s.tn = 2.0 * s.T / std::max(s.P, 0.25);
  s.tn2 = 17.31 + 2.137 * s.tn;

  switch (s.mode) {
    case ActionMode::Trig: {
      s.event = FindBeatEvent(a, c.beat, s.P);
      const Shape shape = a.shape == Shape::Default ? KindInfoOf(a.kind).triggerShape : a.shape;
      const bool silent = a.random && SeededUnit(KindSeed(a.kind), s.event.index) < kRandomSilence;
      const float e = silent ? 0.0f : TriggerEnvelope(shape, s.event.since, s.event.interval);
      s.E = s.Probed(e, 1.0f, 0.0f);
      break;
    }
    case ActionMode::Alt: {
      s.event = FindBeatEvent(a, c.beat, s.P);
      const float current = SwingTarget(a, s.event.index);
      const float previous = a.random ? SwingTarget(a, s.event.index - 1) : -current;
      const float w = SwingWeight(a.shape, s.event, 0.3);
      s.S = s.Probed(previous + (current - previous) * w, 1.0f, -1.0f);
      break;
    }
    case ActionMode::Step:
      s.event = FindBeatEvent(a, c.beat, s.P);
      s.K = static_cast<float>(s.event.index) + SwingWeight(a.shape, s.event, 0.35);
      break;
    default:
      break;
  }
  return s;
}

}  // namespace quelvo
