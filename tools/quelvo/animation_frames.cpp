/*
 * Helpers the animation writer uses to lay out frames: finding the box that changed between two
 * frames, turning GL-order pictures top-down, and spreading frame delays over whole ticks.
 */
#include "animation_frames.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quelvo::cli {

PixelBox ChangedBox(std::span<const uint8_t> before, std::span<const uint8_t> after, int width, int height,
                    int bytesPerPixel) {
  const auto rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel);
  // The bounds start inverted (left = width, right = -1), so the first differing pixel sets them;
  // rows that compare equal are skipped whole.
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const uint8_t* a = before.data() + static_cast<std::size_t>(y) * rowBytes;
    const uint8_t* b = after.data() + static_cast<std::size_t>(y) * rowBytes;
    if (std::memcmp(a, b, rowBytes) == 0) continue;
    top = std::min(top, y);
    bottom = y;
    for (int x = 0; x < width; ++x) {
      if (std::memcmp(a + x * bytesPerPixel, b + x * bytesPerPixel, static_cast<std::size_t>(bytesPerPixel)) != 0) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  if (bottom < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

std::vector<uint8_t> TopDownRgba(const testhost::Picture& picture) {
  std::vector<uint8_t> rows(picture.rgba.size());
  const auto rowBytes = static_cast<std::size_t>(picture.width) * 4;
  for (int y = 0; y < picture.height; ++y) {
    std::memcpy(rows.data() + static_cast<std::size_t>(picture.height - 1 - y) * rowBytes, picture.Pixel(0, y),
                rowBytes);
  }
  return rows;
}

std::vector<int> FrameDelays(int count, double fps, int ticksPerSecond) {
  std::vector<int> delays;
  for (int i = 0; i < count; ++i) {
    // Each delay is the gap between rounded start times, so rounding errors never build up: at 30
    // fps and 1000 ticks, starts 0, 33, 67 and 100 give delays 33, 34 and 33.
    const auto start = std::lround(i * ticksPerSecond / fps);
    const auto end = std::lround((i + 1) * ticksPerSecond / fps);
    delays.push_back(static_cast<int>(end - start));
  }
  return delays;
}

}  // namespace quelvo::cli
