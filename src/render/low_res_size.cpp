#include "render/low_res_size.h"

#include <algorithm>
#include <cmath>

namespace quelvo {

namespace {

constexpr int kLowMaxSide = 512;
constexpr int kLowMinSide = 8;

// a x b / c to the nearest whole number, halves away from zero.
int ScaledRound(int a, int b, int c) {
  return static_cast<int>(std::lround(static_cast<double>(a) * b / std::max(c, 1)));
}

}  // namespace

LowResSize LowResSizeFor(int inputWidth, int inputHeight) {
  LowResSize size;
  if (inputWidth >= 2 * kLowMaxSide) {
    size.width = kLowMaxSide;
  } else if (inputWidth <= 2 * kLowMinSide + 1) {
    size.width = kLowMinSide;
  } else {
    size.width = inputWidth / 2;
  }
  size.height = ScaledRound(inputHeight, size.width, inputWidth);
  if (size.height <= kLowMinSide) {
    size.height = kLowMinSide;
  } else if (size.height > kLowMaxSide) {
    // A tall input: the height is the limit and the width follows the input's shape.
    size.height = kLowMaxSide;
    size.width = std::max(kLowMinSide, ScaledRound(inputWidth, kLowMaxSide, inputHeight));
  }
  return size;
}

int BackingLevel(const LowResLevels& levels) {
  return std::max(0, static_cast<int>(levels.lowMax) - kBackingLevelsBelowTop);
}

LowResLevels LowResLevelsFor(int inputHeight, LowResSize size) {
  LowResLevels levels;
  if (size.width <= 0 || size.height <= 0) return levels;
  const double ratio = static_cast<double>(inputHeight) / size.height;
  levels.lowLod = static_cast<float>(std::log2(std::max(1.0, ratio)));
  levels.lowMax = static_cast<float>(std::floor(std::log2(std::max(size.width, size.height))));
  return levels;
}

}  // namespace quelvo
