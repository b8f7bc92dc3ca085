#include "engine/card_backing.h"

#include <cmath>

#include "engine/cover_camera.h"

namespace quelvo {
namespace {

// The smallest tilt the shader draws as a tilted card.
constexpr float kTiltShows = 1e-4f;

}  // namespace

bool NeedsBacking(const FrameState& finalized, EdgeMode edgeMode, float aspect) {
  if (edgeMode == EdgeMode::kTransparent) return false;
  if (!(std::fabs(finalized.tiltX) > kTiltShows || std::fabs(finalized.tiltY) > kTiltShows)) return false;
  return !CoverTest(finalized, std::exp2(finalized.coverZoomLog2), aspect, 0.0f);
}

}  // namespace quelvo
