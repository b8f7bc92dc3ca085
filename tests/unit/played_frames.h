// What the engine plays for a program, sampled on the CPU at 120 BPM: the tests that hold AI
// Read's timings against the picture share these.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/step_timeline.h"
#include "program/motion_program.h"

namespace quelvo::played {

inline constexpr double kBpm = 120.0;
inline constexpr double kFrame = 1.0 / 32.0;  // beats per sampled frame

// The frame of the program at a beat, played from its start.
inline FrameState At(const MotionProgram& p, double beat) {
  FrameState s;
  Evaluate(p, BeatClock{.beat = beat, .beatSinceRestart = beat, .seconds = beat * 60.0 / kBpm, .bpm = kBpm}, s);
  return s;
}

using Signal = std::function<float(const FrameState&)>;

// The change of a wrapping value from beat 0 to `end`, unwrapped frame by frame; `largest` gets
// the largest change between two frames.
inline double Unwrapped(const MotionProgram& p, const Signal& signal, double wrap, double end,
                        double* largest = nullptr) {
  double total = 0.0, previous = signal(At(p, 0));
  for (double b = kFrame; b <= end + 1e-9; b += kFrame) {
    const double now = signal(At(p, b));
    const double step = std::remainder(now - previous, wrap);
    if (largest != nullptr) *largest = std::max(*largest, std::fabs(step));
    total += step;
    previous = now;
  }
  return total;
}

}  // namespace quelvo::played
