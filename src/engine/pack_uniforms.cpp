#include "engine/pack_uniforms.h"

#include <algorithm>
#include <cmath>

namespace quelvo {
namespace {

namespace f = field;

// Below these a stage is left out of the shader.
constexpr float kAngleOn = 1e-4f;
constexpr float kWarpOn = 1e-5f;
constexpr float kLevelOn = 0.001f;
constexpr float kLowResOn = 0.002f;
constexpr float kColorOn = 1e-4f;
// The Auto quality's pixel budgets: zoom-blur taps shrink as frames grow, and very large
// frames take the fast path.
constexpr double kTapsPixels = 2100000.0;
constexpr double kFastPixels = 8500000.0;

void Put(UniformBlock& b, const UniformField& field, float x, float y = 0, float z = 0) {
  const float v[3] = {x, y, z};
  for (int c = 0; c < field.count && c < 3; ++c) b.At(field, c) = v[c];
}

float Taps(const PackInputs& in, double pixels) {
  if (in.quality > 1.5f) return 6;
  if (in.quality > 0.5f) return 16;
  const double v = pixels > 1 ? std::clamp(12.0 * std::sqrt(kTapsPixels / pixels), 4.0, 12.0) : 12.0;
  return static_cast<float>(std::round(v));
}

float FastQuality(const PackInputs& in, double pixels) {
  if (in.quality > 1.5f) return 1;
  if (in.quality > 0.5f) return 0;
  return pixels > kFastPixels ? 1.0f : 0.0f;
}

std::uint32_t Flags(const FrameState& s, const PackInputs& in) {
  std::uint32_t flags = 0;
  auto set = [&flags](bool on, std::uint32_t bit) {
    if (on) flags |= bit;
  };
  const bool depth = s.parallaxAmount > kLowResOn || std::fabs(s.dolly) > kLowResOn;
  set(std::fabs(s.tiltX) > kAngleOn || std::fabs(s.tiltY) > kAngleOn, kFlagTilt);
  set(in.lowResReady && depth, kFlagParallax);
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
  set(std::fabs(s.bright) > kColorOn || std::fabs(s.contrast) > kColorOn ||
          std::fabs(s.saturation) > kColorOn || std::fabs(s.hue) > kColorOn ||
          s.invert > kColorOn || s.gray > kColorOn || s.flash > kColorOn ||
          s.blackout > kColorOn || s.tintAmount > kColorOn,
      kFlagColor);
  set(s.snow > kLevelOn || s.rain > kLevelOn || s.sparkle > kLevelOn || s.leak > kLevelOn ||
          s.sweep > kLevelOn,
      kFlagOverlay);
  set(s.scan > kLevelOn || s.grain > kLevelOn || s.vignette > kLevelOn ||
          s.letterbox > kLevelOn || s.tunnelAmount > kLevelOn,
      kFlagPost);
  set(in.mix < 0.9999f, kFlagMix);
  set(s.alpha < 0.9999f, kFlagAlpha);
  return flags;
}

}  // namespace

std::uint32_t PackUniforms(const FrameState& s, const PackInputs& in, UniformBlock& b) {
  b.u.fill(0.0f);
  const double pixels = static_cast<double>(in.width) * static_cast<double>(in.height);
  const float aspect = in.aspect;
  const std::uint32_t flags = Flags(s, in);

  // The camera: zoom about the focus, roll, and the point the zoom keeps in place.
  const float zoom = std::exp2(s.zoomLog2 + s.coverZoomLog2);
  float invZ = 10000.0f, h = -9999.0f;
  if (zoom > 1e-4f) {
    invZ = 1.0f / zoom;
    h = 1.0f - invZ;
  }
  const float c = std::cos(s.rotation), sn = std::sin(s.rotation);
  const float fx = s.focusX * aspect * s.focusWeight;
  const float fy = s.focusY * s.focusWeight;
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
    Put(b, f::kCardX, cy, 0, -sy);
    Put(b, f::kCardY, sy * sx, cx, cy * sx);
    Put(b, f::kCardN, sy * cx, -sx, cy * cx);
    Put(b, f::kCardFlip, std::fabs(s.tiltX) <= std::fabs(s.tiltY) ? 1.0f : 2.0f);
  }
  if (flags & kFlagParallax) {
    Put(b, f::kParAmt, s.parallaxAmount);
    Put(b, f::kParXy, s.parallaxX, s.parallaxY);
    Put(b, f::kDolly, s.dolly);
  }

  Put(b, f::kWaveAmp, s.waveAmpX, s.waveAmpY);
  Put(b, f::kWaveFreq, s.waveFreq);
  Put(b, f::kWavePh, s.wavePhase);
  Put(b, f::kRipAmp, s.rippleAmp);
  Put(b, f::kRipFreq, s.rippleFreq);
  Put(b, f::kRipPh, s.ripplePhase);
  Put(b, f::kRipRing, s.rippleRing);
  Put(b, f::kSwirl, s.swirl);
  Put(b, f::kBulge, s.bulge);
  Put(b, f::kLowMax, in.lowMax);
  Put(b, f::kEdgeAa, in.edgeMode == EdgeMode::kTransparent ? 1.0f : 0.0f);
  Put(b, f::kWobAmp, s.wobbleAmp);
  Put(b, f::kWobPh, s.wobblePhase);
  Put(b, f::kHeatAmp, s.heatAmp);
  Put(b, f::kHeatPh, s.heatPhase);
  Put(b, f::kKalAmt, s.kaleidoAmount);
  Put(b, f::kKalSeg, s.kaleidoSegments);
  Put(b, f::kKalRot, s.kaleidoRotation);
  Put(b, f::kMirAmt, s.mirrorAmount);
  Put(b, f::kMirMode, s.mirrorMode);
  Put(b, f::kTileN, s.tileCount);
  Put(b, f::kTileAmt, s.tileAmount);
  Put(b, f::kTunAmt, s.tunnelAmount);
  Put(b, f::kTunPh, s.tunnelPhase);
  Put(b, f::kScroll, s.scrollX, s.scrollY);
  Put(b, f::kPixAmt, s.pixelAmount);
  Put(b, f::kRgbAmt, s.rgbAmount);
  Put(b, f::kRgbAng, s.rgbAngle);
  Put(b, f::kZBlur, s.zoomBlur);
  Put(b, f::kBlurAmt, s.blurAmount);
  Put(b, f::kGlitch, s.glitch);
  Put(b, f::kGSeed, s.glitchSeed);
  Put(b, f::kGlow, s.glow);
  Put(b, f::kVhs, s.vhs);
  Put(b, f::kVSeed, s.vhsSeed);
  Put(b, f::kScan, s.scan);
  Put(b, f::kGrain, s.grain);
  Put(b, f::kBright, s.bright);
  Put(b, f::kContrast, s.contrast);
  Put(b, f::kSat, s.saturation);
  Put(b, f::kHue, s.hue);
  Put(b, f::kInvert, s.invert);
  Put(b, f::kGray, s.gray);
  Put(b, f::kFlash, s.flash);
  Put(b, f::kBlack, s.blackout);
  Put(b, f::kFlashCol, s.flashColorR, s.flashColorG, s.flashColorB);
  Put(b, f::kTintAmt, s.tintAmount);
  Put(b, f::kTintCol, s.tintColorR, s.tintColorG, s.tintColorB);
  Put(b, f::kAlpha, s.alpha);
  Put(b, f::kSnow, s.snow);
  Put(b, f::kRain, s.rain);
  Put(b, f::kSpark, s.sparkle);
  Put(b, f::kLeak, s.leak);
  Put(b, f::kSweep, s.sweep);
  Put(b, f::kVign, s.vignette);
  Put(b, f::kLBox, s.letterbox);
  Put(b, f::kGSeed2, s.grainSeed);
  Put(b, f::kSnowOff, s.snowOffset);
  Put(b, f::kRainOff, s.rainOffset);
  Put(b, f::kSparkPh, s.sparklePhase);
  Put(b, f::kSweepPos, s.sweepPosition);
  Put(b, f::kLeakPh, s.leakPhase);
  Put(b, f::kSwayPh, s.swayPhase);
  Put(b, f::kTunDark, 1.0f);
  Put(b, f::kFastQ, FastQuality(in, pixels));

  for (float& v : b.u) {
    if (!std::isfinite(v)) v = 0.0f;
  }
  b.flags = flags;
  b.edgeMode = in.edgeMode;
  return flags;
}

}  // namespace quelvo
