/*
 * Formats a beat as bar.beat in 4/4 and stamps that label on a rendered frame, on a translucent
 * plate in the bottom-right corner.
 */
#include "beat_counter.h"

#include <algorithm>
#include <cmath>

#include "bitmap_font.h"
#include "drawing.h"

namespace quelvo::cli {

namespace {

constexpr int kBeatsPerBar = 4;
// Frame times are sums of fractions: a beat that is a hair short of whole still counts as whole.
constexpr double kBeatSlack = 1e-6;
constexpr Rgb kPlate = {0, 0, 0};
constexpr double kPlateCover = 0.7;
constexpr Rgb kCounterInk = {255, 255, 255};

}  // namespace

std::string BarBeatLabel(double beat) {
  // Negative beats clamp to 0, and the slack turns 3.9999999 into beat 4, which gives "2.1" rather
  // than "1.4".
  const auto whole = static_cast<long>(std::floor(std::max(0.0, beat) + kBeatSlack));
  return std::to_string(whole / kBeatsPerBar + 1) + "." + std::to_string(whole % kBeatsPerBar + 1);
}

void DrawBeatCounter(testhost::Picture& frame, double beat) {
  const std::string label = BarBeatLabel(beat);
  // The scale is the shorter side over 100, rounded and at least 1: a 1920×1080 frame gets 11.
  const int scale = std::max(1, static_cast<int>(std::lround(std::min(frame.width, frame.height) / 100.0)));
  const int pad = 2 * scale;
  const int plateWidth = TextWidth(label) * scale + 2 * pad;
  const int plateHeight = kGlyphHeight * scale + 2 * pad;
  // Layout counts from the top, so the plate sits pad pixels in from both the right and the bottom
  // edge.
  const int left = frame.width - pad - plateWidth;
  const int top = frame.height - pad - plateHeight;
  for (int y = top; y < top + plateHeight; ++y) {
    for (int x = left; x < left + plateWidth; ++x) BlendTopDown(frame, x, y, kPlate, kPlateCover);
  }
  DrawText(frame, label, left + pad, top + pad, scale, kCounterInk);
}

}  // namespace quelvo::cli
