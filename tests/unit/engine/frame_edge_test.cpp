/*
 * Checks how an edge choice is settled. ResolveEdgeChoice weighs the caller's parameter against
 * the program's own edgeMode. ShaderEdgeMode then turns the result into a sampler mode, using the
 * clip's cut-out flag and the frame's scroll, tunnel and endless-zoom amounts.
 */
#include "engine/frame_edge.h"

#include <gtest/gtest.h>

namespace quelvo {
namespace {

using E = EdgeChoice;

// Builds a one-step program holding a single action of the given kind, with every other field left
// at its default.
MotionProgram OneAction(ActionKind kind) {
  MotionProgram program;
  program.steps.push_back({.actions = {{.kind = kind}}});
  return program;
}

// Any parameter other than Auto wins outright. Under Auto the program's edgeMode is used, and
// programs built from flip or card-spin steps still resolve to Auto.
TEST(ResolveEdgeChoice, ParameterThenPromptAndFlipsKeepAuto) {
  const MotionProgram plain = OneAction(ActionKind::Zoom);
  const MotionProgram flip = OneAction(ActionKind::Flip);
  MotionProgram flips = plain;
  flips.steps.push_back({.actions = {{.kind = ActionKind::Cardspin}}});
  MotionProgram mirrored = flips;
  mirrored.edgeMode = E::Mirror;
  const struct {
    const MotionProgram* program;
    EdgeChoice parameter;
    EdgeChoice expected;
  } cases[] = {{&plain, E::Auto, E::Auto}, {&plain, E::Repeat, E::Repeat},  {&flips, E::Auto, E::Auto},
               {&flips, E::Fill, E::Fill}, {&mirrored, E::Auto, E::Mirror}, {&mirrored, E::Repeat, E::Repeat},
               {&flip, E::Auto, E::Auto}};
  for (const auto& c : cases) EXPECT_EQ(ResolveEdgeChoice(*c.program, c.parameter), c.expected);
}

TEST(ShaderEdgeMode, AutoFollowsTheClipScrollAndTunnelOverride) {
  struct Case {
    EdgeChoice parameter;
    bool borderTransparent;
    float scrollOn;
    float tunnel;
    EdgeMode expected;
    // Defaults to no endless zoom, so the earlier rows need not set it.
    float endless = 0;
  };
  // Auto mirrors a full-frame clip and goes transparent on a cut-out. A scroll turns every choice
  // except Mirror into Repeat. A tunnel of 0.02 forces Mirror but 0.01 does not, and an endless
  // fade of 0.01 repeats while 0.0005 does not.
  const Case cases[] = {
      {E::Auto, false, 0, 0, EdgeMode::kMirror},      // auto on a full-frame clip
      {E::Auto, true, 0, 0, EdgeMode::kTransparent},  // auto on a cut-out clip
      {E::Fill, true, 0, 0, EdgeMode::kClamp},        // fill ignores the probe
      {E::Mirror, false, 0, 0, EdgeMode::kMirror},
      {E::Repeat, false, 0, 0, EdgeMode::kRepeat},
      {E::Transparent, false, 0, 0, EdgeMode::kTransparent},
      {E::Fill, false, 1, 0, EdgeMode::kRepeat},  // scrolling wraps
      {E::Transparent, false, 1, 0, EdgeMode::kRepeat},
      {E::Mirror, false, 1, 0, EdgeMode::kMirror},
      {E::Auto, true, 1, 0, EdgeMode::kRepeat},              // auto turned transparent scrolls too
      {E::Transparent, false, 0, 0.02f, EdgeMode::kMirror},  // a tunnel always mirrors
      {E::Repeat, false, 1, 0.02f, EdgeMode::kMirror},
      {E::Fill, false, 0, 0.01f, EdgeMode::kClamp},
      // an endless zoom's half-size picture wraps like a scroll
      {E::Fill, false, 0, 0, EdgeMode::kRepeat, 0.5f},
      {E::Auto, false, 0, 0, EdgeMode::kMirror, 0.5f},
      {E::Auto, true, 0, 0, EdgeMode::kRepeat, 1},
      {E::Transparent, false, 0, 0, EdgeMode::kRepeat, 0.01f},
      {E::Transparent, false, 0, 0, EdgeMode::kTransparent, 0.0005f},
  };
  const MotionProgram program = OneAction(ActionKind::Zoom);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "edges " << EdgeChoiceName(c.parameter) << " cut-out " << c.borderTransparent
                                    << " scroll " << c.scrollOn << " tunnel " << c.tunnel << " endless " << c.endless);
    FrameState state;
    state.scrollOn = c.scrollOn;
    state.endlessFade = c.endless;
    state.tunnelAmount = c.tunnel;
    EXPECT_EQ(ShaderEdgeMode(FrameEdge(program, c.parameter, c.borderTransparent), state), c.expected);
  }
  // NotGiven on an empty frame falls back to mirroring.
  EXPECT_EQ(ShaderEdgeMode(E::NotGiven, FrameState{}), EdgeMode::kMirror);
}

}  // namespace
}  // namespace quelvo
