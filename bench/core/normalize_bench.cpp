#include <benchmark/benchmark.h>

#include <string>

#include "prompt/normalize_prompt.h"

namespace {

// A 4000-byte prompt of accented and plain words, numbers with units, fractions and separators.
std::string Prompt4000() {
  const std::string piece = "Zoom nhẹ theo nhịp 2 ô nhịp, trôi chậm 1/4 -> rung mạnh 150% rồi xoay 90° x2 | ";
  std::string text;
  while (text.size() + piece.size() <= 4000) text += piece;
  text.append(4000 - text.size(), 'a');
  return text;
}

void BM_Normalize4000(benchmark::State& state) {
  const std::string text = Prompt4000();
  for (auto _ : state) benchmark::DoNotOptimize(quelvo::NormalizePrompt(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 4000);
}
BENCHMARK(BM_Normalize4000);

}  // namespace
