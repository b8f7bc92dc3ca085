/*
 * Shortens a byte string to a limit without splitting a UTF-8 character, giving three of the
 * limit's bytes to a closing "..." whenever the limit leaves room for it; for example, limit 10
 * keeps at most 7 bytes.
 */
#include "describe/cut_with_ellipsis.h"

#include <string_view>

#include "text/utf8.h"

namespace quelvo {

std::string CutWithEllipsis(std::string text, std::size_t limit) {
  if (text.size() <= limit) return text;
  constexpr std::string_view kEllipsis = "...";
  if (limit < kEllipsis.size()) {
    text.resize(Utf8BoundaryAtOrBefore(text, limit));
    return text;
  }
  text.resize(Utf8BoundaryAtOrBefore(text, limit - kEllipsis.size()));
  text += kEllipsis;
  return text;
}

}  // namespace quelvo
