#include "engine/frame_edge.h"

#include "program/name_table.h"

namespace quelvo {
namespace {

// The shader's sampling for each edge choice, as a rule and while the picture scrolls or zooms
// endlessly (both would leave a gap where the picture ends).
struct EdgeSampling {
  EdgeChoice choice;
  EdgeMode still;
  EdgeMode wrapping;
};

constexpr EdgeSampling kSampling[] = {
    {EdgeChoice::Auto, EdgeMode::kMirror, EdgeMode::kMirror},
    {EdgeChoice::Fill, EdgeMode::kClamp, EdgeMode::kRepeat},
    {EdgeChoice::Mirror, EdgeMode::kMirror, EdgeMode::kMirror},
    {EdgeChoice::Repeat, EdgeMode::kRepeat, EdgeMode::kRepeat},
    {EdgeChoice::Transparent, EdgeMode::kTransparent, EdgeMode::kRepeat},
};
static_assert(KeyedInOrder(kSampling, &EdgeSampling::choice, kEdgeChoiceCount), "one sampling per edge choice");

constexpr float kScrolling = 0.5f;
constexpr float kTunnelShows = 0.01f;

}  // namespace

EdgeChoice ResolveEdgeChoice(const MotionProgram& program, EdgeChoice parameter) {
  if (parameter != EdgeChoice::Auto) return parameter;
  // A turning card keeps Auto too: the backing fills behind it, so an opaque clip stays opaque.
  if (program.edgeMode != EdgeChoice::NotGiven) return program.edgeMode;
  return EdgeChoice::Auto;
}

EdgeChoice FrameEdge(const MotionProgram& program, EdgeChoice parameter, bool borderTransparent) {
  const EdgeChoice edge = ResolveEdgeChoice(program, parameter);
  return edge == EdgeChoice::Auto && borderTransparent ? EdgeChoice::Transparent : edge;
}

EdgeMode ShaderEdgeMode(EdgeChoice edge, const FrameState& finalized) {
  if (finalized.tunnelAmount > kTunnelShows) return EdgeMode::kMirror;
  const int index = static_cast<int>(edge);
  if (index < 0 || index >= kEdgeChoiceCount) return EdgeMode::kMirror;
  const EdgeSampling& sampling = kSampling[index];
  const bool wrapping = finalized.scrollOn > kScrolling || DrawsEndlessZoom(finalized);
  return wrapping ? sampling.wrapping : sampling.still;
}

}  // namespace quelvo
