#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace quelvo {

// The host parameters by index.
enum ParameterIndex : uint32_t {
  kParamPrompt = 0,
  kParamAiRead = 1,
  kParamPreset = 2,
  kParamIntensity = 3,
  kParamSpeed = 4,
  kParamSync = 5,
  kParamManualBpm = 6,
  kParamBeatOffset = 7,
  kParamSmooth = 8,
  kParamEdges = 9,
  kParamMix = 10,
  kParamRestart = 11,
  kParamFreeze = 12,
  kParamQuality = 13,
  kParamLanguage = 14,
  kParamAudio = 15,
  kParamAudioFollow = 16,
  kParamAudioGain = 17,
  kParamMyWords = 18,
  kParameterCount = 19,
};

// What a setter does with a value before storing it.
enum class SetterRule : uint8_t {
  Text,        // a text parameter: no float value
  Preset,      // load the preset of the nearest whole number, then store 0
  Clamp,       // clamp to [clampMin, clampMax]
  WholeClamp,  // nearest whole number (halves away from zero), then clamp
  Restart,     // store as given; a rise above 0.5 requests a restart
  Toggle,      // 1 above 0.5, else 0
  Buffer,      // a buffer the host fills element by element: no float value
};

// "Audio Follow": audio-bound actions follow the music while there is some, or stay on the grid.
enum AudioFollowMode : int { kAudioFollowAuto = 0, kAudioFollowBeatGrid = 1 };

struct OptionElement {
  std::string_view name;
  float value;
};

// One row of the parameter table: what the host sees and what the setter does.
struct ParameterRow {
  std::string_view label;
  uint32_t type;  // FFGL parameter type code
  float defaultValue;
  std::string_view defaultText;
  bool announcesRange;
  float rangeMin;
  float rangeMax;
  SetterRule rule;
  float clampMin;
  float clampMax;
  std::span<const OptionElement> elements;  // fixed option elements (the preset list is added for "Preset")
  uint32_t usage = 0;                       // FFGL usage code of a buffer
  uint32_t bufferElements = 0;              // element count of a buffer
};

// The parameters in index order.
std::span<const ParameterRow> ParameterTable();

// The value a setter stores for `value` under the row's rule (Clamp, WholeClamp, Restart and
// Toggle rows; the value must be finite).
float ApplySetterRule(const ParameterRow& row, float value);

// "Restart" requests a restart only when its value rises through 0.5: a button held down
// restarts once and must be released before it restarts again.
constexpr bool RestartRises(float previous, float value) { return value > 0.5f && previous <= 0.5f; }

}  // namespace quelvo
