/*
 * Holds the host parameters as one compile-time table in ParameterIndex order; each row gives the
 * type, defaults, announced range, setter rule with its clamp bounds, option elements and buffer
 * shape. ParameterTable hands the rows out, and ApplySetterRule applies a row's rule to a value
 * the host sets.
 */
#include "plugin/parameter_table.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "audio/spectrum_bands.h"
#include "engine/pack_uniforms.h"
#include "ffgl/abi.h"
#include "program/edge_choice.h"
#include "prompt/presets.h"

namespace quelvo {

namespace {

// Value 0 is the only fixed element; the Preset row's clamp bound of kPresetCount leaves room for
// the preset list that the row's elements field says is added.
constexpr OptionElement kPresetHead[] = {{"- use Prompt -", 0}};
// The element values are the indices SpeedMultiplier maps to x1/4 ... x4.
constexpr OptionElement kSpeed[] = {{"x1/4", 0}, {"x1/2", 1}, {"x1", 2}, {"x2", 3}, {"x4", 4}};
constexpr OptionElement kSync[] = {{"Resolume BPM", 0}, {"Manual BPM", 1}};
// The edge choices in the model's order, each with its own value.
constexpr auto kEdges = [] {
  // Built at compile time from kEdgeChoices, so the labels and values follow that list's order.
  std::array<OptionElement, kEdgeChoiceCount> elements{};
  for (int i = 0; i < kEdgeChoiceCount; ++i) {
    elements[i] = {kEdgeChoices[i].label, static_cast<float>(kEdgeChoices[i].choice)};
  }
  return elements;
}();
// The upper clamp bound of the Edges row, so a longer choice list is accepted without editing the
// row.
constexpr float kLastEdgeChoice = kEdgeChoiceCount - 1;
// The Quality row clamps to 0 ... kQualityFast, so it relies on kQualityFast being the largest of
// these values.
constexpr OptionElement kQuality[] = {{"Auto", kQualityAuto}, {"Best", kQualityBest}, {"Fast", kQualityFast}};
constexpr OptionElement kLanguage[] = {{"Tieng Viet", 0}, {"English", 1}, {"Tieng Viet (khong dau)", 2}};
constexpr OptionElement kAudioFollow[] = {{"Auto", kAudioFollowAuto}, {"Beat grid", kAudioFollowBeatGrid}};

constexpr std::span<const OptionElement> kNone;
constexpr std::string_view kDefaultPrompt = "zoom nhẹ theo nhịp, trôi nhẹ";

// label, type, default, default text, announces a range, range, setter rule, clamp bounds, elements,
// buffer usage and size
constexpr ParameterRow kParameters[] = {
    {"Prompt", FF_TYPE_TEXT, 0, kDefaultPrompt, false, 0, 0, SetterRule::Text, 0, 0, kNone},
    {"AI Read", FF_TYPE_TEXT, 0, "", false, 0, 0, SetterRule::Text, 0, 0, kNone},
    {"Preset", FF_TYPE_OPTION, 0, "", false, 0, 0, SetterRule::Preset, 0, kPresetCount, kPresetHead},
    {"Intensity %", FF_TYPE_STANDARD, 100, "", true, 0, 200, SetterRule::Clamp, 0, 200, kNone},
    {"Speed", FF_TYPE_OPTION, 2, "", false, 0, 0, SetterRule::WholeClamp, 0, 4, kSpeed},
    {"Sync", FF_TYPE_OPTION, 0, "", false, 0, 0, SetterRule::WholeClamp, 0, 1, kSync},
    {"Manual BPM", FF_TYPE_STANDARD, 120, "", true, 40, 240, SetterRule::Clamp, 20, 400, kNone},
    {"Beat Offset", FF_TYPE_STANDARD, 0, "", true, -1, 1, SetterRule::Clamp, -4, 4, kNone},
    {"Smooth", FF_TYPE_STANDARD, 0.25f, "", true, 0, 1, SetterRule::Clamp, 0, 1, kNone},
    {"Edges", FF_TYPE_OPTION, 0, "", false, 0, 0, SetterRule::WholeClamp, 0, kLastEdgeChoice, kEdges},
    {"Mix", FF_TYPE_STANDARD, 1, "", true, 0, 1, SetterRule::Clamp, 0, 1, kNone},
    {"Restart", FF_TYPE_EVENT, 0, "", false, 0, 0, SetterRule::Restart, 0, 0, kNone},
    {"Freeze", FF_TYPE_BOOLEAN, 0, "", false, 0, 0, SetterRule::Toggle, 0, 1, kNone},
    {"Quality", FF_TYPE_OPTION, kQualityAuto, "", false, 0, 0, SetterRule::WholeClamp, 0, kQualityFast, kQuality},
    {"AI Read Language", FF_TYPE_OPTION, 0, "", false, 0, 0, SetterRule::WholeClamp, 0, 2, kLanguage},
    {"Audio", FF_TYPE_BUFFER, 0, "", false, 0, 0, SetterRule::Buffer, 0, 0, kNone, FF_USAGE_FFT, kSpectrumBinCount},
    {"Audio Follow", FF_TYPE_OPTION, 0, "", false, 0, 0, SetterRule::WholeClamp, 0, 1, kAudioFollow},
    {"Audio Gain", FF_TYPE_STANDARD, 1, "", true, 0, 2, SetterRule::Clamp, 0, 4, kNone},
    {"My Words", FF_TYPE_TEXT, 0, "", false, 0, 0, SetterRule::Text, 0, 0, kNone},
};
// Keeps the rows and ParameterIndex in step, so every index has its row.
static_assert(std::size(kParameters) == kParameterCount);
static_assert(kParameters[kParamPrompt].label == "Prompt" && kParameters[kParamAiRead].label == "AI Read" &&
              kParameters[kParamMyWords].label == "My Words");

}  // namespace

std::span<const ParameterRow> ParameterTable() { return kParameters; }

// Examples: Clamp stores a Manual BPM of 500 as 400, though the host is told 40 ... 240;
// WholeClamp stores Speed 2.5 as 3; Toggle stores Freeze 0.6 as 1.
float ApplySetterRule(const ParameterRow& row, float value) {
  switch (row.rule) {
    case SetterRule::Clamp:
      return std::clamp(value, row.clampMin, row.clampMax);
    case SetterRule::WholeClamp:
      return std::clamp(std::round(value), row.clampMin, row.clampMax);
    case SetterRule::Toggle:
      return value > 0.5f ? 1.0f : 0.0f;
    case SetterRule::Restart:
    case SetterRule::Preset:
    // Returned as given: the Restart rise test is RestartRises, and text and buffer rows carry no
    // float value.
    case SetterRule::Text:
    case SetterRule::Buffer:
      break;
  }
  return value;
}

}  // namespace quelvo
