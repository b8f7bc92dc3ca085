#pragma once

#include <string_view>

#include "program/motion_program.h"
#include "prompt/my_words.h"

namespace quelvo {

// Limits of one prompt reading.
inline constexpr std::size_t kMaxPromptBytes = 4000;
inline constexpr std::size_t kMaxPromptTokens = 1200;
inline constexpr std::size_t kMaxUnknownWords = 6;
inline constexpr std::size_t kMaxUnknownWordBytes = 24;
// Unknown words typed one after another are quoted back together, at most this many.
inline constexpr std::size_t kMaxUnknownRunWords = 4;
inline constexpr std::size_t kMaxSteps = 16;

// Reads a prompt into the motion program it asks for. Never throws and never fails: anything
// that goes wrong inside gives a program with no steps whose only not-understood word is "?".
// Re-entrant; the only shared state is the process-wide lexicon.
MotionProgram ParsePrompt(std::string_view text);

// The same, with the VJ's own phrases read as their definitions before anything else: they win
// over the vocabulary's phrases and idioms where they collide.
MotionProgram ParsePrompt(std::string_view text, const MyWords& words);

}  // namespace quelvo
