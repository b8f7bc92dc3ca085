// The analysis of synthesized tracks, played through a host's spectrum frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "track_analysis.h"

namespace quelvo::test {
namespace {

constexpr double kBeat = 60.0 / 128.0;  // 128 BPM

// Eight bars at 128 BPM: kicks on most beats, but none in bar 3 and two missing in bar 6, and
// extra kicks off the grid in bars 2 and 5; snares on 2 and 4; hats on the offbeats from the first
// snare on; a bass line under it all.
struct Pattern {
  std::vector<double> kicks, snares, hats;
};

Pattern DrumPattern() {
  Pattern p;
  for (int beat = 0; beat < 32; ++beat) {
    const double t = 0.25 + beat * kBeat;
    const bool dropped = (beat >= 8 && beat < 12) || beat == 21 || beat == 22;
    if (!dropped) p.kicks.push_back(t);
    if (beat % 2 == 1) p.snares.push_back(t);
    if (beat > 0) p.hats.push_back(t + kBeat / 2);
  }
  p.kicks.push_back(0.25 + 6.5 * kBeat);
  p.kicks.push_back(0.25 + 18.5 * kBeat);
  p.kicks.push_back(0.25 + 19.5 * kBeat);
  std::sort(p.kicks.begin(), p.kicks.end());
  return p;
}

SynthTrack RenderPattern(const Pattern& p, double sampleRate, bool withBass = true) {
  SynthTrack track(sampleRate, 0.5 + 32 * kBeat);
  for (double t : p.kicks) track.AddKick(t);
  for (double t : p.snares) track.AddSnare(t);
  for (double t : p.hats) track.AddHat(t);
  if (withBass) {
    const double notes[] = {98.0, 98.0, 130.8, 116.5};
    for (int bar = 0; bar < 8; ++bar) track.AddBassNote(0.25 + bar * 4 * kBeat, 4 * kBeat, notes[bar % 4]);
  }
  return track;
}

class AtSampleRate : public ::testing::TestWithParam<double> {};
INSTANTIATE_TEST_SUITE_P(Audio, AtSampleRate, ::testing::Values(44100.0, 48000.0));

TEST_P(AtSampleRate, KicksAndSnaresFireOnTheHitsThatAreThere) {
  const Pattern pattern = DrumPattern();
  const AnalysedTrack analysed = AnalyseTrack(RenderPattern(pattern, GetParam()));
  const double frame = 1.0 / analysed.fps;
  EXPECT_TRUE(SameOnsets(pattern.kicks, analysed.OnsetTimes(AudioBand::Kick), frame));
  EXPECT_TRUE(SameOnsets(pattern.snares, analysed.OnsetTimes(AudioBand::Snare), frame));
}

TEST_P(AtSampleRate, HatsFireOnEveryHat) {
  const Pattern pattern = DrumPattern();
  const AnalysedTrack analysed = AnalyseTrack(RenderPattern(pattern, GetParam()));
  // A snare's noise reaches up into the hats' band, so snares may count as hats too.
  const std::vector<double> found = analysed.OnsetTimes(AudioBand::Hat);
  for (double t : pattern.hats) {
    const bool hit =
        std::any_of(found.begin(), found.end(), [&](double d) { return HeardInTime(t, d, 1.0 / analysed.fps); });
    EXPECT_TRUE(hit) << "hat at " << t;
  }
  for (double d : found) {
    const bool near =
        std::any_of(pattern.hats.begin(), pattern.hats.end(), [&](double t) { return std::abs(d - t) < 0.03; }) ||
        std::any_of(pattern.snares.begin(), pattern.snares.end(), [&](double t) { return std::abs(d - t) < 0.03; });
    EXPECT_TRUE(near) << "hat onset at " << d;
  }
}

TEST(AudioAnalyzer, TheBassLevelFollowsTheBassLine) {
  SynthTrack track(48000.0, 4.0);
  track.AddBassNote(0.5, 1.0, 98.0);
  track.AddBassNote(2.5, 1.0, 110.0);
  const AnalysedTrack analysed = AnalyseTrack(track);
  const auto level = [&](double t) {
    return analysed.frames[static_cast<size_t>(t * analysed.fps)].Band(AudioBand::Bass).level;
  };
  EXPECT_GT(level(1.0), 0.8f);
  EXPECT_LT(level(2.3), 0.2f);
  EXPECT_GT(level(3.0), 0.8f);
}

TEST(AudioAnalyzer, ALouderAndAQuieterCopyDriveTheSameMotion) {
  const Pattern pattern = DrumPattern();
  SynthTrack loud = RenderPattern(pattern, 44100.0);
  SynthTrack quiet = loud;
  loud.Scale(1.0f);
  quiet.Scale(0.02f);  // 34 dB down
  const AnalysedTrack a = AnalyseTrack(loud);
  const AnalysedTrack b = AnalyseTrack(quiet);
  for (AudioBand band : {AudioBand::Kick, AudioBand::Snare, AudioBand::Hat, AudioBand::Bass, AudioBand::Music}) {
    EXPECT_EQ(a.OnsetTimes(band), b.OnsetTimes(band)) << static_cast<int>(band);
    for (size_t f = 0; f < a.frames.size(); ++f) {
      ASSERT_NEAR(a.frames[f].Band(band).level, b.frames[f].Band(band).level, 1e-3f) << f;
    }
  }
}

TEST(AudioAnalyzer, SilenceHandsBackToTheGridSmoothlyAfterTwoSeconds) {
  SynthTrack track(44100.0, 2.0);
  for (int i = 0; i < 4; ++i) track.AddKick(0.1 + i * kBeat);
  const AnalysedTrack analysed = AnalyseTrack(track, {.extraSilence = 4.0});
  const double soundEnd = 0.1 + 3 * kBeat + 0.35;  // the last kick has died away
  float previous = 1.0f;
  for (size_t f = 10; f < analysed.frames.size(); ++f) {
    const double t = analysed.FrameSeconds(f);
    const float follow = analysed.frames[f].follow;
    if (t > 0.12 && t < soundEnd + AudioAnalyzer::kSilenceHold) {
      EXPECT_EQ(follow, 1.0f) << t;
    }
    if (t > soundEnd + 0.2 + AudioAnalyzer::kSilenceHold + AudioAnalyzer::kFallbackFade) {
      EXPECT_EQ(follow, 0.0f) << t;
    }
    // No jump: at most one frame's share of the fade from one frame to the next.
    EXPECT_LE(previous - follow, 1.0 / (analysed.fps * AudioAnalyzer::kFallbackFade) + 1e-4) << t;
    previous = follow;
  }
}

TEST(AudioAnalyzer, BeatGridModeNeverFollows) {
  SynthTrack track(44100.0, 2.0);
  track.AddKick(0.5);
  const AnalysedTrack analysed = AnalyseTrack(track, {.followAudio = false});
  for (const AudioSignals& frame : analysed.frames) EXPECT_EQ(frame.follow, 0.0f);
}

TEST(AudioAnalyzer, NothingHeardUntilTheHostWritesASpectrum) {
  AudioAnalyzer analyzer;
  const std::vector<float> loud(kSpectrumBinCount, 1.0f);
  for (int f = 0; f < 10; ++f) {
    // The bins hold something, but the host never wrote them.
    EXPECT_EQ(analyzer.Update({.bins = loud, .fresh = false, .seconds = f / 60.0}).follow, 0.0f);
  }
  EXPECT_EQ(analyzer.Update({.bins = loud, .fresh = true, .seconds = 0.2}).follow, 1.0f);
}

TEST(AudioAnalyzer, GarbageBinsCountAsSilence) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const float garbage[] = {std::numeric_limits<float>::quiet_NaN(), kInf, -kInf, -1.0f, -0.0f};
  for (float bad : garbage) {
    AudioAnalyzer analyzer;
    const std::vector<float> bins(kSpectrumBinCount, bad);
    for (int f = 0; f < 30; ++f) {
      const AudioSignals& s = analyzer.Update({.bins = bins, .fresh = true, .seconds = f / 60.0});
      EXPECT_EQ(s.follow, 0.0f) << bad;
      for (const AudioBandSignal& band : s.bands) {
        EXPECT_EQ(band.onsetCount, 0u) << bad;
        EXPECT_EQ(band.level, 0.0f) << bad;
      }
    }
  }
}

TEST(AudioAnalyzer, AnySpectrumSizeIsRead) {
  // Fewer or more bins than asked for, or none: the analysis keeps going.
  for (size_t count : {0u, 1u, 7u, 64u, 4096u}) {
    AudioAnalyzer analyzer;
    std::vector<float> bins(count, 0.0f);
    for (int f = 0; f < 20; ++f) {
      if (count > 1) bins[1] = f == 10 ? 1.0f : 0.0f;
      analyzer.Update({.bins = bins, .fresh = true, .seconds = f / 60.0});
    }
    EXPECT_LE(analyzer.Signals().Band(AudioBand::Kick).onsetCount, 1u) << count;
  }
}

}  // namespace
}  // namespace quelvo::test
