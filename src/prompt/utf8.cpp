/*
 * Decodes one UTF-8 code point: the lead byte picks the length and its payload bits, then each
 * continuation byte shifts in six more; any malformed step yields U+FFFD over one byte.
 */
#include "prompt/utf8.h"

namespace quelvo {

DecodedCodePoint DecodeUtf8(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) return {lead, 1};

  std::size_t length = 0;
  char32_t codePoint = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    codePoint = lead & 0x07;
  } else {
    return {kReplacementCharacter, 1};
  }
  // Checked before any continuation byte is read, so a sequence cut off at the end of the text is
  // never read past.
  if (text.size() - pos < length) return {kReplacementCharacter, 1};
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) return {kReplacementCharacter, 1};
    // Worked: bytes 0xC3 0xA9 give (0x03 << 6) | 0x29 = 0xE9.
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  return {codePoint, length};
}

}  // namespace quelvo
