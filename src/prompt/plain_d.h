#pragma once

#include <span>

#include "prompt/lexicon.h"
#include "prompt/token.h"

namespace quelvo {

// Words typed with their diacritics but with a plain d for đ ("dường hầm", "dổi màu") read as the
// word the vocabulary writes with đ, when it has no word written with the plain d that way
// ("dập", "diện" stay themselves).
void ReadPlainDAsStroke(std::span<Token> tokens, const Lexicon& lexicon);

}  // namespace quelvo
