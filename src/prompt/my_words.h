#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "program/my_words_notes.h"
#include "prompt/lexicon.h"
#include "prompt/token.h"

namespace quelvo {

// One of the VJ's own definitions: a phrase of one to four words and the prompt words it stands for.
struct MyWordsDefinition {
  std::vector<Token> phrase;
  std::vector<Token> expansion;
};

// The VJ's definitions ("boom = zoom đập mạnh theo kick, chớp trắng"), compiled once when they
// change and then only read. Empty: the reader reads as it always did.
struct MyWords {
  std::vector<MyWordsDefinition> definitions;
  // Parallel to `definitions`: each phrase as written, and what its meaning reads as alone.
  std::vector<WordMeaning> meanings;
  // First-word index of the phrases, longest first, equal lengths in the order they were written.
  PhraseIndex index;
  // The first lines left out (at most kListedUnusedLines), and how many were left out in all.
  std::vector<UnusedLine> unused;
  std::size_t unusedCount = 0;
};

inline constexpr std::size_t kListedUnusedLines = 8;

// Reads the text of "My Words": definitions one per line or separated by ";", each "phrase =
// meaning". Any bytes; a line that cannot be used is noted with its reason and otherwise ignored,
// so the rest reads as if it were absent. Never throws but for lack of memory.
MyWords CompileMyWords(std::string_view text);

// Rewrites every defined phrase of the list into its definition's words, longest phrase first, in
// one pass: definitions do not expand inside definitions. An expansion stands as clauses of its
// own, so words typed beside it ("boom nhẹ") reach all of it. The phrases used are added to
// `used` as written, each once. Expansion stops once the list holds more than `maxTokens` tokens;
// a list with no defined phrase is left as it is.
void ExpandMyWords(std::vector<Token>& tokens, const MyWords& words, std::size_t maxTokens,
                   std::vector<std::string>& used);

}  // namespace quelvo
