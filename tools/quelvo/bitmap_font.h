#pragma once

#include <cstdint>
#include <string_view>

namespace quelvo::cli {

// A 5 × 7 pixel font for labels on contact sheets: digits, letters (lower case drawn as capitals)
// and a little punctuation; any other character is drawn as '?'.
inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;
inline constexpr int kGlyphAdvance = kGlyphWidth + 1;

// Row r (0 = top) of the glyph for c: bit 4 is the leftmost pixel.
std::uint8_t GlyphRow(char c, int row);

// Width in font pixels of a line of text (no trailing gap).
int TextWidth(std::string_view text);

}  // namespace quelvo::cli
