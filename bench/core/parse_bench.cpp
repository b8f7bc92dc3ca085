/*
 * Times parsing every preset prompt, counted per preset, and one 4000-byte prompt of repeated
 * mixed phrases. Each benchmark parses an empty prompt first, so one-time setup stays out of the
 * timed loop.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "prompt/parse_prompt.h"
#include "prompt/presets.h"

namespace {

void BM_ParsePresets(benchmark::State& state) {
  quelvo::ParsePrompt("");  // the lexicon is built once per process, not per prompt
  for (auto _ : state) {
    for (const quelvo::PresetEntry& preset : quelvo::Presets()) {
      benchmark::DoNotOptimize(quelvo::ParsePrompt(preset.prompt));
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * quelvo::kPresetCount);
}
BENCHMARK(BM_ParsePresets);

// 4000 bytes of mixed phrases, numbers and separators.
void BM_ParseWorst(benchmark::State& state) {
  const std::string piece =
      "zoom vào 2 ô nhịp rất mạnh, rung nhẹ theo nhịp 1/4 -> xoay 90 độ mỗi 4 ô nhịp rồi tint đỏ 150% | ";
  std::string prompt;
  while (prompt.size() + piece.size() <= 4000) prompt += piece;
  // Pads with 'z' so the prompt is exactly 4000 bytes, whatever the piece's length.
  prompt.append(4000 - prompt.size(), 'z');
  quelvo::ParsePrompt("");
  for (auto _ : state) benchmark::DoNotOptimize(quelvo::ParsePrompt(prompt));
}
BENCHMARK(BM_ParseWorst);

}  // namespace
