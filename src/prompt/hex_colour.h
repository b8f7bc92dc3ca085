#pragma once

#include <string_view>

#include "prompt/lexicon.h"
#include "prompt/tag_set.h"

namespace quelvo {

// A colour typed as hex digits after this sign stays one word and keeps the sign: "#ff0066".
inline constexpr std::string_view kHexColourSign = "#";

// Three or six hex digits: "0ff", "ff0066".
bool IsHexColourDigits(std::string_view digits);

// "#ff0066", "#0ff": a colour typed as hex reads as the nearest colour word the reader knows, so
// the read-back names it ("pink") and the flash or tint takes that colour. Nothing for a word that
// is not the sign and three or six hex digits.
const TagSet* HexColourTags(std::string_view word, const Lexicon& lexicon);

}  // namespace quelvo
