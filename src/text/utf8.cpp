/*
 * Reads and writes UTF-8 one code point at a time: ShortestUtf8 feeds each code point that
 * DecodeUtf8 reads to AppendUtf8, so malformed bytes come out as U+FFFD. Utf8BoundaryAtOrBefore
 * steps back over continuation bytes to a cut that splits no character.
 */
#include "text/utf8.h"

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
  // Checked before any continuation byte is read, so byte() stays inside the text; pos is inside
  // it, so the subtraction cannot wrap.
  if (text.size() - pos < length) return {kReplacementCharacter, 1};
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if (!IsUtf8Continuation(next)) return {kReplacementCharacter, 1};
    // For C3 A9 the lead gives 0x03 and the next byte gives 0x29, making (0x03 << 6) | 0x29 =
    // 0xE9.
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  return {codePoint, length};
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) codePoint = kReplacementCharacter;
  const auto put = [&out](char32_t bits) { out += static_cast<char>(bits); };
  if (codePoint < 0x80) {
    put(codePoint);
  } else if (codePoint < 0x800) {
    put(0xC0 | (codePoint >> 6));
    put(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    // For 0x20AC this writes E2 82 AC.
    put(0xE0 | (codePoint >> 12));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  } else {
    put(0xF0 | (codePoint >> 18));
    put(0x80 | ((codePoint >> 12) & 0x3F));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  }
}

std::string ShortestUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  ForEachCodePoint(text, [&out](char32_t codePoint) { AppendUtf8(out, codePoint); });
  return out;
}

std::size_t Utf8BoundaryAtOrBefore(std::string_view text, std::size_t limit) {
  if (limit >= text.size()) return text.size();
  std::size_t cut = limit;
  while (cut > 0 && IsUtf8Continuation(static_cast<unsigned char>(text[cut]))) --cut;
  return cut;
}

}  // namespace quelvo
