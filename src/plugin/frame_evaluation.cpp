#include "plugin/frame_evaluation.h"

#include <utility>

#include "engine/frame_edge.h"
#include "engine/step_timeline.h"
#include "program/action_timing.h"

namespace quelvo {

void InstallProgram(ProgramSlots& slots, MotionProgram program, bool crossfadeAllowed) {
  if (crossfadeAllowed) {
    slots.previousProgram = std::move(slots.currentProgram);
    slots.previousProgramKey = static_cast<std::int64_t>(slots.programGeneration);
    slots.previousCover = slots.currentCover;
    slots.crossfadeProgress = 0.0f;
  } else {
    slots.crossfadeProgress = 1.0f;
  }
  slots.currentProgram = std::move(program);
  ResolveTiming(slots.currentProgram);  // once here, never per frame
  ++slots.programGeneration;
}

double CrossfadeSeconds(float smooth) { return 1.2 * static_cast<double>(smooth) + 0.04; }

float CrossfadeWeight(float progress) { return (3.0f - 2.0f * progress) * progress * progress; }

namespace {

// One program's frame with the extra zoom that keeps the picture's borders out of view; returns
// the program's edge.
EdgeChoice EvaluateWithCover(const MotionProgram& program, std::uint64_t generation, CoverZoomCache& cover,
                             const FrameRequest& request, FrameState& out) {
  const EdgeChoice edge = FrameEdge(program, request.edges, request.borderTransparent);
  Evaluate(program, request.clock, out, request.audio);
  out.coverZoomLog2 = CoverZoom(cover, program, generation, edge, request.aspect, request.clock.intensity,
                                request.coverBpm, LocateStep(program, request.clock));
  return edge;
}

// The current program's frame, blended from the previous program's while a crossfade runs.
EdgeChoice EvaluatePrograms(ProgramSlots& slots, const FrameRequest& request, FrameState& out) {
  const EdgeChoice edge =
      EvaluateWithCover(slots.currentProgram, slots.programGeneration, slots.currentCover, request, out);
  if (slots.crossfadeProgress >= 1.0f) return edge;

  const double p = slots.crossfadeProgress + request.dt / CrossfadeSeconds(request.smooth);
  if (p >= 1.0) {
    slots.crossfadeProgress = 1.0f;
    slots.previousProgram = MotionProgram{};
    return edge;
  }
  slots.crossfadeProgress = static_cast<float>(p);
  FrameState previous;
  EvaluateWithCover(slots.previousProgram, static_cast<std::uint64_t>(slots.previousProgramKey), slots.previousCover,
                    request, previous);
  out = Blend(previous, out, CrossfadeWeight(slots.crossfadeProgress));
  return edge;
}

}  // namespace

EvaluatedFrame EvaluateFrame(ProgramSlots& slots, const FrameRequest& request) {
  EvaluatedFrame frame;
  const EdgeChoice edge = EvaluatePrograms(slots, request, frame.state);
  // Transparent edges show the clip at its own size at once: a cut-out found by the border probe
  // must not keep the zoom the first frames measured for mirrored edges.
  if (edge == EdgeChoice::Transparent) slots.smoothedCoverZoom = 0.0f;
  frame.state.coverZoomLog2 = SmoothCoverZoom(slots.smoothedCoverZoom, frame.state.coverZoomLog2, request.dt);
  Finalize(frame.state);
  frame.edgeMode = ShaderEdgeMode(edge, frame.state);
  return frame;
}

float SmoothCoverZoom(float& smoothed, float value, double dt) {
  if (smoothed >= 0.0f && dt > 0.0) {
    const double k = 6.0 * dt;
    if (k < 1.0) value = smoothed + (value - smoothed) * static_cast<float>(k);
  }
  smoothed = value;
  return value;
}

}  // namespace quelvo
