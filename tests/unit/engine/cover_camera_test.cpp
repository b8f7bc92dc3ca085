#include "engine/cover_camera.h"
#include "engine/pack_uniforms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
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
      std::max((w * std::cos(turn) + 0.5f * std::sin(turn)) / w, (0.5f * std::cos(turn) + w * std::sin(turn)) / 0.5f);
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

namespace quelvo {
namespace {

// The effect shader's camera stage, read from the packed uniform block: where output point p
// (centred units) samples the picture, or nothing when the ray misses the card.
std::optional<std::array<double, 2>> ShaderCamera(const UniformBlock& u, std::uint32_t flags, double px, double py) {
  double qx = px, qy = py;
  if (flags & kFlagTilt) {
    const double d = u[field::kTiltD];
    const double n[3] = {u.At(field::kCardN, 0), u.At(field::kCardN, 1), u.At(field::kCardN, 2)};
    const double dn = qx * n[0] + qy * n[1] + d * n[2];
    if (std::abs(dn) < 1e-6) return std::nullopt;
    const double lambda = d * n[2] / dn;
    if (lambda <= 0.0) return std::nullopt;
    const double X[3] = {qx * lambda, qy * lambda, d * lambda - d};
    auto dot = [&](const UniformField& f) { return X[0] * u.At(f, 0) + X[1] * u.At(f, 1) + X[2] * u.At(f, 2); };
    qx = dot(field::kCardX);
    qy = dot(field::kCardY);
  }
  qx *= u.At(field::kInvs, 0);
  qy *= u.At(field::kInvs, 1);
  const double k = u[field::kInvz];
  qx = qx * k + u.At(field::kFocus, 0) * (1.0 - k);
  qy = qy * k + u.At(field::kFocus, 1) * (1.0 - k);
  const double c = u[field::kCosr], s = u[field::kSinr];
  const double rx = c * qx + s * qy + u.At(field::kPan, 0);
  const double ry = -s * qx + c * qy + u.At(field::kPan, 1);
  return std::array<double, 2>{rx, ry};
}

TEST(CoverTest, AgreesWithThePackedShaderCamera) {
  const float w = kAspect / 2.0f;
  const double points[8][2] = {{-w, -0.5}, {w, -0.5}, {-w, 0.5}, {w, 0.5}, {0, -0.5}, {0, 0.5}, {-w, 0}, {w, 0}};
  PackInputs in;
  in.aspect = kAspect;
  in.width = 1920;
  in.height = 1080;
  int covered = 0, decided = 0;
  // A spread of cameras: every combination of a few zooms, turns, tilts, pans and a centre.
  for (const float zoom : {-0.3f, 0.0f, 0.4f}) {
    for (const float turn : {-0.3f, 0.0f, 0.15f}) {
      for (const float tiltX : {-0.25f, 0.0f, 0.1f}) {
        for (const float tiltY : {0.0f, 0.2f}) {
          for (const float pan : {-0.05f, 0.0f, 0.08f}) {
            for (const float focus : {0.0f, 0.3f}) {
              FrameState s;
              s.zoomLog2 = zoom;
              s.rotation = turn;
              s.tiltX = tiltX;
              s.tiltY = tiltY;
              s.panX = pan;
              s.panY = -pan;
              s.scaleYLog2 = zoom / 2.0f;
              s.focusX = focus;
              s.focusY = -focus / 2.0f;
              s.focusWeight = focus > 0.0f ? 1.0f : 0.0f;
              UniformBlock block;
              const std::uint32_t flags = PackUniforms(s, in, block);
              bool inside = true;
              double closest = 1.0;
              for (const auto& p : points) {
                const auto t = ShaderCamera(block, flags, p[0], p[1]);
                if (!t) {
                  inside = false;
                  continue;
                }
                const double slack = std::min(w - std::abs((*t)[0]), 0.5 - std::abs((*t)[1]));
                closest = std::min(closest, std::abs(slack));
                inside = inside && slack >= 0.0;
              }
              if (closest < 1e-4) continue;  // too close to the border to call in floats
              ++decided;
              covered += inside;
              EXPECT_EQ(CoverTest(s, 1.0f, kAspect, 0.0f), inside)
                  << "zoom " << zoom << " turn " << turn << " tilt " << tiltX << "," << tiltY << " pan " << pan
                  << " focus " << focus;
            }
          }
        }
      }
    }
  }
  // The spread has cameras on both sides of the question.
  EXPECT_GT(covered, 20);
  EXPECT_GT(decided - covered, 20);
}

}  // namespace
}  // namespace quelvo
