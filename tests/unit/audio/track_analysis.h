#pragma once

#include <vector>

#include "../../fixtures/synth_track.h"
#include "audio/audio_analyzer.h"

namespace quelvo::test {

// A track played to the analysis as a host would: one spectrum per frame, taken from the audio
// that ends at the frame's time.
struct AnalysedTrack {
  double fps = 60.0;
  std::vector<AudioSignals> frames;

  double FrameSeconds(size_t frame) const { return frame / fps; }
  // The times of the frames on which `band` had an onset.
  std::vector<double> OnsetTimes(AudioBand band) const;
};

struct AnalysisOptions {
  double fps = 60.0;
  float gain = 1.0f;
  bool followAudio = true;
  double extraSilence = 0.0;  // frames after the track's end, with silent spectra
};

AnalysedTrack AnalyseTrack(const SynthTrack& track, const AnalysisOptions& options = {});

// Whether a detection at `detected` is in time for a hit at `hit`: no later than one frame
// after the first frame that hears it (the first to hold half a frame of it).
bool HeardInTime(double hit, double detected, double frame);

// Whether every expected time has one detection no later than one frame after the first frame
// that hears it (the first to hold half a frame of it), and nothing else was detected.
::testing::AssertionResult SameOnsets(const std::vector<double>& expected, const std::vector<double>& found,
                                      double frame);

}  // namespace quelvo::test
