#include "plugin/thumbnail.h"

#include <algorithm>
#include <cmath>

namespace quelvo {

namespace {

struct Colour {
  float r, g, b;
};

Colour Mix(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

constexpr Colour kGroundTop{0.07f, 0.05f, 0.14f};
constexpr Colour kGroundBottom{0.02f, 0.02f, 0.05f};
constexpr Colour kNear{1.0f, 0.18f, 0.72f};  // magenta: the nearest frame
constexpr Colour kFar{0.10f, 0.90f, 1.0f};   // cyan: the farthest
constexpr Colour kLetter{1.0f, 1.0f, 1.0f};
constexpr int kFrames = 7;

// Coverage (0 … 1) of a line of half-width w at signed distance d, with a one-pixel soft edge.
float Stroke(float d, float w) { return std::clamp(w + 0.5f - std::fabs(d), 0.0f, 1.0f); }

// Distance to the outline of a centred rectangle of half size (hx, hy).
float RectOutline(float x, float y, float hx, float hy) {
  const float dx = std::fabs(x) - hx;
  const float dy = std::fabs(y) - hy;
  const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
  return outside + std::min(std::max(dx, dy), 0.0f);
}

// Distance to the segment a-b.
float Segment(float x, float y, float ax, float ay, float bx, float by) {
  const float px = x - ax, py = y - ay, vx = bx - ax, vy = by - ay;
  const float t = std::clamp((px * vx + py * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
  return std::hypot(px - vx * t, py - vy * t);
}

}  // namespace

void DrawThumbnail(uint8_t* rgba) {
  const float cx = kThumbnailWidth * 0.5f;
  const float cy = kThumbnailHeight * 0.5f;
  for (uint32_t row = 0; row < kThumbnailHeight; ++row) {
    for (uint32_t col = 0; col < kThumbnailWidth; ++col) {
      const float x = col + 0.5f - cx;
      const float y = row + 0.5f - cy;  // rows run bottom to top: y grows upwards
      Colour c = Mix(kGroundBottom, kGroundTop, (row + 0.5f) / kThumbnailHeight);
      // Frames shrink geometrically towards the centre, like a zoom into the picture.
      for (int i = 0; i < kFrames; ++i) {
        const float scale = std::pow(0.72f, static_cast<float>(i));
        const float hx = 74.0f * scale, hy = 55.5f * scale;
        const float cover = Stroke(RectOutline(x, y, hx, hy), std::max(0.6f, 2.2f * scale));
        const float fade = 1.0f - 0.08f * i;
        c = Mix(c, Mix(kNear, kFar, i / float(kFrames - 1)), cover * fade);
      }
      // The "Q": a ring with a diagonal tail towards the lower right.
      const float ring = Stroke(std::hypot(x, y * 1.08f) - 17.0f, 3.6f);
      const float tail = Stroke(Segment(x, y, 7.0f, -8.0f, 22.0f, -23.0f), 3.6f);
      c = Mix(c, kLetter, std::max(ring, tail));
      uint8_t* px = rgba + (static_cast<size_t>(row) * kThumbnailWidth + col) * 4;
      px[0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
      px[1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
      px[2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
      px[3] = 255;
    }
  }
}

}  // namespace quelvo
