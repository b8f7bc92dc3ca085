#pragma once
#include <cstdint>

#include "program/action_kind.h"

namespace quelvo {

// Smooth value noise, -1..1: equals 2h(i) - 1 at every integer i, eased in between.
float ValueNoise(double x, std::int64_t seed);

// Two octaves of value noise, -1..1.
float TwoOctaveNoise(double t, std::int64_t seed);

// The random sequence an action kind draws from: channel 0 is its first noise channel and
// the sequence of its event and slot choices; 1..3 are its further noise channels.
constexpr std::int64_t KindSeed(ActionKind kind, int channel = 0) {
  return static_cast<std::int64_t>(KindIndex(kind)) * 131 + 7 + channel;
}

// Element n of the random sequence `seed`, in [0, 1). The same on every pass and machine.
double SeededUnit(std::int64_t seed, std::int64_t n);

}  // namespace quelvo
