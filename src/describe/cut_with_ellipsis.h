#pragma once

#include <cstddef>
#include <string>

namespace quelvo {

// Cuts `text` to at most `limit` bytes: when it is longer, it keeps the whole characters that fit
// before a closing "..." (or, below 3 bytes, the whole characters that fit).
std::string CutWithEllipsis(std::string text, std::size_t limit);

}  // namespace quelvo
