#include <benchmark/benchmark.h>

#include <vector>

#include "describe/describe_program.h"
#include "prompt/parse_prompt.h"
#include "prompt/presets.h"

namespace quelvo {
namespace {

// The AI Read text of every preset in the three languages; the prompts are read beforehand.
void BM_Describe(benchmark::State& state) {
  std::vector<MotionProgram> programs;
  for (const PresetEntry& preset : Presets()) programs.push_back(ParsePrompt(preset.prompt));
  const Language languages[] = {Language::Vietnamese, Language::English, Language::VietnamesePlain};
  std::size_t texts = 0;
  for (auto _ : state) {
    for (const auto& program : programs) {
      for (Language language : languages) {
        benchmark::DoNotOptimize(DescribeProgram(program, language, 480));
        ++texts;
      }
    }
  }
  // Time per text is the inverse of this rate.
  state.counters["texts"] = benchmark::Counter(static_cast<double>(texts), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Describe);

}  // namespace
}  // namespace quelvo
