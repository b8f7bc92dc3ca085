#pragma once

#include <vector>

#include "prompt/prompt_item.h"
#include "prompt/token.h"

namespace quelvo {

// "spin 2 bars then stop", "zoom in 4 bars and stop", "rung 2 ô nhịp rồi thôi", "shake, nothing 2
// bars": a word of stopping where a sequence goes on, after an action and followed by no action
// it could remove (only its own length), is a still step of its own, as long as the length given
// to it. "stop spinning", "no shake" and "bỏ glitch" stay removals.
void ReadStopsAsStillSteps(std::vector<PromptItem>& items, const std::vector<Token>& tokens);

}  // namespace quelvo
