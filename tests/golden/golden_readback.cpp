// Writes the golden read-back: for every preset prompt, every lexicon phrase and idiom typed
// alone and every prompt the tests use, the AI Read in the three languages and the program as
// `quelvo read --json` prints it. Prompts are sorted and written once each, so the file changes
// only where a reading changes.
//
//   quelvo_golden TEST_PROMPTS_FILE            writes the golden text to stdout
//   quelvo_golden TEST_PROMPTS_FILE GOLDEN     compares with GOLDEN; exit 1 and the first
//                                              differing prompt when they differ
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "golden_prompts.h"

namespace {

std::string ReadFile(const char* path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first block (from its "=== " line) where the two texts part.
std::string FirstDifference(const std::string& want, const std::string& got) {
  const auto mismatch = std::mismatch(want.begin(), want.end(), got.begin(), got.end());
  const std::size_t at = static_cast<std::size_t>(mismatch.first - want.begin());
  std::size_t start = want.rfind("\n=== ", at);
  start = start == std::string::npos ? 0 : start + 1;
  const std::size_t wantEnd = want.find("\n=== ", at);
  const std::size_t gotEnd = got.find("\n=== ", at);
  return "golden:\n" + want.substr(start, wantEnd == std::string::npos ? std::string::npos : wantEnd - start) +
         "\nnow:\n" + got.substr(start, gotEnd == std::string::npos ? std::string::npos : gotEnd - start) + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: quelvo_golden TEST_PROMPTS_FILE [GOLDEN_FILE]\n");
    return 2;
  }
  bool ok = false;
  const std::string testPrompts = ReadFile(argv[1], ok);
  if (!ok) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  const std::string text = quelvo::golden::GoldenText(quelvo::golden::GoldenPrompts(testPrompts));
  if (argc == 2) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
  }
  const std::string golden = ReadFile(argv[2], ok);
  if (!ok) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 2;
  }
  if (golden == text) {
    std::printf("golden read-back holds\n");
    return 0;
  }
  std::fprintf(stderr,
               "the reader's output differs from %s; if the change is on purpose, regenerate it with "
               "scripts/golden.sh and commit the diff\n%s",
               argv[2], FirstDifference(golden, text).c_str());
  return 1;
}
