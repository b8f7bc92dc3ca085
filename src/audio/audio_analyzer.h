#pragma once

#include <array>
#include <span>

#include "audio/audio_signals.h"
#include "audio/band_follower.h"
#include "audio/spectrum_bands.h"

namespace quelvo {

// Turns the host's spectrum, frame by frame, into the band signals the engine follows. Pure and
// time-driven: the caller passes each frame's time. Allocates nothing.
class AudioAnalyzer {
 public:
  AudioAnalyzer();

  // The sample rate the host's spectrum was taken at (Hz); ignored unless positive and finite.
  void SetSampleRate(float hz);
  float SampleRate() const { return sampleRate; }

  struct Frame {
    std::span<const float> bins;  // the latest spectrum, low frequencies first, in the host's scale
    bool fresh = false;           // the host wrote bins since the last frame
    double seconds = 0.0;         // the frame's time; a jump back starts a new time line
    float gain = 1.0f;            // sensitivity: scales levels and lowers the onset threshold
    bool followAudio = true;      // false keeps every action on the beat grid
  };
  const AudioSignals& Update(const Frame& frame);

  const AudioSignals& Signals() const { return signals; }
  // Back to no sound heard yet (the sample rate stays).
  void Reset();

  // Silence this long sends audio-bound actions back to the beat grid...
  static constexpr double kSilenceHold = 2.0;
  // ...easing over this many seconds, so the grid's hits fade in instead of jumping.
  static constexpr double kFallbackFade = 0.5;

 private:
  float sampleRate = 48000.0f;
  uint32_t rangesBinCount = 0;
  BandBinRanges ranges{};
  std::array<BandFollower, kSpectrumBandCount> followers;
  double lastSeconds = 0.0;
  bool started = false;
  double silentFor = 1.0e9;  // seconds since the spectrum last carried sound
  float loudest = 0.0f;      // slowly decaying peak of the whole spectrum, for telling sound from noise
  AudioSignals signals;
};

}  // namespace quelvo
