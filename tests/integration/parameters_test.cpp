// The parameters as a host enumerates, sets and reads them through plugMain.
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "prompt/presets.h"
#include "quelvo_host.h"

namespace quelvo::testhost {
namespace {

using Elements = std::vector<std::pair<std::string, float>>;

// One row of the expected table. The range bounds are compared only when announcesRange is set.
// usage stays 0 for every row except Audio, which sets it to 1.
struct ExpectedParameter {
  const char* name;
  uint32_t type;
  float defaultValue;
  bool announcesRange;
  float min, max;
  Elements elements;
  uint32_t usage = 0;
};

// "- use Prompt -" and then every preset by name.
Elements PresetElements() {
  // "- use Prompt -" takes value 0. Each preset's value is the element count read before it is
  // added, so the first preset is 1 and the last is kPresetCount, matching the Preset range 0 to
  // kPresetCount.
  Elements e = {{"- use Prompt -", 0.0f}};
  for (const PresetEntry& preset : Presets()) e.emplace_back(std::string(preset.name), static_cast<float>(e.size()));
  return e;
}

// The audio spectrum's bins, named by number, each starting at 0.
Elements SpectrumBins() {
  Elements e;
  // Bins are named "0" to "511", so element index 512 is one past the last; the pastLastBin probe
  // below relies on that.
  for (int i = 0; i < 512; ++i) e.emplace_back(std::to_string(i), 0.0f);
  return e;
}

// The ASSERT on the count comes first, so the loop never indexes past either vector.
TEST_F(QuelvoTest, EnumeratesEveryParameterExactly) {
  const std::vector<ExpectedParameter> expected = {
      {"Prompt", FF_TYPE_TEXT, 0, false, 0, 0, {}},
      {"AI Read", FF_TYPE_TEXT, 0, false, 0, 0, {}},
      {"Preset", FF_TYPE_OPTION, 0, true, 0, kPresetCount, PresetElements()},
      {"Intensity %", FF_TYPE_STANDARD, 100, true, 0, 200, {}},
      {"Speed", FF_TYPE_OPTION, 2, true, 0, 4, {{"x1/4", 0}, {"x1/2", 1}, {"x1", 2}, {"x2", 3}, {"x4", 4}}},
      {"Sync", FF_TYPE_OPTION, 0, true, 0, 1, {{"Resolume BPM", 0}, {"Manual BPM", 1}}},
      {"Manual BPM", FF_TYPE_STANDARD, 120, true, 40, 240, {}},
      {"Beat Offset", FF_TYPE_STANDARD, 0, true, -1, 1, {}},
      {"Smooth", FF_TYPE_STANDARD, 0.25f, true, 0, 1, {}},
      {"Edges",
       FF_TYPE_OPTION,
       0,
       true,
       0,
       4,
       {{"Auto", 0}, {"Fill", 1}, {"Mirror", 2}, {"Repeat", 3}, {"Transparent", 4}}},
      {"Mix", FF_TYPE_STANDARD, 1, true, 0, 1, {}},
      {"Restart", FF_TYPE_EVENT, 0, true, 0, 1, {}},
      {"Freeze", FF_TYPE_BOOLEAN, 0, true, 0, 1, {}},
      {"Quality", FF_TYPE_OPTION, 0, true, 0, 2, {{"Auto", 0}, {"Best", 1}, {"Fast", 2}}},
      {"AI Read Language",
       FF_TYPE_OPTION,
       0,
       true,
       0,
       2,
       {{"Tieng Viet", 0}, {"English", 1}, {"Tieng Viet (khong dau)", 2}}},
      // The host offers an audio source for "Audio" and writes its spectrum there every frame.
      {"Audio", FF_TYPE_BUFFER, 0, true, 0, 1, SpectrumBins(), 1},
      {"Audio Follow", FF_TYPE_OPTION, 0, true, 0, 1, {{"Auto", 0}, {"Beat grid", 1}}},
      {"Audio Gain", FF_TYPE_STANDARD, 1, true, 0, 2, {}},
      {"My Words", FF_TYPE_TEXT, 0, false, 0, 0, {}},
  };
  const std::vector<ParameterInfo> seen = module->Parameters();
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    // Hosts show at most 16 characters of a name.
    EXPECT_EQ(seen[i].name, std::string(expected[i].name).substr(0, 16));
    EXPECT_EQ(seen[i].type, expected[i].type);
    EXPECT_EQ(seen[i].defaultValue, expected[i].defaultValue);
    EXPECT_EQ(seen[i].hasRange, expected[i].announcesRange);
    // Text parameters announce no range, so their min and max fields are not compared.
    if (expected[i].announcesRange) {
      EXPECT_EQ(seen[i].rangeMin, expected[i].min);
      EXPECT_EQ(seen[i].rangeMax, expected[i].max);
    }
    EXPECT_EQ(seen[i].elements, expected[i].elements);
    EXPECT_EQ(seen[i].usage, expected[i].usage);
  }
  // defaultText is checked only for the three text parameters: the first holds a non-empty prompt,
  // while AI Read and My Words start empty.
  EXPECT_EQ(seen[0].defaultText, "zoom nhẹ theo nhịp, trôi nhẹ");
  EXPECT_EQ(seen[1].defaultText, "");
  EXPECT_EQ(seen.back().defaultText, "");
  // pastLast is the parameter count, the first index past the table, so every per-index query must
  // fail there.
  const auto pastLast = static_cast<uint32_t>(expected.size());
  EXPECT_EQ(module->Call(FF_GET_PARAMETER_NAME, pastLast).UIntValue, FF_FAIL);
  EXPECT_EQ(module->CallCode(FF_GET_PARAMETER_TYPE, pastLast), FF_FAIL);
  EXPECT_EQ(module->CallCode(FF_GET_PARAMETER_USAGE, pastLast), FF_FAIL);
  // Parameter 15 is Audio, whose bins run from 0 to 511, so element 512 is one past the end.
  GetParameterElementStruct pastLastBin{15, 512};
  EXPECT_EQ(module->CallPtr(FF_GET_PARAMETER_ELEMENT_NAME, &pastLastBin).UIntValue, FF_FAIL);
}

TEST_F(QuelvoTest, AFreshInstanceHoldsTheDefaults) {
  auto instance = NewInstance();
  EXPECT_EQ(instance->GetText(0), "zoom nhẹ theo nhịp, trôi nhẹ");
  EXPECT_EQ(instance->GetText(1), "Zoom vào · theo nhịp (nhẹ) + Trôi (nhẹ)");  // read from the default prompt
  // Values for indices 2 to 17 in table order, Preset through Audio Gain; Audio (15) also reads 0.
  const float defaults[] = {0, 100, 2, 0, 120, 0, 0.25f, 0, 1, 0, 0, 0, 0, 0, 0, 1};
  for (uint32_t i = 2; i < 2 + std::size(defaults); ++i)
    EXPECT_EQ(instance->GetFloat(i), defaults[i - 2]) << "parameter " << i;
  // Manual BPM's display shows six decimals, while the Prompt's display is its text unchanged.
  EXPECT_EQ(instance->Display(6), "120.000000");
  EXPECT_EQ(instance->Display(0), "zoom nhẹ theo nhịp, trôi nhẹ");
}

// Several stored ranges are wider than the announced ones. Manual BPM clamps to 20–400 against an
// announced 40–240, Beat Offset to −4–4 against −1–1, and Audio Gain to 0–4 against 0–2. Freeze
// needs more than 0.5 to become 1. Preset (index 2) always reads back 0.
TEST_F(QuelvoTest, SettersClampAndRoundAsTheTableSays) {
  constexpr float kHuge = std::numeric_limits<float>::max();
  const struct {
    uint32_t index;
    float value;
    float stored;
  } cases[] = {
      {4, 2.5f, 3},  // Speed: halves away from zero
      {4, 1.49f, 1},
      {4, -3, 0},
      {4, 9, 4},
      {5, 0.5f, 1},   // Sync
      {6, 300, 300},  // Manual BPM: wider than the announced range
      {6, 500, 400},
      {6, 5, 20},
      {7, -6, -4},  // Beat Offset
      {7, 2.5f, 2.5f},
      {3, 250, 200},
      {3, -1, 0},  // Intensity
      {8, 1.5f, 1},
      {8, 0.3f, 0.3f},  // Smooth
      {9, 3.4f, 3},
      {9, 7, 4},  // Edges
      {10, -0.5f, 0},
      {10, 0.75f, 0.75f},  // Mix
      {12, 0.7f, 1},
      {12, 0.5f, 0},  // Freeze
      {13, 2.6f, 2},
      {14, 1.2f, 1},  // Quality, language
      {11, 0.7f, 0.7f},
      {11, 0, 0},  // Restart stores the value as given
      {16, 0.6f, 1},
      {16, 5, 1},
      {17, 3, 3},
      {17, 9, 4},  // Audio Follow, Audio Gain
      {17, -1, 0},
      // The largest finite values a host can send.
      {3, kHuge, 200},
      {3, -kHuge, 0},
      {4, kHuge, 4},
      {4, -kHuge, 0},
      {6, kHuge, 400},
      {7, -kHuge, -4},
      {9, 1e30f, 4},
      {10, kHuge, 1},
      {12, kHuge, 1},
      {14, -1e30f, 0},
      {2, kHuge, 0},
      {2, -kHuge, 0},
  };
  // One instance serves every case, but each check reads back only the value just set, so the
  // order of cases does not matter.
  auto instance = NewInstance();
  for (const auto& c : cases) {
    EXPECT_EQ(instance->SetFloat(c.index, c.value), FF_SUCCESS);
    EXPECT_EQ(instance->GetFloat(c.index), c.stored) << "parameter " << c.index << " set to " << c.value;
  }
}

TEST_F(QuelvoTest, BadValuesFailAndChangeNothing) {
  constexpr uint32_t kLastFloat = 18;  // the number parameters run from 2 up to "Audio Gain"
  auto instance = NewInstance();
  ASSERT_EQ(instance->SetFloat(6, 150), FF_SUCCESS);
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    // This covers every number parameter, 2 to 17, including Preset, Restart and Audio. Each of
    // NaN and ±infinity must fail and leave the stored value as it was.
    for (uint32_t index = 2; index < kLastFloat; ++index) {
      const float before = instance->GetFloat(index);
      EXPECT_EQ(instance->SetFloat(index, bad), FF_FAIL) << "parameter " << index;
      EXPECT_EQ(instance->GetFloat(index), before);
    }
  }
  EXPECT_EQ(instance->GetFloat(6), 150);
  EXPECT_EQ(instance->SetFloat(15, 1), FF_FAIL);  // the spectrum takes bins, not one value
  const auto count = static_cast<uint32_t>(module->Parameters().size());
  // count is one past the last index, and 0xFFFFFFFF is the largest index a host can send; both
  // must fail.
  EXPECT_EQ(instance->SetFloat(count, 1), FF_FAIL);
  EXPECT_EQ(instance->SetFloat(0xFFFFFFFFu, 1), FF_FAIL);
  // A null pointer in place of the set-parameter struct fails rather than being read.
  EXPECT_EQ(module->CallPtr(FF_SET_PARAMETER, nullptr, instance->Id()).UIntValue, FF_FAIL);
  EXPECT_EQ(module->Call(FF_GET_PARAMETER, count, instance->Id()).UIntValue, FF_FAIL);
  // Failed sets raise no events.
  EXPECT_TRUE(instance->TakeEvents().empty());
}

// Besides collecting parameter numbers, this checks that each event carries only the value flag.
std::vector<uint32_t> EventParameters(const std::vector<ParamEventStruct>& events) {
  std::vector<uint32_t> params;
  for (const auto& e : events) {
    EXPECT_EQ(e.eventFlags, FF_EVENT_FLAG_VALUE);
    params.push_back(e.ParameterNumber);
  }
  return params;
}

// Values round half away from zero before loading: kPresetCount + 0.4 gives the last preset and
// 4.5 gives 5. Values of 0 or below, past kPresetCount, or rounding to 0 (0.4) load nothing. Every
// case still reads Preset back as 0 and raises an event on it.
TEST_F(QuelvoTest, PresetsLoadTheirPromptAndReadZeroAfterwards) {
  const struct {
    float value;
    std::optional<std::string_view> prompt;  // none: the prompt stays as it was
  } cases[] = {
      {5, "lắc lư mỗi 2 ô nhịp"},
      {1, "zoom đập theo nhịp"},
      {kPresetCount + 0.4f, Presets().back().prompt},
      {4.5f, "lắc lư mỗi 2 ô nhịp"},  // halves away from zero: 5
      {0, std::nullopt},
      {kPresetCount + 1.0f, std::nullopt},
      {-2, std::nullopt},
      {0.4f, std::nullopt},
  };
  auto instance = NewInstance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // The prompt carries over between cases, so the expected text for the no-load cases is
    // whatever the previous case left.
    const std::string before = instance->GetText(0);
    EXPECT_EQ(instance->SetFloat(2, c.value), FF_SUCCESS);
    EXPECT_EQ(instance->GetFloat(2), 0.0f);
    EXPECT_EQ(instance->GetText(0), c.prompt ? std::string(*c.prompt) : before);
    // A loaded preset changes the prompt and its read-back text too.
    const std::vector<uint32_t> expected = c.prompt ? std::vector<uint32_t>{0, 1, 2} : std::vector<uint32_t>{2};
    EXPECT_EQ(EventParameters(instance->TakeEvents()), expected);
    EXPECT_TRUE(instance->TakeEvents().empty()) << "flags are cleared as they are read";
  }
}

TEST_F(QuelvoTest, EventsCanBeCollectedInPieces) {
  auto instance = NewInstance();
  instance->SetFloat(2, 3);  // events on 0, 1 and 2
  // A null array with a count of 0 only asks how many events are pending. The following call shows
  // this query leaves all three events in place.
  GetParamEventsStruct count{0, nullptr};
  ASSERT_EQ(module->CallPtr(FF_GET_PARAMETER_EVENTS, &count, instance->Id()).UIntValue, FF_SUCCESS);
  EXPECT_EQ(count.numEvents, 3u);
  ParamEventStruct one{};
  // With room for one event, the first pending event (parameter 0) is returned. The other two stay
  // for the next read.
  GetParamEventsStruct first{1, &one};
  ASSERT_EQ(module->CallPtr(FF_GET_PARAMETER_EVENTS, &first, instance->Id()).UIntValue, FF_SUCCESS);
  EXPECT_EQ(first.numEvents, 1u);
  EXPECT_EQ(one.ParameterNumber, 0u);
  EXPECT_EQ(EventParameters(instance->TakeEvents()), (std::vector<uint32_t>{1, 2}));
}

// Writes to AI Read are dropped but still report success. They raise an event on it so the host
// re-reads the real text.
TEST_F(QuelvoTest, TheReadBackTextIgnoresWritesButTellsTheHost) {
  auto instance = NewInstance();
  const std::string readBack = instance->GetText(1);
  EXPECT_EQ(instance->SetText(1, "something else"), FF_SUCCESS);
  EXPECT_EQ(instance->GetText(1), readBack);
  EXPECT_EQ(EventParameters(instance->TakeEvents()), std::vector<uint32_t>{1});
  // Writing back its own text changes nothing and needs no event.
  EXPECT_EQ(instance->SetText(1, readBack.c_str()), FF_SUCCESS);
  EXPECT_TRUE(instance->TakeEvents().empty());
}

// The cut counts bytes, not characters. "ậ" is three UTF-8 bytes, so 3999 + 3 bytes cut to 4000
// keeps only its first byte, 0xE1.
TEST_F(QuelvoTest, PromptsAreStoredCutTo4000Bytes) {
  const struct {
    std::string text;
    std::string stored;
  } cases[] = {
      {"xoay chậm", "xoay chậm"},
      {std::string(4000, 'a'), std::string(4000, 'a')},
      {std::string(4001, 'b'), std::string(4000, 'b')},
      {std::string(3999, 'c') + "ậ", std::string(3999, 'c') + "\xE1"},  // the cut may split a character
      {"", ""},
  };
  auto instance = NewInstance();
  for (const auto& c : cases) {
    EXPECT_EQ(instance->SetText(0, c.text.c_str()), FF_SUCCESS);
    EXPECT_EQ(instance->GetText(0), c.stored);
  }
  EXPECT_EQ(instance->SetText(0, nullptr), FF_SUCCESS);  // a null text counts as empty
  EXPECT_EQ(instance->GetText(0), "");
}

}  // namespace
}  // namespace quelvo::testhost
