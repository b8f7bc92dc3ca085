/*
 * Checks that PackUniforms turns a FrameState and PackInputs into a UniformBlock of floats and
 * returns a stage flag mask, which it also stores in the block's flags. Hd builds the 1920x1080
 * inputs most tests share. Each test reads single slots through the field table (b[...] or
 * b.At(field, component)), or walks every float by index. Whether a stage's flag is set depends on
 * its threshold, and for some stages on what the inputs say has been refreshed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/card_backing.h"
#include "engine/pack_uniforms.h"

namespace quelvo {
namespace {

namespace f = field;
using Member = float FrameState::*;

// Inputs for a 16:9 frame with fixed UV limits; `mix` below 1 is the only default that sets a
// flag.
PackInputs Hd(float mix = 1.0f) {
  PackInputs in;
  in.width = 1920;
  in.height = 1080;
  in.aspect = 1920.0f / 1080.0f;
  in.maxU = 0.75f;
  in.maxV = 0.5f;
  in.mix = mix;
  return in;
}

TEST(PackUniforms, DefaultStatePacksToTheNeutralBlock) {
  for (float mix : {1.0f, 0.5f}) {
    const PackInputs in = Hd(mix);
    UniformBlock b;
    // Every slot is filled with 7 first, so a slot PackUniforms left unwritten would show up as 7
    // instead of its neutral value.
    b.u.fill(7.0f);  // everything is overwritten
    const std::uint32_t flags = PackUniforms(FrameState{}, in, b);
    EXPECT_EQ(flags, mix < 1 ? kFlagMix : 0u);
    EXPECT_EQ(b.flags, flags);

    UniformBlock expected;
    // Writes consecutive components of one field into the expected block, starting at component 0;
    // fields not named stay 0.
    auto put = [&expected](const UniformField& field, std::initializer_list<float> v) {
      int c = 0;
      for (float x : v) expected.At(field, c++) = x;
    };
    put(f::kRes, {1920, 1080});
    put(f::kAspect, {in.aspect});
    put(f::kTaps, {12});
    put(f::kMaxUv, {0.75f, 0.5f});
    put(f::kTc, {0.5f, 0.5f});
    put(f::kInvz, {1});
    put(f::kCosr, {1});
    put(f::kMixAmt, {mix});
    put(f::kInvs, {1, 1});
    put(f::kTiltD, {2});
    put(f::kWaveFreq, {3});
    put(f::kRipFreq, {22});
    put(f::kRipRing, {-1});
    put(f::kKalSeg, {6});
    put(f::kTunSeg, {2});
    put(f::kTileN, {2});
    put(f::kFlashCol, {1, 1, 1});
    put(f::kTintCol, {1, 1, 1});
    put(f::kAlpha, {1});
    put(f::kTunDark, {1});
    // Compares the whole block float by float; a failure is named by vector and component, e.g.
    // index 9 prints U[2].y.
    for (int i = 0; i < kUniformFloatCount; ++i) {
      EXPECT_FLOAT_EQ(b.u[i], expected.u[i]) << "U[" << i / 4 << "]."
                                             << "xyzw"[i % 4];
    }
  }
}

TEST(PackUniforms, ZoomFocusPanAndRoll) {
  FrameState s;
  s.zoomLog2 = 0.6f;
  s.coverZoomLog2 = 0.4f;
  UniformBlock b;
  PackUniforms(s, Hd(), b);
  // The two zooms add up to log2 1, so the inverse zoom is 2^-1 = 0.5.
  EXPECT_FLOAT_EQ(b[f::kInvz], 0.5f);

  // Zoom 2 about a focus 0.2 heights right (aspect 2): the kept point moves half way there.
  s = FrameState{};
  s.zoomLog2 = 1;
  s.focusX = 0.2f;
  s.focusWeight = 1;
  s.panX = 0.1f;
  PackInputs in = Hd();
  in.aspect = 2;
  PackUniforms(s, in, b);
  // With aspect 2 the focus 0.2 becomes 0.4 and the pan 0.1 becomes 0.2, so the expected centre x
  // is (0.4*0.5 + 0.2) / 2 + 0.5 = 0.7.
  EXPECT_FLOAT_EQ(b.At(f::kTc, 0), (0.4f * 0.5f + 0.2f) / 2 + 0.5f);
  EXPECT_FLOAT_EQ(b.At(f::kTc, 1), 0.5f);
  EXPECT_FLOAT_EQ(b.At(f::kFocus, 0), 0.4f);
  EXPECT_FLOAT_EQ(b.At(f::kPan, 0), 0.2f);

  s.rotation = std::numbers::pi_v<float> / 2;
  PackUniforms(s, in, b);
  EXPECT_NEAR(b[f::kCosr], 0, 1e-6f);
  EXPECT_FLOAT_EQ(b[f::kSinr], 1);
  // A quarter turn carries the offset onto y: -0.4*0.5 + 0.5 = 0.3.
  EXPECT_NEAR(b.At(f::kTc, 1), -0.4f * 0.5f + 0.5f, 1e-6f);

  s = FrameState{};
  s.zoomLog2 = -20;  // below the smallest zoom the shader takes
  PackUniforms(s, in, b);
  // 2^20 would be over a million; the packed inverse zoom is held at 10000.
  EXPECT_EQ(b[f::kInvz], 10000.0f);
}

TEST(PackUniforms, TiltedCardAndItsBackFace) {
  // The cases where |tiltX| is larger than |tiltY| expect side 2, the others side 1.
  const struct { float tiltX, tiltY, side; } cases[] = {{0, 0.5f, 1}, {0.5f, 0, 2}, {0.3f, -0.3f, 1}, {-0.4f, 0.3f, 2}};
  for (const auto& c : cases) {
    FrameState s;
    s.tiltX = c.tiltX;
    s.tiltY = c.tiltY;
    UniformBlock b;
    EXPECT_TRUE(PackUniforms(s, Hd(), b) & kFlagTilt);
    EXPECT_EQ(b[f::kCardFlip], c.side) << c.tiltX << " " << c.tiltY;
    EXPECT_FLOAT_EQ(b.At(f::kCardX, 0), std::cos(c.tiltY));
    EXPECT_FLOAT_EQ(b.At(f::kCardN, 1), -std::sin(c.tiltX));
  }
  UniformBlock flat;
  PackUniforms(FrameState{}, Hd(), flat);
  // With no tilt, the floats of vectors 5 to 7 (indices 20 to 31) stay zero.
  for (int i = 5 * 4; i < 8 * 4; ++i) EXPECT_EQ(flat.u[i], 0.0f);
}

TEST(PackUniforms, TapsAndFastPathFollowQualityAndSize) {
  const struct {
    int width, height;
    float quality;
    float taps, fast;
  } cases[] = {
      {1920, 1080, kQualityAuto, 12, 0}, {3840, 2160, kQualityAuto, 6, 0},  {4096, 2160, kQualityAuto, 6, 1},
      {640, 360, kQualityAuto, 12, 0},   {7680, 4320, kQualityAuto, 4, 1},  {0, 0, kQualityAuto, 12, 0},
      {1920, 1080, kQualityBest, 16, 0}, {4096, 2160, kQualityBest, 16, 0}, {640, 360, kQualityFast, 6, 1},
  };
  for (const auto& c : cases) {
    PackInputs in;
    in.width = c.width;
    in.height = c.height;
    in.quality = c.quality;
    UniformBlock b;
    PackUniforms(FrameState{}, in, b);
    EXPECT_EQ(b[f::kTaps], c.taps) << c.width << "x" << c.height << " q" << c.quality;
    EXPECT_EQ(b[f::kFastQ], c.fast) << c.width << "x" << c.height << " q" << c.quality;
  }
}

TEST(PackUniforms, EachStageSwitchesOnAboveItsThreshold) {
  const struct {
    Member field;
    float off, on;
    std::uint32_t flags;
  } cases[] = {
      {&FrameState::tiltX, 1e-4f, 2e-4f, kFlagTilt},
      {&FrameState::waveAmpY, 1e-5f, 2e-5f, kFlagWave},
      {&FrameState::rippleAmp, 1e-5f, 2e-5f, kFlagRipple},
      {&FrameState::swirl, -1e-4f, -2e-4f, kFlagSwirl},
      {&FrameState::bulge, -1e-4f, -2e-4f, kFlagBulge},
      {&FrameState::heatAmp, 1e-5f, 2e-5f, kFlagWobble},
      {&FrameState::kaleidoAmount, 0.001f, 0.002f, kFlagKaleido},
      {&FrameState::mirrorAmount, 0.001f, 0.002f, kFlagMirror},
      {&FrameState::tileAmount, 0.001f, 0.002f, kFlagTile},
      {&FrameState::tunnelAmount, 0.001f, 0.002f, kFlagTunnel | kFlagPost},
      {&FrameState::scrollOn, 0.5f, 0.6f, kFlagScroll},
      {&FrameState::pixelAmount, 0.001f, 0.002f, kFlagPixelate},
      {&FrameState::glitch, 0.001f, 0.002f, kFlagGlitch},
      {&FrameState::vhs, 0.001f, 0.002f, kFlagVhs | kFlagPost},
      {&FrameState::rgbAmount, 1e-5f, 2e-5f, kFlagRgb},
      {&FrameState::zoomBlur, 0.001f, 0.002f, kFlagZoomBlur},
      {&FrameState::hue, -1e-4f, -2e-4f, kFlagColor},
      {&FrameState::blackout, 1e-4f, 2e-4f, kFlagColor},
      {&FrameState::tintAmount, 1e-4f, 2e-4f, kFlagColor},
      {&FrameState::sweep, 0.001f, 0.002f, kFlagOverlay},
      {&FrameState::letterbox, 0.001f, 0.002f, kFlagPost},
      {&FrameState::grain, 0.001f, 0.002f, kFlagPost},
      {&FrameState::alpha, 0.9999f, 0.5f, kFlagAlpha},
  };
  // Each `off` value sits at the stage's threshold and must leave every flag clear, while `on`
  // just above it must set exactly the listed flags. Negative values check that the magnitude is
  // compared, and alpha counts as on when it drops below 1.
  for (const auto& c : cases) {
    FrameState s;
    s.*c.field = c.off;
    UniformBlock b;
    EXPECT_EQ(PackUniforms(s, Hd(), b), 0u) << c.flags;
    s.*c.field = c.on;
    EXPECT_EQ(PackUniforms(s, Hd(), b), c.flags) << c.flags;
  }
  FrameState oneTile;
  oneTile.tileAmount = 1;
  oneTile.tileCount = 1;
  UniformBlock b;
  // Full tile amount with a single tile is still treated as no tiling.
  EXPECT_EQ(PackUniforms(oneTile, Hd(), b), 0u);
}

TEST(PackUniforms, ReducedCopyStagesNeedTheCopy) {
  const struct {
    Member field;
    std::uint32_t flag;
  } cases[] = {{&FrameState::blurAmount, kFlagBlur},
               {&FrameState::glow, kFlagGlow},
               {&FrameState::parallaxAmount, kFlagParallax},
               {&FrameState::dolly, kFlagParallax}};
  // These stages read the reduced copy, so they stay off until lowResReady is set; its LOD values
  // are then packed as given.
  for (const auto& c : cases) {
    FrameState s;
    s.*c.field = 0.5f;
    PackInputs in = Hd();
    UniformBlock b;
    EXPECT_EQ(PackUniforms(s, in, b), 0u);
    in.lowResReady = true;
    in.lowLod = 2;
    in.lowMax = 5;
    EXPECT_EQ(PackUniforms(s, in, b), c.flag);
    EXPECT_EQ(b[f::kLowLod], 2);
    EXPECT_EQ(b[f::kLowMax], 5);
  }
  // The depth slot is only written for the depth stage.
  FrameState s;
  s.parallaxX = 0.2f;
  // This dolly is below the threshold NeedsLowRes uses, yet it is still packed once the parallax
  // stage is on.
  s.dolly = 0.001f;
  PackInputs in = Hd();
  in.lowResReady = true;
  UniformBlock b;
  PackUniforms(s, in, b);
  EXPECT_EQ(b.At(f::kParXy, 0), 0.0f);
  s.parallaxAmount = 1;
  PackUniforms(s, in, b);
  EXPECT_EQ(b.At(f::kParXy, 0), 0.2f);
  EXPECT_EQ(b[f::kDolly], 0.001f);
}

// The reduced copy is made exactly when a stage that reads it would switch on.
TEST(NeedsLowRes, AgreesWithTheStagesThatReadTheCopy) {
  // Blur switches on between 0.002 and 0.003 and glow between 0.002 and 0.01; zoom blur reads no
  // copy.
  const struct {
    Member field;
    float value;
    bool needs;
  } cases[] = {{&FrameState::blurAmount, 0.003f, true},   {&FrameState::blurAmount, 0.002f, false},
               {&FrameState::glow, 0.01f, true},          {&FrameState::glow, 0.002f, false},
               {&FrameState::parallaxAmount, 0.5f, true}, {&FrameState::dolly, -0.01f, true},
               {&FrameState::dolly, -0.002f, false},      {&FrameState::zoomBlur, 0.5f, false},
               {&FrameState::tunnelAmount, 0.5f, true},   {&FrameState::tileAmount, 0.5f, true}};
  for (const auto& c : cases) {
    FrameState s;
    s.*c.field = c.value;
    // NeedsLowRes and the flags PackUniforms sets must agree whenever the copy is ready.
    EXPECT_EQ(NeedsLowRes(s), c.needs) << c.value;
    PackInputs in = Hd();
    in.lowResReady = true;
    UniformBlock b;
    EXPECT_EQ((PackUniforms(s, in, b) & kLowCopyStages) != 0, c.needs) << c.value;
  }
}

// The squeezed reading reads the whole copy, the backing only its level: each switches on only on
// frames that refreshed what it reads, the squeezed reading for a turned card only with the backing
// (a card turned far enough to leave part of the frame) and once it squeezes the picture, its zoom
// counted.
TEST(PackUniforms, SqueezedReadingAndBackingNeedWhatTheyRead) {
  // `wholeCopy` and `backing` say which inputs were refreshed this frame; only stages in
  // kLowCopyStages are compared.
  const struct {
    const char* what;
    FrameState state;
    bool wholeCopy, backing;
    std::uint32_t copyStages;
  } cases[] = {
      {"the tunnel", FrameState{.tunnelAmount = 0.5f}, true, false, kFlagMinify},
      {"the tunnel without the copy", FrameState{.tunnelAmount = 0.5f}, false, false, 0u},
      {"tiles", FrameState{.tileAmount = 1.0f, .tileCount = 3.0f}, true, false, kFlagMinify},
      {"one tile", FrameState{.tileAmount = 1.0f, .tileCount = 1.0f}, true, false, 0u},
      {"a card turned a little, its backing's level alone", FrameState{.tiltY = 0.4f}, false, true, kFlagBacking},
      {"a card nearly edge-on, its backing's level alone", FrameState{.tiltY = 1.3f}, false, true, kFlagBacking},
      {"a card nearly edge-on, the whole copy", FrameState{.tiltY = 1.3f}, true, true, kFlagBacking | kFlagMinify},
      {"a card nearly edge-on, zoomed in 4x", FrameState{.zoomLog2 = 2.0f, .tiltX = 1.3f}, true, true, kFlagBacking},
      {"a card nearly edge-on, without the backing", FrameState{.tiltX = -1.3f}, true, false, 0u},
      {"the backing without a turned card", FrameState{}, true, true, 0u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PackInputs in = Hd();
    in.lowResReady = c.wholeCopy;
    in.backing = c.backing;
    UniformBlock b;
    EXPECT_EQ(PackUniforms(c.state, in, b) & kLowCopyStages, c.copyStages);
  }
  // A tilt of 1.3 squeezes the card and 0.4 does not, which is why only the 1.3 cases can add
  // kFlagMinify.
  EXPECT_TRUE(CardSqueezed(FrameState{.tiltY = 1.3f}));
  EXPECT_FALSE(CardSqueezed(FrameState{.tiltY = 0.4f}));
}

TEST(PackUniforms, EdgeModeAndBorderSmoothing) {
  // The mode passes through unchanged, and only kTransparent sets the border smoothing slot to 1.
  for (EdgeMode mode : {EdgeMode::kClamp, EdgeMode::kMirror, EdgeMode::kRepeat, EdgeMode::kTransparent}) {
    PackInputs in = Hd();
    in.edgeMode = mode;
    UniformBlock b;
    PackUniforms(FrameState{}, in, b);
    EXPECT_EQ(b.edgeMode, mode);
    EXPECT_EQ(b[f::kEdgeAa], mode == EdgeMode::kTransparent ? 1.0f : 0.0f);
  }
}

TEST(PackUniforms, NonFiniteSlotsAreWrittenAsZero) {
  FrameState s;
  // A scale of log2 -200 gives an inverse scale of 2^200, which does not fit in a float.
  s.scaleXLog2 = -200;  // 2^200 overflows a float
  s.hue = std::numeric_limits<float>::quiet_NaN();
  PackInputs in = Hd();
  in.aspect = std::numeric_limits<float>::infinity();
  UniformBlock b;
  PackUniforms(s, in, b);
  // The overflow, the NaN hue and the infinite aspect may each reach several slots; none of them
  // may leave a non-finite value anywhere in the block.
  for (int i = 0; i < kUniformFloatCount; ++i) EXPECT_TRUE(std::isfinite(b.u[i])) << i;
  EXPECT_EQ(b.At(f::kInvs, 0), 0.0f);
  EXPECT_EQ(b[f::kHue], 0.0f);
}

}  // namespace
}  // namespace quelvo
