// A host playing music into "Audio": the kick-bound zoom punches on the kicks it hears.
#include <cmath>
#include <vector>

#include "quelvo_host.h"

namespace quelvo::testhost {
namespace {

constexpr uint32_t kAudio = 15;
constexpr uint32_t kAudioFollow = 16;
constexpr uint32_t kBins = 512;
constexpr double kFps = 60.0;
constexpr double kBpm = 128.0;
constexpr double kBeat = 60.0 / kBpm;

// The spectrum of a track made of kicks over a quiet, steady bed: each kick lights the lowest
// bins (43–130 Hz at 44.1 kHz) and dies away in a fifth of a second. The track ends at `endBeat`.
std::vector<float> Spectrum(const std::vector<double>& kickBeats, double seconds, double endBeat) {
  std::vector<float> bins(kBins, seconds < endBeat * kBeat ? 0.02f : 0.0f);
  double kick = 0.0;
  for (double beat : kickBeats) {
    const double since = seconds - beat * kBeat;
    if (since >= 0.0) kick += std::exp(-since / 0.12);
  }
  for (uint32_t k = 1; k <= 3; ++k) bins[k] += static_cast<float>(kick);
  return bins;
}

// How far the frame has moved from the still picture: the mean difference of its channels.
double Movement(const Picture& frame, const Picture& still) {
  double sum = 0.0;
  for (size_t i = 0; i < frame.rgba.size(); ++i) sum += std::abs(frame.rgba[i] - still.rgba[i]);
  return sum / static_cast<double>(frame.rgba.size());
}

// Plays `beats` beats at 60 frames a second as a host does — time, tempo and bar position, then
// every bin of the spectrum, then the frame — and returns the frames on which a punch starts
// (the picture moves away from the still one after being near it).
std::vector<int> PunchFrames(Instance& instance, const std::vector<double>& kickBeats, double beats,
                             double endBeat = 1e9) {
  const Picture card = Picture::TestCard(instance.Width(), instance.Height());
  std::vector<double> movement;
  for (int frame = 0; frame / kFps < beats * kBeat; ++frame) {
    const double seconds = frame / kFps;
    instance.SetTime(seconds);
    const double beat = seconds / kBeat;
    instance.SetBeatInfo(static_cast<float>(kBpm), static_cast<float>(std::fmod(beat / 4.0, 1.0)));
    const std::vector<float> bins = Spectrum(kickBeats, seconds, endBeat);
    for (uint32_t k = 0; k < kBins; ++k) EXPECT_EQ(instance.SetElement(kAudio, k, bins[k]), FF_SUCCESS);
    EXPECT_EQ(instance.ProcessFrame(card), FF_SUCCESS);
    movement.push_back(Movement(instance.ReadOutput(), card));
  }
  const double strongest = *std::max_element(movement.begin(), movement.end());
  std::vector<int> starts;
  for (size_t f = 1; f < movement.size(); ++f) {
    if (movement[f] > 0.4 * strongest && movement[f - 1] <= 0.4 * strongest) starts.push_back(static_cast<int>(f));
  }
  return starts;
}

// The first frame at or after each beat.
std::vector<int> FramesOf(const std::vector<double>& beats) {
  std::vector<int> frames;
  for (double beat : beats) frames.push_back(static_cast<int>(std::ceil(beat * kBeat * kFps - 1e-9)));
  return frames;
}

::testing::AssertionResult PunchesOn(const std::vector<int>& punches, const std::vector<double>& beats) {
  const std::vector<int> expected = FramesOf(beats);
  bool same = punches.size() == expected.size();
  for (size_t i = 0; same && i < punches.size(); ++i) same = punches[i] >= expected[i] && punches[i] <= expected[i] + 1;
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "punches at frames " << ::testing::PrintToString(punches)
                                       << ", kicks at frames " << ::testing::PrintToString(expected);
}

// Kicks on most beats, none on beats 3, 6 and 7, and one off the grid on 6.5.
const std::vector<double> kKicks = {1, 2, 4, 5, 6.5, 8, 9};

TEST_F(QuelvoTest, AKickBoundZoomPunchesOnTheKicksTheHostPlays) {
  auto instance = NewInstance(64, 36);
  ASSERT_EQ(instance->SetText(0, "zoom theo kick"), FF_SUCCESS);
  ASSERT_EQ(instance->SetSampleRate(44100), FF_SUCCESS);
  EXPECT_TRUE(PunchesOn(PunchFrames(*instance, kKicks, 10), kKicks));
}

TEST_F(QuelvoTest, BeatGridModeKeepsTheKickOnEveryBeat) {
  auto instance = NewInstance(64, 36);
  ASSERT_EQ(instance->SetText(0, "zoom theo kick"), FF_SUCCESS);
  ASSERT_EQ(instance->SetFloat(kAudioFollow, 1), FF_SUCCESS);
  EXPECT_TRUE(PunchesOn(PunchFrames(*instance, kKicks, 10), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(QuelvoTest, WhenTheMusicStopsTheKicksGoBackToTheGrid) {
  auto instance = NewInstance(64, 36);
  ASSERT_EQ(instance->SetText(0, "zoom theo kick"), FF_SUCCESS);
  // Two kicks, then silence from beat 3: two seconds (4.3 beats) later the grid fades back in.
  const std::vector<int> punches = PunchFrames(*instance, {1, 2}, 12, 3);
  EXPECT_TRUE(PunchesOn(punches, {1, 2, 9, 10, 11})) << "nothing between the music and the grid";
}

}  // namespace
}  // namespace quelvo::testhost
