#pragma once

#include "engine/frame_state.h"
#include "engine/uniform_layout.h"
#include "program/edge_choice.h"
#include "program/motion_program.h"

namespace quelvo {

// The edge a program asks for under the "Edges" parameter: the parameter when set, else the
// prompt's, else auto (a turning card too: the backing fills behind it).
EdgeChoice ResolveEdgeChoice(const MotionProgram& program, EdgeChoice parameter);

// The edge a frame of `program` is drawn with: as resolved, with "Auto" turned transparent on a
// cut-out clip so that it keeps its shape.
EdgeChoice FrameEdge(const MotionProgram& program, EdgeChoice parameter, bool borderTransparent);

// How the shader samples outside the picture for an edge choice and a finalized frame: a
// scrolling or endlessly zooming picture wraps around where it would leave a gap, and a tunnel
// always mirrors.
EdgeMode ShaderEdgeMode(EdgeChoice edge, const FrameState& finalized);

}  // namespace quelvo
