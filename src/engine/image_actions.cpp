#include "engine/evaluate_action.h"

namespace quelvo {

// The image kinds' formulas live here; until they are written an image action adds nothing.
void EvaluateImageAction(const MotionAction&, const EvalContext&, const ActionSignals&,
                         FrameState&) {}

}  // namespace quelvo
