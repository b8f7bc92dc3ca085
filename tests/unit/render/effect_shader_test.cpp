// The effect shader on a real GL context: frame states packed by the engine (with single values
// set by hand where a stage needs them), drawn, and the pictures read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/cover_camera.h"
#include "engine/frame_state.h"
#include "engine/pack_uniforms.h"
#include "engine/uniform_layout.h"
#include "ffgl/ffglex/screen_quad.h"
#include "ffgl/ffglex/shader.h"
#include "ffgl/gl/gl_api.h"
#include "ffgl/host_log.h"
#include "host/direct_gl.h"
#include "host/picture.h"
#include "render/pass_through.h"
#include "render/shader_sources.h"

namespace quelvo {
namespace {

using testhost::Picture;

// The block the engine packs for `state` drawn at width x height; tests then change single
// values by hand where a stage needs a value no frame state gives directly.
UniformBlock Packed(const FrameState& state, int width, int height, EdgeMode edge = EdgeMode::kClamp,
                    float mix = 1.0f) {
  PackInputs in;
  in.aspect = float(width) / float(height);
  in.width = width;
  in.height = height;
  in.edgeMode = edge;
  in.mix = mix;
  UniformBlock block;
  PackUniforms(state, in, block);
  return block;
}

using Rgba = std::array<uint8_t, 4>;

// A reduced copy of 16 x 16 texels with one solid colour per mip level; the last colour repeats
// on the smaller levels.
GLuint ReducedCopy(const std::vector<Rgba>& levels) {
  GLuint texture = 0;
  gl.GenTextures(1, &texture);
  gl.BindTexture(GL_TEXTURE_2D, texture);
  for (int level = 0, size = 16; size >= 1; ++level, size /= 2) {
    const Rgba& c = levels[std::min<std::size_t>(static_cast<std::size_t>(level), levels.size() - 1)];
    const Picture solid = Picture::Solid(size, size, c[0], c[1], c[2], c[3]);
    gl.TexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, solid.rgba.data());
  }
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.BindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

// The full effect program, compiled by the plug-in's own code and drawn over its screen quad
// with its input sampler. Without a GL context or a program every test fails.
class EffectShaderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    glReady_ = testhost::DirectGlReady(&glError_);
    if (!glReady_) return;
    // The compiler's and the linker's messages go to the host log.
    SetHostLog(KeepCompileLog);
    program_ = ffglex::CompileAndLink(WithUniformMacros(ShaderSource("vertex.glsl")),
                                      WithUniformMacros(ShaderSource("effect.glsl")), "effect shader test");
    SetHostLog(nullptr);
    quad_.Initialise();
    sampler_ = CreateInputSampler();
  }

  static void TearDownTestSuite() {
    if (!glReady_) return;
    if (program_ != 0) gl.DeleteProgram(program_);
    if (sampler_ != 0) gl.DeleteSamplers(1, &sampler_);
    quad_.Release();
    program_ = sampler_ = 0;
  }

  void SetUp() override {
    ASSERT_TRUE(glReady_) << "no GL context: " << glError_;
    ASSERT_NE(program_, 0u) << compileLog_;
    ASSERT_TRUE(quad_.Ready());
    ASSERT_NE(sampler_, 0u);
  }

  static void FFGL_CALL KeepCompileLog(char* message) { compileLog_ += std::string(message) + "\n"; }

  // Draws `input` (stored in a texture of hardwareWidth x hardwareHeight when larger, as hosts
  // do) through the effect into a width x height output.
  // `lowLevels` fills the reduced copy: one solid colour per mip level of a 16 x 16 texture.
  static Picture Draw(const Picture& input, const UniformBlock& block, int width, int height, int hardwareWidth = 0,
                      int hardwareHeight = 0, const std::vector<Rgba>& lowLevels = {}) {
    const GLuint low = lowLevels.empty() ? 0 : ReducedCopy(lowLevels);
    const GLuint in = testhost::MakeInputTexture(input, hardwareWidth, hardwareHeight);
    testhost::HostTarget target(width, height);
    target.BindAndClear();

    gl.UseProgram(program_);
    gl.ActiveTexture(GL_TEXTURE0 + 1);
    gl.BindTexture(GL_TEXTURE_2D, low);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, in);
    gl.BindSampler(0, sampler_);
    gl.Uniform1i(gl.GetUniformLocation(program_, "InputTexture"), 0);
    gl.Uniform1i(gl.GetUniformLocation(program_, "LowTexture"), 1);
    gl.Uniform1i(gl.GetUniformLocation(program_, "Flags"), static_cast<GLint>(block.flags));
    gl.Uniform1i(gl.GetUniformLocation(program_, "EdgeMode"), static_cast<GLint>(block.edgeMode));
    gl.Uniform4fv(gl.GetUniformLocation(program_, "U"), kUniformSlotCount, block.u.data());
    quad_.Draw();
    gl.BindSampler(0, 0);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.ActiveTexture(GL_TEXTURE0 + 1);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.UseProgram(0);

    Picture result = target.Read();
    testhost::DeleteTexture(in);
    testhost::DeleteTexture(low);
    return result;
  }

  static bool glReady_;
  static std::string glError_;
  static std::string compileLog_;
  static GLuint program_;
  static GLuint sampler_;
  static ffglex::FFGLScreenQuad quad_;
};

bool EffectShaderTest::glReady_ = false;
std::string EffectShaderTest::glError_;
std::string EffectShaderTest::compileLog_;
GLuint EffectShaderTest::program_ = 0;
GLuint EffectShaderTest::sampler_ = 0;
ffglex::FFGLScreenQuad EffectShaderTest::quad_;

// A premultiplied picture with varying colour and alpha, including fully transparent pixels.
Picture PremultipliedCard(int w, int h) {
  Picture p = Picture::TestCard(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* px = p.Pixel(x, y);
      const int a = (x * 255 / std::max(1, w - 1) + y * 37) % 256;
      for (int c = 0; c < 3; ++c) px[c] = static_cast<uint8_t>(px[c] * a / 255);
      px[3] = static_cast<uint8_t>(a);
    }
  }
  return p;
}

// The input bilinearly sampled at texture position t (0..1), clamped at its border, as the
// GPU's linear filter does it.
std::array<double, 4> Sample(const Picture& p, double tx, double ty) {
  const double fx = tx * p.width - 0.5, fy = ty * p.height - 0.5;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const double ax = fx - x0, ay = fy - y0;
  auto at = [&](int x, int y, int c) {
    return double(p.Pixel(std::clamp(x, 0, p.width - 1), std::clamp(y, 0, p.height - 1))[c]);
  };
  std::array<double, 4> out{};
  for (int c = 0; c < 4; ++c) {
    out[c] = (at(x0, y0, c) * (1 - ax) + at(x0 + 1, y0, c) * ax) * (1 - ay) +
             (at(x0, y0 + 1, c) * (1 - ax) + at(x0 + 1, y0 + 1, c) * ax) * ay;
  }
  return out;
}

double Centre(int i, int n) { return (i + 0.5) / n; }

TEST_F(EffectShaderTest, IdentityCameraGivesTheInputBackExactly) {
  const Picture input = PremultipliedCard(64, 36);
  // The picture filling the whole texture, and only part of a larger one.
  struct Case {
    int hardwareWidth, hardwareHeight;
  };
  for (const Case& c : {Case{64, 36}, Case{128, 64}}) {
    UniformBlock block = Packed(FrameState{}, 64, 36);
    block.At(field::kMaxUv, 0) = 64.0f / c.hardwareWidth;
    block.At(field::kMaxUv, 1) = 36.0f / c.hardwareHeight;
    EXPECT_EQ(MaxChannelDifference(Draw(input, block, 64, 36, c.hardwareWidth, c.hardwareHeight), input), 0)
        << "texture " << c.hardwareWidth << "x" << c.hardwareHeight;
  }
}

TEST_F(EffectShaderTest, MixZeroReturnsTheUntouchedInput) {
  const Picture input = PremultipliedCard(48, 48);
  // Stages that change every pixel, some to transparent: zoomed out with transparent edges, a
  // tilted card, inverted colours, half opacity.
  FrameState state;
  state.zoomLog2 = -1;
  state.tiltX = 0.3f;
  state.tiltY = 1.2f;
  state.invert = 1;
  state.alpha = 0.5f;
  const UniformBlock block = Packed(state, 48, 48, EdgeMode::kTransparent, 0.0f);
  ASSERT_TRUE(block.flags & kFlagMix);
  EXPECT_EQ(MaxChannelDifference(Draw(input, block, 48, 48), input), 0);
}

// Zoomed out by 1.25 the picture's left border falls at 40 % of output pixel 6 of 64.
TEST_F(EffectShaderTest, EdgeModesOutsideThePicture) {
  constexpr int kSize = 64;
  const Picture input = PremultipliedCard(kSize, kSize);
  const double zoomOut = 1.25;
  auto texPos = [&](int i) { return (Centre(i, kSize) - 0.5) * zoomOut + 0.5; };
  struct Case {
    EdgeMode mode;
    double (*wrap)(double);
  };
  const Case cases[] = {
      {EdgeMode::kClamp, [](double t) { return std::clamp(t, 0.0, 1.0); }},
      {EdgeMode::kMirror, [](double t) { return 1 - std::abs(1 - (t - 2 * std::floor(t / 2))); }},
      {EdgeMode::kRepeat, [](double t) { return t - std::floor(t); }},
  };
  for (const Case& c : cases) {
    UniformBlock block = Packed(FrameState{}, kSize, kSize, c.mode);
    block[field::kInvz] = float(zoomOut);
    const Picture out = Draw(input, block, kSize, kSize);
    int worst = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const auto expected = Sample(input, c.wrap(texPos(x)), c.wrap(texPos(y)));
        for (int ch = 0; ch < 4; ++ch) {
          worst = std::max(worst, static_cast<int>(std::abs(out.Pixel(x, y)[ch] - expected[ch])));
        }
      }
    }
    EXPECT_LE(worst, 2) << "edge mode " << static_cast<int>(c.mode);
  }
}

TEST_F(EffectShaderTest, TransparentEdgesFadeTheBorderOverAboutOnePixel) {
  constexpr int kSize = 64;
  const Picture input = Picture::Solid(kSize, kSize, 255, 255, 255);
  struct Case {
    float edgeAa;
    int borderAlpha;  // pixel 6, 40 % of which lies outside the picture
  };
  // With anti-aliasing the border pixel keeps clamp(0.1 + 0.5) of its colour.
  for (const Case& c : {Case{0, 255}, Case{1, 153}}) {
    UniformBlock block = Packed(FrameState{}, kSize, kSize, EdgeMode::kTransparent);
    block[field::kInvz] = 1.25f;
    block[field::kEdgeAa] = c.edgeAa;
    const Picture out = Draw(input, block, kSize, kSize);
    const int row = kSize / 2;
    for (int x = 0; x < 6; ++x) {
      for (int ch = 0; ch < 4; ++ch) EXPECT_EQ(out.Pixel(x, row)[ch], 0) << "x " << x;
    }
    EXPECT_NEAR(out.Pixel(6, row)[3], c.borderAlpha, 2) << "EDGEAA " << c.edgeAa;
    EXPECT_EQ(out.Pixel(6, row)[0], out.Pixel(6, row)[3]);
    EXPECT_EQ(out.Pixel(7, row)[3], 255);
    EXPECT_EQ(out.Pixel(kSize / 2, row)[3], 255);
    // The right and top borders mirror the left one.
    EXPECT_NEAR(out.Pixel(kSize - 7, row)[3], c.borderAlpha, 2);
    EXPECT_NEAR(out.Pixel(row, kSize - 7)[3], c.borderAlpha, 2);
    EXPECT_EQ(out.Pixel(kSize - 6, row)[3], 0);
  }
}

TEST_F(EffectShaderTest, LetterboxBlacksOutBarsOnlyBelowCinemaAspect) {
  struct Case {
    int width, height;
    int barRows;  // rows blacked out at the top and at the bottom
  };
  // 16:9: (1 - (16/9) / 2.35) / 2 = 12.2 % of 90 rows, the centres of rows 0..10.
  for (const Case& c : {Case{160, 90, 11}, Case{235, 100, 0}, Case{240, 90, 0}}) {
    const Picture input = Picture::Solid(c.width, c.height, 60, 30, 15, 120);
    FrameState state;
    state.letterbox = 1;
    const UniformBlock block = Packed(state, c.width, c.height);
    const Picture out = Draw(input, block, c.width, c.height);
    int bottom = 0, top = 0;
    while (bottom < c.height && out.Pixel(c.width / 3, bottom)[3] == 255) ++bottom;
    while (top < c.height && out.Pixel(c.width / 3, c.height - 1 - top)[3] == 255) ++top;
    EXPECT_EQ(bottom, c.barRows) << c.width << "x" << c.height;
    EXPECT_EQ(top, c.barRows) << c.width << "x" << c.height;
    if (c.barRows > 0) {
      const uint8_t* bar = out.Pixel(c.width - 1, 0);
      EXPECT_EQ(bar[0] + bar[1] + bar[2], 0);
      EXPECT_EQ(bar[3], 255);
    }
    EXPECT_EQ(out.Pixel(c.width / 2, c.height / 2)[3], 120);
  }
}

TEST_F(EffectShaderTest, ZoomTwoShowsTheCentreScaled) {
  constexpr int kW = 64, kH = 48;
  const Picture input = Picture::TestCard(kW, kH);
  FrameState state;
  state.zoomLog2 = 1;
  const UniformBlock block = Packed(state, kW, kH);
  const Picture out = Draw(input, block, kW, kH);
  int worst = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const auto expected = Sample(input, Centre(x, kW) * 0.5 + 0.25, Centre(y, kH) * 0.5 + 0.25);
      for (int ch = 0; ch < 4; ++ch) {
        worst = std::max(worst, static_cast<int>(std::abs(out.Pixel(x, y)[ch] - expected[ch])));
      }
    }
  }
  EXPECT_LE(worst, 2);
}

// Left half red, right half blue, bottom half with green added: any mirroring shows.
Picture Quadrants(int w, int h) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* px = p.Pixel(x, y);
      px[0] = x < w / 2 ? 255 : 0;
      px[1] = y < h / 2 ? 255 : 0;
      px[2] = x < w / 2 ? 0 : 255;
      px[3] = 255;
    }
  }
  return p;
}

TEST_F(EffectShaderTest, CardTurnedPastNinetyDegreesReadsTheRightWayRound) {
  constexpr int kSize = 64;
  const Picture input = Quadrants(kSize, kSize);
  struct Case {
    float tiltX, tiltY;
  };
  // Nearly turned over about the vertical axis (mirrors x), then about the horizontal one.
  for (const Case& c : {Case{0, 2.84f}, Case{2.84f, 0}, Case{0.2f, -2.6f}, Case{2.7f, 0.3f}}) {
    FrameState state;
    state.tiltX = c.tiltX;
    state.tiltY = c.tiltY;
    const UniformBlock block = Packed(state, kSize, kSize);
    const Picture out = Draw(input, block, kSize, kSize);
    for (int qx : {kSize / 4, 3 * kSize / 4}) {
      for (int qy : {kSize / 4, 3 * kSize / 4}) {
        const uint8_t* got = out.Pixel(qx, qy);
        const uint8_t* want = input.Pixel(qx, qy);
        EXPECT_TRUE(got[0] == want[0] && got[1] == want[1] && got[2] == want[2])
            << "tilt " << c.tiltX << ", " << c.tiltY << " at " << qx << "," << qy << " got " << int(got[0]) << ","
            << int(got[1]) << "," << int(got[2]);
      }
    }
  }
}

TEST_F(EffectShaderTest, RayMissingTheCardIsTransparent) {
  // Turned 1.2 rad about the vertical axis, the card's plane passes behind the eye for screen
  // x below -0.778 (output columns 0..9 of 160 at 16:9).
  constexpr int kW = 160, kH = 90;
  const Picture input = Picture::Solid(kW, kH, 200, 150, 100);
  FrameState state;
  state.tiltY = 1.2f;
  const UniformBlock block = Packed(state, kW, kH);
  const Picture out = Draw(input, block, kW, kH);
  for (int y : {0, kH / 2, kH - 1}) {
    for (int x = 0; x <= 8; ++x) EXPECT_EQ(out.Pixel(x, y)[3], 0) << x << "," << y;
    for (int x = 12; x < kW; x += 7) EXPECT_EQ(out.Pixel(x, y)[3], 255) << x << "," << y;
  }
}

TEST_F(EffectShaderTest, AlphaHalvesAPremultipliedPixel) {
  const Picture input = Picture::Solid(16, 16, 200, 100, 50, 200);
  FrameState state;
  state.alpha = 0.5f;
  const UniformBlock block = Packed(state, 16, 16);
  const Picture out = Draw(input, block, 16, 16);
  const uint8_t* px = out.Pixel(8, 8);
  const int expected[4] = {100, 50, 25, 100};
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(px[c], expected[c], 1) << "channel " << c;
}

// A fade given a colour mixes towards it and stays opaque: half-way to white on an orange picture.
TEST_F(EffectShaderTest, AFadeToAColourMixesTowardsIt) {
  const Picture input = Picture::Solid(16, 16, 200, 100, 50);
  FrameState state;
  state.alpha = 0.5f;
  state.fadeColourOn = 1.0f;
  state.fadeColourR = state.fadeColourG = state.fadeColourB = 1.0f;
  const Picture out = Draw(input, Packed(state, 16, 16), 16, 16);
  const int expected[4] = {228, 178, 153, 255};
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(out.Pixel(8, 8)[c], expected[c], 1) << "channel " << c;
}

// The tunnel's ring holds its segments' mirrored copies of the picture: with four, the points at
// 45 and 135 degrees show the same part of a left-to-right ramp; with the usual two they do not.
TEST_F(EffectShaderTest, TunnelSegmentsRepeatThePictureAroundTheRing) {
  constexpr int kSize = 64;
  Picture input = Picture::Solid(kSize, kSize, 0, 0, 0);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) input.Pixel(x, y)[0] = static_cast<uint8_t>(x * 255 / (kSize - 1));
  }
  for (float segments : {2.0f, 4.0f}) {
    FrameState state;
    state.tunnelAmount = 1.0f;
    state.tunnelSegments = segments;
    const Picture out = Draw(input, Packed(state, kSize, kSize), kSize, kSize);
    for (int d : {6, 12, 20}) {
      const int right = out.Pixel(kSize / 2 + d, kSize / 2 + d)[0],
                left = out.Pixel(kSize / 2 - 1 - d, kSize / 2 + d)[0];
      if (segments == 4.0f) {
        EXPECT_NEAR(right, left, 3) << d;
      } else {
        EXPECT_GT(std::abs(right - left), 30) << d;  // darker near the tunnel's centre
      }
    }
  }
}

// The engine's cover test and the shader must agree on where the picture lands: just above the
// smallest covering zoom no pixel is transparent, a little below it some are.
TEST_F(EffectShaderTest, CoverZoomFoundByTheEngineHidesEveryEdge) {
  constexpr int kW = 160, kH = 90;
  constexpr float kAspect = float(kW) / kH;
  const Picture input = Picture::Solid(kW, kH, 255, 255, 255);
  struct Case {
    const char* name;
    FrameState state;
  };
  auto with = [](std::initializer_list<std::pair<float FrameState::*, float>> values) {
    FrameState s;
    for (const auto& [member, value] : values) s.*member = value;
    return s;
  };
  const Case cases[] = {
      {"zoomed out", with({{&FrameState::zoomLog2, -0.5f}})},
      {"panned", with({{&FrameState::panX, 0.1f}, {&FrameState::panY, -0.05f}})},
      {"turned", with({{&FrameState::rotation, 0.3f}})},
      {"squeezed", with({{&FrameState::scaleXLog2, -0.4f}})},
      {"zoom about a point, turned", with({{&FrameState::zoomLog2, 0.3f},
                                           {&FrameState::focusX, 0.3f},
                                           {&FrameState::focusWeight, 1},
                                           {&FrameState::rotation, -0.2f}})},
      {"tilted sideways", with({{&FrameState::tiltY, 0.3f}})},
      {"tilted both ways, panned",
       with({{&FrameState::tiltX, 0.25f}, {&FrameState::tiltY, -0.2f}, {&FrameState::panX, 0.05f}})},
      {"back of the card, panned", with({{&FrameState::tiltY, 2.9f}, {&FrameState::panX, 0.1f}})},
      {"back of the card tipped over, panned", with({{&FrameState::tiltX, 2.9f}, {&FrameState::panY, 0.1f}})},
  };
  auto transparentPixels = [&](FrameState state, float factor) {
    state.coverZoomLog2 = std::log2(factor);
    const Picture out = Draw(input, Packed(state, kW, kH, EdgeMode::kTransparent), kW, kH);
    int count = 0;
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) count += out.rgba[i] < 128;
    return count;
  };
  for (const Case& c : cases) {
    // The smallest covering factor, by bisection on the engine's test.
    float lo = 1.0f, hi = 8.0f;
    ASSERT_TRUE(CoverTest(c.state, hi, kAspect, 0.0f)) << c.name;
    for (int i = 0; i < 40; ++i) {
      const float mid = 0.5f * (lo + hi);
      (CoverTest(c.state, mid, kAspect, 0.0f) ? hi : lo) = mid;
    }
    if (hi > 1.001f) {
      EXPECT_GT(transparentPixels(c.state, hi / 1.05f), 0) << c.name;
    }
    EXPECT_EQ(transparentPixels(c.state, hi * 1.02f), 0) << c.name << " at factor " << hi;
  }
}

// Blur reads the reduced copy's mip level 6 x BLURAMT - LOWLOD (at most LOWMAX) and blends it in
// by 6 x BLURAMT / LOWLOD. Each mip level here has a colour of its own.
TEST_F(EffectShaderTest, BlurReadsTheReducedCopyAtItsLevel) {
  const std::vector<Rgba> levels = {{200, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 200, 255}, {100, 100, 100, 255}};
  const Picture input = Picture::Solid(32, 32, 40, 40, 40);
  struct Case {
    float blur, lowLod, lowMax;
    Rgba expected;
  };
  const Case cases[] = {
      {0.5f, 1, 3, {0, 0, 200, 255}},     // level 3 - 1 = 2, full weight
      {0.5f, 1, 1, {0, 200, 0, 255}},     // level 2 held at LOWMAX 1
      {0.25f, 1, 3, {100, 100, 0, 255}},  // level 0.5: halfway between levels 0 and 1
      {0.05f, 1, 3, {88, 28, 28, 255}},   // level 0 at weight 0.3 over the input
  };
  for (const Case& c : cases) {
    UniformBlock block = Packed(FrameState{}, 32, 32);
    block.flags |= kFlagBlur;
    block[field::kBlurAmt] = c.blur;
    block[field::kLowLod] = c.lowLod;
    block[field::kLowMax] = c.lowMax;
    const Picture out = Draw(input, block, 32, 32, 0, 0, levels);
    for (int ch = 0; ch < 4; ++ch) {
      EXPECT_NEAR(out.Pixel(16, 16)[ch], c.expected[ch], 2) << "blur " << c.blur << " LOWMAX " << c.lowMax;
    }
  }
}

TEST_F(EffectShaderTest, GlowScreensTheTintedBrightPartsOver) {
  // A white reduced copy glows at full strength; the tint colours it, and the screen blend
  // leaves the channels the tint has no share in.
  const Picture input = Picture::Solid(32, 32, 100, 100, 100, 255);
  UniformBlock block = Packed(FrameState{}, 32, 32);
  block.flags |= kFlagGlow;
  block[field::kGlow] = 1;
  block[field::kLowMax] = 4;
  block.At(field::kTintCol, 1) = 0;
  block.At(field::kTintCol, 2) = 0;
  const Picture out = Draw(input, block, 32, 32, 0, 0, {{255, 255, 255, 255}});
  const Rgba expected = {255, 100, 100, 255};
  for (int ch = 0; ch < 4; ++ch) EXPECT_NEAR(out.Pixel(16, 16)[ch], expected[ch], 1) << "channel " << ch;
}

// A white column at x = 16 on black, split by two texels along +x: red comes from two texels to
// the right, blue from two to the left; with zoom blur of strength 0 every tap lands on the same
// point, so the blur changes nothing.
TEST_F(EffectShaderTest, ColourSplitShiftsRedAndBlueApart) {
  constexpr int kSize = 32;
  Picture input = Picture::Solid(kSize, kSize, 0, 0, 0);
  for (int y = 0; y < kSize; ++y) std::fill_n(input.Pixel(16, y), 3, uint8_t{255});
  for (bool zoomBlur : {false, true}) {
    FrameState state;
    state.rgbAmount = 2.0f / kSize;
    if (zoomBlur) state.zoomBlur = 0.002f;
    UniformBlock block = Packed(state, kSize, kSize);
    if (zoomBlur) block[field::kZBlur] = 0;
    ASSERT_EQ(bool(block.flags & kFlagZoomBlur), zoomBlur);
    const Picture out = Draw(input, block, kSize, kSize);
    const int row = kSize / 2;
    const Rgba expected[] = {{0, 0, 0, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {0, 0, 0, 255}};
    const int columns[] = {12, 14, 16, 18, 20};
    for (int i = 0; i < 5; ++i) {
      for (int ch = 0; ch < 4; ++ch) {
        EXPECT_NEAR(out.Pixel(columns[i], row)[ch], expected[i][ch], 1)
            << "column " << columns[i] << " channel " << ch << (zoomBlur ? " with zoom blur" : "");
      }
    }
  }
}

// A glitch far stronger than any zoom covers, with no cover zoom at all, on a grey ramp inside
// a green rim: its shifted bands and blocks fold back from inside the border, so with filled or
// mirrored edges no glimpse of the rim shows away from the frame's own border.
TEST_F(EffectShaderTest, AGlitchBeyondAnyZoomNeverShowsThePicturesBorder) {
  constexpr int kW = 160, kH = 90, kRim = 2, kBand = kRim + 1;
  Picture input = Picture::Solid(kW, kH, 0, 0, 0);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      std::fill_n(input.Pixel(x, y), 3, static_cast<uint8_t>(60 + (150 * x) / kW));
      if (x < kRim || y < kRim || x >= kW - kRim || y >= kH - kRim)
        std::copy_n(Rgba{0, 255, 0, 255}.data(), 4, input.Pixel(x, y));
    }
  }
  for (const EdgeMode edge : {EdgeMode::kClamp, EdgeMode::kMirror}) {
    for (int seed = 0; seed < 8; ++seed) {
      FrameState state;
      state.glitch = 3.0f;
      state.glitchSeed = static_cast<float>(seed);
      const Picture out = Draw(input, Packed(state, kW, kH, edge), kW, kH);
      int rim = 0, moved = 0;
      for (int y = kBand; y < kH - kBand; ++y) {
        for (int x = kBand; x < kW - kBand; ++x) {
          const uint8_t* px = out.Pixel(x, y);
          rim += px[1] > 150 && px[1] > px[0] + 110 && px[1] > px[2] + 110;
          moved += std::abs(px[0] - input.Pixel(x, y)[0]) > 8;
        }
      }
      EXPECT_GT(moved, 0) << "seed " << seed << ": the glitch moved nothing";
      EXPECT_EQ(rim, 0) << "edge mode " << static_cast<int>(edge) << ", seed " << seed << ": " << rim << " rim pixels";
    }
  }
}

}  // namespace
}  // namespace quelvo
