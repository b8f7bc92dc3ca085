#include "engine/action_signals.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action_math.h"
#include "engine/envelopes.h"
#include "engine/heard_band.h"
#include "engine/noise.h"
#include "program/kind_table.h"

namespace quelvo {
namespace {

// Events that stay silent in a random trigger pattern, and targets of a random swing.
constexpr double kRandomSilence = 0.4;
constexpr double kRandomSwingLow = 0.5;
// Cycle of ramps and builds of a one-step program when the action names no duration.
constexpr double kWholeProgramCycle = 16.0;
// A whole program's ramp reaches its end at its length, then eases back to its start over this
// share of its length before it starts again, so its loop never jump-cuts.
constexpr double kLoopReturnShare = 0.25;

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

// The alternating value after event `e`: swinging from the previous target to the current one.
float Swing(const MotionAction& a, const BeatEvent& e) {
  const float current = SwingTarget(a, e.index);
  const float previous = a.random ? SwingTarget(a, e.index - 1) : -current;
  return previous + (current - previous) * SwingWeight(a.shape, e, 0.3);
}

// The pulse of a hit heard in the music: the same envelope a grid slot has, or for a band
// followed as a whole (the bass) its level.
float HeardPulse(const MotionAction& a, Shape shape, const HeardBand& heard) {
  if (AudioBandInfo(a.band).pulseFollowsLevel) return heard.level;
  return heard.anyOnset ? TriggerEnvelope(shape, heard.event.since, heard.event.interval) : 0.0f;
}

// How far a ramp has got, 0 at its start and 1 at its end. A whole program's ramp repeats:
// one that `returns` eases back to its start after its length and then starts again, one that
// does not starts again at once.
float RampProgress(const ActionTiming& timing, const EvalContext& c, bool returns) {
  if (c.carryOnly) return 1.0f;
  const double d = RampLength(timing, c, kWholeProgramCycle);
  if (!c.wholeProgram) return static_cast<float>(std::clamp(c.stepTime / d, 0.0, 1.0));
  const double cycle = returns ? 1.0 + kLoopReturnShare : 1.0;
  return static_cast<float>(cycle * Fraction(std::max(c.beatSinceRestart, 0.0) / (d * cycle)));
}

// The eased ramp; past its end (a returning whole-program ramp) it eases back to its start.
float EasedRamp(Shape shape, float progress) {
  if (progress <= 1.0f) return EaseShape(shape, progress);
  const double back = std::min((progress - 1.0) / kLoopReturnShare, 1.0);
  return static_cast<float>(1.0 - back * back * (3.0 - 2.0 * back));
}

// How far a build has got, 0..1. A whole program's ramp that builds holds its full size while it
// eases back to its start, so that its loop never jump-cuts; other builds start again at once.
float BuildGain(const MotionAction& a, const ActionTiming& timing, const EvalContext& c, float rampProgress) {
  if (a.build == 0) return 1.0f;
  const double g = !c.wholeProgram ? c.stepTime / std::max(c.stepLength, 0.001)
                   : timing.mode == ActionMode::Ramp
                       ? std::min(rampProgress, 1.0f)
                       : Fraction(std::max(c.beatSinceRestart, 0.0) / RampLength(timing, c, kWholeProgramCycle));
  const double clamped = std::clamp(g, 0.0, 1.0);
  return static_cast<float>(a.build > 0 ? std::pow(clamped, 1.5) : 1.0 - clamped);
}

// The beats of motion a continuous action has made by now when its speed follows its build: the
// time its build gain has added up, so that a spin that builds speeds up (or one dying down slows
// to a stop) and never jumps.
double BuiltBeats(const MotionAction& a, const ActionTiming& timing, const EvalContext& c) {
  const auto added = [&a](double x) { return a.build > 0 ? std::pow(x, 2.5) / 2.5 : x - 0.5 * x * x; };
  if (!c.wholeProgram) {
    const double length = std::max(c.stepLength, 0.001);
    return length * added(std::clamp(c.stepTime / length, 0.0, 1.0));
  }
  const double d = RampLength(timing, c, kWholeProgramCycle);
  const double cycles = std::max(c.beatSinceRestart, 0.0) / d;
  const double whole = std::floor(cycles);
  return d * (whole * added(1.0) + added(cycles - whole));
}

}  // namespace

float ActionSignals::Noise(int channel, double t) const {
  return Probed(TwoOctaveNoise(t, KindSeed(kind, channel)), 1.0f, -1.0f);
}

ActionSignals ComputeSignals(const MotionAction& a, const EvalContext& c) {
  ActionSignals s;
  s.kind = a.kind;
  s.probe = c.probe;
  s.timing = TimingOf(a);
  s.mode = s.timing.mode;
  if (c.carryOnly && s.mode != ActionMode::Ramp) return s;

  s.T = c.wholeProgram ? c.beat : c.stepTime;
  s.P = PeriodBeats(s.timing, c.bpm);
  const bool speedBuilds = s.mode == ActionMode::Cont && a.build != 0;
  s.phase = Fraction((speedBuilds ? BuiltBeats(a, s.timing, c) : s.T) / s.P);
  s.theta = 2.0 * std::numbers::pi * s.phase;

  const float returning = RampProgress(s.timing, c, true);
  s.rampProgress = std::min(returning, 1.0f);
  s.R = s.Probed(EasedRamp(a.shape, returning), 1.0f, 0.0f);
  s.Rcycle = s.Probed(EaseShape(a.shape, RampProgress(s.timing, c, false)), 1.0f, 0.0f);
  s.c0 = c.wholeProgram && !c.carryOnly ? 0.5f : 0.0f;
  s.gain = s.Probed(BuildGain(a, s.timing, c, returning), 1.0f, 1.0f);
  s.A = s.gain * a.strength * c.intensity;
  if (!(s.A > 0) && s.mode != ActionMode::Cont) return s;
  s.active = true;

  s.W = s.Probed(LfoWave(a.shape, s.phase), 1.0f, -1.0f);
  s.pulse = s.Probed(static_cast<float>(0.5 - 0.5 * std::cos(s.theta)), 1.0f, 0.0f);
  s.tn = 2.0 * s.T / std::max(s.P, 0.25);
  s.tn2 = 17.31 + 2.137 * s.tn;

  // Hits come from the grid slots, or, for an action bound to a part of the music while the host
  // sends sound, from the hits heard in it (mixed while the audio hands back to the grid).
  switch (s.mode) {
    case ActionMode::Trig: {
      s.event = FindBeatEvent(a, c.beat, s.P);
      const HeardBand heard = HearBand(a, c, s.event.interval);
      const Shape shape = a.shape == Shape::Default ? KindInfoOf(a.kind).triggerShape : a.shape;
      const bool silent = a.random && SeededUnit(KindSeed(a.kind), s.event.index) < kRandomSilence;
      const float e = silent ? 0.0f : TriggerEnvelope(shape, s.event.since, s.event.interval);
      s.E = s.Probed(FollowHeard(e, HeardPulse(a, shape, heard), heard), 1.0f, 0.0f);
      if (heard.weight >= 0.5f && heard.anyOnset) s.event = heard.event;
      break;
    }
    case ActionMode::Alt: {
      s.event = FindBeatEvent(a, c.beat, s.P);
      const HeardBand heard = HearBand(a, c, s.event.interval);
      s.S = s.Probed(FollowHeard(Swing(a, s.event), Swing(a, heard.event), heard), 1.0f, -1.0f);
      if (heard.weight >= 0.5f) s.event = heard.event;
      break;
    }
    case ActionMode::Step: {
      s.event = FindBeatEvent(a, c.beat, s.P);
      // A step counter cannot be mixed: it counts the music's hits once the audio leads.
      const HeardBand heard = HearBand(a, c, s.event.interval);
      if (heard.weight >= 0.5f) s.event = heard.event;
      s.K = static_cast<float>(s.event.index) + SwingWeight(a.shape, s.event, 0.35);
      break;
    }
    default: {
      // Continuous motion swells and fades with the part of the music it follows.
      const HeardBand heard = HearBand(a, c, s.P);
      s.A *= FollowHeard(1.0f, heard.level, heard);
      break;
    }
  }
  return s;
}

}  // namespace quelvo
