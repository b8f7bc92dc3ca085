#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace quelvo::cli {

// The image data of a GIF frame of 8-bit colour indices: the LZW code size byte, then the
// variable-length LZW codes (9 to 12 bits, least significant bit first) in sub-blocks of at
// most 255 bytes, then the empty block that ends them.
std::vector<uint8_t> GifImageData(std::span<const uint8_t> indices);

}  // namespace quelvo::cli
