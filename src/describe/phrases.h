#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "program/audio_band.h"

namespace quelvo {

// A length in beats: "1/4 nhịp" / "1/16", "nửa nhịp" / "half beat", "1 nhịp" / "1 beat",
// whole bars from 4 beats on ("2 ô nhịp" / "2 bars"), else a number of beats.
std::string TimingPhrase(double beats, bool vietnamese);

// A beat pattern (bit 4·(n − 1) is beat n of the bar): the common patterns by name, others
// as the list of their beats ("beats 1&3"), or "custom pattern" when no beat itself is set.
std::string MaskPhrase(std::uint16_t mask, bool vietnamese);

// The part of the music an action follows: "theo kick" / "on the kick", "theo bass" / "with the
// bass", …; empty for none.
std::string_view BandPhrase(AudioBand band, bool vietnamese);

// A direction, vertical word first: "lên-trái" / "up-left", "sang phải" / "right"; empty for
// no direction.
std::string DirectionPhrase(float x, float y, bool vietnamese);

}  // namespace quelvo
