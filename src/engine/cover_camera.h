#pragma once
#include <array>

#include "engine/frame_state.h"

namespace quelvo {

// What the camera has to keep inside the picture: the screen as it reaches the camera (half its
// width and height in screen heights, wider than the frame where the screen is bent), and how far
// the sampling point moves after the camera, as shares of the picture's width and height on
// each side.
struct CoverBounds {
  double halfWidth, halfHeight;
  double shiftX, shiftY;
};

// The frame as the effect shader's camera stage sees it: the eight probe points of the output
// (corners and edge middles) carried through the card tilt once, so that trying another extra
// zoom factor costs only the zoom, rotation and pan.
class CoverCamera {
 public:
  // `margin` (picture heights) shrinks the picture on every side before the test.
  CoverCamera(const FrameState& state, double aspect, double margin);
  CoverCamera(const FrameState& state, double aspect, const CoverBounds& bounds);

  // True when every probe point, seen through the camera with the extra zoom `factor`, lands
  // inside the (shrunk) picture.
  bool Covers(double factor) const;

 private:
  static constexpr int kPoints = 8;
  std::array<double, kPoints> x_{};
  std::array<double, kPoints> y_{};
  bool valid_ = true;
  double zoom_ = 1.0;
  double focusX_ = 0.0, focusY_ = 0.0;
  double cos_ = 1.0, sin_ = 0.0;
  double panX_ = 0.0, panY_ = 0.0;
  double limitX_ = 0.0, limitY_ = 0.0;
};

// One probe of the camera: does the frame stay inside the picture at this extra zoom?
bool CoverTest(const FrameState& state, float factor, float aspect, float margin);

}  // namespace quelvo
