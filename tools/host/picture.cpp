/*
 * Builds, compares and stores the host's RGBA pictures: two generators fill a Picture pixel by
 * pixel, MaxChannelDifference compares two byte by byte, and the PNG pair moves pictures to and
 * from files. Both PNG directions flip rows, so files hold the top row first while a Picture keeps
 * row 0 at the bottom. Without QUELVO_HOST_PNG, reading and writing always fail.
 */
#include "host/picture.h"

#if QUELVO_HOST_PNG
#include <png.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace quelvo::testhost {

#if QUELVO_HOST_PNG
namespace {
// Larger pictures are refused rather than allocated (a 16384 × 16384 picture is 1 GiB).
constexpr png_uint_32 kMaxPngSide = 16384;
}  // namespace
#endif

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
  // The marker's side is a sixth of the shorter side, at least 1; for 640×480 it is 80, covering x
  // and y from 40 to 119, which is the bottom left since row 0 is the bottom row.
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
        // x * 8 / w splits the width into eight equal bands; for w = 640, x = 79 gives bar 0 and x
        // = 80 gives bar 1.
        const uint8_t* bar = kBars[std::min(7, x * 8 / w)];
        px[0] = bar[0];
        px[1] = bar[1];
        px[2] = bar[2];
      } else {
        // The ramp runs from 0 in the left column to 255 in the right; a one-pixel-wide picture
        // would divide by zero, so it gets 0.
        const auto grey = static_cast<uint8_t>(w > 1 ? x * 255 / (w - 1) : 0);
        px[0] = px[1] = px[2] = grey;
      }
    }
  }
  return p;
}

int MaxChannelDifference(const Picture& a, const Picture& b) {
  // Mismatched sizes or buffer lengths count as the largest difference, so the loop never reads
  // past the end of either buffer.
  if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) return 255;
  int most = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) most = std::max(most, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
  return most;
}

#if QUELVO_HOST_PNG

bool ReadPng(const std::string& path, Picture& picture, std::string& error) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  const bool header = png_image_begin_read_from_stdio(&image, file) != 0;
  bool ok = false;
  if (!header) {
    error = "not a PNG file";
  } else if (image.width == 0 || image.height == 0 || image.width > kMaxPngSide || image.height > kMaxPngSide) {
    error = "picture size " + std::to_string(image.width) + "x" + std::to_string(image.height) + " is out of range";
    png_image_free(&image);
  } else {
    image.format = PNG_FORMAT_RGBA;
    Picture read(static_cast<int>(image.width), static_cast<int>(image.height));
    // A negative row stride stores the top row last, giving GL's bottom-first order.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    // The result is moved into `picture` only on success, so a failed read leaves the caller's
    // picture as it was.
    if (png_image_finish_read(&image, nullptr, read.rgba.data(), stride, nullptr) != 0) {
      picture = std::move(read);
      ok = true;
    } else {
      error = std::string("damaged PNG file (") + image.message + ")";
    }
  }
  std::fclose(file);
  return ok;
}

bool WritePng(const Picture& picture, const std::string& path) {
  if (picture.width <= 0 || picture.height <= 0) return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  // libpng reports write errors by jumping back here with a nonzero value, which leaves ok false
  // and goes on to the cleanup below.
  if (png != nullptr && info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows go out from the last in memory to the first, so the file gets the top row first.
    for (int y = picture.height - 1; y >= 0; --y) png_write_row(png, picture.Pixel(0, y));
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  // True only when the write finished and fclose, which flushes buffered data, also succeeded.
  return std::fclose(file) == 0 && ok;
}

#else

// A build without libpng (the Windows test host) reads and writes no PNG files.
bool ReadPng(const std::string&, Picture&, std::string& error) {
  error = "PNG files are not supported in this build";
  return false;
}

bool WritePng(const Picture&, const std::string&) { return false; }

#endif

}  // namespace quelvo::testhost
