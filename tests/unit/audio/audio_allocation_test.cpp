// The analysis runs every frame: it must not allocate.
#include <gtest/gtest.h>

#include "../allocation_counter.h"

#include <vector>

#include "audio/audio_analyzer.h"

namespace quelvo {
namespace {

TEST(AudioAnalyzer, AllocatesNothingPerFrame) {
  AudioAnalyzer analyzer;
  std::vector<float> bins(kSpectrumBinCount, 0.0f);
  // This first update runs before the count is read, so any one-time setup allocation is left out.
  analyzer.Update({.bins = bins, .fresh = true, .seconds = 0.0});
  const long before = testing_support::AllocationCount();
  // The loop covers a spike on bin 2 every 30th frame, a sample-rate change at frame 300, and a
  // stale spectrum every third frame. All of these paths must allocate nothing.
  for (int f = 1; f < 600; ++f) {
    bins[2] = f % 30 == 0 ? 1.0f : 0.01f;
    if (f == 300) analyzer.SetSampleRate(44100.0f);
    analyzer.Update({.bins = bins, .fresh = f % 3 != 0, .seconds = f / 60.0});
  }
  EXPECT_EQ(testing_support::AllocationCount() - before, 0);
}

}  // namespace
}  // namespace quelvo
