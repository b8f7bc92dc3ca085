#pragma once

#include "audio/audio_signals.h"

namespace quelvo {

// What one action evaluation is given. The timeline fills it from the frame's beat clock
// (cleaned, and quantized when the program stutters) and the current step.
struct EvalContext {
  double beat = 0.0;                    // absolute beat of the clock
  double beatSinceRestart = 0.0;        // beats since the last restart (negative before it)
  double seconds = 0.0;                 // running seconds
  double bpm = 120.0;                   // 20..999
  double stepTime = 0.0;                // time inside the current step, beats
  double stepLength = 0.0;              // length of the current step, beats
  float intensity = 1.0f;               // Intensity x the program's strength scale
  bool wholeProgram = false;            // the program is one looping step
  int probe = 0;                        // 0 normal; 1 and 2 push every signal to its extremes
  bool carryOnly = false;               // only ramps count, at full progress (carry of earlier steps)
  const AudioSignals* audio = nullptr;  // what the music did, when the host sends its spectrum
};

// Probe values of EvalContext::probe, used by the edge cover zoom to measure how far an action
// can move the picture.
inline constexpr int kProbeNone = 0;
inline constexpr int kProbePositive = 1;
inline constexpr int kProbeNegative = 2;

}  // namespace quelvo
