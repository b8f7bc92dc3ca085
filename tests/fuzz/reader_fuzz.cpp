// Fuzz target: any bytes as a typed prompt, through normalization, the parser and the read-back
// in all three languages and the JSON. Every text out is valid shortest-form UTF-8 within its
// limit, every program keeps the parser's promises (finite fields inside their ranges), and the
// same bytes always read the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "../unit/prompt/program_text.h"
#include "../unit/strict_utf8.h"
#include "describe/describe_program.h"
#include "describe/language.h"
#include "describe/program_json.h"
#include "fuzz_check.h"
#include "prompt/normalize_prompt.h"
#include "prompt/parse_prompt.h"

using namespace quelvo;
using quelvo::fuzz::Require;
using quelvo::testing::IsStrictUtf8;

namespace {

constexpr Language kLanguages[] = {Language::Vietnamese, Language::English, Language::VietnamesePlain};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view prompt(reinterpret_cast<const char*>(data), size);
  Require(NormalizePrompt(prompt).size() <= kMaxNormalizedTokens, "normalization stays within its token maximum");

  const MotionProgram program = ParsePrompt(prompt);
  const std::string broken = testing::BrokenInvariant(program);
  Require(broken.empty(), "the program keeps the parser's promises: " + broken);
  Require(ParsePrompt(prompt) == program, "the same bytes read the same program");
  for (const std::string& word : program.unknownWords) {
    Require(IsStrictUtf8(word), "a word not understood is shown as valid UTF-8");
  }

  for (Language language : kLanguages) {
    const std::string readBack = DescribeProgram(program, language, kReadBackByteLimit);
    Require(readBack.size() <= kReadBackByteLimit, "the read-back stays within its byte limit");
    Require(IsStrictUtf8(readBack), "the read-back is valid shortest-form UTF-8");
    Require(DescribeProgram(program, language, kReadBackByteLimit) == readBack, "the read-back is deterministic");
  }
  const std::string json = ProgramJson(program);
  Require(IsStrictUtf8(json), "the program's JSON is valid shortest-form UTF-8");
  Require(ProgramJson(program) == json, "the JSON is deterministic");
  return 0;
}
