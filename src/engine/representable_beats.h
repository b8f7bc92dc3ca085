#pragma once
#include <algorithm>
#include <cmath>

namespace quelvo {

// Beat positions far beyond any set's length are held at 10^15 beats, and a position that is not
// a number counts from 0: the whole beats, bars and slots counted from a position then always fit
// a 64-bit integer.
inline constexpr double kFarthestBeat = 1e15;

inline double RepresentableBeats(double beats) {
  return std::isfinite(beats) ? std::clamp(beats, -kFarthestBeat, kFarthestBeat) : 0.0;
}

}  // namespace quelvo
