/*
 * Describes every float of FrameState in one constexpr table of name, member pointer, limit rule
 * and range, and runs Finalize and Blend over that table through member pointers instead of naming
 * fields. Finalize zeroes non-finite values and then applies each row's limit. Blend interpolates
 * every row, then overwrites the fields that must come whole from one side: discrete counts and
 * modes, phases and seeds, and the flash colour. FrameStateFields hands the same table to callers.
 */
#include "engine/frame_state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace quelvo {
namespace {

using L = FieldLimit;
// Float turn used as hue's WrapMod modulus, so hue ends up in (-2π, 2π).
constexpr float kTwoPi = static_cast<float>(2.0 * std::numbers::pi);

// Rows follow the struct's declaration order. WrapPi and None rows ignore lo and hi, and WrapMod
// rows use only hi, as the modulus. Clamp and Round rows need lo ≤ hi, as std::clamp requires.
constexpr std::array<FrameField, kFrameStateFieldCount> kFields = {{
    {"zoomLog2", &FrameState::zoomLog2, L::Clamp, -4.0f, 4.0f},
    {"panX", &FrameState::panX, L::Clamp, -4.0f, 4.0f},
    {"panY", &FrameState::panY, L::Clamp, -4.0f, 4.0f},
    {"rotation", &FrameState::rotation, L::WrapPi, 0.0f, 0.0f},
    {"tiltX", &FrameState::tiltX, L::WrapPi, 0.0f, 0.0f},
    {"tiltY", &FrameState::tiltY, L::WrapPi, 0.0f, 0.0f},
    {"scaleXLog2", &FrameState::scaleXLog2, L::Clamp, -2.0f, 2.0f},
    {"scaleYLog2", &FrameState::scaleYLog2, L::Clamp, -2.0f, 2.0f},
    {"focusX", &FrameState::focusX, L::Clamp, -0.5f, 0.5f},
    {"focusY", &FrameState::focusY, L::Clamp, -0.5f, 0.5f},
    {"focusWeight", &FrameState::focusWeight, L::Clamp, 0.0f, 1.0f},
    {"parallaxAmount", &FrameState::parallaxAmount, L::Clamp, 0.0f, 1.0f},
    {"parallaxX", &FrameState::parallaxX, L::Clamp, -0.3f, 0.3f},
    {"parallaxY", &FrameState::parallaxY, L::Clamp, -0.3f, 0.3f},
    {"dolly", &FrameState::dolly, L::Clamp, -2.0f, 2.0f},
    {"endlessFade", &FrameState::endlessFade, L::Clamp, 0.0f, 1.0f},
    {"waveAmpX", &FrameState::waveAmpX, L::Clamp, 0.0f, 0.2f},
    {"waveAmpY", &FrameState::waveAmpY, L::Clamp, 0.0f, 0.2f},
    {"waveFreq", &FrameState::waveFreq, L::Clamp, 0.5f, 64.0f},
    {"wavePhase", &FrameState::wavePhase, L::None, 0.0f, 0.0f},
    {"rippleAmp", &FrameState::rippleAmp, L::Clamp, 0.0f, 0.1f},
    {"rippleFreq", &FrameState::rippleFreq, L::Clamp, 1.0f, 200.0f},
    {"ripplePhase", &FrameState::ripplePhase, L::None, 0.0f, 0.0f},
    {"rippleRing", &FrameState::rippleRing, L::Clamp, -1.0f, 2.0f},
    {"swirl", &FrameState::swirl, L::Clamp, -12.0f, 12.0f},
    {"bulge", &FrameState::bulge, L::Clamp, -1.5f, 1.5f},
    {"wobbleAmp", &FrameState::wobbleAmp, L::Clamp, 0.0f, 0.2f},
    {"wobblePhase", &FrameState::wobblePhase, L::None, 0.0f, 0.0f},
    {"heatAmp", &FrameState::heatAmp, L::Clamp, 0.0f, 0.05f},
    {"heatPhase", &FrameState::heatPhase, L::None, 0.0f, 0.0f},
    {"kaleidoAmount", &FrameState::kaleidoAmount, L::Clamp, 0.0f, 1.0f},
    {"kaleidoSegments", &FrameState::kaleidoSegments, L::Round, 2.0f, 24.0f},
    {"kaleidoRotation", &FrameState::kaleidoRotation, L::None, 0.0f, 0.0f},
    {"mirrorAmount", &FrameState::mirrorAmount, L::Clamp, 0.0f, 1.0f},
    {"mirrorMode", &FrameState::mirrorMode, L::Round, 0.0f, 2.0f},
    {"tileAmount", &FrameState::tileAmount, L::Clamp, 0.0f, 1.0f},
    {"tileCount", &FrameState::tileCount, L::Round, 1.0f, 8.0f},
    {"tunnelAmount", &FrameState::tunnelAmount, L::Clamp, 0.0f, 1.0f},
    {"tunnelPhase", &FrameState::tunnelPhase, L::None, 0.0f, 0.0f},
    {"tunnelSegments", &FrameState::tunnelSegments, L::Round, 1.0f, 24.0f},
    {"scrollX", &FrameState::scrollX, L::WrapMod, 0.0f, 2.0f},
    {"scrollY", &FrameState::scrollY, L::WrapMod, 0.0f, 2.0f},
    {"scrollOn", &FrameState::scrollOn, L::Clamp, 0.0f, 1.0f},
    {"rgbAmount", &FrameState::rgbAmount, L::Clamp, 0.0f, 0.1f},
    {"rgbAngle", &FrameState::rgbAngle, L::None, 0.0f, 0.0f},
    {"zoomBlur", &FrameState::zoomBlur, L::Clamp, 0.0f, 0.6f},
    {"blurAmount", &FrameState::blurAmount, L::Clamp, 0.0f, 1.5f},
    {"glow", &FrameState::glow, L::Clamp, 0.0f, 3.0f},
    {"glitch", &FrameState::glitch, L::Clamp, 0.0f, 3.0f},
    {"glitchSeed", &FrameState::glitchSeed, L::None, 0.0f, 0.0f},
    {"pixelAmount", &FrameState::pixelAmount, L::Clamp, 0.0f, 1.0f},
    {"vhs", &FrameState::vhs, L::Clamp, 0.0f, 2.0f},
    {"vhsSeed", &FrameState::vhsSeed, L::None, 0.0f, 0.0f},
    {"scan", &FrameState::scan, L::Clamp, 0.0f, 1.5f},
    {"bright", &FrameState::bright, L::Clamp, -1.0f, 1.0f},
    {"contrast", &FrameState::contrast, L::Clamp, -0.9f, 2.0f},
    {"saturation", &FrameState::saturation, L::Clamp, -1.0f, 2.0f},
    {"hue", &FrameState::hue, L::WrapMod, 0.0f, kTwoPi},
    {"invert", &FrameState::invert, L::Clamp, 0.0f, 1.0f},
    {"gray", &FrameState::gray, L::Clamp, 0.0f, 1.0f},
    {"flash", &FrameState::flash, L::Clamp, 0.0f, 1.0f},
    {"blackout", &FrameState::blackout, L::Clamp, 0.0f, 1.0f},
    {"flashColorR", &FrameState::flashColorR, L::Clamp, 0.0f, 1.0f},
    {"flashColorG", &FrameState::flashColorG, L::Clamp, 0.0f, 1.0f},
    {"flashColorB", &FrameState::flashColorB, L::Clamp, 0.0f, 1.0f},
    {"tintAmount", &FrameState::tintAmount, L::Clamp, 0.0f, 1.0f},
    {"tintColorR", &FrameState::tintColorR, L::Clamp, 0.0f, 1.0f},
    {"tintColorG", &FrameState::tintColorG, L::Clamp, 0.0f, 1.0f},
    {"tintColorB", &FrameState::tintColorB, L::Clamp, 0.0f, 1.0f},
    {"snow", &FrameState::snow, L::Clamp, 0.0f, 3.0f},
    {"rain", &FrameState::rain, L::Clamp, 0.0f, 3.0f},
    {"sparkle", &FrameState::sparkle, L::Clamp, 0.0f, 3.0f},
    {"leak", &FrameState::leak, L::Clamp, 0.0f, 2.0f},
    {"sweep", &FrameState::sweep, L::Clamp, 0.0f, 2.0f},
    {"vignette", &FrameState::vignette, L::Clamp, 0.0f, 1.5f},
    {"grain", &FrameState::grain, L::Clamp, 0.0f, 2.0f},
    {"letterbox", &FrameState::letterbox, L::Clamp, 0.0f, 1.0f},
    {"snowOffset", &FrameState::snowOffset, L::None, 0.0f, 0.0f},
    {"rainOffset", &FrameState::rainOffset, L::None, 0.0f, 0.0f},
    {"sparklePhase", &FrameState::sparklePhase, L::None, 0.0f, 0.0f},
    {"sweepPosition", &FrameState::sweepPosition, L::None, 0.0f, 0.0f},
    {"leakPhase", &FrameState::leakPhase, L::None, 0.0f, 0.0f},
    {"swayPhase", &FrameState::swayPhase, L::None, 0.0f, 0.0f},
    {"grainSeed", &FrameState::grainSeed, L::None, 0.0f, 0.0f},
    {"alpha", &FrameState::alpha, L::Clamp, 0.0f, 1.0f},
    {"fadeColourOn", &FrameState::fadeColourOn, L::Clamp, 0.0f, 1.0f},
    {"fadeColourR", &FrameState::fadeColourR, L::Clamp, 0.0f, 1.0f},
    {"fadeColourG", &FrameState::fadeColourG, L::Clamp, 0.0f, 1.0f},
    {"fadeColourB", &FrameState::fadeColourB, L::Clamp, 0.0f, 1.0f},
    {"coverZoomLog2", &FrameState::coverZoomLog2, L::Clamp, 0.0f, 3.0f},
}};

// Compile-time check that no member pointer appears in two rows, comparing each row with every
// earlier one. A duplicate makes the static_assert below fail the build. Row order is not checked.
constexpr bool FieldsFollowTheRecord() {
  for (int i = 0; i < kFrameStateFieldCount; ++i) {
    for (int j = 0; j < i; ++j) {
      if (kFields[i].member == kFields[j].member) return false;
    }
  }
  return true;
}
static_assert(FieldsFollowTheRecord());

using Member = float FrameState::*;

// Fields that cannot be meaningfully half-way between two states.
constexpr Member kDiscreteFields[] = {
    &FrameState::waveFreq,   &FrameState::rippleFreq, &FrameState::rippleRing,     &FrameState::kaleidoSegments,
    &FrameState::mirrorMode, &FrameState::tileCount,  &FrameState::tunnelSegments,
};

// A phase or seed and the amount that shows it.
struct PhaseOwner {
  // The phase or seed field that Blend copies whole from one side.
  Member phase;
  // The side is chosen by whether the target's value of this field is positive.
  Member amount;
};
// Both scroll offsets follow scrollOn, and wavePhase follows only waveAmpX. A target with a Y wave
// but zero X amplitude therefore keeps the source's wave phase.
constexpr PhaseOwner kPhaseOwners[] = {
    {&FrameState::wavePhase, &FrameState::waveAmpX},
    {&FrameState::ripplePhase, &FrameState::rippleAmp},
    {&FrameState::wobblePhase, &FrameState::wobbleAmp},
    {&FrameState::heatPhase, &FrameState::heatAmp},
    {&FrameState::kaleidoRotation, &FrameState::kaleidoAmount},
    {&FrameState::tunnelPhase, &FrameState::tunnelAmount},
    {&FrameState::scrollX, &FrameState::scrollOn},
    {&FrameState::scrollY, &FrameState::scrollOn},
    {&FrameState::glitchSeed, &FrameState::glitch},
    {&FrameState::vhsSeed, &FrameState::vhs},
    {&FrameState::snowOffset, &FrameState::snow},
    {&FrameState::rainOffset, &FrameState::rain},
    {&FrameState::sparklePhase, &FrameState::sparkle},
    {&FrameState::leakPhase, &FrameState::leak},
    {&FrameState::sweepPosition, &FrameState::sweep},
    {&FrameState::grainSeed, &FrameState::grain},
};

// Reduces in double. fmod keeps the sign of x, giving r in (-2π, 2π), and one shift lands it in
// [-π, π]. Example: 4 becomes 4 − 2π ≈ −2.283, −4 becomes ≈ 2.283, and exactly π stays π.
float WrapPi(float x) {
  constexpr double kTau = 2.0 * std::numbers::pi;
  double r = std::fmod(static_cast<double>(x), kTau);
  if (r > std::numbers::pi) r -= kTau;
  if (r < -std::numbers::pi) r += kTau;
  return static_cast<float>(r);
}

float Limit(const FrameField& f, float x) {
  switch (f.limit) {
    case L::None:
      return x;
    case L::Clamp:
      return std::clamp(x, f.lo, f.hi);
    case L::Round:
      // std::round sends halves away from zero before the clamp: 2.5 becomes 3, and a
      // kaleidoSegments of 1.4 rounds to 1 and clamps to 2.
      return std::clamp(std::round(x), f.lo, f.hi);
    case L::WrapPi:
      return WrapPi(x);
    case L::WrapMod:
      // fmod keeps the sign, so results lie in (−hi, hi): a scrollX of −2.5 becomes −0.5, not 1.5.
      return std::fmod(x, f.hi);
  }
  // Reached only if limit holds a value outside the named cases; the value passes through
  // unchanged.
  return x;
}

}  // namespace

// A view of the static table, valid for the whole program.
std::span<const FrameField> FrameStateFields() { return kFields; }

void Finalize(FrameState& state) {
  for (const FrameField& f : kFields) {
    float& x = state.*f.member;
    // NaN or infinity becomes 0 before the limit, since std::clamp would let NaN through. The 0 is
    // then limited too, so a NaN waveFreq ends at 0.5 and a NaN kaleidoSegments at 2.
    x = Limit(f, std::isfinite(x) ? x : 0.0f);
  }
}

FrameState Blend(const FrameState& from, const FrameState& to, float weight) {
  // A NaN or infinite weight counts as 0, which gives a copy of from; a weight of 1.5 clamps to 1.
  const float w = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
  FrameState out;
  for (const FrameField& f : kFields) {
    // Every field is lerped first, discrete ones and phases included. The loops below overwrite
    // the ones that must not sit between the two sides.
    out.*f.member = from.*f.member + (to.*f.member - from.*f.member) * w;
  }
  // Exactly half way (w = 0.5) already takes to's values.
  const FrameState& half = w < 0.5f ? from : to;
  for (Member m : kDiscreteFields) out.*m = half.*m;
  // A phase comes from to when to's owning amount is above 0, else from from, even at w = 1. A
  // seed therefore stays a whole number, and an effect fading in shows its own phase from the
  // start.
  for (const PhaseOwner& p : kPhaseOwners) out.*p.phase = (to.*p.amount > 0 ? to : from).*p.phase;
  // The flash colour is not lerped. from's colour is kept only while from flashes and to does not,
  // so a fading flash holds its colour. Otherwise, including when neither side flashes, to's
  // colour wins.
  const FrameState& flashSide = (to.flash > 0 || !(from.flash > 0)) ? to : from;
  out.flashColorR = flashSide.flashColorR;
  out.flashColorG = flashSide.flashColorG;
  out.flashColorB = flashSide.flashColorB;
  return out;
}

}  // namespace quelvo
