// The effect's frame must not allocate once its GL objects and caches exist: count every
// allocation the test program makes while frames are drawn.
#include <gtest/gtest.h>

#include "../allocation_counter.h"

#include <string>

#include "host/direct_gl.h"
#include "plugin/parameter_table.h"
#include "plugin/quelvo.h"
#include "prompt/parse_prompt.h"
#include "quelvo_test_access.h"

namespace quelvo {
namespace {

TEST(EffectFrame, AllocatesNothingOnceRunning) {
  std::string error;
  ASSERT_TRUE(testhost::DirectGlReady(&error)) << error;
  testhost::HostTarget target(64, 36);
  const uint32_t texture = testhost::MakeInputTexture(testhost::CutOutClip(64, 36));
  FFGLTextureStruct input{64, 36, 64, 36, texture};
  FFGLTextureStruct* inputs[] = {&input};
  ProcessOpenGLStruct frame{1, inputs, target.Framebuffer()};
  const FFGLViewportStruct viewport{0, 0, 64, 36};
  target.BindAndClear();

  Quelvo effect;
  ASSERT_EQ(effect.InitGL(&viewport), FF_SUCCESS);
  // Blur and glow need the reduced copy; the clip's border is read by the probe ("Auto" edges).
  QuelvoTestAccess::Install(effect, ParsePrompt("zoom đập theo nhịp, rung, phát sáng, mờ, tuyết rơi"));
  for (int i = 0; i < 5; ++i) ASSERT_EQ(effect.ProcessOpenGL(&frame), FF_SUCCESS);  // objects, caches
  testhost::FinishGpu();

  long drawn = 0;
  for (int i = 0; i < 60; ++i) {  // crosses a probe reading
    const long before = testing_support::AllocationCount();
    ASSERT_EQ(effect.ProcessOpenGL(&frame), FF_SUCCESS);
    drawn += testing_support::AllocationCount() - before;
    if (i % 10 == 0) testhost::FinishGpu();
  }
  EXPECT_EQ(drawn, 0);
  EXPECT_EQ(QuelvoTestAccess::FramesRendered(effect), 65u);
  effect.DeInitGL();
  testhost::DeleteTexture(texture);
}

}  // namespace
}  // namespace quelvo
