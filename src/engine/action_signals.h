#pragma once
#include <cstdint>

#include "engine/beat_events.h"
#include "engine/eval_context.h"
#include "program/action_mode.h"
#include "program/motion_program.h"

namespace quelvo {

// The time signals of one action at one evaluation, computed once and read by every kind's
// formula. Under a probe the wave-like signals sit at their extremes.
struct ActionSignals {
  ActionTiming timing;                   // the action's timing, resolved when its program was built
  ActionMode mode = ActionMode::Static;  // the effective mode
  bool active = false;                   // false: the action adds nothing this time
  double T = 0.0;                        // time base: absolute beat for a whole program, else step time
  double P = 1.0;                        // period, beats
  double phase = 0.0;                    // phi, 0..1 within the period
  double theta = 0.0;                    // 2 pi phi
  float rampProgress = 0.0f;             // 0..1, before easing
  float R = 0.0f;                        // eased ramp; a looping one eases back after its end
  float Rcycle = 0.0f;                   // eased ramp that loops at once (for whole turns)
  float c0 = 0.0f;                       // ramp centre: 0.5 for a whole program, else 0
  float gain = 1.0f;                     // build envelope
  float A = 0.0f;                        // effective amount: gain x strength x intensity
  float E = 0.0f;                        // trigger envelope (trig)
  float S = 0.0f;                        // alternating value (alt)
  float K = 0.0f;                        // step counter (step)
  float W = 0.0f;                        // LfoWave(shape, phi)
  float pulse = 0.0f;                    // 0.5 - 0.5 cos theta
  double tn = 0.0;                       // noise time
  double tn2 = 0.0;                      // second noise time
  BeatEvent event;                       // trig, alt and step only
  int probe = kProbeNone;
  ActionKind kind = ActionKind::Zoom;

  // Noise channel c (0..3) of the action's kind at time t; +1 / -1 under probes 1 / 2.
  float Noise(int channel, double t) const;

  // `value`, or the probe's stand-in for it.
  float Probed(float value, float underProbe1, float underProbe2) const {
    return probe == kProbePositive ? underProbe1 : probe == kProbeNegative ? underProbe2 : value;
  }
};

// Resolves the mode and computes every signal of `action` in `context`.
ActionSignals ComputeSignals(const MotionAction& action, const EvalContext& context);

}  // namespace quelvo
