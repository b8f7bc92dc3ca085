#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "audio/audio_analyzer.h"

namespace quelvo {
namespace {

// One frame of analysis on a full spectrum that changes every frame, as a playing track does.
void BM_AudioFrame(benchmark::State& state) {
  AudioAnalyzer analyzer;
  analyzer.SetSampleRate(48000.0f);
  std::vector<std::vector<float>> spectra(8, std::vector<float>(kSpectrumBinCount));
  for (size_t s = 0; s < spectra.size(); ++s) {
    for (uint32_t k = 0; k < kSpectrumBinCount; ++k) {
      spectra[s][k] = 1.0f / (1.0f + k) * (1.0f + std::sin(0.7f * s + 0.1f * k));
    }
  }
  double seconds = 0.0;
  size_t frame = 0;
  for (auto _ : state) {
    seconds += 1.0 / 60.0;
    const auto& bins = spectra[frame++ % spectra.size()];
    benchmark::DoNotOptimize(analyzer.Update({.bins = bins, .fresh = true, .seconds = seconds}));
  }
}
BENCHMARK(BM_AudioFrame);

}  // namespace
}  // namespace quelvo
