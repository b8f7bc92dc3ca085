#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "program/name_table.h"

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

struct AudioBandRow {
  AudioBand band;
  std::string_view name;  // in the tag language and the program JSON
  // A pulse bound to the band swells with its level instead of firing on its onsets: the bass
  // line is followed as a whole, drums hit by hit.
  bool pulseFollowsLevel;
};

inline constexpr AudioBandRow kAudioBands[] = {
    {AudioBand::None, "none", false}, {AudioBand::Kick, "kick", false}, {AudioBand::Snare, "snare", false},
    {AudioBand::Hat, "hat", false},   {AudioBand::Bass, "bass", true},  {AudioBand::Music, "music", false},
};
static_assert(KeyedInOrder(kAudioBands, &AudioBandRow::band, kAudioBandCount));

inline const AudioBandRow& AudioBandInfo(AudioBand band) { return kAudioBands[static_cast<int>(band)]; }

inline constexpr auto kAudioBandNames = [] {
  std::array<std::string_view, kAudioBandCount> names{};
  for (int i = 0; i < kAudioBandCount; ++i) names[i] = kAudioBands[i].name;
  return names;
}();

// The band with that name, or nothing.
inline std::optional<AudioBand> AudioBandFromName(std::string_view name) {
  if (const auto index = IndexOfName(kAudioBandNames, name)) return static_cast<AudioBand>(*index);
  return std::nullopt;
}

}  // namespace quelvo
