#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action_math.h"
#include "engine/envelopes.h"
#include "engine/evaluate_action.h"
#include "engine/noise.h"
#include "engine/representable_beats.h"

namespace quelvo {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kDegree = kPi / 180.0;

// Seeds are whole numbers 0..996; the shader hashes them.
constexpr double kSeedCount = 997.0;

// Chromatic split: distance per mode and how the split direction turns.
constexpr float kRgbTrig = 0.016f;
constexpr float kRgbStatic = 0.006f;
constexpr float kRgbWave = 0.0055f;
constexpr double kRgbAngleCycleBeats = 16.0;

// Glitch: trigger seeds per beat; free-running slots per beat (at speed 1) and their firing rate.
constexpr double kGlitchSeedsPerBeat = 8.0;
constexpr double kGlitchSlotsPerBeat = 4.0;
constexpr double kGlitchFiring = 0.28;

constexpr float kPixelTrig = 0.85f, kPixelLfo = 0.6f, kPixelOther = 0.55f;
constexpr float kZoomBlurTrig = 0.22f, kZoomBlurOther = 0.06f;
constexpr float kBlurTrig = 0.7f, kBlurRamp = 0.8f, kBlurLfo = 0.6f, kBlurOther = 0.45f;
constexpr float kGlowTrig = 0.9f, kGlowLfo = 0.6f, kGlowOther = 0.5f;

constexpr float kVhsMax = 2.0f;
constexpr float kVhsScan = 0.3f;
constexpr double kVhsSeedsPerSecond = 30.0;
constexpr float kScan = 0.6f;

constexpr float kFlash = 0.6f;
constexpr float kBlackout = 0.85f;
// A strobe shows the picture for the first half of its period.
constexpr double kStrobeOnShare = 0.5;
constexpr double kStrobeSlotShare = 0.5;

constexpr double kHueStepDefault = kPi / 3.0;
constexpr float kSaturation = 0.6f;
constexpr float kContrast = 0.35f;
constexpr float kBrightTrig = 0.35f, kBrightLfo = 0.25f, kBrighten = 0.15f, kDarken = 0.25f;
constexpr float kTint = 0.4f;

// Overlays travel with the running seconds, so they move on smoothly across step changes.
constexpr double kOffsetWrap = 64.0;
constexpr double kSnowFall = 0.35;
constexpr double kSnowSway = kPi / 2.0;
constexpr double kRainFall = 2.2;
constexpr double kSparkleTurns = 0.7;
constexpr float kLeak = 0.55f;
constexpr float kSweep = 0.7f;
constexpr double kSweepMaxBeats = 1.5;
constexpr double kMinInterval = 0.001;
constexpr float kSweepSpan = 1.8f, kSweepStart = -0.9f;
constexpr float kVignette = 0.6f;
constexpr float kGrain = 0.5f;
constexpr double kGrainSeedsPerSecond = 24.0;

// floor(x) mod 997, never negative.
float Seed(double x) {
  double m = std::fmod(std::floor(x), kSeedCount);
  if (m < 0.0) m += kSeedCount;
  return static_cast<float>(m);
}

bool IsTrig(const ActionSignals& s) { return s.mode == ActionMode::Trig; }

bool HasEvents(const ActionSignals& s) {
  return s.mode == ActionMode::Trig || s.mode == ActionMode::Alt || s.mode == ActionMode::Step;
}

// Trig, lfo and other-mode levels of the kinds that pulse on events and breathe in lfo.
float ByMode(const ActionSignals& s, float trig, float lfo, float other) {
  if (IsTrig(s)) return trig * s.E;
  if (s.mode == ActionMode::Lfo) return lfo * s.pulse;
  return other;
}

void UseColor(const MotionAction& a, float& r, float& g, float& b) {
  if (!a.hasColor) return;
  r = a.color[0];
  g = a.color[1];
  b = a.color[2];
}

void TintColor(const MotionAction& a, FrameState& out) { UseColor(a, out.tintColorR, out.tintColorG, out.tintColorB); }

void FlashColor(const MotionAction& a, FrameState& out) {
  UseColor(a, out.flashColorR, out.flashColorG, out.flashColorB);
}

// Glitch without a trigger: a few random slots per beat fire a short punch, the same slots on
// every pass.
void FreeGlitch(const MotionAction& a, const EvalContext& c, const ActionSignals& s, FrameState& out) {
  const double r = kGlitchSlotsPerBeat * SpeedDivisor(a.speed);
  const double x = RepresentableBeats(c.beat * r);
  const double slot = std::floor(x);
  const bool fires = SeededUnit(KindSeed(a.kind), static_cast<std::int64_t>(slot)) < kGlitchFiring;
  const float burst = fires ? TriggerEnvelope(Shape::Punch, (x - slot) / r, 1.0 / r) : 0.0f;
  out.glitch += s.A * s.Probed(burst, 1.0f, 0.0f);
  out.glitchSeed = Seed(slot);
}

// Whether a strobe is lit now, and whether it flickers at all: with a beat pattern it flickers
// at its period only inside the pattern's slots, each from its onset for half the gap to the next
// one and at most a beat; without a pattern it flickers all the time.
struct StrobeState {
  bool lit;
  bool flickering;
};

StrobeState StrobeNow(const MotionAction& a, const EvalContext& c, const ActionSignals& s) {
  if (s.timing.mask == 0) return {Fraction((c.beat - a.delayBeats) / s.P) < kStrobeOnShare, true};
  const BeatEvent e = FindBeatEvent(a, c.beat, s.P);
  const double slot = std::min(kStrobeSlotShare * e.interval, 1.0 / SpeedDivisor(a.speed));
  if (!(e.since < slot)) return {false, false};
  return {Fraction(e.since / s.P) < kStrobeOnShare, true};
}

void Strobe(const MotionAction& a, const EvalContext& c, const ActionSignals& s, FrameState& out) {
  const StrobeState now = StrobeNow(a, c, s);
  if (!now.flickering && s.probe == kProbeNone) return;
  const float on = now.lit ? 1.0f : 0.0f;
  const float level = std::min(s.A, 1.0f);
  if (a.hasColor) {
    // Blinks between the picture and the colour.
    out.flash += s.Probed(on, 1.0f, 0.0f) * level;
    FlashColor(a, out);
  } else {
    // Blinks to black.
    out.blackout += s.Probed(1.0f - on, 1.0f, 0.0f) * level;
  }
}

float HueShift(const MotionAction& a, const ActionSignals& s) {
  switch (s.mode) {
    case ActionMode::Step: {
      const double step = a.amountUnit == UnitKind::Degrees ? a.amount * kDegree : kHueStepDefault;
      return static_cast<float>(std::fmod(step * s.K, kTwoPi));
    }
    case ActionMode::Static:
      return static_cast<float>(a.amount * kDegree);
    default:
      return s.A >= kOnAmount ? static_cast<float>(Sigma(a) * s.theta) : 0.0f;
  }
}

float Brightness(const MotionAction& a, const ActionSignals& s) {
  if (IsTrig(s)) return Sigma(a) * kBrightTrig * s.A * s.E;
  if (s.mode == ActionMode::Lfo) return kBrightLfo * s.A * s.W;
  return a.sign < 0 ? -kDarken * s.A : kBrighten * s.A;
}

// A light bar that crosses the frame within 1.5 beats of each event.
void Sweep(const ActionSignals& s, float direction, FrameState& out) {
  const double interval = HasEvents(s) ? s.event.interval : 1.0;
  const double since = HasEvents(s) ? s.event.since : 0.0;
  const double length = std::min(interval, kSweepMaxBeats);
  const double lit = s.Probed(since < length ? 1.0f : 0.0f, 1.0f, 0.0f);
  out.sweep += static_cast<float>(kSweep * s.A * lit);
  const double crossed = std::min(since / std::max(length, kMinInterval), 1.0);
  const float position = kSweepSpan * EaseShape(Shape::Default, static_cast<float>(crossed)) + kSweepStart;
  // Left to right, unless told to cross the other way.
  out.sweepPosition = direction < 0.0f ? -position : position;
}

float Wrapped(double x, double wrap) { return static_cast<float>(std::fmod(x, wrap)); }

}  // namespace

void EvaluateImageAction(const MotionAction& a, const EvalContext& c, const ActionSignals& s, FrameState& out) {
  const float A = s.A;
  switch (a.kind) {
    case ActionKind::Rgb: {
      float amount;
      if (IsTrig(s)) {
        amount = kRgbTrig * A * s.E;
      } else if (s.mode == ActionMode::Static) {
        amount = kRgbStatic * A;
      } else {
        amount = kRgbWave * A * s.Probed(0.75f + 0.25f * std::sin(s.theta), 1.0f, 0.0f);
      }
      out.rgbAmount += amount;
      // Upright or sideways when told, else slowly turning.
      out.rgbAngle = a.axis == kAxisVertical ? static_cast<float>(kPi / 2.0)
                     : a.axis == kAxisHorizontal
                         ? 0.0f
                         : static_cast<float>(kPi / 2.0 * Fraction(c.beat / kRgbAngleCycleBeats));
      break;
    }
    case ActionKind::Glitch:
      if (IsTrig(s)) {
        out.glitch += A * s.E;
        out.glitchSeed = Seed(kGlitchSeedsPerBeat * c.beat);
      } else {
        FreeGlitch(a, c, s, out);
      }
      break;
    case ActionKind::Pixel:
      out.pixelAmount += A * ByMode(s, kPixelTrig, kPixelLfo, kPixelOther);
      break;
    case ActionKind::Zoomblur:
      out.zoomBlur += A * ByMode(s, kZoomBlurTrig, kZoomBlurOther, kZoomBlurOther);
      break;
    case ActionKind::Blur:
      if (s.mode == ActionMode::Ramp) {
        // The picture comes into focus over the ramp.
        out.blurAmount += kBlurRamp * A * (1.0f - s.R);
      } else {
        out.blurAmount += A * ByMode(s, kBlurTrig, kBlurLfo, kBlurOther);
      }
      break;
    case ActionKind::Glow:
      out.glow += A * ByMode(s, kGlowTrig, kGlowLfo, kGlowOther);
      TintColor(a, out);
      break;
    case ActionKind::Vhs:
      out.vhs += std::min(A, kVhsMax);
      out.scan += kVhsScan * A;
      out.vhsSeed = Seed(kVhsSeedsPerSecond * c.seconds);
      break;
    case ActionKind::Scan:
      out.scan += kScan * A;
      break;
    case ActionKind::Flash:
      out.flash += kFlash * A * s.E;
      FlashColor(a, out);
      break;
    case ActionKind::Strobe:
      Strobe(a, c, s, out);
      break;
    case ActionKind::Blackout:
      out.blackout += kBlackout * A * s.E;
      break;
    case ActionKind::Invert:
      out.invert += std::min(A, 1.0f) * TriggerFactor(s);
      break;
    case ActionKind::Hue:
      out.hue += HueShift(a, s);
      break;
    case ActionKind::Gray:
      out.gray += std::min(A, 1.0f) * TriggerFactor(s);
      break;
    case ActionKind::Sat:
      out.saturation += Sigma(a) * kSaturation * A * TriggerFactor(s);
      break;
    case ActionKind::Contrast:
      out.contrast += Sigma(a) * kContrast * A * TriggerFactor(s);
      break;
    case ActionKind::Bright:
      out.bright += Brightness(a, s);
      break;
    case ActionKind::Tint:
      out.tintAmount += kTint * A * TriggerFactor(s);
      TintColor(a, out);
      break;
    case ActionKind::Snow:
      out.snow += A;
      out.snowOffset = Wrapped(kSnowFall * c.seconds * a.speed, kOffsetWrap);
      out.swayPhase = Wrapped(c.seconds * kSnowSway, kTwoPi);
      break;
    case ActionKind::Rain:
      out.rain += A;
      out.rainOffset = Wrapped(kRainFall * c.seconds * a.speed, kOffsetWrap);
      break;
    case ActionKind::Sparkle:
      out.sparkle += A;
      out.sparklePhase = Wrapped(c.seconds * kTwoPi * kSparkleTurns * a.speed, kTwoPi);
      TintColor(a, out);
      break;
    case ActionKind::Leak:
      out.leak += kLeak * A;
      out.leakPhase = static_cast<float>(s.theta);
      break;
    case ActionKind::Sweep:
      Sweep(s, a.dirX, out);
      break;
    case ActionKind::Vignette:
      out.vignette += kVignette * A * TriggerFactor(s);
      break;
    case ActionKind::Grain:
      out.grain += kGrain * A;
      out.grainSeed = Seed(kGrainSeedsPerSecond * c.seconds);
      break;
    case ActionKind::Letterbox:
      out.letterbox = std::max(out.letterbox, std::min(A, 1.0f));
      break;
    default:
      break;  // fades act in the timeline; stutter and hold add nothing
  }
}

}  // namespace quelvo
