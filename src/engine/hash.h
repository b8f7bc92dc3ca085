#pragma once
#include <cstdint>

namespace quelvo {

// MurmurHash3's 64-bit finalizer: every reproducible random choice of the engine
// (noise, skipped trigger events, glitch slots) goes through it, so the same event
// makes the same choice on every pass and on every machine.
constexpr std::uint64_t Fmix64(std::uint64_t z) {
  z ^= z >> 33;
  z *= 0xFF51AFD7ED558CCDull;
  z ^= z >> 33;
  z *= 0xC4CEB9FE1A85EC53ull;
  z ^= z >> 33;
  return z;
}

// The low 32 bits of a hash as a number in [0, 1).
double HashUnit(std::uint64_t hash);

}  // namespace quelvo
