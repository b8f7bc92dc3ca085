/*
 * Plays a synthesized track through an AudioAnalyzer one frame at a time and gives tests ways to
 * read the result: onset times per band, and checks that detections land within a frame of the
 * hits.
 */
#include <gtest/gtest.h>

#include "track_analysis.h"

#include <cmath>
#include <sstream>

#include "spectrum/host_spectrum.h"

namespace quelvo::test {

std::vector<double> AnalysedTrack::OnsetTimes(AudioBand band) const {
  std::vector<double> times;
  uint32_t seen = 0;
  for (size_t f = 0; f < frames.size(); ++f) {
    const uint32_t count = frames[f].Band(band).onsetCount;
    // A frame counts as an onset when its count differs from the previous frame's. Because seen
    // starts at 0, a nonzero count on frame 0 counts too, and several onsets within one frame give
    // a single time.
    if (count != seen) times.push_back(FrameSeconds(f));
    seen = count;
  }
  return times;
}

AnalysedTrack AnalyseTrack(const SynthTrack& track, const AnalysisOptions& options) {
  host::HostSpectrum spectrum(kSpectrumBinCount);
  std::vector<float> bins(kSpectrumBinCount);
  AudioAnalyzer analyzer;
  analyzer.SetSampleRate(static_cast<float>(track.sampleRate));
  AnalysedTrack result;
  result.fps = options.fps;
  const auto frameCount = static_cast<size_t>((track.Seconds() + options.extraSilence) * options.fps);
  for (size_t f = 0; f < frameCount; ++f) {
    const double seconds = f / options.fps;
    // Frame f reads the spectrum at sample llround(f / fps × rate). For example, at 60 fps and
    // 44100 Hz, frame 30 reads from sample 22050.
    spectrum.Compute(track.samples, std::llround(seconds * track.sampleRate), bins);
    result.frames.push_back(analyzer.Update(
        {.bins = bins, .fresh = true, .seconds = seconds, .gain = options.gain, .followAudio = options.followAudio}));
  }
  return result;
}

bool HeardInTime(double hit, double detected, double frame) {
  // The first frame that hears the hit is the first to hold half a frame of it or more.
  const double firstFrame = std::ceil(hit / frame + 0.5 - 1e-9) * frame;
  return detected >= hit - 0.002 && detected <= firstFrame + frame + 0.002;
}

::testing::AssertionResult SameOnsets(const std::vector<double>& expected, const std::vector<double>& found,
                                      double frame) {
  std::ostringstream why;
  size_t matched = 0;
  for (double t : expected) {
    bool hit = false;
    for (double d : found) hit = hit || HeardInTime(t, d, frame);
    if (hit) {
      ++matched;
    } else {
      why << " missed " << t << ";";
    }
  }
  // Every expected hit must be matched, and the detection count must equal the hit count, so extra
  // detections fail even when all hits are found.
  if (matched == expected.size() && found.size() == expected.size()) return ::testing::AssertionSuccess();
  why << " expected " << expected.size() << " onsets, found " << found.size() << ":";
  for (double d : found) why << ' ' << d;
  return ::testing::AssertionFailure() << why.str();
}

}  // namespace quelvo::test
