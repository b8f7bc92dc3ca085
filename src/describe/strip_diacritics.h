#pragma once

#include <string>
#include <string_view>

namespace quelvo {

// Turns UTF-8 text into plain ASCII: accented Latin letters lose their accents (ầ → a, Ư → U,
// đ → d), the typographic marks the read-back uses become ASCII look-alikes (“ → ", → → ->,
// × → x, ° → " deg"), and any other non-ASCII character becomes one '?'.
std::string StripDiacritics(std::string_view text);

}  // namespace quelvo
