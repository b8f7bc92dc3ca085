#pragma once
#include "engine/action_signals.h"
#include "engine/eval_context.h"
#include "engine/frame_state.h"
#include "program/motion_program.h"

namespace quelvo {

// Adds one action's contribution to the frame state being built for its step: resolves the
// mode, computes the signals, and hands a contributing action to the evaluator of its kind's
// family (the kind table says which). Fades, stutter and hold add nothing here.
void EvaluateAction(const MotionAction& action, const EvalContext& context, FrameState& out);

// Camera, distortion and remap kinds (camera_actions.cpp).
void EvaluateCameraAction(const MotionAction& action, const EvalContext& context, const ActionSignals& signals,
                          FrameState& out);

// Colour, blur, glitch, overlay and post kinds (image_actions.cpp).
void EvaluateImageAction(const MotionAction& action, const EvalContext& context, const ActionSignals& signals,
                         FrameState& out);

}  // namespace quelvo
