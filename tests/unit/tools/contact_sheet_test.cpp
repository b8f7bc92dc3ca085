#include <gtest/gtest.h>

#include "bitmap_font.h"
#include "contact_sheet.h"

namespace quelvo::cli {
namespace {

TEST(ContactSheet, BeatsAreMusicalStepsOfAtMostThirtyTwoTiles) {
  const struct {
    double beats;
    std::size_t tiles;
    double spacing;
  } cases[] = {{8, 32, 0.25}, {4, 16, 0.25},   {3, 12, 0.25}, {16, 32, 0.5},
               {100, 25, 4},  {0.25, 1, 0.25}, {8.1, 17, 0.5}};
  for (const auto& c : cases) {
    const std::vector<double> beats = SheetBeats(c.beats);
    ASSERT_EQ(beats.size(), c.tiles) << c.beats;
    for (std::size_t i = 0; i < beats.size(); ++i) EXPECT_DOUBLE_EQ(beats[i], i * c.spacing) << c.beats;
  }
  EXPECT_TRUE(SheetBeats(0).empty());
}

TEST(ContactSheet, Labels) {
  const struct {
    double beat;
    const char* label;
  } cases[] = {{0, "beat 0"}, {2.5, "beat 2.5"}, {6.25, "beat 6.25"}, {12, "beat 12"}, {-0.001, "beat 0"}};
  for (const auto& c : cases) EXPECT_EQ(BeatLabel(c.beat), c.label);
}

// The colour of the sheet's pixel at (x, y) counted from its top-left corner.
const uint8_t* TopDown(const testhost::Picture& sheet, int x, int y) { return sheet.Pixel(x, sheet.height - 1 - y); }

TEST(ContactSheet, GridOfFramesInReadingOrderWithLabelsUnderneath) {
  // Five 40 × 20 frames, each one colour, with a white bottom row to check orientation.
  std::vector<SheetTile> tiles;
  for (int i = 0; i < 5; ++i) {
    testhost::Picture frame = testhost::Picture::Solid(40, 20, static_cast<uint8_t>(40 * i), 0, 200);
    for (int x = 0; x < 40; ++x) frame.Pixel(x, 0)[1] = 255;
    tiles.push_back({frame, i * 0.5});
  }
  const testhost::Picture sheet = ContactSheet(tiles);
  // Four columns, two rows; each cell is the tile plus a label strip of one 7-pixel text line.
  const int gap = 6;
  const int cellHeight = 20 + kGlyphHeight + 2 * gap;
  EXPECT_EQ(sheet.width, gap + 4 * (40 + gap));
  EXPECT_EQ(sheet.height, gap + 2 * cellHeight);
  for (int i = 0; i < 5; ++i) {
    const int left = gap + (i % 4) * (40 + gap);
    const int top = gap + (i / 4) * cellHeight;
    EXPECT_EQ(TopDown(sheet, left + 20, top + 5)[0], 40 * i) << i;
    EXPECT_EQ(TopDown(sheet, left + 20, top + 5)[1], 0) << i;
    EXPECT_EQ(TopDown(sheet, left + 20, top + 19)[1], 255) << "the frame's bottom row is at the tile's bottom";
    // Some ink in the label strip.
    int ink = 0;
    for (int y = top + 20 + gap; y < top + 20 + gap + kGlyphHeight; ++y) {
      for (int x = left; x < left + TextWidth(BeatLabel(i * 0.5)); ++x) ink += TopDown(sheet, x, y)[0] > 200 ? 1 : 0;
    }
    EXPECT_GT(ink, 10) << i;
  }
  // The empty cells of the last row stay background.
  EXPECT_EQ(TopDown(sheet, gap + 3 * (40 + gap) + 20, gap + cellHeight + 5)[2], 28);
}

TEST(ContactSheet, WideFramesShrinkToFitFourOrEightColumns) {
  const std::vector<SheetTile> one = {{testhost::Picture::Solid(640, 360, 255, 0, 0), 0.0}};
  const testhost::Picture single = ContactSheet(one);
  EXPECT_EQ(single.width, 6 + 320 + 6);
  EXPECT_EQ(single.height, 6 + 180 + 2 * kGlyphHeight + 12);
  // Seventeen frames: eight columns of 160 pixels, three rows, small labels.
  const std::vector<SheetTile> many(17, one.front());
  const testhost::Picture wide = ContactSheet(many);
  EXPECT_EQ(wide.width, 6 + 8 * (160 + 6));
  EXPECT_EQ(wide.height, 6 + 3 * (90 + kGlyphHeight + 12));
}

}  // namespace
}  // namespace quelvo::cli
