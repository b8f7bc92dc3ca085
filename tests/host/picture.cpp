/*
 * Builds, compares and saves RGBA8 test pictures, stored as four bytes per pixel in rgba, with
 * Pixel(x, y) pointing at a pixel's first byte. WritePng writes the last row first, so row y = 0
 * becomes the bottom row of the PNG.
 */
#include "host/picture.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace quelvo::testhost {

Picture Picture::Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  Picture p(w, h);
  for (size_t i = 0; i < p.rgba.size(); i += 4) {
    p.rgba[i] = r;
    p.rgba[i + 1] = g;
    p.rgba[i + 2] = b;
    p.rgba[i + 3] = a;
  }
  return p;
}

Picture Picture::TestCard(int w, int h) {
  static constexpr uint8_t kBars[8][3] = {{235, 235, 235}, {235, 235, 16}, {16, 235, 235}, {16, 235, 16},
                                          {235, 16, 235},  {235, 16, 16},  {16, 16, 235},  {16, 16, 16}};
  Picture p(w, h);
  // The marker square has side max(1, min(w,h)/6) and is inset by half its side; for 64x36 the
  // side is 6, so x and y each run from 3 to 8.
  const int square = std::max(1, std::min(w, h) / 6);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* px = p.Pixel(x, y);
      px[3] = 255;
      const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      const bool marker = x >= square / 2 && x < square / 2 + square && y >= square / 2 && y < square / 2 + square;
      if (border || marker) {
        px[0] = px[1] = px[2] = 255;
      } else if (y >= h / 2) {
        // The bar index is x*8/w; for example, with w = 64 and x = 40 it picks bar 5.
        const uint8_t* bar = kBars[std::min(7, x * 8 / w)];
        px[0] = bar[0];
        px[1] = bar[1];
        px[2] = bar[2];
      } else {
        // The ramp runs from 0 at x = 0 to 255 at x = w-1; a one-pixel-wide picture gets 0, which
        // avoids dividing by zero.
        const auto grey = static_cast<uint8_t>(w > 1 ? x * 255 / (w - 1) : 0);
        px[0] = px[1] = px[2] = grey;
      }
    }
  }
  return p;
}

int MaxChannelDifference(const Picture& a, const Picture& b) {
  // A size mismatch returns 255, the largest possible channel difference, so it fails any
  // tolerance.
  if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) return 255;
  int most = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) most = std::max(most, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
  return most;
}

bool WritePng(const Picture& picture, const std::string& path) {
  if (picture.width <= 0 || picture.height <= 0) return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  // When libpng hits an error it jumps back here and setjmp returns nonzero, so ok stays false.
  if (png != nullptr && info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = picture.height - 1; y >= 0; --y) png_write_row(png, picture.Pixel(0, y));
    png_write_end(png, nullptr);
    ok = true;
  }
  // Both structs are freed on success and on failure alike.
  png_destroy_write_struct(&png, &info);
  // The result of fclose is checked, so a failed final flush also makes the function return false.
  return std::fclose(file) == 0 && ok;
}

}  // namespace quelvo::testhost
