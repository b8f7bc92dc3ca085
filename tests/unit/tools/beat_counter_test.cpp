/*
 * Checks the beat counter helpers. BarBeatLabel turns a beat position counted from zero into a
 * bar.beat label counted from one, with four beats to a bar. DrawBeatCounter's ink on a solid
 * picture is found by comparing each pixel with an untouched copy.
 */
#include "beat_counter.h"

#include <gtest/gtest.h>

namespace quelvo::cli {
namespace {

// Worked case: beat 31.5 floors to 31, which is bar 31 / 4 = 7 and beat 31 % 4 = 3, printed one
// higher each as 8.4.
TEST(BeatCounter, BarDotBeatCountedFromOne) {
  const struct {
    double beat;
    const char* label;
  } cases[] = {{0, "1.1"},
               {0.99, "1.1"},
               {1, "1.2"},
               {3.5, "1.4"},
               {4, "2.1"},
               {31.5, "8.4"},
               {400, "101.1"},
               // A frame time a hair short of a whole beat is that beat.
               {6.0 - 1e-12, "2.3"}};
  for (const auto& c : cases) EXPECT_EQ(BarBeatLabel(c.beat), c.label) << c.beat;
}

TEST(BeatCounter, DrawnSmallInTheBottomRightCorner) {
  for (const auto& [w, h] : {std::pair{320, 180}, std::pair{640, 360}}) {
    const testhost::Picture plain = testhost::Picture::Solid(w, h, 90, 120, 150);
    testhost::Picture counted = plain;
    DrawBeatCounter(counted, 5.0);
    // inkLeft and inkTop start at the far edges and only move toward a changed pixel. Rows are
    // read as h - 1 - y so that y counts from the top.
    int inkLeft = w, inkTop = h, white = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const uint8_t* px = counted.Pixel(x, h - 1 - y);
        if (std::equal(px, px + 4, plain.Pixel(x, h - 1 - y))) continue;
        inkLeft = std::min(inkLeft, x);
        inkTop = std::min(inkTop, y);
        white += px[0] == 255 && px[1] == 255 && px[2] == 255 ? 1 : 0;
      }
    }
    // Some pure white ink, all of it in the last quarter across and down: at 320 × 180 that is x ≥
    // 240 and y ≥ 135.
    EXPECT_GT(white, 10) << w;
    EXPECT_GE(inkLeft, w * 3 / 4) << w;
    EXPECT_GE(inkTop, h * 3 / 4) << w;
  }
}

}  // namespace
}  // namespace quelvo::cli
