/*
 * Implements the top-down drawing helpers. Each turns a row counted from the top into GL row
 * height - 1 - y before touching a pixel, and clips to the picture. DrawText builds on
 * FillTopDown, filling one square for each set font pixel.
 */
#include "drawing.h"

#include <algorithm>
#include <cmath>

#include "bitmap_font.h"

namespace quelvo::cli {

void BlendTopDown(testhost::Picture& picture, int x, int y, Rgb colour, double coverage) {
  if (x < 0 || x >= picture.width || y < 0 || y >= picture.height || !(coverage > 0.0)) return;
  // Coverage above 1 clamps to 1. A coverage of 0.7 keeps 30% of the old value, so a channel of
  // 200 under black ink becomes 60.
  const double keep = 1.0 - std::min(coverage, 1.0);
  uint8_t* px = picture.Pixel(x, picture.height - 1 - y);
  const uint8_t ink[3] = {colour.r, colour.g, colour.b};
  for (int c = 0; c < 3; ++c) px[c] = static_cast<uint8_t>(std::lround(px[c] * keep + ink[c] * (1.0 - keep)));
  px[3] = 255;
}

void FillTopDown(testhost::Picture& picture, int left, int top, int width, int height, Rgb colour) {
  const int x0 = std::max(left, 0), x1 = std::min(left + width, picture.width);
  const int y0 = std::max(top, 0), y1 = std::min(top + height, picture.height);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      uint8_t* px = picture.Pixel(x, picture.height - 1 - y);
      px[0] = colour.r;
      px[1] = colour.g;
      px[2] = colour.b;
      px[3] = 255;
    }
  }
}

void PasteTopDown(testhost::Picture& picture, const testhost::Picture& source, int left, int top) {
  for (int y = 0; y < source.height; ++y) {
    // Source rows are in GL order, so source row y lands on top-down row top + height - 1 - y.
    const int row = top + source.height - 1 - y;
    if (row < 0 || row >= picture.height) continue;
    // x starts past any part that lies left of the picture and stops at the picture's right edge.
    for (int x = std::max(0, -left); x < source.width && left + x < picture.width; ++x) {
      std::copy_n(source.Pixel(x, y), 4, picture.Pixel(left + x, picture.height - 1 - row));
    }
  }
}

void DrawText(testhost::Picture& picture, std::string_view text, int left, int top, int scale, Rgb ink) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int glyphLeft = left + static_cast<int>(i) * kGlyphAdvance * scale;
    for (int row = 0; row < kGlyphHeight; ++row) {
      const uint8_t bits = GlyphRow(text[i], row);
      for (int col = 0; col < kGlyphWidth; ++col) {
        // Bit 4 is the leftmost column, so 0x10 >> col tests column col counted from the left.
        if ((bits & (0x10 >> col)) != 0)
          FillTopDown(picture, glyphLeft + col * scale, top + row * scale, scale, scale, ink);
      }
    }
  }
}

}  // namespace quelvo::cli
