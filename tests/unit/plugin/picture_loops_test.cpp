// Every preset played through its loop points: where a ramp or a sequence starts again, the
// picture moves no more from one frame to the next than the preset moves anyway.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "effect_frames.h"
#include "prompt/presets.h"

namespace quelvo {
namespace {

using testhost::Picture;

// One frame at 30 frames a second and 120 BPM.
constexpr double kFrameBeats = 1.0 / 15.0;
// Ramps and sequences start again on bar lines; the slowest preset loops after 80 beats.
constexpr int kLastBar = 21;

// A picture with detail everywhere, so every move shows.
Picture Checks(int width, int height) {
  return Painted(width, height, [&](int x, int y, uint8_t* px) {
    const bool light = ((x * 12 / width) + (y * 7 / height)) % 2 == 0;
    px[0] = static_cast<uint8_t>(light ? 220 : 40);
    px[1] = static_cast<uint8_t>(40 + 150 * x / width);
    px[2] = static_cast<uint8_t>(40 + 150 * y / height);
    px[3] = 255;
  });
}

// The change from the frame half a frame before each of `beats` to the one half a frame after,
// in one playing of `prompt` from its start.
std::map<double, double> ChangesAt(const std::string& prompt, const Picture& picture, const FrameSize& size,
                                   const std::vector<double>& beats) {
  EffectFrames frames;
  std::map<double, double> change;
  frames.Start(prompt, size, EdgeChoice::Auto);
  if (::testing::Test::HasFatalFailure()) return change;
  for (const double beat : beats) {
    const Picture before = frames.FrameAt(picture, beat - 0.5 * kFrameBeats);
    change[beat] = MeanDifference(before, frames.FrameAt(picture, beat + 0.5 * kFrameBeats));
  }
  return change;
}

TEST(PictureLoops, NoJumpAtALoopPoint) {
  std::string error;
  ASSERT_TRUE(testhost::DirectGlReady(&error)) << error;
  const FrameSize size{"16:9", 160, 90};
  const Picture picture = Checks(size.width, size.height);
  for (std::size_t i = 0; i < std::size(kPresets); i += kPresetStride) {
    const PresetEntry& preset = kPresets[i];
    // The change across each bar line, and at places between them for the preset's usual change.
    std::vector<double> beats;
    for (int bar = 1; bar <= kLastBar; ++bar) beats.push_back(4.0 * bar);
    // The same places in the beat off the bar lines, so a preset's hits count in its usual change.
    for (int bar = 0; bar <= kLastBar; ++bar) {
      for (const double beat : {1.0, 2.0, 3.0}) beats.push_back(4.0 * bar + beat);
    }
    std::sort(beats.begin(), beats.end());
    std::map<double, double> change = ChangesAt(std::string(preset.prompt), picture, size, beats);
    ASSERT_FALSE(HasFatalFailure()) << preset.name;
    std::vector<double> usual;
    for (const auto& [beat, c] : change) {
      if (std::fmod(beat, 4.0) != 0.0) usual.push_back(c);
    }
    std::sort(usual.begin(), usual.end());
    const double median = usual[usual.size() / 2];
    // Noise, grain and weather change by chance: the largest change between bar lines stands
    // for them.
    const double largest = usual.back();
    const auto limit = [&](int bar) {
      // A preset that hits on the bar changes as much a bar before or after.
      const double around = std::max(change[4.0 * (bar - 1)], change[4.0 * (bar + 1)]);
      return std::max({3.0 * median, 3.0 * around, 1.5 * largest, 0.15});
    };
    for (int bar = 2; bar < kLastBar; ++bar) {
      EXPECT_LE(change[4.0 * bar], limit(bar)) << preset.name << " jumps at beat " << 4 * bar << " (usual change "
                                               << median << ", largest " << largest << ")";
    }
  }
}

}  // namespace
}  // namespace quelvo
