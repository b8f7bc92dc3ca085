/*
 * Turns beat time into the values actions are shaped by: clamped period and ramp lengths in beats,
 * easing curves over 0..1, periodic waves over -1..1, and one-shot envelopes after a beat event.
 * None of it keeps state, and each length is clamped so that extreme or non-finite input lands on
 * a bound.
 */
#include "engine/envelopes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quelvo {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

double PerSpeed(double beats, float speed, double lo, double hi) {
  // A non-finite quotient falls back to `lo`, since clamping a NaN would not bring it into range.
  const double p = beats / SpeedDivisor(speed);
  return std::isfinite(p) ? std::clamp(p, lo, hi) : lo;
}

float Smootherstep(float x) { return x * x * x * (x * (6 * x - 15) + 10); }

float BounceOut(float x) {
  constexpr float k = 7.5625f, d = 2.75f;
  if (x < 1 / d) return k * x * x;
  if (x < 2 / d) return k * (x - 1.5f / d) * (x - 1.5f / d) + 0.75f;
  if (x < 2.5f / d) return k * (x - 2.25f / d) * (x - 2.25f / d) + 0.9375f;
  return k * (x - 2.625f / d) * (x - 2.625f / d) + 0.984375f;
}

// Punch: a short linear attack, then an exponential decay, both scaled to short intervals.
float Punch(double s, double c) {
  double attack, decay;
  // The attack is 0.12 of the interval, capped at 0.035 beats; intervals short enough to stay
  // under the cap get a decay of at least 0.12 beats, longer ones at most 1.2. For c = 1: attack
  // 0.035, decay 0.55, so at s = 0.585 the value is exp(-3.2), about 0.04.
  if (0.12 * c < 0.035) {
    attack = 0.12 * c;
    decay = std::max(0.55 * c, 0.12);
  } else {
    attack = 0.035;
    decay = std::min(0.55 * c, 1.2);
  }
  if (s < attack) return static_cast<float>(s / attack);
  return static_cast<float>(std::exp(-3.2 * (s - attack) / decay));
}

float ElasticHit(double s, double c) {
  // The hit lasts 0.9 of the interval, kept within 0.2..1.8 beats; its cosine makes 1.75 cycles in
  // that window while the exponent and (1 - a) bring it to zero at the end.
  const double r = std::clamp(0.9 * c, 0.2, 1.8);
  const double a = s / r;
  if (a >= 1) return 0.0f;
  return static_cast<float>(std::exp(-4 * a) * std::cos(3.5 * std::numbers::pi * a) * (1 - a));
}

}  // namespace

double ActionPeriod(const MotionAction& a, double bpm, double kindDefault) {
  // Seconds win over beats when both are set; 0.5 s at 120 bpm gives 1 beat.
  const double p = a.syncSeconds > 0 ? a.syncSeconds * bpm / 60.0 : a.syncBeats > 0 ? a.syncBeats : kindDefault;
  return PerSpeed(p, a.speed, 1.0 / 32.0, 2048.0);
}

double PeriodBeats(const ActionTiming& timing, double bpm) {
  const double p = timing.period.InBeats(bpm);
  return std::isfinite(p) ? std::clamp(p, 1.0 / 32.0, 2048.0) : 1.0;
}

double RampLength(const ActionTiming& timing, const EvalContext& context, double wholeProgramDefault) {
  double d = timing.length.Given()  ? timing.length.InBeats(context.bpm)
             : context.wholeProgram ? wholeProgramDefault * timing.defaultLengthScale
                                    : context.stepLength * timing.defaultLengthScale;
  if (!context.wholeProgram) d = std::min(d, context.stepLength);
  return std::isfinite(d) ? std::clamp(d, 0.125, 4096.0) : 0.125;
}

float EaseShape(Shape shape, float x) {
  if (!(x >= 0)) return 0.0f;
  if (x > 1) return 1.0f;
  const float b = 1 - x;
  switch (shape) {
    case Shape::Saw:
    case Shape::Linear:
      return x;
    case Shape::Punch:
      return 1 - b * b * b * b;
    case Shape::Bounce:
      return BounceOut(x);
    case Shape::Elastic:
      if (x <= 0) return 0.0f;
      if (x >= 1) return 1.0f;
      return std::exp2(-10 * x) * std::sin((10 * x - 0.75f) * static_cast<float>(kTau / 3)) + 1;
    case Shape::EaseIn:
      return x * x * x;
    case Shape::EaseOut:
      return 1 - b * b * b;
    default:
      return Smootherstep(x);
  }
}

float LfoWave(Shape shape, double x) {
  // Only the fractional phase counts, so negative phases wrap too; Tri runs from -1 at p = 0 to 1
  // at p = 0.5.
  const double p = x - std::floor(x);
  switch (shape) {
    case Shape::Tri:
      return static_cast<float>(1 - 4 * std::fabs(p - 0.5));
    case Shape::Square:
      return p < 0.5 ? 1.0f : -1.0f;
    case Shape::Saw:
    case Shape::Linear:
      return static_cast<float>(2 * p - 1);
    default:
      return static_cast<float>(std::sin(kTau * p));
  }
}

float TriggerEnvelope(Shape shape, double since, double interval) {
  // The interval is kept at least 0.001 beats so the division below stays finite.
  const double c = std::max(interval, 0.001);
  if (shape == Shape::Elastic) return ElasticHit(since, c);
  const float d = static_cast<float>(since / c);
  // Each shape's value at the end it has passed: 0 for the shapes that fall back to nothing.
  float before = 1.0f, after = 0.0f;
  float inside;
  switch (shape) {
    case Shape::Sine:
    case Shape::Smooth:
      // Sine and Smooth fall from 1 to 0 at the half and come back to 1, where they stay
      // afterwards.
      inside = 0.5f + 0.5f * std::cos(static_cast<float>(kTau) * d);
      after = 1.0f;
      break;
    case Shape::Square:
      inside = d < 0.5f ? 1.0f : 0.0f;
      break;
    case Shape::Saw:
    case Shape::Linear:
      inside = 1 - d;
      break;
    case Shape::Bounce:
      inside = std::sin(std::numbers::pi_v<float> * d);
      before = 0.0f;
      break;
    case Shape::EaseIn:
      inside = d * d;
      before = 0.0f;
      after = 1.0f;
      break;
    case Shape::EaseOut:
      inside = (1 - d) * (1 - d);
      break;
    // Punch and every shape not listed above use the punch envelope.
    default:
      return Punch(since, c);
  }
  if (d < 0) return before;
  if (d > 1) return after;
  return inside;
}

}  // namespace quelvo
