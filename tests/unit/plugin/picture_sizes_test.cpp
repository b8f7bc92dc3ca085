// Every preset drawn at 1920x1080 and scaled down to 640x360 looks like the 640x360 frame:
// overlays keep their size in the picture, not in pixels.
#include <gtest/gtest.h>

#include <string>

#include "effect_frames.h"
#include "prompt/presets.h"

namespace quelvo {
namespace {

using testhost::Picture;

// Soft colour waves with no detail finer than a tenth of the picture, the same at every size.
Picture SoftPicture(int width, int height) {
  return Painted(width, height, [&](int x, int y, uint8_t* px) {
    const double u = (x + 0.5) / width, v = (y + 0.5) / height;
    px[0] = static_cast<uint8_t>(128 + 90 * std::sin(6.0 * u + 1.0));
    px[1] = static_cast<uint8_t>(128 + 90 * std::cos(5.0 * v));
    px[2] = static_cast<uint8_t>(128 + 90 * std::sin(4.0 * (u + v)));
    px[3] = 255;
  });
}

// Every 3 x 3 block averaged into one pixel.
Picture ThirdSize(const Picture& big) {
  Picture small(big.width / 3, big.height / 3);
  for (int y = 0; y < small.height; ++y) {
    for (int x = 0; x < small.width; ++x) {
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int j = 0; j < 3; ++j) {
          for (int i = 0; i < 3; ++i) sum += big.Pixel(3 * x + i, 3 * y + j)[c];
        }
        small.Pixel(x, y)[c] = static_cast<uint8_t>((sum + 4) / 9);
      }
    }
  }
  return small;
}

TEST(PictureSizes, AFullHdFrameScaledDownMatchesTheSmallFrame) {
  std::string error;
  ASSERT_TRUE(testhost::DirectGlReady(&error)) << error;
  const FrameSize big{"1080p", 1920, 1080}, small{"360p", 640, 360};
  const Picture bigPicture = SoftPicture(big.width, big.height);
  const Picture smallPicture = SoftPicture(small.width, small.height);
  for (std::size_t i = 0; i < std::size(kPresets); i += kPresetStride) {
    const PresetEntry& preset = kPresets[i];
    const double beat = 2.37;
    EffectFrames bigFrames, smallFrames;
    ASSERT_NO_FATAL_FAILURE(bigFrames.Start(std::string(preset.prompt), big, EdgeChoice::Auto));
    ASSERT_NO_FATAL_FAILURE(smallFrames.Start(std::string(preset.prompt), small, EdgeChoice::Auto));
    const Picture scaled = ThirdSize(bigFrames.FrameAt(bigPicture, beat));
    const Picture direct = smallFrames.FrameAt(smallPicture, beat);
    EXPECT_LE(MeanDifference(scaled, direct), 2.0) << preset.name << " at beat " << beat;
  }
}

}  // namespace
}  // namespace quelvo
