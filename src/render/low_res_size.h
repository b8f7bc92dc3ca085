#pragma once

namespace quelvo {

// The reduced copy of the input that blur, glow and pseudo-depth sample: at most 512 pixels a
// side, at least 8, roughly half the input and of the input's shape.
struct LowResSize {
  int width = 0;
  int height = 0;

  bool operator==(const LowResSize&) const = default;
};

// The reduced copy's size for an input of `inputWidth` x `inputHeight` pixels.
LowResSize LowResSizeFor(int inputWidth, int inputHeight);

// How the effect shader reaches the reduced copy: the mip level that matches one input pixel
// (LOWLOD) and the highest mip level (LOWMAX).
struct LowResLevels {
  float lowLod = 0.0f;
  float lowMax = 0.0f;
};

LowResLevels LowResLevelsFor(int inputHeight, LowResSize size);

// The backing behind a turned card reads the copy this many levels below its top (1 x 1) level:
// about 64 texels across the picture's long side, at every input size.
inline constexpr int kBackingLevelsBelowTop = 6;

// The mip level the backing reads.
int BackingLevel(const LowResLevels& levels);

}  // namespace quelvo
