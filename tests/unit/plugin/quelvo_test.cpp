// The effect instance called directly, for what a host cannot reach through plugMain.
#include <gtest/gtest.h>

#include "ffgl/gl/gl_loader.h"
#include "host/egl_context.h"
#include "plugin/parameter_table.h"
#include "plugin/quelvo.h"

namespace quelvo {
namespace {

TEST(QuelvoParameters, TextAndFloatIndicesDoNotMix) {
  Quelvo effect;
  for (uint32_t text : {uint32_t{kParamPrompt}, uint32_t{kParamAiRead}}) {
    EXPECT_EQ(effect.SetFloatParameter(text, 1.0f), FF_FAIL);
    EXPECT_EQ(effect.GetFloatParameter(text), 0.0f);
  }
  for (uint32_t index : {uint32_t{kParamPreset}, uint32_t{kParamMix}, uint32_t{kParamLanguage}, uint32_t{kParamAudio},
                         uint32_t{kParameterCount}, 1000u}) {
    EXPECT_EQ(effect.SetTextParameter(index, "zoom"), FF_FAIL) << index;
    EXPECT_STREQ(effect.GetTextParameter(index), "") << index;
  }
  // The spectrum is a buffer of bins: no single value.
  EXPECT_EQ(effect.SetFloatParameter(kParamAudio, 1.0f), FF_FAIL);
  EXPECT_EQ(effect.GetFloatParameter(kParamAudio), 0.0f);
  EXPECT_EQ(effect.GetFloatParameter(kParameterCount), 0.0f);
}

TEST(QuelvoParameters, RestartFiresOnlyOnARiseThroughOneHalf) {
  const struct {
    std::vector<float> values;
    int restarts;
  } cases[] = {
      {{1, 1, 1, 1, 1}, 1},  // held down
      {{1, 0.5f, 1}, 2},     // released to exactly 0.5 in between
      {{1, 0.6f, 1}, 1},     // never released
      {{0.5f, 0.5f}, 0},     // never pressed
      {{0.51f, 0, 0.9f, 0.2f, 0.7f}, 3},
  };
  for (const auto& c : cases) {
    float stored = 0.0f;
    int restarts = 0;
    for (float v : c.values) {
      restarts += RestartRises(stored, v) ? 1 : 0;
      stored = v;
    }
    EXPECT_EQ(restarts, c.restarts) << ::testing::PrintToString(c.values);
  }
}

class QuelvoGl : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(context.Ok()) << context.Error();
    ASSERT_TRUE(LoadGlFunctions());
  }
  testhost::GlContext context;
};

TEST_F(QuelvoGl, ReleasingGlTwiceIsHarmless) {
  FFGLViewportStruct viewport{0, 0, 32, 32};
  {
    Quelvo effect;
    ASSERT_EQ(effect.InitGL(&viewport), FF_SUCCESS);
    EXPECT_EQ(effect.DeInitGL(), FF_SUCCESS);
    EXPECT_EQ(effect.DeInitGL(), FF_SUCCESS);
    EXPECT_EQ(effect.ProcessOpenGL(nullptr), FF_FAIL);
  }
  {
    Quelvo effect;  // a failed InitGL is followed by DeInitGL, and removal calls it again
    EXPECT_EQ(effect.InitGL(nullptr), FF_FAIL);
    EXPECT_EQ(effect.DeInitGL(), FF_SUCCESS);
    EXPECT_EQ(effect.DeInitGL(), FF_SUCCESS);
  }
  Quelvo again;  // the shared programs were released cleanly: a new instance builds them anew
  EXPECT_EQ(again.InitGL(&viewport), FF_SUCCESS);
  EXPECT_EQ(again.DeInitGL(), FF_SUCCESS);
  EXPECT_EQ(gl.GetError(), GL_NO_ERROR);
}

}  // namespace
}  // namespace quelvo
