#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quelvo {

// One decoded code point and the number of bytes it took.
struct DecodedCodePoint {
  char32_t codePoint;
  std::size_t length;  // at least 1
};

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

constexpr bool IsUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes the code point that starts at `pos` (which must be inside `text`). A byte that cannot
// start a sequence, a sequence cut short by the end of the text, or a non-continuation byte inside
// a sequence gives U+FFFD and consumes exactly one byte, so decoding always moves forward and never
// reads past the end. A complete sequence reads as the value it spells: overlong forms read as
// their character ("zo\xC1\xAFm" is "zoom"), and surrogates and values past U+10FFFF come through
// as they decode, for the caller to treat as no character it knows.
DecodedCodePoint DecodeUtf8(std::string_view text, std::size_t pos);

// Calls `visit` with every code point of `text` in order, as DecodeUtf8 reads them.
template <typename Visit>
void ForEachCodePoint(std::string_view text, Visit visit) {
  for (std::size_t at = 0; at < text.size();) {
    const DecodedCodePoint c = DecodeUtf8(text, at);
    visit(c.codePoint);
    at += c.length;
  }
}

// Appends the shortest UTF-8 form of `codePoint`; a surrogate or a value past U+10FFFF is written
// as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

// `text` read as DecodeUtf8 reads it and written again with AppendUtf8: always valid UTF-8 in
// shortest form, and the same bytes when `text` already is.
std::string ShortestUtf8(std::string_view text);

// The largest position <= `limit` (and <= text.size()) that does not fall inside a multi-byte
// character.
std::size_t Utf8BoundaryAtOrBefore(std::string_view text, std::size_t limit);

}  // namespace quelvo
