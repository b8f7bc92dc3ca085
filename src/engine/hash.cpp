/*
 * Maps a hash to [0, 1) by scaling its low 32 bits by 2^-32.
 */
#include "engine/hash.h"

namespace quelvo {

double HashUnit(std::uint64_t hash) { return static_cast<double>(hash & 0xFFFFFFFFull) * (1.0 / 4294967296.0); }

}  // namespace quelvo
