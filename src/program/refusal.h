#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace quelvo {

// Things VJs ask for that a video effect cannot do; the reader names them instead of guessing a
// motion from the loose words around them.
enum class Refusal : std::uint8_t {
  ReverseClip = 0,  // play the clip backwards
  Text = 1,         // show text, lyrics or a logo
  Vocals = 2,       // follow the singer or the lyrics
  SwitchClips = 3,  // change to another clip
  Sound = 4,        // change the audio
  Lights = 5,       // drive the venue's lights, lasers or smoke
  People = 6,       // find, follow or change faces and people in the picture
  Recording = 7,    // record, save or stream what is played
  FreezeFrame = 8,  // stop the clip on one frame
  Trails = 9,       // leave earlier frames behind: feedback, echo, ghost trails
  Objects = 10,     // draw 3D models or objects that are not in the clip
};

inline constexpr int kRefusalCount = 11;

// The refusal's name as the vocabulary's tags and the program's JSON spell it ("reverse", "text",
// "vocals", "clips", "sound", "lights", "people", "recording", "freeze", "trails", "objects").
std::string_view RefusalName(Refusal refusal);
std::optional<Refusal> RefusalFromName(std::string_view name);

}  // namespace quelvo
