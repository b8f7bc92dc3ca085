#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quelvo::corpus {

// One corpus line: language (vi, flat, en or mixed), category, the prompt as typed, the English
// AI Read it should get and, where timing matters, a fragment the program's JSON must contain.
// A prompt the reader is known to get wrong carries the mark "known miss" in a sixth column (the
// fifth may then be empty): it still counts as a miss, and is listed apart.
struct CorpusEntry {
  std::string language;
  std::string category;
  std::string prompt;
  std::string expectedRead;
  std::string expectedJson;
  bool knownMiss = false;
  int line = 0;
};

inline constexpr std::string_view kKnownMissMark = "known miss";

// Tab-separated lines; blank lines and lines starting with "#" are skipped. Malformed lines are
// reported in `errors` with their line number.
std::vector<CorpusEntry> ReadCorpus(std::string_view text, std::vector<std::string>& errors);

// What became of one prompt. A miss is silent when the English AI Read names nothing that was
// not taken: no "not understood" words and no refusal.
struct Outcome {
  std::string actualRead;
  bool asIntended = false;
  bool silent = false;
};

Outcome Score(const CorpusEntry& entry);

// True when an English AI Read tells the VJ about something it did not take.
bool NamesWhatWasNotTaken(std::string_view englishRead);

struct Tally {
  int total = 0;
  int asIntended = 0;
  int silent = 0;
};

struct ScoreTable {
  std::map<std::string, Tally> byLanguage;
  std::map<std::string, Tally> byCategory;
  Tally all;
};

void Add(ScoreTable& table, const CorpusEntry& entry, const Outcome& outcome);

// The table as text, one row a language, then one a category, then the total.
std::string FormatTable(const ScoreTable& table);

}  // namespace quelvo::corpus
