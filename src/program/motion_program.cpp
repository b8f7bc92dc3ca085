/*
 * Answers three whole-program questions the player asks: does anything move, is the first step a
 * one-off intro, and does the last step end the sequence after one pass.
 */
#include "program/motion_program.h"

#include <algorithm>

namespace quelvo {
namespace {

// An empty step yields false, so it is neither an intro nor an ending.
bool AllActionsAre(const MotionStep& step, ActionKind kind) {
  return !step.actions.empty() && std::all_of(step.actions.begin(), step.actions.end(),
                                              [kind](const MotionAction& a) { return a.kind == kind; });
}

}  // namespace

bool IsStill(const MotionProgram& program) {
  for (const MotionStep& step : program.steps) {
    for (const MotionAction& action : step.actions) {
      if (action.kind != ActionKind::Hold) return false;
    }
  }
  return true;
}

bool OpensWithIntro(const MotionProgram& program) {
  // A single step leaves nothing to loop after an intro.
  if (program.steps.size() < 2) return false;
  const MotionStep& first = program.steps.front();
  return first.intro || AllActionsAre(first, ActionKind::Fadein);
}

bool EndsAfterOnePass(const MotionProgram& program) {
  return program.steps.size() >= 2 && AllActionsAre(program.steps.back(), ActionKind::Fadeout);
}

}  // namespace quelvo
