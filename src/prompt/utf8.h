#pragma once

#include <cstddef>
#include <string_view>

namespace quelvo {

// One decoded code point and the number of bytes it took.
struct DecodedCodePoint {
  char32_t codePoint;
  std::size_t length;
};

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point that starts at `pos` (which must be inside `text`). A byte that cannot
// start a sequence, a sequence cut short by the end of the text, or a non-continuation byte inside
// a sequence gives U+FFFD and consumes exactly one byte, so decoding always moves forward and never
// reads past the end. Overlong forms and surrogates are let through as they decode.
DecodedCodePoint DecodeUtf8(std::string_view text, std::size_t pos);

}  // namespace quelvo
