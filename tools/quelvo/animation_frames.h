#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "host/picture.h"

namespace quelvo::cli {

// The frames of an animation, read one at a time so that long renders need not sit in memory.
struct FrameSequence {
  int count = 0;
  std::function<testhost::Picture(int index)> at;
};

// A rectangle of pixels counted from the top-left corner; empty when width is 0.
struct PixelBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The smallest box holding every pixel that differs between two top-down images of the same
// size with `bytesPerPixel` bytes a pixel; empty when they are the same. A frame of an animation
// need only store this box over the one before.
PixelBox ChangedBox(std::span<const uint8_t> before, std::span<const uint8_t> after, int width, int height,
                    int bytesPerPixel);

// The picture's pixels with the top row first, as image files store them.
std::vector<uint8_t> TopDownRgba(const testhost::Picture& picture);

// How long each of `count` frames at `fps` shows, in whole ticks of 1/ticksPerSecond s, rounded
// so that the delays add up to the animation's true length.
std::vector<int> FrameDelays(int count, double fps, int ticksPerSecond);

}  // namespace quelvo::cli
