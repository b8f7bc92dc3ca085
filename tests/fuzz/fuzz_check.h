#pragma once
// What the fuzz targets assert: a broken promise prints what broke and aborts, which libFuzzer
// reports as a finding with its input (and the replay program as a failed test).
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace quelvo::fuzz {

inline void Require(bool kept, std::string_view promise) {
  if (kept) return;
  std::fprintf(stderr, "broken promise: %.*s\n", static_cast<int>(promise.size()), promise.data());
  std::abort();
}

// Whether `text` is valid UTF-8 in shortest form: no stray or missing continuation bytes, no
// overlong forms, no surrogates, nothing above U+10FFFF. Written apart from the product's
// decoder, so the two cannot share a mistake.
inline bool IsShortestUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t lowest = 0;
    if (lead < 0x80) {
      length = 1;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, lowest = 0x10000;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      value = (value << 6) | (next & 0x3F);
    }
    if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace quelvo::fuzz
