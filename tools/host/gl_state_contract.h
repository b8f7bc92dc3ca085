#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quelvo::testhost {

// What the host expects to find after every plug-in call: its own framebuffer bound for drawing
// and reading, and its own viewport.
struct HostGlState {
  uint32_t framebuffer = 0;
  std::array<int, 4> viewport{0, 0, 0, 0};
};

// Checks the FFGL GL state contract on the current context: no program, unit 0 active, nothing
// bound on texture units 0-7 (any target) or as sampler, no vertex array or buffer bound,
// blending and culling off with default equation and factors, fill polygons, counter-clockwise
// front faces, depth and scissor at their defaults, the host framebuffer and viewport, and no
// pending GL error. Returns one line per broken rule; empty when the state is as the host left it.
std::vector<std::string> CheckGlStateContract(const HostGlState& expected);

}  // namespace quelvo::testhost
