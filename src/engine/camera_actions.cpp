#include "engine/evaluate_action.h"

namespace quelvo {

void EvaluateCameraAction(const MotionAction&, const EvalContext&, const ActionSignals&,
                          FrameState&) {}

}  // namespace quelvo
