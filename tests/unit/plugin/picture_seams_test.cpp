// The tunnel and the kaleidoscope drawn on a smooth gradient: no seam where the tunnel's angle
// or depth wraps, none where the wedges meet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "effect_frames.h"

namespace quelvo {
namespace {

using testhost::Picture;

Picture Gradient(int width, int height) {
  return Painted(width, height, [&](int x, int y, uint8_t* px) {
    px[0] = static_cast<uint8_t>(255 * x / (width - 1));
    px[1] = static_cast<uint8_t>(255 * y / (height - 1));
    px[2] = 128;
    px[3] = 255;
  });
}

// The largest step of any channel between neighbouring pixels at least `hole` picture heights
// from the centre (the tunnel's far end is squeezed into its middle).
int LargestStep(const Picture& frame, double hole) {
  int largest = 0;
  for (int y = 0; y + 1 < frame.height; ++y) {
    for (int x = 0; x + 1 < frame.width; ++x) {
      const double r = std::hypot(x + 0.5 - 0.5 * frame.width, y + 0.5 - 0.5 * frame.height) / frame.height;
      if (r < hole) continue;
      const uint8_t* p = frame.Pixel(x, y);
      for (const uint8_t* q : {frame.Pixel(x + 1, y), frame.Pixel(x, y + 1)}) {
        for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(p[c] - q[c]));
      }
    }
  }
  return largest;
}

TEST(PictureSeams, TunnelAndKaleidoscopeAreSeamless) {
  std::string error;
  ASSERT_TRUE(testhost::DirectGlReady(&error)) << error;
  const FrameSize size{"16:9", 320, 180};
  const Picture gradient = Gradient(size.width, size.height);
  // A seam steps across most of the gradient's range; the mapping's own stretch stays far below.
  constexpr int kSeam = 24;
  const struct {
    const char* prompt;
    double hole;
  } cases[] = {{"đường hầm, xoay chậm", 0.2},
               {"đường hầm", 0.2},
               {"kính vạn hoa 8 cánh xoay chậm", 0.0},
               {"kính vạn hoa 6 cánh", 0.0}};
  for (const auto& c : cases) {
    EffectFrames frames;
    ASSERT_NO_FATAL_FAILURE(frames.Start(c.prompt, size, EdgeChoice::Auto));
    for (const double beat : {1.3, 7.7, 13.1}) {
      EXPECT_LE(LargestStep(frames.FrameAt(gradient, beat), c.hole), kSeam) << c.prompt << " at beat " << beat;
    }
  }
}

}  // namespace
}  // namespace quelvo
