/*
 * Rewrites each diacritic-marked word beginning with a plain d into its "d-" spelling when only
 * that spelling is a known marked word.
 */
#include "prompt/plain_d.h"

#include <string>

namespace quelvo {

void ReadPlainDAsStroke(std::span<Token> tokens, const Lexicon& lexicon) {
  for (Token& token : tokens) {
    const std::string& marked = token.markedText;
    if (!token.IsWord() || !token.HasDiacritics() || marked.size() < 2 || marked[0] != 'd' || marked[1] == '-')
      continue;
    // A plain-d spelling the lexicon knows wins, so the "d-" form is never tried for it.
    if (lexicon.markedWords.contains(marked)) continue;
    std::string stroked = "d-" + marked.substr(1);
    if (lexicon.markedWords.contains(stroked)) token.markedText = std::move(stroked);
  }
}

}  // namespace quelvo
