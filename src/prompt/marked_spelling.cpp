/*
 * Writes a word's marked text back as lower-case precomposed UTF-8. It takes each base letter with
 * the marks that follow it and looks the pair up in the fold table, ignoring capital rows.
 */
#include "prompt/marked_spelling.h"

#include <algorithm>

#include "text/fold_table.h"
#include "text/utf8.h"

namespace quelvo {
namespace {

bool IsBaseLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

char32_t Precomposed(char base, std::string_view marks) {
  if (marks.empty()) return static_cast<char32_t>(base);
  const auto found = std::find_if(kFoldTable.begin(), kFoldTable.end(), [&](const FoldEntry& entry) {
    return entry.base == base && !entry.capital && marks == entry.marks;
  });
  return found != kFoldTable.end() ? found->codePoint : static_cast<char32_t>(base);
}

}  // namespace

std::string MarkedSpelling(std::string_view markedText) {
  std::string spelled;
  for (std::size_t at = 0; at < markedText.size();) {
    const char base = markedText[at];
    // Any byte other than a-z or 0-9 counts as a mark of the base before it, so "ma.nhh" splits
    // into m, a with ".", n, h, h.
    std::size_t end = at + 1;
    while (end < markedText.size() && !IsBaseLetter(markedText[end])) ++end;
    AppendUtf8(spelled, Precomposed(base, markedText.substr(at + 1, end - at - 1)));
    at = end;
  }
  return spelled;
}

}  // namespace quelvo
