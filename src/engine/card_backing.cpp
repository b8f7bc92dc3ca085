#include "engine/card_backing.h"

#include <algorithm>
#include <cmath>

#include "engine/cover_camera.h"

namespace quelvo {
namespace {

// The smallest tilt the shader draws as a tilted card.
constexpr float kTiltShows = 1e-4f;
// The squeeze at the middle of a turned card past which it reads from the copy's levels: the
// shader blends them in from 2 picture pixels per output pixel, and the far side squeezes more.
constexpr float kCardSqueezed = 1.5f;

}  // namespace

bool NeedsBacking(const FrameState& finalized, EdgeMode edgeMode, float aspect) {
  if (edgeMode == EdgeMode::kTransparent) return false;
  if (!(std::fabs(finalized.tiltX) > kTiltShows || std::fabs(finalized.tiltY) > kTiltShows)) return false;
  return !CoverTest(finalized, std::exp2(finalized.coverZoomLog2), aspect, 0.0f);
}

// A card turned away by angle a squeezes the picture by about 1 / cos(a) in the middle of the
// frame (for an input the output's size), divided by the zoom and times the stretch.
bool CardSqueezed(const FrameState& s) {
  const float facing = std::fabs(std::cos(s.tiltX) * std::cos(s.tiltY));
  const float widest = std::max(std::exp2(-s.scaleXLog2), std::exp2(-s.scaleYLog2));
  const float zoom = std::exp2(s.zoomLog2 + s.coverZoomLog2);
  return widest > kCardSqueezed * zoom * facing;
}

}  // namespace quelvo
