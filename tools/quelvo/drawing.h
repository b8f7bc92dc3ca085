#pragma once

#include <cstdint>
#include <string_view>

#include "host/picture.h"

namespace quelvo::cli {

// An opaque 8-bit colour.
struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
};

// Drawing on pictures that keep GL row order (row 0 at the bottom) with layout counted from the
// top-left corner, as one lays out a page. Everything outside the picture is clipped.

// Blends the colour over pixel (x, y) with coverage 0 (nothing) to 1 (replaced); alpha becomes opaque.
void BlendTopDown(testhost::Picture& picture, int x, int y, Rgb colour, double coverage = 1.0);

// Fills the rectangle of width × height pixels whose top-left pixel is (left, top).
void FillTopDown(testhost::Picture& picture, int left, int top, int width, int height, Rgb colour);

// Copies the source picture, alpha and all, with its top-left pixel at (left, top).
void PasteTopDown(testhost::Picture& picture, const testhost::Picture& source, int left, int top);

// Writes text in the bitmap font with its top-left corner at (left, top), each font pixel a
// scale × scale square.
void DrawText(testhost::Picture& picture, std::string_view text, int left, int top, int scale, Rgb ink);

}  // namespace quelvo::cli
