// Scores the reader against what VJs actually type.
//
//   quelvo_corpus CORPUS.tsv               prints every miss and the score table; exit 1 when
//                                          fewer than 95 % read as intended, a miss is silent,
//                                          a prompt marked as a known miss reads right (drop the
//                                          mark), or a language has fewer prompts than it should
//   quelvo_corpus CORPUS.tsv --report-only the same, but exit 0 whatever the score
//   quelvo_corpus CORPUS.tsv --dump        the corpus again with every reading as it is now
//   --minimum vi=60,flat=30,...            before the mode: the fewest prompts per language,
//                                          in place of the full corpus's
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "corpus_score.h"

namespace {

using quelvo::corpus::CorpusEntry;

// Fewest prompts a language must have for the score to speak for it.
const std::map<std::string, int> kMinimumPerLanguage = {{"vi", 160}, {"flat", 80}, {"en", 120}, {"mixed", 40}};
constexpr double kRequiredShare = 0.95;

// "vi=60,flat=30": the fewest prompts each named language must have.
std::map<std::string, int> ParseMinimum(const std::string& text) {
  std::map<std::string, int> minimum;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string pair = text.substr(start, end - start);
    const std::size_t equals = pair.find('=');
    if (equals != std::string::npos) minimum[pair.substr(0, equals)] = std::atoi(pair.c_str() + equals + 1);
    start = end + 1;
  }
  return minimum;
}

void PrintMiss(const CorpusEntry& entry, const quelvo::corpus::Outcome& outcome) {
  const char* label = outcome.silent ? "SILENT" : entry.knownMiss ? "known miss" : "miss";
  std::printf("%s line %d [%s/%s] %s\n  want: %s\n  got:  %s\n", label, entry.line, entry.language.c_str(),
              entry.category.c_str(), entry.prompt.c_str(), entry.expectedRead.c_str(), outcome.actualRead.c_str());
  if (!entry.expectedJson.empty()) std::printf("  json: %s\n", entry.expectedJson.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::map<std::string, int> minimumPerLanguage = kMinimumPerLanguage;
  if (args.size() >= 3 && args[1] == "--minimum") {
    minimumPerLanguage = ParseMinimum(args[2]);
    args.erase(args.begin() + 1, args.begin() + 3);
  }
  if (args.empty() || args.size() > 2) {
    std::fprintf(stderr, "usage: quelvo_corpus CORPUS.tsv [--minimum vi=N,...] [--report-only|--dump]\n");
    return 2;
  }
  const std::string mode = args.size() == 2 ? args[1] : "";
  std::ifstream in(args[0], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", args[0].c_str());
    return 2;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> errors;
  const auto entries = quelvo::corpus::ReadCorpus(text, errors);
  for (const auto& error : errors) std::fprintf(stderr, "%s\n", error.c_str());

  quelvo::corpus::ScoreTable table;
  int knownMisses = 0;
  int knownMissesNowRight = 0;
  for (const CorpusEntry& entry : entries) {
    const auto outcome = quelvo::corpus::Score(entry);
    if (mode == "--dump") {
      std::printf("%s\t%s\t%s\t%s%s%s\n", entry.language.c_str(), entry.category.c_str(), entry.prompt.c_str(),
                  outcome.actualRead.c_str(), entry.expectedJson.empty() ? "" : "\t", entry.expectedJson.c_str());
      continue;
    }
    if (!outcome.asIntended) PrintMiss(entry, outcome);
    if (entry.knownMiss) {
      ++knownMisses;
      if (outcome.asIntended) {
        ++knownMissesNowRight;
        std::printf("reads right now, drop its known-miss mark: line %d %s\n", entry.line, entry.prompt.c_str());
      }
    }
    quelvo::corpus::Add(table, entry, outcome);
  }
  if (mode == "--dump") return 0;

  std::printf("\n%s", quelvo::corpus::FormatTable(table).c_str());
  bool pass = errors.empty() && table.all.silent == 0 && knownMissesNowRight == 0 &&
              table.all.asIntended >= kRequiredShare * static_cast<double>(table.all.total);
  for (const auto& [language, minimum] : minimumPerLanguage) {
    const auto found = table.byLanguage.find(language);
    const int count = found == table.byLanguage.end() ? 0 : found->second.total;
    if (count < minimum) {
      std::printf("language %s has %d prompts, fewer than %d\n", language.c_str(), count, minimum);
      pass = false;
    }
  }
  std::printf("as intended: %d of %d (known misses: %d)\n", table.all.asIntended, table.all.total, knownMisses);
  if (mode == "--report-only") return 0;
  return pass ? 0 : 1;
}
