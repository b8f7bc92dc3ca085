#pragma once
// One effect instance driven as a host playing at a steady tempo would, frame by frame, on a GL
// context of the test program: the tables that look at whole presets draw through it. The
// instance reads its time from the beats played, not from the machine's clock, so grain, shake
// and every other clock-driven motion draw the same in every run however slow the machine is.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/direct_gl.h"
#include "plugin/parameter_table.h"
#include "plugin/quelvo.h"
#include "quelvo_test_access.h"

namespace quelvo {

// Under the sanitizers the tables over every preset take every sixth.
#ifdef QUELVO_SHORT_TABLES
inline constexpr std::size_t kPresetStride = 6;
#else
inline constexpr std::size_t kPresetStride = 1;
#endif

// A picture whose pixel (x, y) is `paint(x, y, rgba)`.
template <typename Paint>
testhost::Picture Painted(int width, int height, Paint paint) {
  testhost::Picture p(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) paint(x, y, p.Pixel(x, y));
  }
  return p;
}

struct FrameSize {
  const char* name;
  int width, height;
};

class EffectFrames {
 public:
  static constexpr float kBpm = 120.0f;

  EffectFrames() = default;
  EffectFrames(const EffectFrames&) = delete;
  EffectFrames& operator=(const EffectFrames&) = delete;
  ~EffectFrames() {
    if (effect_) effect_->DeInitGL();
    for (uint32_t texture : textures_) testhost::DeleteTexture(texture);
  }

  // A new instance playing `prompt` with the given edges and mix, drawing into `size`.
  void Start(const std::string& prompt, const FrameSize& size, EdgeChoice edges, float mix = 1.0f) {
    if (effect_) effect_->DeInitGL();
    effect_ = std::make_unique<Quelvo>();
    time_.store(0.0);
    QuelvoTestAccess::PlayOnTimeLine(*effect_, &time_);
    target_ = std::make_unique<testhost::HostTarget>(size.width, size.height);
    target_->BindAndClear();
    const FFGLViewportStruct viewport{0, 0, static_cast<uint32_t>(size.width), static_cast<uint32_t>(size.height)};
    ASSERT_EQ(effect_->InitGL(&viewport), FF_SUCCESS);
    effect_->SetFloatParameter(kParamEdges, static_cast<float>(edges));
    effect_->SetFloatParameter(kParamMix, mix);
    effect_->SetTextParameter(kParamPrompt, prompt.c_str());
    fed_ = 0.0;
    inputPicture_ = nullptr;
  }

  // The frame of `picture` at `beat`, the host's bar phase fed up to it a beat at a time; one
  // instance plays one picture (read into a texture on its first frame). The
  // cover zoom shows at once (no easing from the frame before), so frames far apart in beats
  // can be drawn back to back.
  testhost::Picture FrameAt(const testhost::Picture& picture, double beat) {
    for (double b = fed_ + 1.0; b < beat; b += 1.0) Feed(b);
    Feed(beat);
    fed_ = beat;
    if (input_ == 0 || inputPicture_ != &picture) {
      input_ = testhost::MakeInputTexture(picture);
      textures_.push_back(input_);
      inputPicture_ = &picture;
    }
    FFGLTextureStruct texture{static_cast<uint32_t>(picture.width), static_cast<uint32_t>(picture.height),
                              static_cast<uint32_t>(picture.width), static_cast<uint32_t>(picture.height), input_};
    FFGLTextureStruct* inputs[] = {&texture};
    ProcessOpenGLStruct frame{1, inputs, target_->Framebuffer()};
    target_->BindAndClear();
    QuelvoTestAccess::SkipCoverEasing(*effect_);
    EXPECT_EQ(effect_->ProcessOpenGL(&frame), FF_SUCCESS);
    testhost::FinishGpu();
    return target_->Read();
  }

 private:
  void Feed(double beat) {
    time_.store(beat * 60.0 / kBpm);
    effect_->SetBeatInfo(kBpm, static_cast<float>(std::fmod(beat / 4.0, 1.0)));
  }

  std::atomic<double> time_{0.0};  // seconds on the instance's clock
  std::unique_ptr<Quelvo> effect_;
  std::unique_ptr<testhost::HostTarget> target_;
  std::vector<uint32_t> textures_;
  uint32_t input_ = 0;
  const testhost::Picture* inputPicture_ = nullptr;
  double fed_ = 0.0;
};

// Mean absolute difference of two pictures of one size over every channel, in 0..255.
inline double MeanDifference(const testhost::Picture& a, const testhost::Picture& b) {
  double sum = 0.0;
  for (std::size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i) sum += std::abs(a.rgba[i] - b.rgba[i]);
  return a.rgba.empty() ? 0.0 : sum / static_cast<double>(a.rgba.size());
}

}  // namespace quelvo
