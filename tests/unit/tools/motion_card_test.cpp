#include "motion_card.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace quelvo::cli {
namespace {

// The colour at (x, y) counted from the top-left corner.
Rgb At(const testhost::Picture& p, int x, int y) {
  const uint8_t* px = p.Pixel(x, p.height - 1 - y);
  return {px[0], px[1], px[2]};
}

bool Same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// The colours of `palette` met along row y, left to right, each over at least 3 pixels in a row.
std::vector<int> PatchesAlongRow(const testhost::Picture& p, int y, std::span<const Rgb> palette) {
  std::vector<int> seen;
  int run = 0;
  for (int x = 0; x < p.width; ++x) {
    run = x > 0 && Same(At(p, x, y), At(p, x - 1, y)) ? run + 1 : 1;
    if (run != 3) continue;
    for (std::size_t i = 0; i < palette.size(); ++i) {
      if (Same(At(p, x, y), palette[i])) seen.push_back(static_cast<int>(i));
    }
  }
  return seen;
}

TEST(MotionCard, EveryFeatureSitsInProportionAtAnySize) {
  for (const auto& [w, h] : {std::pair{320, 180}, std::pair{180, 240}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const testhost::Picture card = MotionCard(w, h);
    ASSERT_EQ(card.width, w);
    const int unit = std::min(w, h);
    const int cx = w / 2, cy = h / 2;
    for (std::size_t i = 0; i < card.rgba.size(); i += 4) ASSERT_EQ(card.rgba[i + 3], 255);

    // A chequered rim: light and dark both along every edge.
    for (const auto& edge : {std::pair{0, -1}, std::pair{w - 1, -1}, std::pair{-1, 0}, std::pair{-1, h - 1}}) {
      int light = 0, dark = 0;
      for (int t = 0; t < (edge.first >= 0 ? h : w); ++t) {
        const Rgb c = edge.first >= 0 ? At(card, edge.first, t) : At(card, t, edge.second);
        light += c.r > 200 ? 1 : 0;
        dark += c.r < 30 ? 1 : 0;
      }
      EXPECT_GT(light, unit / 5);
      EXPECT_GT(dark, unit / 5);
    }
    // Each corner square in its corner, in its own colour.
    const int in = unit / 20;
    const std::pair<int, int> corners[4] = {{in, in}, {w - 1 - in, in}, {in, h - 1 - in}, {w - 1 - in, h - 1 - in}};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Same(At(card, corners[i].first, corners[i].second), kCardCorners[i])) << i;
    // The saturated patches along the top, greys and skins along the bottom, in order.
    const int bandRow = unit * 8 / 100;
    std::vector<int> all(6);
    for (int i = 0; i < 6; ++i) all[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(PatchesAlongRow(card, bandRow, kCardSaturated), all);
    all.resize(10);
    for (int i = 6; i < 10; ++i) all[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(PatchesAlongRow(card, h - 1 - bandRow, kCardGreysAndSkins), all);

    // The crosshair at the centre and the ring at 0.3 of the shorter side, on the diagonals.
    EXPECT_TRUE(Same(At(card, cx, cy), kCardInk));
    for (const int sx : {-1, 1}) {
      for (const int sy : {-1, 1}) {
        const double d = unit * 0.3 / std::sqrt(2.0);
        auto at = [&](double f) {
          return At(card, int(std::floor(cx + sx * d * f)), int(std::floor(cy + sy * d * f)));
        };
        EXPECT_GT(at(1.0).g, 200) << sx << sy;
        EXPECT_LT(at(0.8).g, 150) << sx << sy;
      }
    }
    // Grid lines a tenth of the shorter side apart, through the centre: one beside the ring (on
    // one of the two pixels that meet there), background halfway to the next.
    const double cell = unit / 10.0;
    const int row = cy + static_cast<int>(cell / 2);
    const int line = cx + static_cast<int>(std::lround(4 * cell));
    EXPECT_FALSE(Same(At(card, line - 1, row), kCardBackground) && Same(At(card, line, row), kCardBackground));
    EXPECT_TRUE(Same(At(card, cx + static_cast<int>(std::lround(4.5 * cell)), row), kCardBackground));

    // Nothing is its own mirror image: flipped left to right or top to bottom, the label above
    // the centre, the ramp below it and the numbered corners all move.
    int mirrored = 0, flipped = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        mirrored += Same(At(card, x, y), At(card, w - 1 - x, y)) ? 0 : 1;
        flipped += Same(At(card, x, y), At(card, x, h - 1 - y)) ? 0 : 1;
      }
    }
    EXPECT_GT(mirrored, w * h / 10);
    EXPECT_GT(flipped, w * h / 10);
  }
}

TEST(MotionCard, TinyFramesAreDrawnWithoutFault) {
  for (const auto& [w, h] : {std::pair{8, 8}, std::pair{8, 4096}, std::pair{13, 9}}) {
    const testhost::Picture card = MotionCard(w, h);
    EXPECT_EQ(card.rgba.size(), static_cast<std::size_t>(w * h * 4));
  }
}

}  // namespace
}  // namespace quelvo::cli
