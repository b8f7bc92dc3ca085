/*
 * Checks how the reduced copy's size and its levels follow from the input size: LowResSizeFor
 * gives the copy's width and height, and LowResLevelsFor turns the input height and that size into
 * lowLod and lowMax.
 */
#include "render/low_res_size.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quelvo {
namespace {

// One input size with the copy size and the two level values expected for it.
struct SizeCase {
  int inputWidth, inputHeight;
  LowResSize expected;
  float lowLod, lowMax;
};

TEST(LowResSize, FollowsTheInputWithinEightTo512PixelsASide) {
  // In each row lowLod is log2 of the input height over the copy height, shown as 0 when the copy
  // is taller (1024 x 4 gives 8 rows). lowMax is the floor of log2 of the copy's longer side, so
  // 320 gives 8.
  const SizeCase cases[] = {
      {1920, 1080, {512, 288}, static_cast<float>(std::log2(1080.0 / 288.0)), 9.0f},
      {100, 3000, {17, 512}, static_cast<float>(std::log2(3000.0 / 512.0)), 9.0f},
      {10, 10, {8, 8}, static_cast<float>(std::log2(10.0 / 8.0)), 3.0f},
      {1024, 4, {512, 8}, 0.0f, 9.0f},     // thin strips keep 8 rows
      {640, 360, {320, 180}, 1.0f, 8.0f},  // below 1024 wide: half size
      {18, 18, {9, 9}, 1.0f, 3.0f},        // the smallest input that is halved
      {17, 17, {8, 8}, static_cast<float>(std::log2(17.0 / 8.0)), 3.0f},
      {3, 4000, {8, 512}, static_cast<float>(std::log2(4000.0 / 512.0)), 9.0f},  // width floor of 8
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.inputWidth << " x " << c.inputHeight);
    const LowResSize size = LowResSizeFor(c.inputWidth, c.inputHeight);
    EXPECT_EQ(size.width, c.expected.width);
    EXPECT_EQ(size.height, c.expected.height);
    const LowResLevels levels = LowResLevelsFor(c.inputHeight, size);
    EXPECT_NEAR(levels.lowLod, c.lowLod, 1e-5f);
    // lowMax is a whole number, so it is compared exactly; lowLod comes from log2 and gets a
    // tolerance.
    EXPECT_EQ(levels.lowMax, c.lowMax);
  }
}

TEST(LowResSize, FullHdGivesTheDocumentedLevels) {
  const LowResLevels levels = LowResLevelsFor(1080, LowResSizeFor(1920, 1080));
  // 1080 / 288 = 3.75, and log2(3.75) is about 1.907.
  EXPECT_NEAR(levels.lowLod, 1.907f, 0.001f);
  EXPECT_EQ(levels.lowMax, 9.0f);
}

}  // namespace
}  // namespace quelvo
