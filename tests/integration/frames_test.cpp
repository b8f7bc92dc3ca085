// Frames, instances and the GL objects they share, seen from the host.
#include <functional>
#include <set>

#include "quelvo_host.h"

namespace quelvo::testhost {
namespace {

// An instance playing an empty prompt: nothing moves, so the effect gives its input back.
std::unique_ptr<Instance> Still(std::unique_ptr<Instance> instance) {
  // An empty prompt leaves the effect still; TakeEvents then drains any events that setting it
  // queued, so each test starts with an empty event list.
  EXPECT_EQ(instance->SetText(0, ""), FF_SUCCESS);
  instance->TakeEvents();
  return instance;
}

TEST_F(QuelvoTest, PassesTheInputThroughUnchanged) {
  auto instance = Still(NewInstance(64, 36));
  const Picture card = Picture::TestCard(64, 36);
  ASSERT_EQ(instance->ProcessFrame(card), FF_SUCCESS);
  EXPECT_EQ(MaxChannelDifference(instance->ReadOutput(), card), 0);
}

TEST_F(QuelvoTest, PassesOnlyThePictureRegionOfALargerTexture) {
  // The 50x30 picture arrives in a 64x32 texture, and the output must match the 50x30 card
  // exactly.
  auto instance = Still(NewInstance(50, 30));
  const Picture card = Picture::TestCard(50, 30);
  FrameOptions padded;
  padded.hardwareWidth = 64;
  padded.hardwareHeight = 32;
  ASSERT_EQ(instance->ProcessFrame(card, padded), FF_SUCCESS);
  EXPECT_EQ(MaxChannelDifference(instance->ReadOutput(), card), 0);
}

TEST_F(QuelvoTest, AFrameThatFailsItsChecksDrawsNothing) {
  auto instance = NewInstance(16, 16);
  FrameOptions options;
  // options.clear gives the output a known colour that `untouched` matches, so any pixel a failing
  // frame drew would show as a difference.
  options.clear[0] = 10;
  options.clear[1] = 20;
  options.clear[2] = 30;
  options.clear[3] = 40;
  const Picture untouched = Picture::Solid(16, 16, 10, 20, 30, 40);
  const Picture input = Picture::Solid(16, 16, 200, 100, 50);
  ASSERT_EQ(instance->ProcessFrame(input), FF_SUCCESS);  // uploads the input texture

  const struct {
    const char* what;
    std::function<void(ProcessOpenGLStruct&, FFGLTextureStruct&)> spoil;
  } cases[] = {
      {"no inputs", [](ProcessOpenGLStruct& f, FFGLTextureStruct&) { f.numInputTextures = 0; }},
      {"no input list", [](ProcessOpenGLStruct& f, FFGLTextureStruct&) { f.inputTextures = nullptr; }},
      {"empty first entry", [](ProcessOpenGLStruct& f, FFGLTextureStruct&) { f.inputTextures[0] = nullptr; }},
      {"no texture name", [](ProcessOpenGLStruct&, FFGLTextureStruct& t) { t.Handle = 0; }},
      {"zero width", [](ProcessOpenGLStruct&, FFGLTextureStruct& t) { t.Width = 0; }},
      {"zero height", [](ProcessOpenGLStruct&, FFGLTextureStruct& t) { t.Height = 0; }},
      {"zero hardware width", [](ProcessOpenGLStruct&, FFGLTextureStruct& t) { t.HardwareWidth = 0; }},
      {"zero hardware height", [](ProcessOpenGLStruct&, FFGLTextureStruct& t) { t.HardwareHeight = 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a valid 16x16 record naming the uploaded texture and spoils one field,
    // so a failure points at that field alone.
    FFGLTextureStruct texture{16, 16, 16, 16, instance->InputTexture()};
    FFGLTextureStruct* list[1] = {&texture};
    ProcessOpenGLStruct frame{1, list, instance->OutputFramebuffer()};
    c.spoil(frame, texture);
    EXPECT_EQ(instance->ProcessFrameRaw(&frame, options), FF_FAIL);
    EXPECT_EQ(MaxChannelDifference(instance->ReadOutput(), untouched), 0);
  }
  // A null frame record also fails and draws nothing.
  EXPECT_EQ(instance->ProcessFrameRaw(nullptr, options), FF_FAIL);
  EXPECT_EQ(MaxChannelDifference(instance->ReadOutput(), untouched), 0);
}

TEST_F(QuelvoTest, InstancesOnOneContextShareProgramsAndOutliveEachOther) {
  const Picture card = Picture::TestCard(32, 24);
  const std::set<unsigned> before = LiveShaderObjects();
  auto first = Still(NewInstance(32, 24));
  const std::set<unsigned> withFirst = LiveShaderObjects();
  EXPECT_GT(withFirst.size(), before.size());
  auto second = Still(NewInstance(32, 24));
  // The set of live shader objects is identical after the second instance: programs are shared per
  // context, not per instance.
  EXPECT_EQ(LiveShaderObjects(), withFirst) << "the second instance compiled programs of its own";

  // Removing the first instance must not take the shared programs with it; the second still draws
  // the card unchanged.
  EXPECT_EQ(first->Deinstantiate(), FF_SUCCESS);
  ASSERT_EQ(second->ProcessFrame(card), FF_SUCCESS);
  EXPECT_EQ(MaxChannelDifference(second->ReadOutput(), card), 0);

  auto third = Still(NewInstance(32, 24));  // joins the set the second one still uses
  EXPECT_EQ(LiveShaderObjects(), withFirst);
  // The second instance goes while the third still holds the shared programs, and the third still
  // draws the card unchanged.
  EXPECT_EQ(second->Deinstantiate(), FF_SUCCESS);
  ASSERT_EQ(third->ProcessFrame(card), FF_SUCCESS);
  EXPECT_EQ(MaxChannelDifference(third->ReadOutput(), card), 0);
  EXPECT_EQ(third->Deinstantiate(), FF_SUCCESS);
  // Only once the third instance, the last holder, is gone does the set fall back to `before`.
  EXPECT_EQ(LiveShaderObjects(), before) << "the last instance leaves no program behind";
  // Sharing, removal and reuse write nothing to the host log.
  EXPECT_TRUE(HostLogLines().empty());
}

}  // namespace
}  // namespace quelvo::testhost
