/*
 * Converts UTF-8 text to ASCII one code point at a time. ForEachCodePoint feeds each code point to
 * AppendPlain. It keeps ASCII as is, reduces accented letters through the fold table, replaces
 * known typographic marks through a sorted look-alike table found by binary search, and writes '?'
 * for anything else.
 */
#include "describe/strip_diacritics.h"

#include <algorithm>
#include <iterator>

#include "text/fold_table.h"
#include "text/utf8.h"

namespace quelvo {
namespace {

// A typographic character the read-back writes, and its ASCII look-alike.
struct LookAlike {
  char32_t codePoint;
  std::string_view plain;
};

// Sorted by code point for a binary search.
constexpr LookAlike kLookAlikes[] = {
    {U'°', " deg"}, {U'·', "-"},  {U'×', "x"},  {U'–', "-"},   {U'—', "-"},  {U'‘', "'"},
    {U'’', "'"},    {U'“', "\""}, {U'”', "\""}, {U'…', "..."}, {U'→', "->"}, {U'✓', "OK"},
};
// The lower_bound below needs this order, so an entry added out of order fails to compile.
static_assert(std::ranges::is_sorted(kLookAlikes, {}, &LookAlike::codePoint));

void AppendPlain(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (const FoldEntry* letter = FindFold(codePoint)) {
    // The fold entry gives a lowercase base letter, and capitals are shifted up from it, so Ư
    // becomes U.
    out += letter->capital ? static_cast<char>(letter->base - 'a' + 'A') : letter->base;
  } else if (const auto found = std::ranges::lower_bound(kLookAlikes, codePoint, {}, &LookAlike::codePoint);
             found != std::end(kLookAlikes) && found->codePoint == codePoint) {
    out += found->plain;
  } else {
    out += '?';
  }
}

}  // namespace

std::string StripDiacritics(std::string_view text) {
  std::string out;
  // Only a starting size: "°" grows from two bytes to four (" deg"), so the output can be longer
  // than the input.
  out.reserve(text.size());
  ForEachCodePoint(text, [&out](char32_t codePoint) { AppendPlain(out, codePoint); });
  return out;
}

}  // namespace quelvo
