/*
 * Times building the whole lexicon from scratch on each iteration, in milliseconds, against the 10
 * ms budget its label names.
 */
#include <benchmark/benchmark.h>

#include "prompt/lexicon.h"

namespace quelvo {
namespace {

void BM_LexiconBuild(benchmark::State& state) {
  for (auto _ : state) {
    Lexicon lexicon = Lexicon::Build();
    benchmark::DoNotOptimize(lexicon.entries.data());
  }
  state.SetLabel("budget 10 ms");
}
BENCHMARK(BM_LexiconBuild)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelvo
