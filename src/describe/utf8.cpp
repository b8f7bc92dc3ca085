/*
 * Finds cut points that do not split a UTF-8 character and uses them to shorten text with a
 * closing "...". The cut steps back over continuation bytes until it reaches the start of a
 * character.
 */
#include "describe/utf8.h"

namespace quelvo {

std::size_t Utf8BoundaryAtOrBefore(std::string_view text, std::size_t limit) {
  if (limit >= text.size()) return text.size();
  std::size_t cut = limit;
  while (cut > 0 && IsUtf8Continuation(static_cast<unsigned char>(text[cut]))) --cut;
  return cut;
}

std::string CutWithEllipsis(std::string text, std::size_t limit) {
  if (text.size() <= limit) return text;
  constexpr std::string_view kEllipsis = "...";
  // With no room for the three dots, the text is only cut.
  if (limit < kEllipsis.size()) {
    text.resize(Utf8BoundaryAtOrBefore(text, limit));
    return text;
  }
  text.resize(Utf8BoundaryAtOrBefore(text, limit - kEllipsis.size()));
  text += kEllipsis;
  return text;
}

}  // namespace quelvo
