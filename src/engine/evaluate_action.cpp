/*
 * Routes one action to the image or camera evaluator by its kind's family, leaving `out` untouched
 * for timeline kinds and for actions whose signals are inactive.
 */
#include "engine/evaluate_action.h"

#include "program/kind_table.h"

namespace quelvo {

void EvaluateAction(const MotionAction& action, const EvalContext& context, FrameState& out) {
  const KindFamily family = KindInfoOf(action.kind).family;
  if (family == KindFamily::Timeline) return;
  const ActionSignals signals = ComputeSignals(action, context);
  if (!signals.active) return;
  if (family == KindFamily::Image) {
    EvaluateImageAction(action, context, signals, out);
  } else {
    EvaluateCameraAction(action, context, signals, out);
  }
}

}  // namespace quelvo
