/*
 * Packs a FrameState and per-frame render inputs into a UniformBlock for the shader. Flags first
 * decides from thresholds which shader stages are on. PackUniforms then zeroes the block and
 * writes the camera transform. It writes the tilt, endless-zoom and parallax slots only when their
 * flags are set, and copies the remaining fields straight across. Finally it replaces every
 * non-finite slot with 0 and stores and returns the flags. NeedsLowRes tells callers whether the
 * state wants the low-resolution copy, and Flags enables the stages that read it only when
 * lowResReady is set.
 */
#include "engine/pack_uniforms.h"

#include <algorithm>
#include <cmath>

#include "engine/card_backing.h"

namespace quelvo {
namespace {

namespace f = field;

// Below these a stage is left out of the shader.
constexpr float kAngleOn = 1e-4f;
// Threshold for warp amplitudes (wave, ripple, wobble, heat) and the RGB split.
constexpr float kWarpOn = 1e-5f;
constexpr float kLevelOn = 0.001f;
// Threshold for the stages that read the low-resolution copy: blur, glow and depth. NeedsLowRes
// also uses it for the tunnel and the tiles.
constexpr float kLowResOn = 0.002f;
constexpr float kColorOn = 1e-4f;
// The Auto quality's pixel budgets: zoom-blur taps shrink as frames grow, and very large
// frames take the fast path.
constexpr double kTapsPixels = 2100000.0;
// Auto quality takes the fast path only above this pixel count; 3840×2160 (8,294,400 pixels) stays
// below it.
constexpr double kFastPixels = 8500000.0;

// Writes at most three components and never more than the field's count. Surplus values are
// dropped, and unwritten components keep the zero from the fill.
void Put(UniformBlock& b, const UniformField& field, float x, float y = 0, float z = 0) {
  const float v[3] = {x, y, z};
  for (int c = 0; c < field.count && c < 3; ++c) b.At(field, c) = v[c];
}

// Slots that carry a frame state field unchanged.
struct CopiedField {
  UniformField slot;
  int component;
  float FrameState::*member;
};
// Each row writes one component of a slot, so multi-component slots take several rows, as with
// kFlashCol's R, G and B.
constexpr CopiedField kCopiedFields[] = {
    {f::kWaveAmp, 0, &FrameState::waveAmpX},
    {f::kWaveAmp, 1, &FrameState::waveAmpY},
    {f::kWaveFreq, 0, &FrameState::waveFreq},
    {f::kWavePh, 0, &FrameState::wavePhase},
    {f::kRipAmp, 0, &FrameState::rippleAmp},
    {f::kRipFreq, 0, &FrameState::rippleFreq},
    {f::kRipPh, 0, &FrameState::ripplePhase},
    {f::kRipRing, 0, &FrameState::rippleRing},
    {f::kSwirl, 0, &FrameState::swirl},
    {f::kBulge, 0, &FrameState::bulge},
    {f::kWobAmp, 0, &FrameState::wobbleAmp},
    {f::kWobPh, 0, &FrameState::wobblePhase},
    {f::kHeatAmp, 0, &FrameState::heatAmp},
    {f::kHeatPh, 0, &FrameState::heatPhase},
    {f::kKalAmt, 0, &FrameState::kaleidoAmount},
    {f::kKalSeg, 0, &FrameState::kaleidoSegments},
    {f::kKalRot, 0, &FrameState::kaleidoRotation},
    {f::kMirAmt, 0, &FrameState::mirrorAmount},
    {f::kMirMode, 0, &FrameState::mirrorMode},
    {f::kTileN, 0, &FrameState::tileCount},
    {f::kTileAmt, 0, &FrameState::tileAmount},
    {f::kTunAmt, 0, &FrameState::tunnelAmount},
    {f::kTunPh, 0, &FrameState::tunnelPhase},
    {f::kTunSeg, 0, &FrameState::tunnelSegments},
    {f::kScroll, 0, &FrameState::scrollX},
    {f::kScroll, 1, &FrameState::scrollY},
    {f::kPixAmt, 0, &FrameState::pixelAmount},
    {f::kRgbAmt, 0, &FrameState::rgbAmount},
    {f::kRgbAng, 0, &FrameState::rgbAngle},
    {f::kZBlur, 0, &FrameState::zoomBlur},
    {f::kBlurAmt, 0, &FrameState::blurAmount},
    {f::kGlitch, 0, &FrameState::glitch},
    {f::kGSeed, 0, &FrameState::glitchSeed},
    {f::kGlow, 0, &FrameState::glow},
    {f::kVhs, 0, &FrameState::vhs},
    {f::kVSeed, 0, &FrameState::vhsSeed},
    {f::kScan, 0, &FrameState::scan},
    {f::kGrain, 0, &FrameState::grain},
    {f::kBright, 0, &FrameState::bright},
    {f::kContrast, 0, &FrameState::contrast},
    {f::kSat, 0, &FrameState::saturation},
    {f::kHue, 0, &FrameState::hue},
    {f::kInvert, 0, &FrameState::invert},
    {f::kGray, 0, &FrameState::gray},
    {f::kFlash, 0, &FrameState::flash},
    {f::kBlack, 0, &FrameState::blackout},
    {f::kFlashCol, 0, &FrameState::flashColorR},
    {f::kFlashCol, 1, &FrameState::flashColorG},
    {f::kFlashCol, 2, &FrameState::flashColorB},
    {f::kTintAmt, 0, &FrameState::tintAmount},
    {f::kTintCol, 0, &FrameState::tintColorR},
    {f::kTintCol, 1, &FrameState::tintColorG},
    {f::kTintCol, 2, &FrameState::tintColorB},
    {f::kAlpha, 0, &FrameState::alpha},
    {f::kFadeCol, 0, &FrameState::fadeColourR},
    {f::kFadeCol, 1, &FrameState::fadeColourG},
    {f::kFadeCol, 2, &FrameState::fadeColourB},
    {f::kFadeOn, 0, &FrameState::fadeColourOn},
    {f::kSnow, 0, &FrameState::snow},
    {f::kRain, 0, &FrameState::rain},
    {f::kSpark, 0, &FrameState::sparkle},
    {f::kLeak, 0, &FrameState::leak},
    {f::kSweep, 0, &FrameState::sweep},
    {f::kVign, 0, &FrameState::vignette},
    {f::kLBox, 0, &FrameState::letterbox},
    {f::kGSeed2, 0, &FrameState::grainSeed},
    {f::kSnowOff, 0, &FrameState::snowOffset},
    {f::kRainOff, 0, &FrameState::rainOffset},
    {f::kSparkPh, 0, &FrameState::sparklePhase},
    {f::kSweepPos, 0, &FrameState::sweepPosition},
    {f::kLeakPh, 0, &FrameState::leakPhase},
    {f::kSwayPh, 0, &FrameState::swayPhase},
};

// Fast and Best fix the count. Auto uses 12·√(2,100,000 / pixels), clamped to 4..12 and rounded.
// 1920×1080 gives 12 and 3840×2160 gives ≈ 6.04, so 6. A size of 1 pixel or less gives 12 without
// dividing.
float Taps(const PackInputs& in, double pixels) {
  if (in.quality == kQualityFast) return 6;
  if (in.quality == kQualityBest) return 16;
  const double v = pixels > 1 ? std::clamp(12.0 * std::sqrt(kTapsPixels / pixels), 4.0, 12.0) : 12.0;
  return static_cast<float>(std::round(v));
}

float FastQuality(const PackInputs& in, double pixels) {
  if (in.quality == kQualityFast) return 1;
  if (in.quality == kQualityBest) return 0;
  return pixels > kFastPixels ? 1.0f : 0.0f;
}

// Pseudo-depth: parallax or a dolly zoom.
bool DepthOn(const FrameState& s) { return s.parallaxAmount > kLowResOn || std::fabs(s.dolly) > kLowResOn; }

// The tunnel and the tiles squeeze the whole picture into parts of the frame.
bool SqueezesPicture(const FrameState& s) {
  // A tileCount above 1.5 means at least two tiles after rounding; a single tile squeezes nothing.
  return s.tunnelAmount > kLevelOn || (s.tileAmount > kLevelOn && s.tileCount > 1.5f);
}

// Minify and backing read kFlagTilt back out of flags, so the tilt bit must be set before them.
// vhs also turns on the post stage, and blur, glow, parallax and minify need lowResReady.
std::uint32_t Flags(const FrameState& s, const PackInputs& in) {
  std::uint32_t flags = 0;
  auto set = [&flags](bool on, std::uint32_t bit) {
    if (on) flags |= bit;
  };
  set(std::fabs(s.tiltX) > kAngleOn || std::fabs(s.tiltY) > kAngleOn, kFlagTilt);
  set(in.lowResReady && DepthOn(s), kFlagParallax);
  set(s.waveAmpX > kWarpOn || s.waveAmpY > kWarpOn, kFlagWave);
  set(s.rippleAmp > kWarpOn, kFlagRipple);
  set(std::fabs(s.swirl) > kAngleOn, kFlagSwirl);
  set(std::fabs(s.bulge) > kAngleOn, kFlagBulge);
  set(s.wobbleAmp > kWarpOn || s.heatAmp > kWarpOn, kFlagWobble);
  set(s.kaleidoAmount > kLevelOn, kFlagKaleido);
  set(s.mirrorAmount > kLevelOn, kFlagMirror);
  set(s.tileAmount > kLevelOn && s.tileCount > 1.5f, kFlagTile);
  set(s.tunnelAmount > kLevelOn, kFlagTunnel);
  set(s.scrollOn > 0.5f, kFlagScroll);
  set(s.pixelAmount > kLevelOn, kFlagPixelate);
  set(s.glitch > kLevelOn, kFlagGlitch);
  set(s.vhs > kLevelOn, kFlagVhs | kFlagPost);
  set(s.rgbAmount > kWarpOn, kFlagRgb);
  set(s.zoomBlur > kLevelOn, kFlagZoomBlur);
  set(in.lowResReady && s.blurAmount > kLowResOn, kFlagBlur);
  set(in.lowResReady && s.glow > kLowResOn, kFlagGlow);
  set(std::fabs(s.bright) > kColorOn || std::fabs(s.contrast) > kColorOn || std::fabs(s.saturation) > kColorOn ||
          std::fabs(s.hue) > kColorOn || s.invert > kColorOn || s.gray > kColorOn || s.flash > kColorOn ||
          s.blackout > kColorOn || s.tintAmount > kColorOn,
      kFlagColor);
  set(s.snow > kLevelOn || s.rain > kLevelOn || s.sparkle > kLevelOn || s.leak > kLevelOn || s.sweep > kLevelOn,
      kFlagOverlay);
  set(s.scan > kLevelOn || s.grain > kLevelOn || s.vignette > kLevelOn || s.letterbox > kLevelOn ||
          s.tunnelAmount > kLevelOn,
      kFlagPost);
  set(in.mix < 0.9999f, kFlagMix);
  set(s.alpha < 0.9999f, kFlagAlpha);
  set(DrawsEndlessZoom(s), kFlagEndless);
  set(in.lowResReady && (SqueezesPicture(s) || (in.backing && (flags & kFlagTilt) != 0 && CardSqueezed(s))),
      kFlagMinify);
  set(in.backing && (flags & kFlagTilt) != 0, kFlagBacking);
  return flags;
}

}  // namespace

// Uses the low-res threshold for the tunnel and the tiles and ignores tileCount. It can therefore
// ask for the low-res copy in cases where Flags leaves minify off.
bool NeedsLowRes(const FrameState& s) {
  return s.blurAmount > kLowResOn || s.glow > kLowResOn || DepthOn(s) || s.tunnelAmount > kLowResOn ||
         s.tileAmount > kLowResOn;
}

std::uint32_t PackUniforms(const FrameState& s, const PackInputs& in, UniformBlock& b) {
  // Slots that a stage skips, such as the card slots when not tilted, read 0.
  b.u.fill(0.0f);
  // The sizes are cast before multiplying, so the pixel count is formed in double.
  const double pixels = static_cast<double>(in.width) * static_cast<double>(in.height);
  const float aspect = in.aspect;
  const std::uint32_t flags = Flags(s, in);

  // The camera: zoom about the focus, roll, and the point the zoom keeps in place.
  const float zoom = std::exp2(s.zoomLog2 + s.coverZoomLog2);
  // At zoom ≤ 1e-4 no reciprocal is taken. invZ is 10000 and h is 1 − 10000 = −9999, which matches
  // the formula without dividing by a near-zero value.
  float invZ = 10000.0f, h = -9999.0f;
  if (zoom > 1e-4f) {
    invZ = 1.0f / zoom;
    // h is the share of the focus offset that shifts the centre: zoom 1 gives h 0, so focus has no
    // effect, and zoom 2 gives h 0.5.
    h = 1.0f - invZ;
  }
  const float c = std::cos(s.rotation), sn = std::sin(s.rotation);
  // Focus x is scaled by the aspect ratio into y's units, and both coordinates are weighted by
  // focusWeight.
  const float fx = s.focusX * aspect * s.focusWeight;
  const float fy = s.focusY * s.focusWeight;
  // Rotates the weighted focus by the roll, scales it by h, adds pan, divides x back by aspect and
  // centres on 0.5. Example: no roll, aspect 1, zoom 2, focusX 0.25 and weight 1 give tcX =
  // 0.25·0.5 + 0.5 = 0.625.
  const float tcX = (fx * h * c + h * fy * sn + s.panX * aspect) / aspect + 0.5f;
  const float tcY = h * fy * c - fx * h * sn + s.panY + 0.5f;

  Put(b, f::kRes, static_cast<float>(in.width), static_cast<float>(in.height));
  Put(b, f::kAspect, aspect);
  Put(b, f::kTaps, Taps(in, pixels));
  Put(b, f::kMaxUv, in.maxU, in.maxV);
  Put(b, f::kTc, tcX, tcY);
  Put(b, f::kInvz, invZ);
  Put(b, f::kCosr, c);
  Put(b, f::kSinr, sn);
  Put(b, f::kMixAmt, in.mix);
  Put(b, f::kPan, s.panX * aspect, s.panY);
  Put(b, f::kFocus, fx, fy);
  Put(b, f::kInvs, std::exp2(-s.scaleXLog2), std::exp2(-s.scaleYLog2));
  Put(b, f::kLowLod, in.lowLod);
  Put(b, f::kTiltD, 2.0f);

  if (flags & kFlagTilt) {
    // The tilted card's axes and normal; its back face mirrors the axis it turns about most.
    const float cx = std::cos(s.tiltX), sx = std::sin(s.tiltX);
    const float cy = std::cos(s.tiltY), sy = std::sin(s.tiltY);
    // The card's X axis, Y axis and normal are the columns of a rotation by tiltY about the
    // vertical axis applied after tiltX about the horizontal one.
    Put(b, f::kCardX, cy, 0, -sy);
    Put(b, f::kCardY, sy * sx, cx, cy * sx);
    Put(b, f::kCardN, sy * cx, -sx, cy * cx);
    // Gives 1 when tiltY is at least as large as tiltX in magnitude, ties included, and 2
    // otherwise.
    Put(b, f::kCardFlip, std::fabs(s.tiltX) <= std::fabs(s.tiltY) ? 1.0f : 2.0f);
  }
  if (flags & kFlagEndless) {
    // Both sizes of an endless zoom keep the focus in place: the texture point it shows.
    const float scroll = (flags & kFlagScroll) ? 1.0f : 0.0f;
    Put(b, f::kEndless, s.endlessFade);
    // Uses the same rotated focus as tcX and tcY, but without the h factor.
    Put(b, f::kEndlessCentre, (fx * c + fy * sn) / aspect + s.panX + 0.5f + scroll * s.scrollX,
        fy * c - fx * sn + s.panY + 0.5f + scroll * s.scrollY);
  }
  // These slots stay at zero unless lowResReady and depth are both on.
  if (flags & kFlagParallax) {
    Put(b, f::kParAmt, s.parallaxAmount);
    Put(b, f::kParXy, s.parallaxX, s.parallaxY);
    Put(b, f::kDolly, s.dolly);
  }

  for (const CopiedField& c : kCopiedFields) b.At(c.slot, c.component) = s.*c.member;
  Put(b, f::kLowMax, in.lowMax);
  Put(b, f::kEdgeAa, in.edgeMode == EdgeMode::kTransparent ? 1.0f : 0.0f);
  Put(b, f::kTunDark, 1.0f);
  Put(b, f::kFastQ, FastQuality(in, pixels));

  // Every non-finite slot is zeroed, whether it came from the state or from the inputs, so the
  // shader never receives NaN or infinity.
  for (float& v : b.u) {
    if (!std::isfinite(v)) v = 0.0f;
  }
  b.flags = flags;
  b.edgeMode = in.edgeMode;
  return flags;
}

}  // namespace quelvo
