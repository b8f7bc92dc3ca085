/*
 * Reads a tab-separated corpus of prompts, scores each one against the English AI Read it should
 * get, and sums the results per language, per category and overall. ReadCorpus turns text into
 * entries. Score parses one entry's prompt and compares its read-back, and optionally a JSON
 * fragment, with the expected ones. Add folds each Outcome into a ScoreTable, which FormatTable
 * prints.
 */
#include "corpus_score.h"

#include <cstdio>

#include "describe/describe_program.h"
#include "describe/program_json.h"
#include "prompt/parse_prompt.h"

namespace quelvo::corpus {
namespace {

// Every tab splits, so "a\t\tb" gives three fields with an empty middle one, and a line without
// tabs gives one field.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

// Only spaces and newlines are dropped, so tabs still have to match.
std::string WithoutSpaces(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c != ' ' && c != '\n') out += c;
  }
  return out;
}

std::string Row(const std::string& name, const Tally& tally) {
  char buffer[128];
  // A zero total prints 0.0% instead of dividing by zero; 3 as intended of 4 prints 75.0%.
  const double percent = tally.total > 0 ? 100.0 * tally.asIntended / tally.total : 0.0;
  std::snprintf(buffer, sizeof buffer, "  %-12s %5d %5d %6.1f%% %6d\n", name.c_str(), tally.total, tally.asIntended,
                percent, tally.silent);
  return buffer;
}

void Count(Tally& tally, const Outcome& outcome) {
  ++tally.total;
  tally.asIntended += outcome.asIntended ? 1 : 0;
  tally.silent += outcome.silent ? 1 : 0;
}

}  // namespace

std::vector<CorpusEntry> ReadCorpus(std::string_view text, std::vector<std::string>& errors) {
  std::vector<CorpusEntry> entries;
  std::size_t start = 0;
  int lineNumber = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // The count runs before skipped lines, so reported numbers match the file's own lines.
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    const auto fields = SplitTabs(line);
    // For example, "en\tzoom\tzoom in\tZoom in" has four fields: no JSON fragment and not a known
    // miss.
    if (fields.size() < 4 || fields.size() > 6 || fields[2].empty() ||
        (fields.size() == 6 && fields[5] != kKnownMissMark)) {
      errors.push_back("line " + std::to_string(lineNumber) +
                       ": want 4 or 5 tab-separated fields, and a sixth only "
                       "to mark a known miss");
      continue;
    }
    CorpusEntry entry{std::string(fields[0]),
                      std::string(fields[1]),
                      std::string(fields[2]),
                      std::string(fields[3]),
                      fields.size() >= 5 ? std::string(fields[4]) : std::string(),
                      fields.size() == 6,
                      lineNumber};
    entries.push_back(std::move(entry));
  }
  return entries;
}

bool NamesWhatWasNotTaken(std::string_view englishRead) {
  // "ot understood: " matches both a capitalised and a lowercase "not understood: ".
  return englishRead.find("ot understood: ") != std::string_view::npos ||
         englishRead.find("cannot alternate with") != std::string_view::npos ||
         englishRead.find("not something Quelvo can do") != std::string_view::npos;
}

Outcome Score(const CorpusEntry& entry) {
  const MotionProgram program = ParsePrompt(entry.prompt);
  Outcome outcome;
  outcome.actualRead = DescribeProgram(program, Language::English, kReadBackByteLimit);
  outcome.asIntended = outcome.actualRead == entry.expectedRead;
  // The JSON fragment is checked only once the read-back matches, as a substring of the program's
  // JSON with spaces removed from both.
  if (outcome.asIntended && !entry.expectedJson.empty()) {
    outcome.asIntended =
        WithoutSpaces(ProgramJson(program)).find(WithoutSpaces(entry.expectedJson)) != std::string::npos;
  }
  // A match is never silent; only a miss whose read-back names nothing not taken is.
  outcome.silent = !outcome.asIntended && !NamesWhatWasNotTaken(outcome.actualRead);
  return outcome;
}

void Add(ScoreTable& table, const CorpusEntry& entry, const Outcome& outcome) {
  // A language or category seen for the first time gets a zeroed Tally from the map.
  Count(table.byLanguage[entry.language], outcome);
  Count(table.byCategory[entry.category], outcome);
  Count(table.all, outcome);
}

std::string FormatTable(const ScoreTable& table) {
  std::string text = "  language     total   ok  as-meant silent\n";
  // std::map keeps names sorted, so rows come out in alphabetical order.
  for (const auto& [name, tally] : table.byLanguage) text += Row(name, tally);
  text += "  category     total   ok  as-meant silent\n";
  for (const auto& [name, tally] : table.byCategory) text += Row(name, tally);
  text += Row("all", table.all);
  return text;
}

}  // namespace quelvo::corpus
