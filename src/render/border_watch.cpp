#include "render/border_watch.h"

namespace quelvo {

bool BorderReadsTransparent(std::span<const std::uint8_t, kProbeBytes> rgba) {
  int sum = 0;
  int count = 0;
  for (int y = 0; y < kProbeSide; ++y) {
    for (int x = 0; x < kProbeSide; ++x) {
      const bool border = x == 0 || y == 0 || x == kProbeSide - 1 || y == kProbeSide - 1;
      if (!border) continue;
      sum += rgba[static_cast<std::size_t>((y * kProbeSide + x) * 4 + 3)];
      ++count;
    }
  }
  // Worked: the 28 border pixels all at alpha 0 average 0, transparent; all at 255 average 255,
  // opaque; integer division puts an average of 127.9 on the transparent side.
  return sum / count <= 127;
}

bool BorderWatch::ProbeDue(int inputWidth, int inputHeight) {
  if (inputWidth == lastWidth && inputHeight == lastHeight) {
    if (--countdown > 0) return false;
    countdown = kProbeInterval;
    return true;
  }
  countdown = kProbeInterval;
  // A change count of 1 lets the next differing reading pass the test below at once.
  changeCount = 1;
  lastWidth = inputWidth;
  lastHeight = inputHeight;
  return true;
}

void BorderWatch::TakeReading(std::span<const std::uint8_t, kProbeBytes> rgba) {
  const bool reading = BorderReadsTransparent(rgba);
  if (reading == transparent) {
    // A matching reading resets the streak, so differing readings must come in a row.
    changeCount = 0;
    return;
  }
  if (++changeCount > 1) {
    transparent = reading;
    changeCount = 0;
  }
}

}  // namespace quelvo
