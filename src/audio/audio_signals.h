#pragma once

#include <array>
#include <cstdint>

#include "program/audio_band.h"

namespace quelvo {

// What the music did up to this frame, for one AudioBand.
struct AudioBandSignal {
  double secondsSinceOnset = 1.0e9;  // since the band's last onset (a kick, a snare hit, …)
  uint32_t onsetCount = 0;           // onsets so far
  float level = 0.0f;                // 0..1, the band's loudness against its recent peak, smoothed
};

// The audio analysis of one frame, read by the engine.
struct AudioSignals {
  // How much audio-bound actions follow the audio: 1 while the spectrum carries sound (or did
  // within the last two seconds), easing to 0 after that, when they go back to the beat grid.
  float follow = 0.0f;
  std::array<AudioBandSignal, kAudioBandCount> bands{};  // indexed by AudioBand; None stays quiet

  const AudioBandSignal& Band(AudioBand band) const { return bands[static_cast<int>(band)]; }
};

}  // namespace quelvo
