// Our onsets against an independent detector's (aubio's) on the same synthesized tracks.
#include <aubio/aubio.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "track_analysis.h"

namespace quelvo::test {
namespace {

// At 48000 Hz one hop of 256 samples is about 5.3 ms, and at 44100 Hz about 5.8 ms.
constexpr uint_t kWindow = 1024;
constexpr uint_t kHop = 256;

// aubio's onset times (seconds) for a mono track, from its energy detector.
std::vector<double> AubioOnsets(const SynthTrack& track) {
  const auto rate = static_cast<uint_t>(track.sampleRate);
  // Each aubio object is held with its own delete function, so it is freed on every way out of the
  // function.
  std::unique_ptr<aubio_onset_t, decltype(&del_aubio_onset)> onset(new_aubio_onset("energy", kWindow, kHop, rate),
                                                                   &del_aubio_onset);
  std::unique_ptr<fvec_t, decltype(&del_fvec)> in(new_fvec(kHop), &del_fvec);
  std::unique_ptr<fvec_t, decltype(&del_fvec)> out(new_fvec(1), &del_fvec);
  // aubio treats onsets closer than 0.08 s as one. The closest hits below are 0.75 beat apart,
  // about 0.35 s at 128 BPM, so none of them is merged.
  aubio_onset_set_minioi_s(onset.get(), 0.08f);
  aubio_onset_set_threshold(onset.get(), 0.3f);
  std::vector<double> times;
  // Only whole hops are fed in; a tail shorter than kHop is dropped.
  for (size_t start = 0; start + kHop <= track.samples.size(); start += kHop) {
    for (uint_t i = 0; i < kHop; ++i) in->data[i] = track.samples[start + i];
    aubio_onset_do(onset.get(), in.get(), out.get());
    // A non-zero output marks an onset in this hop, and last_s gives its time in seconds.
    if (out->data[0] > 0.0f) times.push_back(aubio_onset_get_last_s(onset.get()));
  }
  return times;
}

// add points to the SynthTrack method that places one hit at a time with an amplitude; band
// selects the onsets read from our analysis.
struct Instrument {
  const char* name;
  AudioBand band;
  void (SynthTrack::*add)(double, float);
  float amplitude;
};

class AgreesWithAubio : public ::testing::TestWithParam<double> {};
// Every case runs at both sample rates.
INSTANTIATE_TEST_SUITE_P(Audio, AgreesWithAubio, ::testing::Values(44100.0, 48000.0));

TEST_P(AgreesWithAubio, OnTheSameOnsetsWithinOneFrame) {
  // Uneven hits: missing beats and extra ones, at 128 BPM.
  const double beat = 60.0 / 128.0;
  // One beat is 0.46875 s, so the hits run from 0.3 s to about 4.52 s.
  const double hits[] = {
      0.3,           0.3 + beat, 0.3 + 2 * beat, 0.3 + 2.75 * beat, 0.3 + 5 * beat, 0.3 + 6.5 * beat, 0.3 + 7 * beat,
      0.3 + 9 * beat};
  const Instrument instruments[] = {{"kick", AudioBand::Kick, &SynthTrack::AddKick, 0.8f},
                                    {"snare", AudioBand::Snare, &SynthTrack::AddSnare, 0.5f},
                                    {"hat", AudioBand::Hat, &SynthTrack::AddHat, 0.25f}};
  for (const Instrument& instrument : instruments) {
    // The track lasts 0.6 + 10 beats, about 5.29 s, which leaves silence after the last hit.
    SynthTrack track(GetParam(), 0.6 + 10 * beat);
    for (double t : hits) (track.*instrument.add)(t, instrument.amplitude);
    const AnalysedTrack ours = AnalyseTrack(track);
    const std::vector<double> found = ours.OnsetTimes(instrument.band);
    const std::vector<double> aubio = AubioOnsets(track);
    // The counts must match first, because the onsets are then paired by index.
    ASSERT_EQ(found.size(), aubio.size())
        << instrument.name << ::testing::PrintToString(found) << ::testing::PrintToString(aubio);
    // One frame apart at most, give or take aubio's own time step.
    const double tolerance = 1.0 / ours.fps + double(kHop) / track.sampleRate;
    for (size_t i = 0; i < found.size(); ++i) {
      EXPECT_NEAR(found[i], aubio[i], tolerance) << instrument.name << " onset " << i;
    }
  }
}

}  // namespace
}  // namespace quelvo::test
