#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quelvo::testhost {

// An 8-bit RGBA picture in GL order: row 0 is the bottom row, matching the bottom-left texture
// origin FFGL hosts use.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  Picture() = default;
  Picture(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}

  uint8_t* Pixel(int x, int y) {
    return rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  }
  const uint8_t* Pixel(int x, int y) const {
    return rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  }

  // Every pixel the same colour.
  static Picture Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
  // An opaque test card: eight colour bars above a grey ramp, a white square marking the
  // bottom-left corner and a thin white border, so that position, orientation and colour
  // changes all show.
  static Picture TestCard(int w, int h);
};

// The largest difference of any channel of any pixel; pictures of different sizes differ by 255.
int MaxChannelDifference(const Picture& a, const Picture& b);

// Reads a PNG file of any colour type into an 8-bit RGBA picture (row 0 at the bottom). On
// failure returns false and says why in `error` ("no such file", "not a PNG file", ...).
bool ReadPng(const std::string& path, Picture& picture, std::string& error);

// Writes the picture as an 8-bit RGBA PNG with the top row first. Returns false on any failure.
bool WritePng(const Picture& picture, const std::string& path);

}  // namespace quelvo::testhost
