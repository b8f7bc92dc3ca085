// The passes of one frame on a real GL context: the reduced copy, the alpha probe and the effect
// draw, each leaving the host's state as it found it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ffgl/ffglex/screen_quad.h"
#include "host/direct_gl.h"
#include "render/alpha_probe.h"
#include "render/draw_effect.h"
#include "render/low_res_chain.h"
#include "render/pass_through.h"
#include "render/shared_shader_set.h"

namespace quelvo {
namespace {

using testhost::Picture;

class GpuPasses : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(testhost::DirectGlReady(&error)) << error;
    target = std::make_unique<testhost::HostTarget>(kTargetWidth, kTargetHeight);
    shaders = AcquireSharedShaderSet();
    ASSERT_NE(shaders, nullptr);
    ASSERT_TRUE(shaders->effectAvailable);
    ASSERT_TRUE(quad.Initialise());
    sampler = CreateInputSampler();
    target->BindAndClear();
    ExpectHostState();
  }

  void TearDown() override {
    ReleaseLowRes(chain);
    probe.Release();
    quad.Release();
    if (sampler != 0) gl.DeleteSamplers(1, &sampler);
    ReleaseSharedShaderSet(shaders);
    for (uint32_t texture : inputs) testhost::DeleteTexture(texture);
    ExpectHostState();
  }

  // The host's framebuffer, viewport and default state must be what they were.
  void ExpectHostState() {
    for (const std::string& broken : testhost::CheckGlStateContract(target->State())) ADD_FAILURE() << broken;
  }

  FrameInput Input(const Picture& picture) {
    FrameInput input;
    input.texture = testhost::MakeInputTexture(picture);
    inputs.push_back(input.texture);
    input.width = picture.width;
    input.height = picture.height;
    return input;
  }

  // The passes of a frame of `input`, drawn with `set` (the context's own by default).
  PassContext Pass(const FrameInput& input, const SharedShaderSet* set = nullptr) const {
    return {set != nullptr ? *set : *shaders, quad, sampler, input};
  }

  SharedShaderSet* shaders = nullptr;
  ffglex::FFGLScreenQuad quad;
  GLuint sampler = 0;
  static constexpr int kTargetWidth = 32;
  static constexpr int kTargetHeight = 32;
  std::unique_ptr<testhost::HostTarget> target;  // made once the context is current
  LowResChain chain;
  AlphaProbe probe;
  std::vector<uint32_t> inputs;
};

TEST_F(GpuPasses, LowResChainHasTheComputedSizeWithEveryMipLevel) {
  struct Case {
    int width, height, lowWidth, lowHeight, levels;
  };
  const Case cases[] = {{1920, 1080, 512, 288, 10}, {100, 3000, 17, 512, 10}, {10, 10, 8, 8, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    ASSERT_TRUE(EnsureLowRes(chain, c.width, c.height));
    ExpectHostState();
    EXPECT_EQ(chain.size, (LowResSize{c.lowWidth, c.lowHeight}));
    EXPECT_EQ(testhost::TextureLevelWidth(chain.texture, 0), c.lowWidth);
    EXPECT_EQ(testhost::TextureLevelHeight(chain.texture, 0), c.lowHeight);
    EXPECT_EQ(testhost::TextureLevelWidth(chain.texture, c.levels - 1), 1) << "the last mip level";
  }
}

TEST_F(GpuPasses, LowResChainIsRemadeOnlyWhenItsSizeChanges) {
  ASSERT_TRUE(EnsureLowRes(chain, 1920, 1080));
  const GLuint first = chain.texture;
  ASSERT_TRUE(EnsureLowRes(chain, 1920, 1080));
  EXPECT_EQ(chain.texture, first);
  ASSERT_TRUE(EnsureLowRes(chain, 2560, 1440));  // same reduced size: 512 x 288
  EXPECT_EQ(chain.texture, first);
  ASSERT_TRUE(EnsureLowRes(chain, 1280, 720));
  EXPECT_EQ(chain.size, (LowResSize{512, 288}));
  ASSERT_TRUE(EnsureLowRes(chain, 640, 480));
  EXPECT_EQ(chain.size, (LowResSize{320, 240}));
}

TEST_F(GpuPasses, DownsamplePassFillsEveryLevelWithTheInputAndReportsItsLevels) {
  const FrameInput input = Input(Picture::Solid(64, 48, 200, 100, 50, 255));
  ASSERT_TRUE(EnsureLowRes(chain, input.width, input.height));
  const LowResLevels levels = DownsamplePass(chain, Pass(input));
  ExpectHostState();
  EXPECT_EQ(chain.size, (LowResSize{32, 24}));
  EXPECT_FLOAT_EQ(levels.lowLod, 1.0f);
  EXPECT_FLOAT_EQ(levels.lowMax, 5.0f);
  for (int level : {0, 3}) {
    const Picture copy = testhost::ReadTextureLevel(chain.texture, level);
    EXPECT_EQ(testhost::MaxChannelDifference(copy, Picture::Solid(copy.width, copy.height, 200, 100, 50, 255)), 0)
        << "level " << level;
  }
}

// A frame that needs only the backing fills only its level; a whole copy afterwards still fills
// every level (the framebuffer is back on level 0).
TEST_F(GpuPasses, BackingPassFillsOnlyTheBackingLevel) {
  const FrameInput first = Input(Picture::Solid(1280, 720, 200, 100, 50, 255));
  const FrameInput second = Input(Picture::Solid(1280, 720, 10, 220, 90, 255));
  ASSERT_TRUE(EnsureLowRes(chain, first.width, first.height));
  const LowResLevels levels = DownsamplePass(chain, Pass(first));
  const int backing = BackingLevel(levels);
  EXPECT_EQ(backing, 3) << "64 x 36 of a 512 x 288 copy";
  EXPECT_EQ(BackingPass(chain, Pass(second)).lowMax, levels.lowMax);
  ExpectHostState();
  auto level = [&](int l) { return testhost::ReadTextureLevel(chain.texture, l); };
  auto solid = [](const Picture& p, uint8_t r, uint8_t g, uint8_t b) {
    return testhost::MaxChannelDifference(p, Picture::Solid(p.width, p.height, r, g, b, 255));
  };
  EXPECT_EQ(solid(level(backing), 10, 220, 90), 0);
  EXPECT_EQ(solid(level(0), 200, 100, 50), 0) << "the rest keeps what it had";
  DownsamplePass(chain, Pass(second));
  EXPECT_EQ(solid(level(0), 10, 220, 90), 0);
  EXPECT_EQ(solid(level(backing + 1), 10, 220, 90), 0);
}

TEST_F(GpuPasses, AlphaProbeReadsTheBorderWithoutWaitingForTheGpu) {
  const FrameInput cutOut = Input(testhost::CutOutClip(64, 64));
  const FrameInput opaque = Input(Picture::Solid(64, 64, 10, 20, 30, 255));
  // Frames of the probe, as the frame loop calls it, with the GPU given time between frames.
  auto frames = [&](const FrameInput& input, int count) {
    for (int i = 0; i < count; ++i) {
      probe.Step(Pass(input));
      ExpectHostState();
      testhost::FinishGpu();
    }
  };
  EXPECT_FALSE(probe.BorderTransparent());
  frames(cutOut, 1);
  EXPECT_FALSE(probe.BorderTransparent()) << "the reading is collected on a later frame";
  frames(cutOut, 1);
  EXPECT_TRUE(probe.BorderTransparent()) << "the first reading applies at once";

  // The clip turns opaque: the next reading (about 45 frames on) is not enough, the one after is.
  frames(opaque, 60);
  EXPECT_TRUE(probe.BorderTransparent());
  frames(opaque, 45);
  EXPECT_FALSE(probe.BorderTransparent());
}

TEST_F(GpuPasses, EffectDrawUploadsTheBlockAndLeavesNothingBound) {
  const Picture card = Picture::TestCard(32, 32);
  const FrameInput input = Input(card);
  UniformBlock block;
  PackInputs in;
  in.width = 32;
  in.height = 32;
  in.edgeMode = EdgeMode::kRepeat;
  block.flags = PackUniforms(FrameState{}, in, block);
  DrawEffect(Pass(input), 0, block);
  ExpectHostState();
  EXPECT_EQ(testhost::UniformInt(shaders->drawnEffectProgram, "EdgeMode"), 2);
  EXPECT_EQ(testhost::UniformInt(shaders->drawnEffectProgram, "Flags"), static_cast<int>(block.flags));
  EXPECT_LE(testhost::MaxChannelDifference(target->Read(), card), 1) << "identity camera";
}

// Frames that need few stages draw with a smaller build of the effect; what they draw must be
// exactly what the full program draws, on every edge mode.
TEST_F(GpuPasses, LeanBuildsDrawExactlyWhatTheFullProgramDraws) {
  const Picture card = Picture::TestCard(32, 32);
  const FrameInput input = Input(card);
  SharedShaderSet fullOnly = *shaders;
  fullOnly.lean = {};
  // The reduced copy of the card, for the stages that read it.
  ASSERT_TRUE(EnsureLowRes(chain, input.width, input.height));
  const LowResLevels levels = DownsamplePass(chain, Pass(input));
  struct Case {
    const char* what;
    FrameState state;
    float mix;
    bool lean;             // drawn by a lean build
    bool copy = false;     // the frame made the reduced copy
    bool backing = false;  // a turned card leaves part of the frame
  };
  const Case cases[] = {
      {"every stage off", FrameState{}, 1.0f, true},
      {"zoomed, rolled and panned", FrameState{.zoomLog2 = 0.6f, .panX = 0.1f, .rotation = 0.4f}, 1.0f, true},
      {"scroll, alpha and mix", FrameState{.scrollX = 0.3f, .scrollOn = 1, .alpha = 0.5f}, 0.4f, true},
      {"flash and grading", FrameState{.contrast = 0.3f, .hue = 1.0f, .flash = 0.6f, .tintAmount = 0.2f}, 1.0f, true},
      {"tilt, pixelate and colour split",
       FrameState{.zoomLog2 = -0.3f, .tiltX = 0.5f, .tiltY = 0.3f, .rgbAmount = 0.02f, .pixelAmount = 0.5f}, 1.0f,
       true},
      {"split below its switch", FrameState{.rgbAmount = 5e-6f}, 1.0f, true},
      {"glitch, VHS, scanlines and grain",
       FrameState{.glitch = 1.0f, .glitchSeed = 7, .vhs = 0.8f, .vhsSeed = 3, .scan = 0.5f, .grain = 0.4f}, 1.0f, true},
      {"endless zoom, halfway", FrameState{.zoomLog2 = 0.5f, .panX = 0.1f, .endlessFade = 0.5f}, 1.0f, true},
      {"endless zoom with a flash", FrameState{.zoomLog2 = 0.9f, .endlessFade = 0.9f, .flash = 0.5f}, 0.7f, true},
      {"a wave", FrameState{.waveAmpX = 0.05f}, 1.0f, true},
      {"snow", FrameState{.snow = 1.0f, .snowOffset = 2.0f}, 1.0f, true},
      {"a turned card with the backing", FrameState{.tiltY = 1.3f}, 1.0f, true, true, true},
      {"a turned card with the backing and a flash", FrameState{.tiltX = 0.8f, .flash = 0.5f}, 0.8f, true, true, true},
      {"the tunnel, squeezed parts from the copy", FrameState{.tunnelAmount = 0.8f}, 1.0f, true, true},
      {"blur and glow", FrameState{.blurAmount = 0.3f, .glow = 0.5f}, 1.0f, true, true},
      {"the tunnel and blur need the full program", FrameState{.tunnelAmount = 0.8f, .blurAmount = 0.3f}, 1.0f, false,
       true},
  };
  // Stages that only the frames drawing them pay for.
  constexpr std::uint32_t kPaidByUse = kFlagEndless | kFlagMinify | kFlagBacking;
  for (const Case& c : cases) {
    for (EdgeMode edge : {EdgeMode::kClamp, EdgeMode::kMirror, EdgeMode::kRepeat, EdgeMode::kTransparent}) {
      SCOPED_TRACE(std::string(c.what) + ", edge mode " + std::to_string(static_cast<int>(edge)));
      UniformBlock block;
      PackInputs in;
      in.width = 32;
      in.height = 32;
      in.edgeMode = edge;
      in.mix = c.mix;
      in.backing = c.backing && edge != EdgeMode::kTransparent;
      in.lowResReady = c.copy;
      in.lowLod = c.copy ? levels.lowLod : 0.0f;
      in.lowMax = c.copy ? levels.lowMax : 0.0f;
      block.flags = PackUniforms(c.state, in, block);
      block.edgeMode = edge;
      const GLuint low = c.copy ? chain.texture : 0;
      const EffectChoice choice = ChooseEffectProgram(*shaders, block);
      EXPECT_EQ(choice.program != shaders->effectProgram, c.lean);
      // Only a frame that draws the endless zoom, the squeezed reading or the backing pays for
      // their fetches.
      for (const LeanEffect& lean : shaders->lean) {
        if (lean.program == choice.program) {
          EXPECT_EQ(lean.stages & kPaidByUse, block.flags & kPaidByUse);
        }
      }
      target->BindAndClear();
      DrawEffect(Pass(input, &fullOnly), low, block);
      const Picture full = target->Read();
      target->BindAndClear();
      DrawEffect(Pass(input), low, block);
      EXPECT_EQ(testhost::MaxChannelDifference(target->Read(), full), 0);
    }
  }
  ExpectHostState();
}

// An endless zoom that completes a doubling and starts over shows the same picture on both sides
// of the seam, while a zoom that only grew and started over jumps back.
TEST_F(GpuPasses, EndlessZoomStartsEachDoublingWithoutAJump) {
  const FrameInput input = Input(Picture::TestCard(32, 32));
  auto draw = [&](const FrameState& state, EdgeMode edge) {
    UniformBlock block;
    PackInputs in;
    in.width = kTargetWidth;
    in.height = kTargetHeight;
    in.edgeMode = edge;
    block.flags = PackUniforms(state, in, block);
    target->BindAndClear();
    DrawEffect(Pass(input), 0, block);
    return target->Read();
  };
  const struct {
    const char* what;
    float panX, focusX, focusWeight, scrollX, scrollOn;
  } cases[] = {
      {"centred", 0, 0, 0, 0, 0},
      {"panned, about a focus", 0.15f, 0.2f, 1, 0, 0},
      {"scrolling", 0, 0, 0, 0.3f, 1},
  };
  for (const auto& c : cases) {
    for (EdgeMode edge : {EdgeMode::kMirror, EdgeMode::kRepeat}) {
      SCOPED_TRACE(std::string(c.what) + ", edge mode " + std::to_string(static_cast<int>(edge)));
      auto at = [&](float doubled, float fade) {
        return FrameState{.zoomLog2 = doubled,
                          .panX = c.panX,
                          .focusX = c.focusX,
                          .focusWeight = c.focusWeight,
                          .endlessFade = fade,
                          .scrollX = c.scrollX,
                          .scrollOn = c.scrollOn};
      };
      const Picture before = draw(at(0.999f, 0.999f), edge);
      const Picture after = draw(at(0.001f, 0.001f), edge);
      EXPECT_LE(testhost::MaxChannelDifference(before, after), 8);
      EXPECT_GT(testhost::MaxChannelDifference(draw(at(0.999f, 0), edge), after), 64) << "a plain zoom jumps";
    }
  }
  ExpectHostState();
}

}  // namespace
}  // namespace quelvo
