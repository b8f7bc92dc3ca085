/*
 * Deterministic pseudo-randomness: a hash per (seed, index) pair, eased between integers into
 * value noise, and summed over two octaves.
 */
#include "engine/noise.h"

#include <algorithm>
#include <cmath>

#include "engine/hash.h"
#include "engine/representable_beats.h"

namespace quelvo {

double SeededUnit(std::int64_t seed, std::int64_t n) {
  // Seed and index get separate odd multipliers, wrapping mod 2^64, before the finalizer mixes
  // them.
  const std::uint64_t z =
      static_cast<std::uint64_t>(seed) * 0x632BE59BD9B4E019ull + static_cast<std::uint64_t>(n) * 0x9E3779B97F4A7C15ull;
  return HashUnit(Fmix64(z));
}

float ValueNoise(double x, std::int64_t seed) {
  x = RepresentableBeats(x);
  const double fl = std::floor(x);
  const auto i = static_cast<std::int64_t>(fl);
  const double f = x - fl;
  const double p = 2 * SeededUnit(seed, i) - 1;
  const double q = 2 * SeededUnit(seed, i + 1) - 1;
  // 6f⁵ − 15f⁴ + 10f³ runs from p at f = 0 to q at f = 1, with zero slope at both ends.
  return static_cast<float>(p + (q - p) * f * f * f * (f * (6 * f - 15) + 10));
}

float TwoOctaveNoise(double t, std::int64_t seed) {
  // The weights sum to 1.1, so the clamp can cut peaks; the second octave is shifted to
  // decorrelate it.
  const double v = 0.68 * ValueNoise(t, seed) + 0.42 * ValueNoise(2.137 * t + 17.31, seed + 31);
  return static_cast<float>(std::clamp(v, -1.0, 1.0));
}

}  // namespace quelvo
