#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quelvo {

struct Utf8Char {
  char32_t codePoint;  // U+FFFD for a malformed byte
  std::size_t length;  // bytes taken, at least 1
};

constexpr bool IsUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Reads the character starting at `at` (< text.size()). A malformed or truncated sequence
// takes one byte and reads as U+FFFD, so a walk over any bytes always moves on.
constexpr Utf8Char DecodeUtf8(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t cp = 0;
  char32_t lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07, lowest = 0x10000;
  } else {
    return {0xFFFD, 1};
  }
  if (text.size() - at < length) return {0xFFFD, 1};
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsUtf8Continuation(byte(at + i))) return {0xFFFD, 1};
    cp = (cp << 6) | (byte(at + i) & 0x3F);
  }
  if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0xFFFD, 1};
  return {cp, length};
}

// The largest position <= `limit` (and <= text.size()) that does not fall inside a
// multi-byte character.
std::size_t Utf8BoundaryAtOrBefore(std::string_view text, std::size_t limit);

// Cuts `text` to at most `limit` bytes: when it is longer, it keeps the whole characters
// that fit before a closing "..." (or, below 3 bytes, the whole characters that fit).
std::string CutWithEllipsis(std::string text, std::size_t limit);

}  // namespace quelvo
