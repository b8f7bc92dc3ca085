#pragma once

#include <cstdint>

namespace quelvo {

constexpr uint32_t kThumbnailWidth = 160;
constexpr uint32_t kThumbnailHeight = 120;

// Draws the plug-in browser's picture of Quelvo: nested frames zooming into the distance
// around a bold "Q", magenta to cyan on a dark ground. 160 × 120 RGBA pixels, bottom row first.
void DrawThumbnail(uint8_t* rgba);

}  // namespace quelvo
