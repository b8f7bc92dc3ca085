// Fuzz target: any bytes as a typed prompt, through normalization, the parser and the read-back
// in all three languages and the JSON; bytes before a first NUL are the VJ's own definitions
// ("My Words"), compiled and read into the prompt. Every text out is valid shortest-form UTF-8
// within its limit, every program keeps the parser's promises (finite fields inside their
// ranges), and the same bytes always read the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "../unit/prompt/program_text.h"
#include "../unit/strict_utf8.h"
#include "describe/describe_program.h"
#include "describe/describe_reading.h"
#include "describe/language.h"
#include "describe/program_json.h"
#include "fuzz_check.h"
#include "prompt/my_words.h"
#include "prompt/normalize_prompt.h"
#include "prompt/parse_prompt.h"

using namespace quelvo;
using quelvo::fuzz::Require;
using quelvo::testing::IsStrictUtf8;

namespace {

constexpr Language kLanguages[] = {Language::Vietnamese, Language::English, Language::VietnamesePlain};

void RequireCompiledWords(const MyWords& words) {
  Require(words.definitions.size() <= kMaxMyWordsDefinitions, "at most 64 definitions are kept");
  Require(words.meanings.size() == words.definitions.size(), "every definition has its meaning");
  Require(words.unused.size() <= kListedUnusedLines && words.unused.size() <= words.unusedCount,
          "the lines left out are listed up to their limit and all counted");
  for (const MyWordsDefinition& definition : words.definitions) {
    Require(!definition.phrase.empty() && definition.phrase.size() <= kMaxMyWordsPhraseWords,
            "a phrase has one to four words");
    Require(!definition.expansion.empty(), "a definition stands for something");
  }
  for (const WordMeaning& meaning : words.meanings) {
    Require(IsStrictUtf8(meaning.phrase), "a personal phrase is valid UTF-8");
    Require(testing::BrokenInvariant(meaning.meaning).empty(), "a meaning keeps the parser's promises");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view prompt(reinterpret_cast<const char*>(data), size);
  std::string_view wordsText;
  if (const std::size_t split = prompt.find('\0'); split != std::string_view::npos) {
    wordsText = prompt.substr(0, split);
    prompt.remove_prefix(split + 1);
  }
  Require(NormalizePrompt(prompt).size() <= kMaxNormalizedTokens, "normalization stays within its token maximum");

  const MyWords words = CompileMyWords(wordsText);
  RequireCompiledWords(words);
  const MyWordsView view{words.meanings, words.unused, words.unusedCount};

  const MotionProgram program = ParsePrompt(prompt, words);
  const std::string broken = testing::BrokenInvariant(program);
  Require(broken.empty(), "the program keeps the parser's promises: " + broken);
  Require(ParsePrompt(prompt, words) == program, "the same bytes read the same program");
  if (wordsText.empty()) Require(ParsePrompt(prompt) == program, "no definitions read as none");
  for (const std::string& word : program.unknownWords) {
    Require(IsStrictUtf8(word), "a word not understood is shown as valid UTF-8");
  }

  for (Language language : kLanguages) {
    const std::string readBack = DescribeReading(program, view, language, kReadBackByteLimit);
    Require(readBack.size() <= kReadBackByteLimit, "the read-back stays within its byte limit");
    Require(IsStrictUtf8(readBack), "the read-back is valid shortest-form UTF-8");
    Require(DescribeReading(program, view, language, kReadBackByteLimit) == readBack, "the read-back is deterministic");
    if (words.unusedCount > 0)
      Require(readBack.find("My Words: ") != std::string::npos, "lines left out are always reported");
  }
  const std::string json = ProgramJson(program);
  Require(IsStrictUtf8(json), "the program's JSON is valid shortest-form UTF-8");
  Require(ProgramJson(program) == json, "the JSON is deterministic");
  return 0;
}
