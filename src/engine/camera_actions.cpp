#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/envelopes.h"
#include "engine/evaluate_action.h"

namespace quelvo {
namespace {

using M = ActionMode;
using std::numbers::pi;
constexpr double kTau = 2.0 * pi;
constexpr float kPiF = std::numbers::pi_v<float>;
constexpr double kDegree = pi / 180.0;

// Below this effective amount the all-or-nothing kinds (scroll, turns, remaps) stay off.
constexpr float kOnAmount = 0.02f;
// Default period of a turn given in turns or degrees per period.
constexpr double kTurnPeriod = 32.0;

// One action being evaluated.
struct Call {
  const MotionAction& a;
  const EvalContext& c;
  const ActionSignals& s;
  FrameState& out;
};

// A size or angle that depends on the mode: lfo, trig, alt, noise, and every other mode.
struct PerMode {
  float lfo, trig, alt, noise, other;
  float For(M mode) const {
    switch (mode) {
      case M::Lfo: return lfo;
      case M::Trig: return trig;
      case M::Alt: return alt;
      case M::Noise: return noise;
      default: return other;
    }
  }
};

float Fraction(double x) { return static_cast<float>(x - std::floor(x)); }

// Polarity: out for a negative sign, else in.
float Sigma(const MotionAction& a) { return a.sign < 0 ? -1.0f : 1.0f; }
// Turning sense of rotate and spin: clockwise unless the prompt said otherwise.
float TurnSigma(const MotionAction& a) { return a.sign == 1 ? 1.0f : -1.0f; }

bool Odd(std::int64_t index) { return index % 2 != 0; }

float ZoomAmount(const MotionAction& a, float fallback) {
  float z = fallback;
  if (a.amount > 0 && a.amountUnit == UnitKind::Factor) {
    z = std::log2(a.amount);
  } else if (a.amount > 0 && a.amountUnit == UnitKind::Percent) {
    z = a.amount <= 100 ? std::log2(1 + a.amount / 100) : std::log2(a.amount / 100);
  }
  return std::clamp(z, -3.0f, 3.0f);
}

float Angle(const MotionAction& a, double fallbackDegrees) {
  if (a.amountUnit == UnitKind::Degrees) {
    return static_cast<float>(std::clamp<double>(a.amount, -36000, 36000) * kDegree);
  }
  if (a.amountUnit == UnitKind::Turns) {
    return static_cast<float>(std::clamp<double>(a.amount, -100, 100) * kTau);
  }
  return static_cast<float>(fallbackDegrees * kDegree);
}

struct Vec2 {
  float x, y;
};

Vec2 Direction(const MotionAction& a, float x0) {
  const float len = std::hypot(a.dirX, a.dirY);
  if (len > 1e-6f) return {a.dirX / len, a.dirY / len};
  if (a.axis == kAxisVertical) return {0, 1};
  return {x0, 0};
}

// The signal a level follows in each mode: lfo, trig, alt and noise have their own; every
// other mode follows `other`.
float ModeSignal(const Call& k, float other) {
  switch (k.s.mode) {
    case M::Lfo: return k.s.pulse;
    case M::Trig: return k.s.E;
    case M::Alt: return k.s.S;
    case M::Noise: return k.s.Noise(0, k.s.tn);
    default: return other;
  }
}

// A value times E in trig mode, unchanged otherwise.
float TimesTrigger(const Call& k, float v) { return k.s.mode == M::Trig ? v * k.s.E : v; }

// Tilts about the horizontal axis for vertical motion, else about the vertical axis.
float& CardAxis(const Call& k, bool verticalWords) {
  return k.a.axis == kAxisVertical || verticalWords ? k.out.tiltX : k.out.tiltY;
}

// One turn per period, or `half` turns per step event; extremes of half a turn under probes.
float CardTurn(const Call& k) {
  const float sigma = Sigma(k.a);
  const float v = k.s.mode == M::Step
                      ? static_cast<float>(std::fmod(sigma * k.s.K * pi, kTau))
                      : static_cast<float>(sigma * kTau * k.s.phase);
  return k.s.Probed(v, kPiF, -kPiF);
}

// --- camera -------------------------------------------------------------------------------

void Zoom(const Call& k) {
  constexpr PerMode kSize{0.30f, 0.14f, 0.10f, 0.08f, 0.38f};
  const float z = ZoomAmount(k.a, kSize.For(k.s.mode));
  // No ramp centring: a zoom ramp always grows from 0 towards its size.
  k.out.zoomLog2 += z * Sigma(k.a) * k.s.A * ModeSignal(k, k.s.R);
  if (k.a.hasCenter) {
    k.out.focusX = k.a.centerX;
    k.out.focusY = k.a.centerY;
    k.out.focusWeight = 1;
  }
}

void Pan(const Call& k) {
  constexpr PerMode kSize{0.06f, 0.035f, 0.03f, 0.03f, 0.12f};
  const bool percent = k.a.amountUnit == UnitKind::Percent && k.a.amount > 0;
  const float m = percent ? std::min(k.a.amount / 100.0f, 4.0f) : kSize.For(k.s.mode);
  const float x = k.s.mode == M::Lfo ? k.s.W : ModeSignal(k, k.s.R - k.s.c0);
  const Vec2 d = Direction(k.a, 1);
  k.out.panX += d.x * x * m * k.s.A;
  k.out.panY += d.y * x * m * k.s.A;
}

void Scroll(const Call& k) {
  if (k.s.A < kOnAmount) return;  // the strength does not scale a scroll
  k.out.scrollOn = 1;
  const float v = k.s.mode == M::Step ? std::fmod(0.25f * k.s.K, 2.0f)
                                      : 2.0f * Fraction(k.s.T / (2.0 * k.s.P));
  const Vec2 d = Direction(k.a, -1);
  k.out.scrollX -= v * d.x;
  k.out.scrollY -= v * d.y;
}

void Rotate(const Call& k) {
  const float sigma = TurnSigma(k.a);
  const float a = k.s.A;
  switch (k.s.mode) {
    case M::Ramp: k.out.rotation += Angle(k.a, 15) * sigma * a * (k.s.R - k.s.c0); return;
    case M::Lfo: k.out.rotation += Angle(k.a, 8) * sigma * a * k.s.W; return;
    case M::Alt: k.out.rotation += Angle(k.a, 5) * sigma * a * k.s.S; return;
    case M::Step: {
      const double step = k.a.kind == ActionKind::Spin ? 45 : 90;
      const float v = static_cast<float>(std::fmod(Angle(k.a, step) * sigma * k.s.K, kTau));
      k.out.rotation += k.s.Probed(v, kPiF / 2, -kPiF / 2);
      return;
    }
    default: break;
  }
  // A continuous turn, one per period, or as many turns or degrees per period as given.
  if (a < kOnAmount) return;
  double period = k.s.P;
  if (k.a.amount != 0 && k.a.amountUnit == UnitKind::Turns) {
    period = ActionPeriod(k.a, k.c.bpm, kTurnPeriod) / std::fabs(k.a.amount);
  } else if (k.a.amount != 0 && k.a.amountUnit == UnitKind::Degrees) {
    period = ActionPeriod(k.a, k.c.bpm, kTurnPeriod) * 360.0 / std::fabs(k.a.amount);
  }
  const float v = static_cast<float>(sigma * kTau * Fraction(k.s.T / period));
  k.out.rotation += k.s.Probed(v, kPiF / 2, -kPiF / 2);
}

void Sway(const Call& k) {
  const float x = k.s.mode == M::Alt ? k.s.S : k.s.W;
  k.out.rotation += Angle(k.a, 5) * x * k.s.A * Sigma(k.a);
}

void Shake(const Call& k) {
  const float wx = k.a.axis == kAxisVertical ? 0.0f : 1.0f;
  const float wy = k.a.axis == kAxisHorizontal ? 0.0f : 1.0f;
  const bool hit = k.s.mode == M::Trig;
  // A triggered shake is a fast, strong burst; otherwise a slow, light tremble.
  const double t = k.c.beat * (hit ? 14.0 : 3.2) * k.a.speed;
  const float a = hit ? k.s.A * k.s.E : k.s.A;
  const float pan = hit ? 0.03f : 0.012f;
  const float roll = hit ? 0.02f : 0.008f;
  k.out.panX += pan * a * wx * k.s.Noise(0, t);
  k.out.panY += pan * a * wy * k.s.Noise(1, t);
  k.out.rotation += roll * a * k.s.Noise(2, t);
}

void Drift(const Call& k) {
  const double t = k.c.beat / 6.0 * k.a.speed;
  const float a = k.s.A;
  k.out.panX += 0.028f * a * k.s.Noise(0, t);
  k.out.panY += 0.022f * a * k.s.Noise(1, t);
  k.out.rotation += 0.02f * a * k.s.Noise(2, t);
  k.out.zoomLog2 += 0.05f * a * (0.5f + 0.5f * k.s.Noise(3, t));
  if (k.a.dirY != 0) {
    const float bob = static_cast<float>(std::sin(kTau * Fraction(k.c.beat * 0.0625 * k.a.speed)));
    k.out.panY += 0.02f * a * k.a.dirY * bob;
  }
}

void Bounce(const Call& k) {
  k.out.panY += (k.a.dirY < 0 ? 0.04f : -0.04f) * k.s.A * k.s.E;
}

void Tilt(const Call& k) {
  float& tilt = CardAxis(k, k.a.dirY != 0 && k.a.dirX == 0);
  const float sigma = Sigma(k.a);
  const float a = k.s.A;
  switch (k.s.mode) {
    case M::Ramp: tilt += Angle(k.a, 20) * a * (k.s.R - k.s.c0) * sigma; return;
    case M::Trig: tilt += Angle(k.a, 10) * a * k.s.E * sigma; return;
    case M::Alt: tilt += Angle(k.a, 10) * a * k.s.S; return;  // swings both ways: no sign
    case M::Cont:
      tilt += k.s.Probed(static_cast<float>(sigma * kTau * k.s.phase), kPiF, -kPiF);
      return;
    default: tilt += Angle(k.a, 14) * a * k.s.W * sigma; return;
  }
}

void Orbit(const Call& k) {
  const float theta = Angle(k.a, 12);
  const float sinT = k.s.Probed(static_cast<float>(std::sin(k.s.theta)), 1, -1);
  const float cosT = k.s.Probed(static_cast<float>(std::cos(k.s.theta)), 1, -1);
  k.out.tiltY += Sigma(k.a) * theta * k.s.A * sinT;
  k.out.tiltX += 0.6f * theta * k.s.A * cosT;
}

void Flip(const Call& k) {
  if (k.s.mode != M::Step && k.s.A < kOnAmount) return;
  CardAxis(k, false) += CardTurn(k);
}

void KeepDepth(const Call& k) {
  k.out.parallaxAmount = std::max(k.out.parallaxAmount, std::min(k.s.A, 1.0f));
}

void Parallax(const Call& k) {
  KeepDepth(k);
  const float a = k.s.A;
  if (k.s.mode == M::Trig) {
    k.out.parallaxX += (k.a.dirX != 0 ? 0.05f * k.a.dirX : 0.05f) * a * k.s.E;
    k.out.parallaxY += 0.05f * k.a.dirY * a * k.s.E;
    return;
  }
  if (k.a.axis != kAxisVertical) k.out.parallaxX += 0.035f * a * static_cast<float>(std::sin(k.s.theta));
  if (k.a.axis != kAxisHorizontal) k.out.parallaxY += 0.018f * a * static_cast<float>(std::cos(k.s.theta));
}

void Dolly(const Call& k) {
  const float x = k.s.mode == M::Lfo ? k.s.pulse : k.s.R;
  const float sa = Sigma(k.a) * k.s.A * x;
  k.out.zoomLog2 += ZoomAmount(k.a, 0.32f) * sa;
  k.out.dolly += -0.5f * sa;
  KeepDepth(k);
}

void Squash(const Call& k) {
  k.out.scaleXLog2 += 0.11f * k.s.A * k.s.E;
  k.out.scaleYLog2 -= 0.16f * k.s.A * k.s.E;
}

void Breathe(const Call& k) {
  const float x = k.s.mode == M::Trig ? k.s.E : k.s.pulse;
  k.out.zoomLog2 += 0.075f * k.s.A * Sigma(k.a) * x;
}

// --- distortion and remap -----------------------------------------------------------------

// A phase that runs one turn per `period` beats (before the speed division).
float TravelPhase(const Call& k, double period) {
  return static_cast<float>(kTau * Fraction(k.s.T / ActionPeriod(k.a, k.c.bpm, period)));
}

void Wave(const Call& k) {
  float& amp = k.a.axis == kAxisVertical ? k.out.waveAmpY : k.out.waveAmpX;
  amp += TimesTrigger(k, 0.012f * k.s.A);
  k.out.waveFreq = k.a.count >= 1 ? static_cast<float>(k.a.count) : 3.0f;
  k.out.wavePhase = TravelPhase(k, 4);
}

void Ripple(const Call& k) {
  if (k.s.mode == M::Trig) {
    // A ring that travels outwards after each event and fades as it goes.
    const double travelled = k.s.event.since / std::max(k.s.event.interval, 0.001);
    const float fade = k.s.Probed(static_cast<float>(1.0 - travelled), 1, 0);
    k.out.rippleAmp += 0.014f * k.s.A * fade;
    k.out.rippleRing = static_cast<float>(std::min(1.2 * travelled, 1.6));
  } else {
    k.out.ripplePhase = static_cast<float>(k.s.theta);
    k.out.rippleAmp += 0.006f * k.s.A;
  }
  k.out.rippleFreq = k.a.count >= 1 ? 4.0f * k.a.count + 8.0f : 22.0f;
}

void Swirl(const Call& k) {
  const float sa = Sigma(k.a) * k.s.A;
  switch (k.s.mode) {
    case M::Trig: k.out.swirl += sa * k.s.E; return;
    case M::Static: k.out.swirl += sa; return;
    default: k.out.swirl += 1.2f * sa * k.s.W; return;
  }
}

void Bulge(const Call& k) {
  const float x = k.s.mode == M::Trig ? k.s.E : k.s.mode == M::Lfo ? k.s.pulse : 1.0f;
  k.out.bulge += 0.45f * Sigma(k.a) * k.s.A * x;
}

void Wobble(const Call& k) {
  k.out.wobbleAmp += TimesTrigger(k, 0.016f * k.s.A);
  k.out.wobblePhase = TravelPhase(k, 8);
}

void Heat(const Call& k) {
  k.out.heatAmp += TimesTrigger(k, 0.0035f * k.s.A);
  k.out.heatPhase = TravelPhase(k, 1);
}

void Kaleido(const Call& k) {
  if (k.s.A < kOnAmount) return;
  const int segments = k.a.count < 2 ? 6 : std::min(k.a.count, 24);
  k.out.kaleidoAmount = 1;
  k.out.kaleidoSegments = static_cast<float>(segments);
  // One segment further per event, or one turn per period.
  k.out.kaleidoRotation = k.s.mode == M::Step
                              ? static_cast<float>(std::fmod(kTau * k.s.K / segments, kTau))
                              : static_cast<float>(Sigma(k.a) * k.s.theta);
}

// A synced mirror or tile switches on and off on alternate events.
float RemapAmount(const Call& k) {
  return k.s.mode == M::Alt && Odd(k.s.event.index) ? 0.0f : 1.0f;
}

void Mirror(const Call& k) {
  if (k.s.A < kOnAmount) return;
  k.out.mirrorAmount = RemapAmount(k);
  k.out.mirrorMode = k.a.axis == kAxisVertical ? 1.0f : k.a.axis == kAxisOther ? 2.0f : 0.0f;
}

int TilesPerSide(int n) {
  if (n < 1) return 2;
  if (n <= 3) return n;
  // A square count gives its side; any other count that many tiles per side.
  const int r = static_cast<int>(std::lround(std::sqrt(static_cast<double>(n))));
  return r * r == n ? std::clamp(r, 1, 8) : std::min(n, 8);
}

void Tile(const Call& k) {
  if (k.s.A < kOnAmount) return;
  k.out.tileAmount = RemapAmount(k);
  k.out.tileCount = static_cast<float>(TilesPerSide(k.a.count));
}

void Tunnel(const Call& k) {
  if (k.s.A < kOnAmount) return;
  k.out.tunnelAmount = 1;
  k.out.tunnelPhase = static_cast<float>(k.a.sign < 0 ? -k.s.phase : k.s.phase);
}

}  // namespace

void EvaluateCameraAction(const MotionAction& action, const EvalContext& context,
                          const ActionSignals& signals, FrameState& out) {
  const Call k{action, context, signals, out};
  using K = ActionKind;
  switch (action.kind) {
    case K::Zoom: return Zoom(k);
    case K::Pan: return Pan(k);
    case K::Scroll: return Scroll(k);
    case K::Rotate:
    case K::Spin: return Rotate(k);
    case K::Sway: return Sway(k);
    case K::Shake: return Shake(k);
    case K::Drift: return Drift(k);
    case K::Bounce: return Bounce(k);
    case K::Tilt: return Tilt(k);
    case K::Orbit: return Orbit(k);
    case K::Flip:
    case K::Cardspin: return Flip(k);
    case K::Parallax: return Parallax(k);
    case K::Dolly: return Dolly(k);
    case K::Squash: return Squash(k);
    case K::Breathe: return Breathe(k);
    case K::Wave: return Wave(k);
    case K::Ripple: return Ripple(k);
    case K::Swirl: return Swirl(k);
    case K::Bulge: return Bulge(k);
    case K::Wobble: return Wobble(k);
    case K::Heat: return Heat(k);
    case K::Kaleido: return Kaleido(k);
    case K::Mirror: return Mirror(k);
    case K::Tile: return Tile(k);
    case K::Tunnel: return Tunnel(k);
    default: return;  // image and timeline kinds are not evaluated here
  }
}

}  // namespace quelvo
