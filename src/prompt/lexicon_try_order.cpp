#include <algorithm>

#include "prompt/phrase_tables.h"

namespace quelvo {

namespace {

// Position of a row among the readings of its phrase; rows the reading order does not name
// come after the named ones.
std::size_t ReadingRank(const LexiconRow& row, std::span<const Reading> readings) {
  for (std::size_t rank = 0; rank < readings.size(); ++rank)
    if (readings[rank].written == WrittenPhrase(row) && readings[rank].tags == row.tags) return rank;
  return readings.size();
}

}  // namespace

std::vector<LexiconRow> LexiconRowsInTryOrder() {
  const std::span<const LexiconRow> table = LexiconTable();
  std::vector<LexiconRow> rows(table.begin(), table.end());
  const std::span<const Reading> order = ReadingOrderTable();
  for (std::size_t first = 0; first < order.size();) {
    std::size_t last = first;
    while (last < order.size() && order[last].plain == order[first].plain) ++last;
    const std::span<const Reading> readings = order.subspan(first, last - first);
    first = last;

    // The places the phrase's rows hold in the grouped table keep belonging to the phrase; only
    // which of its rows stands in which place changes.
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].plain == readings.front().plain) places.push_back(i);
    std::vector<LexiconRow> ranked;
    for (std::size_t place : places) ranked.push_back(rows[place]);
    std::stable_sort(ranked.begin(), ranked.end(), [&](const LexiconRow& a, const LexiconRow& b) {
      return ReadingRank(a, readings) < ReadingRank(b, readings);
    });
    for (std::size_t i = 0; i < places.size(); ++i) rows[places[i]] = ranked[i];
  }
  return rows;
}

}  // namespace quelvo
