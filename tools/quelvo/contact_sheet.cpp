/*
 * Picks evenly spaced sheet beats, formats beat labels and lays rendered frames out in a labelled
 * grid. SheetBeats doubles the spacing until the count fits the tile limit. ContactSheet sizes
 * every tile from the first frame and places each one by its position in the list.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bitmap_font.h"
#include "drawing.h"
#include "resample.h"

namespace quelvo::cli {

namespace {

// Four columns, or eight for more than half the most tiles; the tiles share 1280 pixels.
constexpr int kColumns = 4;
constexpr int kWideColumns = 8;
constexpr int kTilesWidth = 1280;
constexpr int kGap = 6;
constexpr Rgb kBackground = {24, 24, 28};
constexpr Rgb kInk = {235, 235, 235};

}  // namespace

std::vector<double> SheetBeats(double beats) {
  std::vector<double> result;
  if (!(beats > 0.0)) return result;
  double spacing = 0.25;
  while (beats / spacing > kMaxSheetTiles) spacing *= 2.0;
  // The 1e-9 keeps a tile off the very end: for 8 beats at 0.25 spacing, the last tile is at 7.75.
  for (int k = 0; k < kMaxSheetTiles && k * spacing < beats - 1e-9; ++k) result.push_back(k * spacing);
  return result;
}

std::string BeatLabel(double beat) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", beat);
  std::string s(text);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  // A value such as -0.001 prints as -0.00, which trims to -0 and is shown as 0.
  if (s == "-0") s = "0";
  return "beat " + s;
}

testhost::Picture ContactSheet(const std::vector<SheetTile>& tiles) {
  if (tiles.empty() || tiles.front().frame.width <= 0 || tiles.front().frame.height <= 0) return {};
  const testhost::Picture& first = tiles.front().frame;
  const int gridColumns = tiles.size() > kMaxSheetTiles / 2 ? kWideColumns : kColumns;
  const int tileWidth = std::min(first.width, kTilesWidth / gridColumns);
  // The height keeps the first frame's aspect ratio: a 1920×1080 frame in a 320-wide tile is 180
  // high.
  const int tileHeight = std::max(1, static_cast<int>(std::lround(double(first.height) * tileWidth / first.width)));
  const int textScale = tileWidth >= 200 ? 2 : 1;
  const int labelHeight = kGlyphHeight * textScale + 2 * kGap;
  // A sheet with fewer tiles than the grid has columns narrows to fit them.
  const int columns = std::min<int>(gridColumns, static_cast<int>(tiles.size()));
  // Rows round up, so 10 tiles in 4 columns take 3 rows.
  const int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
  const int cellWidth = tileWidth + kGap;
  const int cellHeight = tileHeight + labelHeight;

  testhost::Picture sheet(kGap + columns * cellWidth, kGap + rows * cellHeight);
  FillTopDown(sheet, 0, 0, sheet.width, sheet.height, kBackground);

  for (std::size_t t = 0; t < tiles.size(); ++t) {
    const int left = kGap + static_cast<int>(t % columns) * cellWidth;
    const int top = kGap + static_cast<int>(t / columns) * cellHeight;
    PasteTopDown(sheet, CoverResize(tiles[t].frame, tileWidth, tileHeight), left, top);
    DrawText(sheet, BeatLabel(tiles[t].beat), left, top + tileHeight + kGap, textScale, kInk);
  }
  return sheet;
}

}  // namespace quelvo::cli
