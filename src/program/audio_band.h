#pragma once

#include <cstdint>

namespace quelvo {

// The part of the music an action follows when the host sends its audio spectrum. None keeps
// the action on the beat grid; the others name an instrument, or the whole mix for Music.
enum class AudioBand : uint8_t {
  None,
  Kick,
  Snare,  // snares and claps
  Hat,
  Bass,
  Music,
};

inline constexpr int kAudioBandCount = 6;

}  // namespace quelvo
