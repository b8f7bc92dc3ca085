#include "engine/cover_camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace quelvo {
namespace {

constexpr float kAspect = 16.0f / 9.0f;

struct CoverCase {
  std::string name;
  FrameState state;
  float factor;
  float margin;
  bool covers;
};

FrameState With(float FrameState::*field, float value) {
  FrameState s;
  s.*field = value;
  return s;
}

TEST(CoverTest, MatchesTheCameraByHand) {
  // Half width of the frame in picture heights at 16:9.
  const float w = kAspect / 2.0f;
  // A pan of 0.1 height moves x by 0.1 * aspect: the frame needs w / (w - 0.1 aspect) = 1.25.
  const float panCover = w / (w - 0.1f * kAspect);
  // Turning by a: the corner (w, 0.5) reaches w cos a + 0.5 sin a sideways.
  const float turn = 0.2f;
  const float turnCover =
      std::max((w * std::cos(turn) + 0.5f * std::sin(turn)) / w,
               (0.5f * std::cos(turn) + w * std::sin(turn)) / 0.5f);
  const std::vector<CoverCase> cases = {
      {"identity covers at 1", FrameState{}, 1.0f, 0.0f, true},
      {"a margin needs more than 1", FrameState{}, 1.0f, 0.01f, false},
      {"a margin m needs 0.5 / (0.5 - m)", FrameState{}, 0.5f / 0.49f + 1e-4f, 0.01f, true},
      {"zoomed out by half needs 2", With(&FrameState::zoomLog2, -1.0f), 1.999f, 0.0f, false},
      {"zoomed out by half covers at 2", With(&FrameState::zoomLog2, -1.0f), 2.0f, 0.0f, true},
      {"pan just short", With(&FrameState::panX, 0.1f), panCover - 1e-3f, 0.0f, false},
      {"pan just enough", With(&FrameState::panX, 0.1f), panCover + 1e-3f, 0.0f, true},
      {"pan down just enough", With(&FrameState::panY, -0.1f), 0.5f / 0.4f + 1e-3f, 0.0f, true},
      {"turn just short", With(&FrameState::rotation, turn), turnCover - 1e-3f, 0.0f, false},
      {"turn just enough", With(&FrameState::rotation, turn), turnCover + 1e-3f, 0.0f, true},
      {"squeezed x needs 2", With(&FrameState::scaleXLog2, -1.0f), 1.99f, 0.0f, false},
      {"tilt shows a border at 1", With(&FrameState::tiltY, 0.3f), 1.0f, 0.0f, false},
      {"tilt is covered at 1.5", With(&FrameState::tiltY, 0.3f), 1.5f, 0.0f, true},
      {"a card edge-on never covers", With(&FrameState::tiltX, 1.5707f), 4.0f, 0.0f, false},
  };
  for (const CoverCase& c : cases) {
    EXPECT_EQ(CoverTest(c.state, c.factor, kAspect, c.margin), c.covers) << c.name;
  }
}

TEST(CoverTest, ZoomCentreShiftsWhatTheZoomKeeps) {
  // Zoomed in by 2 around a point 0.2 heights right of the centre the frame stays inside the
  // picture; zooming out around that point shows the right border.
  FrameState s;
  s.zoomLog2 = 1.0f;
  s.focusX = 0.2f;
  s.focusWeight = 1.0f;
  EXPECT_TRUE(CoverTest(s, 1.0f, kAspect, 0.0f));
  s.zoomLog2 = -0.2f;
  EXPECT_FALSE(CoverTest(s, 1.0f, kAspect, 0.0f));
}

}  // namespace
}  // namespace quelvo
