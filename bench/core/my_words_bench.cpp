#include <benchmark/benchmark.h>

#include <string>

#include "prompt/my_words.h"
#include "prompt/parse_prompt.h"
#include "prompt/presets.h"

namespace {

// 64 definitions of one to four words, the most "My Words" holds, as a VJ writes them.
std::string SixtyFourDefinitions() {
  const char* meanings[] = {"zoom đập mạnh theo kick, chớp trắng", "rung rất mạnh, glitch, tách màu",
                            "lắc lư theo nhịp, phim cũ", "xoay chậm, trôi nhẹ rồi zoom ra 2 ô nhịp"};
  const char* phrases[] = {"boom", "bão tố", "lắc kiểu sài gòn", "the usual thing"};
  std::string text;
  for (int i = 0; i < 64; ++i)
    text += std::string(phrases[i % 4]) + " " + std::to_string(i) + " = " + meanings[i % 4] + "\n";
  return text;
}

const quelvo::MyWords& Words() {
  static const quelvo::MyWords words = quelvo::CompileMyWords(SixtyFourDefinitions());
  return words;
}

void BM_CompileMyWords64(benchmark::State& state) {
  const std::string text = SixtyFourDefinitions();
  quelvo::ParsePrompt("");
  for (auto _ : state) benchmark::DoNotOptimize(quelvo::CompileMyWords(text));
}
BENCHMARK(BM_CompileMyWords64);

// A preset-sized prompt with three personal phrases among built-in ones.
void BM_ReadWithMyWords64(benchmark::State& state) {
  const quelvo::MyWords& words = Words();
  quelvo::ParsePrompt("");
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        quelvo::ParsePrompt("boom 4 nhẹ rồi bão tố 1, rung theo nhịp rồi the usual thing 3", words));
  }
}
BENCHMARK(BM_ReadWithMyWords64);

// Every preset among 64 definitions none of them uses: per preset, as without "My Words".
void BM_ReadPresetsWithMyWords64(benchmark::State& state) {
  const quelvo::MyWords& words = Words();
  quelvo::ParsePrompt("");
  for (auto _ : state) {
    for (const quelvo::PresetEntry& preset : quelvo::Presets())
      benchmark::DoNotOptimize(quelvo::ParsePrompt(preset.prompt, words));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * quelvo::kPresetCount);
}
BENCHMARK(BM_ReadPresetsWithMyWords64);

// 4000 bytes of personal phrases, each expanding to a clause or a sequence, among built-in phrases.
void BM_ReadWorstWithMyWords64(benchmark::State& state) {
  const quelvo::MyWords& words = Words();
  const std::string piece = "boom 0 nhẹ, lắc kiểu sài gòn 2 rồi bão tố 5 mỗi 2 ô nhịp, the usual thing 7 | ";
  std::string prompt;
  while (prompt.size() + piece.size() <= 4000) prompt += piece;
  prompt.append(4000 - prompt.size(), 'z');
  quelvo::ParsePrompt("");
  for (auto _ : state) benchmark::DoNotOptimize(quelvo::ParsePrompt(prompt, words));
}
BENCHMARK(BM_ReadWorstWithMyWords64);

}  // namespace
