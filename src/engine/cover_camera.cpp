#include "engine/cover_camera.h"

#include <cmath>

namespace quelvo {
namespace {

constexpr double kTiltEpsilon = 1e-5;
constexpr double kParallelRay = 1e-6;
// Distance of the eye from the card plane when the picture is tilted, as the shader draws it.
constexpr double kEyeDistance = 2.0;

}  // namespace

CoverCamera::CoverCamera(const FrameState& s, double aspect, double margin)
    : CoverCamera(s, aspect, CoverBounds{aspect / 2.0, 0.5, margin, margin}) {}

CoverCamera::CoverCamera(const FrameState& s, double aspect, const CoverBounds& bounds) {
  const double w = bounds.halfWidth, h = bounds.halfHeight;
  const std::array<double, kPoints> px = {-w, w, -w, w, 0.0, 0.0, -w, w};
  const std::array<double, kPoints> py = {-h, -h, h, h, -h, h, 0.0, 0.0};
  const double tx = s.tiltX;
  const double ty = s.tiltY;
  const bool tilted = std::abs(tx) > kTiltEpsilon || std::abs(ty) > kTiltEpsilon;
  const double sinX = std::sin(tx), cosX = std::cos(tx);
  const double sinY = std::sin(ty), cosY = std::cos(ty);
  // The card's normal.
  const double nx = sinY * cosX, ny = -sinX, nz = cosY * cosX;
  const double scaleX = std::exp2(double{s.scaleXLog2});
  const double scaleY = std::exp2(double{s.scaleYLog2});
  for (int i = 0; i < kPoints; ++i) {
    double x = px[i], y = py[i];
    if (tilted) {
      // The ray from the eye through the point meets the card; read the hit in the card's axes.
      const double dn = x * nx + y * ny + kEyeDistance * nz;
      if (std::abs(dn) < kParallelRay) {
        valid_ = false;
        return;
      }
      const double t = kEyeDistance * nz / dn;
      if (t <= 0.0) {
        valid_ = false;  // the card is hit behind the eye
        return;
      }
      const double depth = kEyeDistance * t - kEyeDistance;
      const double u = cosY * x * t - sinY * depth;
      const double v = sinY * sinX * x * t + cosX * y * t + cosY * sinX * depth;
      x = u;
      y = v;
      // Seen from behind, the shader turns the picture back to its reading direction, about the
      // axis the card turned on most.
      if (nz < 0.0) {
        if (std::abs(tx) <= std::abs(ty)) {
          x = -x;
        } else {
          y = -y;
        }
      }
    }
    x_[i] = x / scaleX;
    y_[i] = y / scaleY;
  }
  zoom_ = std::exp2(double{s.zoomLog2});
  focusX_ = double{s.focusX} * aspect * s.focusWeight;
  focusY_ = double{s.focusWeight} * s.focusY;
  cos_ = std::cos(double{s.rotation});
  sin_ = std::sin(double{s.rotation});
  panX_ = double{s.panX} * aspect;
  panY_ = s.panY;
  limitX_ = aspect * (0.5 - bounds.shiftX);
  limitY_ = 0.5 - bounds.shiftY;
}

bool CoverCamera::Covers(double factor) const {
  if (!valid_) return false;
  const double k = 1.0 / (zoom_ * factor);
  for (int i = 0; i < kPoints; ++i) {
    const double x = x_[i] * k + focusX_ * (1.0 - k);
    const double y = focusY_ * (1.0 - k) + y_[i] * k;
    if (std::abs(panX_ + x * cos_ + y * sin_) > limitX_) return false;
    if (std::abs(y * cos_ - x * sin_ + panY_) > limitY_) return false;
  }
  return true;
}

bool CoverTest(const FrameState& state, float factor, float aspect, float margin) {
  return CoverCamera(state, aspect, margin).Covers(factor);
}

}  // namespace quelvo
