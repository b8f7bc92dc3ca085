#include "program/motion_program.h"

namespace quelvo {

bool IsStill(const MotionProgram& program) {
  for (const MotionStep& step : program.steps) {
    for (const MotionAction& action : step.actions) {
      if (action.kind != ActionKind::Hold) return false;
    }
  }
  return true;
}

}  // namespace quelvo
