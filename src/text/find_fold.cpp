/*
 * Finds a code point's entry by binary search, so the table must stay sorted by code point.
 */
#include <algorithm>

#include "text/fold_table.h"

namespace quelvo {

const FoldEntry* FindFold(char32_t codePoint) {
  auto it = std::lower_bound(kFoldTable.begin(), kFoldTable.end(), codePoint,
                             [](const FoldEntry& row, char32_t cp) { return row.codePoint < cp; });
  return (it != kFoldTable.end() && it->codePoint == codePoint) ? &*it : nullptr;
}

}  // namespace quelvo
