#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quelvo::golden {

// Every prompt of the golden read-back, sorted and once each: the preset prompts, every lexicon
// phrase and idiom as typed alone (accented and plain; a number placeholder typed as a number),
// and the prompts of `testPrompts`, one a line with "\\" and "\xNN" escapes.
std::vector<std::string> GoldenPrompts(std::string_view testPrompts);

// The golden text: a block a prompt with its AI Read in English, Vietnamese and plain letters and
// its program as JSON.
std::string GoldenText(const std::vector<std::string>& prompts);

}  // namespace quelvo::golden
