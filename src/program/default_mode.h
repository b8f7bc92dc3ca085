#pragma once
#include "program/action_mode.h"
#include "program/motion_program.h"

namespace quelvo {

// The mode an action runs in when the prompt forced none, from its kind and modifiers.
ActionMode DefaultMode(const MotionAction& action);

// The action's own mode, or its default mode when it is auto.
inline ActionMode EffectiveMode(const MotionAction& action) {
  return action.mode == ActionMode::Auto ? DefaultMode(action) : action.mode;
}

}  // namespace quelvo
