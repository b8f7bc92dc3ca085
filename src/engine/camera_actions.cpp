#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action_math.h"
#include "engine/envelopes.h"
#include "engine/evaluate_action.h"

namespace quelvo {
namespace {

using M = ActionMode;
using std::numbers::pi;
constexpr double kTau = 2.0 * pi;
constexpr float kPiF = std::numbers::pi_v<float>;
constexpr double kDegree = pi / 180.0;

// A size or angle that depends on the mode: lfo, trig, alt, noise, and every other mode.
struct PerMode {
  float lfo, trig, alt, noise, other;
  float For(M mode) const {
    switch (mode) {
      case M::Lfo:
        return lfo;
      case M::Trig:
        return trig;
      case M::Alt:
        return alt;
      case M::Noise:
        return noise;
      default:
        return other;
    }
  }
};

// Zoom: log2 sizes per mode; a dolly pushes in by its own size and pulls depth the other way.
constexpr PerMode kZoomSize{0.30f, 0.14f, 0.10f, 0.08f, 0.38f};
constexpr float kZoomLimit = 3.0f;
constexpr float kDollySize = 0.32f;
constexpr float kDollyDepth = -0.5f;
constexpr float kBreatheSize = 0.075f;
// Pan: travel in picture heights per mode; a percentage moves at most four heights.
constexpr PerMode kPanSize{0.06f, 0.035f, 0.03f, 0.03f, 0.12f};
constexpr float kPanPercentLimit = 4.0f;
// Scroll: one picture per period, or an eighth of the wrap per step event.
constexpr float kScrollWrap = 2.0f;
constexpr float kScrollPerStep = 0.25f;
// Turns, in degrees by mode; continuous turns given in turns or degrees count them per period.
constexpr double kRotateRampDeg = 15, kRotateLfoDeg = 8, kRotateAltDeg = 5;
constexpr double kWholeTurnTolerance = 1e-3;
constexpr double kRotateStepDeg = 90, kSpinStepDeg = 45;
constexpr double kSwayDeg = 5;
// Shake: a triggered shake is a fast, strong burst; otherwise a slow, light tremble.
constexpr double kShakeHitRate = 14.0, kShakeTrembleRate = 3.2;
constexpr float kShakeHitPan = 0.03f, kShakeHitRoll = 0.02f;
constexpr float kShakeTremblePan = 0.012f, kShakeTrembleRoll = 0.008f;
// Drift: a slow wander of pan, roll and a little zoom; a vertical drift also bobs. A drift given
// a way floats that far that way over its cycle, in picture heights.
constexpr double kDriftBeatsPerUnit = 6.0;
constexpr float kDriftPanX = 0.028f, kDriftPanY = 0.022f, kDriftRoll = 0.02f, kDriftZoom = 0.05f;
constexpr float kDriftBob = 0.02f;
constexpr float kDriftTravel = 0.1f;
constexpr float kDriftPush = 0.25f;  // log2 size a drift in (or out) pushes over its cycle
constexpr double kDriftBobCycles = 0.0625;
constexpr float kBounceHeight = 0.04f;
// Tilt angles in degrees by mode; an orbit circles with a flatter vertical swing.
constexpr double kTiltRampDeg = 20, kTiltTrigDeg = 10, kTiltAltDeg = 10, kTiltWaveDeg = 14;
constexpr double kOrbitDeg = 12;
constexpr float kOrbitFlatten = 0.6f;
// Parallax offsets: a kick on the beat, or a slow ellipse.
constexpr float kParallaxKick = 0.05f;
constexpr float kParallaxSwayX = 0.035f, kParallaxSwayY = 0.018f;
constexpr float kSquashWiden = 0.11f, kSquashFlatten = 0.16f;
// Screen-space warps: amplitudes, default counts and travel periods (beats).
constexpr float kWaveAmp = 0.012f, kWaveCount = 3;
constexpr double kWavePeriod = 4;
constexpr float kRippleHitAmp = 0.014f, kRippleAmp = 0.006f;
constexpr float kRippleRingSpeed = 1.2f, kRippleRingMax = 1.6f;
constexpr float kRippleFreq = 22, kRippleFreqBase = 8, kRippleFreqPerCount = 4;
constexpr float kSwirlWave = 1.2f;
constexpr float kBulge = 0.45f;
constexpr float kWobbleAmp = 0.016f;
constexpr double kWobblePeriod = 8;
constexpr float kHeatAmp = 0.0035f;
constexpr double kHeatPeriod = 1;
constexpr int kKaleidoSegments = 6, kTunnelSegments = 2;
constexpr int kMaxTilesPerSide = 8;

// One action being evaluated.
struct Call {
  const MotionAction& a;
  const EvalContext& c;
  const ActionSignals& s;
  FrameState& out;
};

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
  return std::clamp(z, -kZoomLimit, kZoomLimit);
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

// The direction of motion, of length 1; without direction words along x (x0 = +1 or -1), or
// up for the vertical axis.
Vec2 Direction(const MotionAction& a, float x0) {
  const float len = std::hypot(a.dirX, a.dirY);
  if (len > 1e-6f) return {a.dirX / len, a.dirY / len};
  if (a.axis == kAxisVertical) return {0, 1};
  return {x0, 0};
}

// The signal a camera move follows in each mode: lfo, trig, alt and noise have their own;
// every other mode follows `other`.
float ModeSignal(const Call& k, float lfo, float other) {
  switch (k.s.mode) {
    case M::Lfo:
      return lfo;
    case M::Trig:
      return k.s.E;
    case M::Alt:
      return k.s.S;
    case M::Noise:
      return k.s.Noise(0, k.s.tn);
    default:
      return other;
  }
}

// Tilts about the horizontal axis for vertical motion, else about the vertical axis.
float& CardAxis(const Call& k, bool verticalWords) {
  return k.a.axis == kAxisVertical || verticalWords ? k.out.tiltX : k.out.tiltY;
}

// --- camera -------------------------------------------------------------------------------

// Endless: the picture doubles once per period, in (or out). Drawn at full size it grows from
// 1x to 2x while the same picture at half size (1/2x to 1x) fades in over it; as the doubling
// completes the half-size one is the picture at 1x, so starting over shows no jump. Like a
// continuous turn, its rate does not follow the strength.
void EndlessZoom(const Call& k) {
  if (k.s.A < kOnAmount) return;
  const double doubled = Sigma(k.a) > 0 ? k.s.phase : 1.0 - k.s.phase;
  const float e = k.s.Probed(static_cast<float>(doubled), 1.0f, 0.0f);
  k.out.zoomLog2 += e;
  k.out.endlessFade += e;
}

void Zoom(const Call& k) {
  if (k.s.mode == M::Cont) return EndlessZoom(k);
  const float z = ZoomAmount(k.a, kZoomSize.For(k.s.mode));
  // No ramp centring: a zoom ramp always grows from 0 towards its size.
  k.out.zoomLog2 += z * Sigma(k.a) * k.s.A * ModeSignal(k, k.s.pulse, k.s.R);
  if (k.a.hasCenter) {
    k.out.focusX = k.a.centerX;
    k.out.focusY = k.a.centerY;
    k.out.focusWeight = 1;
  }
}

void Pan(const Call& k) {
  const bool percent = k.a.amountUnit == UnitKind::Percent && k.a.amount > 0;
  const float m = percent ? std::min(k.a.amount / 100.0f, kPanPercentLimit) : kPanSize.For(k.s.mode);
  const float x = ModeSignal(k, k.s.W, k.s.R - k.s.c0);
  const Vec2 d = Direction(k.a, 1);
  k.out.panX += d.x * x * m * k.s.A;
  k.out.panY += d.y * x * m * k.s.A;
}

void Scroll(const Call& k) {
  if (k.s.A < kOnAmount) return;  // the strength does not scale a scroll
  k.out.scrollOn = 1;
  const float v = k.s.mode == M::Step ? std::fmod(kScrollPerStep * k.s.K, kScrollWrap)
                                      : kScrollWrap * static_cast<float>(Fraction(k.s.T / (kScrollWrap * k.s.P)));
  const Vec2 d = Direction(k.a, -1);
  k.out.scrollX -= v * d.x;
  k.out.scrollY -= v * d.y;
}

void Rotate(const Call& k) {
  const float sigma = TurnSigma(k.a);
  const float a = k.s.A;
  switch (k.s.mode) {
    case M::Ramp: {
      // A loop of whole turns ends where it began, so it restarts at once; any other angle eases
      // back before it loops.
      const float turn = Angle(k.a, kRotateRampDeg) * sigma * a;
      const double turns = std::abs(turn) / kTau;
      const bool wholeTurns = turns > 0.5 && std::abs(turns - std::round(turns)) < kWholeTurnTolerance;
      k.out.rotation += turn * ((wholeTurns ? k.s.Rcycle : k.s.R) - k.s.c0);
      return;
    }
    case M::Lfo:
      k.out.rotation += Angle(k.a, kRotateLfoDeg) * sigma * a * k.s.W;
      return;
    case M::Alt:
      k.out.rotation += Angle(k.a, kRotateAltDeg) * sigma * a * k.s.S;
      return;
    case M::Step: {
      const double step = k.a.kind == ActionKind::Spin ? kSpinStepDeg : kRotateStepDeg;
      const float v = static_cast<float>(std::fmod(Angle(k.a, step) * sigma * k.s.K, kTau));
      k.out.rotation += k.s.Probed(v, kPiF / 2, -kPiF / 2);
      return;
    }
    default:
      break;
  }
  // A continuous turn: the period is one whole turn, with the turns or degrees given counted in.
  // One that builds turns all along, its build setting its speed, so it never snaps back to
  // still when its build starts again.
  if ((k.a.build != 0 ? k.a.strength * k.c.intensity : a) < kOnAmount) return;
  const float v = static_cast<float>(sigma * kTau * k.s.phase);
  k.out.rotation += k.s.Probed(v, kPiF / 2, -kPiF / 2);
}

void Sway(const Call& k) {
  const float x = k.s.mode == M::Alt ? k.s.S : k.s.W;
  k.out.rotation += Angle(k.a, kSwayDeg) * x * k.s.A * Sigma(k.a);
}

void Shake(const Call& k) {
  const float wx = k.a.axis == kAxisVertical ? 0.0f : 1.0f;
  const float wy = k.a.axis == kAxisHorizontal ? 0.0f : 1.0f;
  const bool hit = k.s.mode == M::Trig;
  const double t = k.c.beat * (hit ? kShakeHitRate : kShakeTrembleRate) * k.a.speed;
  const float a = k.s.A * TriggerFactor(k.s);
  const float pan = hit ? kShakeHitPan : kShakeTremblePan;
  const float roll = hit ? kShakeHitRoll : kShakeTrembleRoll;
  k.out.panX += pan * a * wx * k.s.Noise(0, t);
  k.out.panY += pan * a * wy * k.s.Noise(1, t);
  k.out.rotation += roll * a * k.s.Noise(2, t);
}

void Drift(const Call& k) {
  const double t = k.c.beat / kDriftBeatsPerUnit * k.a.speed;
  const float a = k.s.A;
  k.out.panX += kDriftPanX * a * k.s.Noise(0, t);
  k.out.panY += kDriftPanY * a * k.s.Noise(1, t);
  k.out.rotation += kDriftRoll * a * k.s.Noise(2, t);
  k.out.zoomLog2 += kDriftZoom * a * (0.5f + 0.5f * k.s.Noise(3, t));
  if (k.a.dirX != 0 || k.a.dirY != 0) {
    // "drift left": the wander floats slowly that way along its ramp and eases back before it
    // loops, so the picture never jumps.
    const Vec2 d = Direction(k.a, 0);
    const float travel = kDriftTravel * a * (k.s.R - k.s.c0);
    k.out.panX += d.x * travel;
    k.out.panY += d.y * travel;
  }
  if (k.a.sign != 0) {
    // "drift in", "trôi ra xa": it floats closer (or away) the same slow way.
    k.out.zoomLog2 += kDriftPush * a * static_cast<float>(k.a.sign) * (k.s.R - k.s.c0);
  }
  if (k.a.dirY != 0) {
    const double cycle = Fraction(k.c.beat * kDriftBobCycles * k.a.speed);
    k.out.panY += kDriftBob * a * k.a.dirY * static_cast<float>(std::sin(kTau * cycle));
  }
}

void Bounce(const Call& k) { k.out.panY += (k.a.dirY < 0 ? kBounceHeight : -kBounceHeight) * k.s.A * k.s.E; }

void Tilt(const Call& k) {
  float& tilt = CardAxis(k, k.a.dirY != 0 && k.a.dirX == 0);
  const float sigma = Sigma(k.a);
  const float a = k.s.A;
  switch (k.s.mode) {
    case M::Ramp:
      tilt += Angle(k.a, kTiltRampDeg) * a * (k.s.R - k.s.c0) * sigma;
      return;
    case M::Trig:
      tilt += Angle(k.a, kTiltTrigDeg) * a * k.s.E * sigma;
      return;
    case M::Alt:
      tilt += Angle(k.a, kTiltAltDeg) * a * k.s.S;
      return;  // swings both ways
    case M::Cont:
      tilt += k.s.Probed(static_cast<float>(sigma * kTau * k.s.phase), kPiF, -kPiF);
      return;
    default:
      tilt += Angle(k.a, kTiltWaveDeg) * a * k.s.W * sigma;
      return;
  }
}

void Orbit(const Call& k) {
  const float theta = Angle(k.a, kOrbitDeg);
  const float sinT = k.s.Probed(static_cast<float>(std::sin(k.s.theta)), 1, -1);
  const float cosT = k.s.Probed(static_cast<float>(std::cos(k.s.theta)), 1, -1);
  k.out.tiltY += Sigma(k.a) * theta * k.s.A * sinT;
  k.out.tiltX += kOrbitFlatten * theta * k.s.A * cosT;
}

// Half a turn per step event, else one turn per period; not scaled by the amount.
void Flip(const Call& k) {
  if (k.s.mode != M::Step && k.s.A < kOnAmount) return;
  const float sigma = Sigma(k.a);
  const float v = k.s.mode == M::Step ? static_cast<float>(std::fmod(sigma * k.s.K * pi, kTau))
                                      : static_cast<float>(sigma * kTau * k.s.phase);
  CardAxis(k, false) += k.s.Probed(v, kPiF, -kPiF);
}

void KeepDepth(const Call& k) { k.out.parallaxAmount = std::max(k.out.parallaxAmount, std::min(k.s.A, 1.0f)); }

void Parallax(const Call& k) {
  KeepDepth(k);
  const float a = k.s.A;
  if (k.s.mode == M::Trig) {
    const float dx = k.a.dirX != 0 ? k.a.dirX : 1.0f;
    k.out.parallaxX += kParallaxKick * dx * a * k.s.E;
    k.out.parallaxY += kParallaxKick * k.a.dirY * a * k.s.E;
    return;
  }
  if (k.a.axis != kAxisVertical) {
    k.out.parallaxX += kParallaxSwayX * a * static_cast<float>(std::sin(k.s.theta));
  }
  if (k.a.axis != kAxisHorizontal) {
    k.out.parallaxY += kParallaxSwayY * a * static_cast<float>(std::cos(k.s.theta));
  }
}

void Dolly(const Call& k) {
  const float x = k.s.mode == M::Lfo ? k.s.pulse : k.s.R;
  const float push = Sigma(k.a) * k.s.A * x;
  k.out.zoomLog2 += ZoomAmount(k.a, kDollySize) * push;
  k.out.dolly += kDollyDepth * push;
  KeepDepth(k);
}

void Squash(const Call& k) {
  k.out.scaleXLog2 += kSquashWiden * k.s.A * k.s.E;
  k.out.scaleYLog2 -= kSquashFlatten * k.s.A * k.s.E;
}

void Breathe(const Call& k) {
  const float x = k.s.mode == M::Trig ? k.s.E : k.s.pulse;
  k.out.zoomLog2 += kBreatheSize * k.s.A * Sigma(k.a) * x;
}

// --- distortion and remap -----------------------------------------------------------------

// A phase that runs one turn per `period` beats (before the speed division).
float TravelPhase(const Call& k, double period) {
  return static_cast<float>(kTau * Fraction(k.s.T / ActionPeriod(k.a, k.c.bpm, period)));
}

void Wave(const Call& k) {
  float& amp = k.a.axis == kAxisVertical ? k.out.waveAmpY : k.out.waveAmpX;
  amp += kWaveAmp * k.s.A * TriggerFactor(k.s);
  k.out.waveFreq = k.a.count >= 1 ? static_cast<float>(k.a.count) : kWaveCount;
  k.out.wavePhase = TravelPhase(k, kWavePeriod);
}

void Ripple(const Call& k) {
  if (k.s.mode == M::Trig) {
    // A ring that travels outwards after each event and fades as it goes.
    const double travelled = k.s.event.since / std::max(k.s.event.interval, 0.001);
    const float fade = k.s.Probed(static_cast<float>(1.0 - travelled), 1, 0);
    k.out.rippleAmp += kRippleHitAmp * k.s.A * fade;
    k.out.rippleRing = std::min(kRippleRingSpeed * static_cast<float>(travelled), kRippleRingMax);
  } else {
    k.out.ripplePhase = static_cast<float>(k.s.theta);
    k.out.rippleAmp += kRippleAmp * k.s.A;
  }
  k.out.rippleFreq = k.a.count >= 1 ? kRippleFreqPerCount * k.a.count + kRippleFreqBase : kRippleFreq;
}

void Swirl(const Call& k) {
  const float twist = PatternTurn(k.a) * k.s.A;
  switch (k.s.mode) {
    case M::Trig:
      k.out.swirl += twist * k.s.E;
      return;
    case M::Static:
      k.out.swirl += twist;
      return;
    default:
      k.out.swirl += kSwirlWave * twist * k.s.W;
      return;
  }
}

void Bulge(const Call& k) {
  const float x = k.s.mode == M::Lfo ? k.s.pulse : TriggerFactor(k.s);
  k.out.bulge += kBulge * Sigma(k.a) * k.s.A * x;
}

void Wobble(const Call& k) {
  k.out.wobbleAmp += kWobbleAmp * k.s.A * TriggerFactor(k.s);
  k.out.wobblePhase = TravelPhase(k, kWobblePeriod);
}

void Heat(const Call& k) {
  k.out.heatAmp += kHeatAmp * k.s.A * TriggerFactor(k.s);
  k.out.heatPhase = TravelPhase(k, kHeatPeriod);
}

void Kaleido(const Call& k) {
  if (k.s.A < kOnAmount) return;
  const int segments = k.a.count < 2 ? kKaleidoSegments : std::min(k.a.count, kMaxSegments);
  k.out.kaleidoAmount = 1;
  k.out.kaleidoSegments = static_cast<float>(segments);
  // One segment further per event, or one turn per period.
  const double turned = k.s.mode == M::Step ? std::fmod(kTau * k.s.K / segments, kTau) : k.s.theta;
  k.out.kaleidoRotation = static_cast<float>(PatternTurn(k.a) * turned);
}

// A synced mirror or tile switches on and off on alternate events.
float RemapAmount(const Call& k) { return k.s.mode == M::Alt && Odd(k.s.event.index) ? 0.0f : 1.0f; }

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
  return r * r == n ? std::clamp(r, 1, kMaxTilesPerSide) : std::min(n, kMaxTilesPerSide);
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
  k.out.tunnelSegments = static_cast<float>(k.a.count < 1 ? kTunnelSegments : std::min(k.a.count, kMaxSegments));
}

}  // namespace

void EvaluateCameraAction(const MotionAction& action, const EvalContext& context, const ActionSignals& signals,
                          FrameState& out) {
  const Call k{action, context, signals, out};
  using K = ActionKind;
  switch (action.kind) {
    case K::Zoom:
      return Zoom(k);
    case K::Pan:
      return Pan(k);
    case K::Scroll:
      return Scroll(k);
    case K::Rotate:
    case K::Spin:
      return Rotate(k);
    case K::Sway:
      return Sway(k);
    case K::Shake:
      return Shake(k);
    case K::Drift:
      return Drift(k);
    case K::Bounce:
      return Bounce(k);
    case K::Tilt:
      return Tilt(k);
    case K::Orbit:
      return Orbit(k);
    case K::Flip:
    case K::Cardspin:
      return Flip(k);
    case K::Parallax:
      return Parallax(k);
    case K::Dolly:
      return Dolly(k);
    case K::Squash:
      return Squash(k);
    case K::Breathe:
      return Breathe(k);
    case K::Wave:
      return Wave(k);
    case K::Ripple:
      return Ripple(k);
    case K::Swirl:
      return Swirl(k);
    case K::Bulge:
      return Bulge(k);
    case K::Wobble:
      return Wobble(k);
    case K::Heat:
      return Heat(k);
    case K::Kaleido:
      return Kaleido(k);
    case K::Mirror:
      return Mirror(k);
    case K::Tile:
      return Tile(k);
    case K::Tunnel:
      return Tunnel(k);
    default:
      return;  // image and timeline kinds are not evaluated here
  }
}

}  // namespace quelvo
