#include "render/border_watch.h"

#include <gtest/gtest.h>

#include <array>

namespace quelvo {
namespace {

using Reading = std::array<std::uint8_t, kProbeBytes>;

// An 8 x 8 reduction whose border band has alpha `border` and whose inside has alpha `inside`.
Reading Probe(std::uint8_t border, std::uint8_t inside = 255) {
  Reading r{};
  for (int y = 0; y < kProbeSide; ++y) {
    for (int x = 0; x < kProbeSide; ++x) {
      const bool edge = x == 0 || y == 0 || x == kProbeSide - 1 || y == kProbeSide - 1;
      r[static_cast<std::size_t>((y * kProbeSide + x) * 4 + 3)] = edge ? border : inside;
    }
  }
  return r;
}

TEST(BorderReading, AveragesOnlyTheBorderBandAgainst128) {
  EXPECT_TRUE(BorderReadsTransparent(Probe(0)));
  EXPECT_TRUE(BorderReadsTransparent(Probe(127)));
  EXPECT_FALSE(BorderReadsTransparent(Probe(128)));
  EXPECT_FALSE(BorderReadsTransparent(Probe(255, 0)));  // an opaque frame with a hole inside
  EXPECT_TRUE(BorderReadsTransparent(Probe(0, 255)));   // a cut-out subject in the middle

  // 27 opaque border pixels and one transparent one: (27 x 255) / 28 = 245.
  Reading r = Probe(255);
  r[3] = 0;
  EXPECT_FALSE(BorderReadsTransparent(r));
}

// Frames of one input size: the watch asks for a reading every 45 frames.
TEST(BorderWatch, ProbesOnTheFirstFrameAndThenEvery45Frames) {
  BorderWatch watch;
  EXPECT_TRUE(watch.ProbeDue(640, 360));
  int due = 0;
  int firstDue = 0;
  for (int frame = 1; frame <= 90; ++frame) {
    if (watch.ProbeDue(640, 360)) {
      ++due;
      if (firstDue == 0) firstDue = frame;
    }
  }
  EXPECT_EQ(firstDue, 45);
  EXPECT_EQ(due, 2);
}

TEST(BorderWatch, FirstReadingAppliesAtOnceLaterChangesNeedTwoReadings) {
  BorderWatch watch;
  ASSERT_TRUE(watch.ProbeDue(640, 360));
  watch.TakeReading(Probe(0));
  EXPECT_TRUE(watch.Transparent()) << "the first reading counts as a size change";

  // The clip becomes opaque: one differing reading is not enough, the second is.
  watch.TakeReading(Probe(255));
  EXPECT_TRUE(watch.Transparent());
  watch.TakeReading(Probe(255));
  EXPECT_FALSE(watch.Transparent());

  // A single odd reading between agreeing ones changes nothing.
  watch.TakeReading(Probe(0));
  watch.TakeReading(Probe(255));
  watch.TakeReading(Probe(0));
  EXPECT_FALSE(watch.Transparent());
}

TEST(BorderWatch, ANewInputSizeLetsTheNextDifferingReadingThrough) {
  BorderWatch watch;
  ASSERT_TRUE(watch.ProbeDue(640, 360));
  watch.TakeReading(Probe(255));
  EXPECT_FALSE(watch.Transparent());
  EXPECT_TRUE(watch.ProbeDue(1280, 720)) << "a size change probes at once";
  watch.TakeReading(Probe(0));
  EXPECT_TRUE(watch.Transparent());
}

}  // namespace
}  // namespace quelvo
