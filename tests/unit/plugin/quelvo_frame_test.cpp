// The effect's frame on a real GL context, driven directly: edges that follow the clip, the
// reduced copy when a program needs it, the frame count, and the host's GL state after every
// call.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/uniform_layout.h"
#include "host/direct_gl.h"
#include "plugin/parameter_table.h"
#include "plugin/quelvo.h"
#include "prompt/parse_prompt.h"
#include "quelvo_test_access.h"
#include "render/shared_shader_set.h"

namespace quelvo {
namespace {

using testhost::Picture;

class QuelvoFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(testhost::DirectGlReady(&error)) << error;
    target = std::make_unique<testhost::HostTarget>(kTargetWidth, kTargetHeight);
    target->BindAndClear();
    const FFGLViewportStruct viewport{0, 0, 48, 32};
    ASSERT_EQ(effect->InitGL(&viewport), FF_SUCCESS);
    ExpectHostState("InitGL");
    // The instance's shader set (kept alive by the instance), to read back what it drew with.
    shaders = AcquireSharedShaderSet();
    ASSERT_NE(shaders, nullptr);
    ReleaseSharedShaderSet(shaders);
  }

  void TearDown() override {
    effect->DeInitGL();
    ExpectHostState("DeInitGL");
    for (uint32_t texture : textures) testhost::DeleteTexture(texture);
  }

  void ExpectHostState(const std::string& call) {
    for (const std::string& broken : testhost::CheckGlStateContract(target->State()))
      ADD_FAILURE() << call << ": " << broken;
  }

  // One frame of `picture` (allocated at the given hardware size) into the host's target.
  FFResult Frame(const Picture& picture, uint32_t hardwareWidth = 0, uint32_t hardwareHeight = 0) {
    const uint32_t texture =
        testhost::MakeInputTexture(picture, static_cast<int>(hardwareWidth), static_cast<int>(hardwareHeight));
    textures.push_back(texture);
    FFGLTextureStruct input{static_cast<uint32_t>(picture.width), static_cast<uint32_t>(picture.height),
                            hardwareWidth != 0 ? hardwareWidth : static_cast<uint32_t>(picture.width),
                            hardwareHeight != 0 ? hardwareHeight : static_cast<uint32_t>(picture.height), texture};
    FFGLTextureStruct* inputs[] = {&input};
    ProcessOpenGLStruct frame{1, inputs, target->Framebuffer()};
    target->BindAndClear();
    const FFResult result = effect->ProcessOpenGL(&frame);
    ExpectHostState("ProcessOpenGL");
    testhost::FinishGpu();
    return result;
  }

  int DrawnEdgeMode() { return testhost::UniformInt(shaders->drawnEffectProgram, "EdgeMode"); }
  int DrawnFlags() { return testhost::UniformInt(shaders->drawnEffectProgram, "Flags"); }

  static constexpr int kTargetWidth = 48;
  static constexpr int kTargetHeight = 32;
  std::unique_ptr<testhost::HostTarget> target;  // made once the context is current
  std::unique_ptr<Quelvo> effect = std::make_unique<Quelvo>();
  SharedShaderSet* shaders = nullptr;
  std::vector<uint32_t> textures;
};

TEST_F(QuelvoFrame, AutoEdgesTurnTransparentOnACutOutClipWithTheFirstReading) {
  const Picture clip = testhost::CutOutClip(64, 64);
  ASSERT_EQ(Frame(clip), FF_SUCCESS);  // the probe reads
  EXPECT_EQ(DrawnEdgeMode(), static_cast<int>(EdgeMode::kMirror));
  ASSERT_EQ(Frame(clip), FF_SUCCESS);  // the reading is collected
  ASSERT_EQ(Frame(clip), FF_SUCCESS);  // and drawn with
  EXPECT_EQ(DrawnEdgeMode(), static_cast<int>(EdgeMode::kTransparent));

  // The user picks an edge treatment: the probe no longer decides.
  ASSERT_EQ(effect->SetFloatParameter(kParamEdges, 2.0f), FF_SUCCESS);
  ASSERT_EQ(Frame(clip), FF_SUCCESS);
  EXPECT_EQ(DrawnEdgeMode(), static_cast<int>(EdgeMode::kMirror));
}

TEST_F(QuelvoFrame, AnOpaqueClipKeepsMirroredEdges) {
  for (int i = 0; i < 5; ++i) ASSERT_EQ(Frame(Picture::TestCard(64, 36)), FF_SUCCESS);
  EXPECT_EQ(DrawnEdgeMode(), static_cast<int>(EdgeMode::kMirror));
}

TEST_F(QuelvoFrame, AGlowingProgramDrawsWithTheReducedCopy) {
  ASSERT_EQ(effect->SetTextParameter(kParamPrompt, "phát sáng"), FF_SUCCESS);
  const Picture card = Picture::TestCard(64, 36);
  ASSERT_EQ(Frame(card), FF_SUCCESS);
  EXPECT_NE(DrawnFlags() & static_cast<int>(kFlagGlow), 0);
  EXPECT_GT(testhost::MaxChannelDifference(target->Read(), card), 8) << "the glow shows";

  // Smooth 0 fades over 0.04 s.
  ASSERT_EQ(effect->SetFloatParameter(kParamSmooth, 0.0f), FF_SUCCESS);
  ASSERT_EQ(effect->SetTextParameter(kParamPrompt, ""), FF_SUCCESS);
  ASSERT_EQ(Frame(card), FF_SUCCESS);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  ASSERT_EQ(Frame(card), FF_SUCCESS);
  ASSERT_EQ(Frame(card), FF_SUCCESS);
  EXPECT_EQ(DrawnFlags() & static_cast<int>(kFlagGlow), 0);
}

TEST_F(QuelvoFrame, APromptCrossfadesOnceTheFirstEffectFrameIsDrawn) {
  // Ready for GL but nothing drawn yet: the new program simply replaces the old one.
  ASSERT_EQ(effect->SetTextParameter(kParamPrompt, "xoay chậm"), FF_SUCCESS);
  EXPECT_EQ(QuelvoTestAccess::Programs(*effect).crossfadeProgress, 1.0f);
  ASSERT_EQ(Frame(Picture::TestCard(64, 36)), FF_SUCCESS);
  ASSERT_EQ(effect->SetTextParameter(kParamPrompt, "lắc lư"), FF_SUCCESS);
  const ProgramSlots slots = QuelvoTestAccess::Programs(*effect);
  EXPECT_EQ(slots.crossfadeProgress, 0.0f);
  EXPECT_EQ(slots.previousProgram, ParsePrompt("xoay chậm"));
}

TEST_F(QuelvoFrame, CountsEffectFramesOnlyAndRefusesZeroSizedTextures) {
  EXPECT_EQ(QuelvoTestAccess::FramesRendered(*effect), 0u);
  ASSERT_EQ(Frame(Picture::TestCard(16, 16)), FF_SUCCESS);
  ASSERT_EQ(Frame(Picture::TestCard(16, 16), 32, 32), FF_SUCCESS);
  EXPECT_EQ(QuelvoTestAccess::FramesRendered(*effect), 2u);

  // A texture that claims a zero hardware width or height fails and draws nothing.
  const Picture card = Picture::TestCard(16, 16);
  for (auto [hw, hh] : {std::pair<uint32_t, uint32_t>{0, 16}, {16, 0}}) {
    const uint32_t texture = testhost::MakeInputTexture(card);
    textures.push_back(texture);
    FFGLTextureStruct input{16, 16, hw, hh, texture};
    FFGLTextureStruct* inputs[] = {&input};
    ProcessOpenGLStruct frame{1, inputs, target->Framebuffer()};
    target->BindAndClear();
    EXPECT_EQ(effect->ProcessOpenGL(&frame), FF_FAIL);
    ExpectHostState("ProcessOpenGL");
    EXPECT_EQ(testhost::MaxChannelDifference(target->Read(), Picture(48, 32)), 0) << "nothing drawn";
  }
  EXPECT_EQ(QuelvoTestAccess::FramesRendered(*effect), 2u);
}

}  // namespace
}  // namespace quelvo
