#pragma once
#include <cmath>

#include "engine/action_signals.h"
#include "program/motion_program.h"

namespace quelvo {

// Below this effective amount the all-or-nothing kinds (scroll, turns, remaps, hue steps) stay off.
constexpr float kOnAmount = 0.02f;

// The fraction part of x, 0..1.
inline double Fraction(double x) { return x - std::floor(x); }

// An action's polarity: -1 for a negative sign (out, away, darker), else +1.
inline float Sigma(const MotionAction& a) { return a.sign < 0 ? -1.0f : 1.0f; }

// The sense a kaleidoscope's pattern or a swirl turns the picture: +1 is clockwise on screen, the
// default; a counter-clockwise word (sign +1, as turning words give it) gives -1.
inline float PatternTurn(const MotionAction& a) { return a.sign == 1 ? -1.0f : 1.0f; }

// The trigger envelope in trig mode, 1 in every other mode: levels that pulse on the beat when
// triggered and hold steady otherwise.
inline float TriggerFactor(const ActionSignals& s) { return s.mode == ActionMode::Trig ? s.E : 1.0f; }

}  // namespace quelvo
