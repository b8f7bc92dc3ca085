#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "prompt/token.h"

namespace quelvo {

// The most tokens one normalization produces (scanning stops once the list reaches it).
inline constexpr std::size_t kMaxNormalizedTokens = 4000;

// Turns prompt text (any bytes; UTF-8 expected) into folded words, numbers with their units and
// clause/sequence separators. Never fails; the list never begins or ends with a separator and
// never holds two in a row.
std::vector<Token> NormalizePrompt(std::string_view text);

// The marked text of every word and number of the text, joined with single spaces:
// "nhịp tim" gives "nhi.p tim", "4 góc" gives "# go'c".
std::string MarkedPhrase(std::string_view text);

}  // namespace quelvo
