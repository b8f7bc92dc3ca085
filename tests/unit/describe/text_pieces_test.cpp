/*
 * Pins the small text builders the read-back is made from: numbers, timings, beat masks,
 * directions, colours, edge names and action names. Each phrase function takes a flag that is true
 * for Vietnamese and false for English, and the tables give both texts for each input.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "describe/format_number.h"
#include "describe/names.h"
#include "describe/phrases.h"

namespace quelvo {
namespace {

// Values very near a whole or half number print as one: 1.9995 gives 2, 12.5004 gives 12.5 and
// -0.0004 gives 0. 12.501, just further off, prints two decimals as 12.50, and 0.1 likewise prints
// as 0.10.
TEST(FormatNumber, WholeHalfAndTwoDecimals) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {2, "2"},          {2.5, "2.5"},      {0.25, "0.25"}, {4.0 / 3.0, "1.33"}, {1.9995, "2"},
      {-3, "-3"},        {-0.0004, "0"},    {0.75, "0.75"}, {100000, "100000"},  {-1.5, "-1.5"},
      {12.5004, "12.5"}, {12.501, "12.50"}, {0.1, "0.10"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), c.text) << c.value;
}

// Infinity and NaN must both read as 0.
TEST(FormatNumber, NonFiniteReadsZero) {
  EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity()), "0");
  EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN()), "0");
}

// Multiples of 4 beats read as bars (12 gives 3 bars), while 6 and 10 stay in beats. A quarter
// beat is 1/16 in English but 1/4 nhịp in Vietnamese, and a third of a beat is a triplet. Two
// thirds falls back to the number, 0.67.
TEST(TimingPhrase, NamedLengthsBarsAndBeats) {
  const struct {
    double beats;
    const char* vi;
    const char* en;
  } cases[] = {
      {0.25, "1/4 nhịp", "1/16"},
      {0.5, "nửa nhịp", "half beat"},
      {1, "1 nhịp", "1 beat"},
      {2, "2 nhịp", "2 beats"},
      {4, "1 ô nhịp", "1 bar"},
      {6, "6 nhịp", "6 beats"},
      {8, "2 ô nhịp", "2 bars"},
      {12, "3 ô nhịp", "3 bars"},
      {0.75, "0.75 nhịp", "0.75 beats"},
      {1.0 / 3.0, "chùm ba", "triplet"},
      {2.0 / 3.0, "0.67 nhịp", "0.67 beats"},
      {10, "10 nhịp", "10 beats"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimingPhrase(c.beats, true), c.vi) << c.beats;
    EXPECT_EQ(TimingPhrase(c.beats, false), c.en) << c.beats;
  }
}

// Each of the 16 mask bits is a sixteenth, bit 0 first, so a beat is every fourth bit. Known
// patterns read by name. 0x0013 still reads as beats 1&2 despite its extra sixteenth, while
// 0x0002, which falls on no beat, and 0xEEEE both read as a custom pattern.
TEST(MaskPhrase, NamedPatternsBeatListsAndCustom) {
  const struct {
    std::uint16_t mask;
    const char* vi;
    const char* en;
  } cases[] = {
      {0x0001, "nhịp 1 mỗi ô", "beat 1 of each bar"},
      {0x0505, "kiểu nhịp tim", "heartbeat"},
      {0x1010, "nhịp 2 & 4", "beats 2 & 4"},
      {0x1111, "mỗi nhịp", "every beat"},
      {0x4444, "nghịch phách", "off-beat"},
      {0x5555, "nửa nhịp", "8ths"},
      {0xFFFF, "1/4 nhịp", "16ths"},
      {0x0011, "nhịp 1&2", "beats 1&2"},
      {0x0101, "nhịp 1&3", "beats 1&3"},
      {0x1110, "nhịp 2&3&4", "beats 2&3&4"},
      {0x0013, "nhịp 1&2", "beats 1&2"},
      {0x0002, "nhịp tùy chỉnh", "custom pattern"},
      {0xEEEE, "nhịp tùy chỉnh", "custom pattern"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MaskPhrase(c.mask, true), c.vi) << std::hex << c.mask;
    EXPECT_EQ(MaskPhrase(c.mask, false), c.en) << std::hex << c.mask;
  }
}

// A zero vector gives empty text. A diagonal puts the vertical word first, so (-1, 1) reads
// up-left.
TEST(DirectionPhrase, VerticalWordFirst) {
  const struct {
    float x, y;
    const char* vi;
    const char* en;
  } cases[] = {
      {0, 0, "", ""},
      {1, 0, "sang phải", "right"},
      {-1, 0, "sang trái", "left"},
      {0, 1, "lên", "up"},
      {0, -1, "xuống", "down"},
      {-1, 1, "lên-trái", "up-left"},
      {1, 1, "lên-phải", "up-right"},
      {-1, -1, "xuống-trái", "down-left"},
      {1, -1, "xuống-phải", "down-right"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DirectionPhrase(c.x, c.y, true), c.vi) << c.x << "," << c.y;
    EXPECT_EQ(DirectionPhrase(c.x, c.y, false), c.en) << c.x << "," << c.y;
  }
}

// Inputs need not match a listed colour exactly: mid grey is expected to read as brown, the
// nearest name.
TEST(NearestColourName, ExactAndNearest) {
  const struct {
    float r, g, b;
    const char* vi;
    const char* en;
  } cases[] = {
      {0.95f, 0.1f, 0.12f, "đỏ", "red"}, {0.5f, 0.5f, 0.5f, "nâu", "brown"}, {0, 0, 0, "đen", "black"},
      {1, 1, 1, "trắng", "white"},       {0, 1, 0.9f, "xanh ngọc", "cyan"},  {0.1f, 0.35f, 0.9f, "xanh dương", "blue"},
  };
  for (const auto& c : cases) {
    const TextPair name = NearestColourName(c.r, c.g, c.b);
    EXPECT_EQ(name.vi, c.vi);
    EXPECT_EQ(name.en, c.en);
  }
}

// A value cast from 5, outside the named choices, reads as empty, the same as NotGiven.
TEST(EdgeName, ChoicesAndNotGiven) {
  EXPECT_EQ(EdgeName(EdgeChoice::Auto).en, "auto");
  EXPECT_EQ(EdgeName(EdgeChoice::Mirror).vi, "gương");
  EXPECT_EQ(EdgeName(EdgeChoice::Mirror).en, "mirror");
  EXPECT_EQ(EdgeName(EdgeChoice::Transparent).en, "transparent");
  EXPECT_TRUE(EdgeName(static_cast<EdgeChoice>(5)).en.empty());
  EXPECT_TRUE(EdgeName(EdgeChoice::NotGiven).vi.empty());
}

// Only kinds with an opposite have a negated name; Zoom's is empty.
TEST(WordsForKind, NamesAndNegatedNames) {
  EXPECT_EQ(WordsForKind(ActionKind::Zoom).name.en, "Zoom");
  EXPECT_EQ(WordsForKind(ActionKind::Spin).name.vi, "Xoay tròn");
  EXPECT_EQ(WordsForKind(ActionKind::Bulge).negatedName.en, "Pinch");
  EXPECT_EQ(WordsForKind(ActionKind::Blur).negatedName.vi, "Lấy nét");
  EXPECT_EQ(WordsForKind(ActionKind::Sat).negatedName.en, "Desaturate");
  EXPECT_EQ(WordsForKind(ActionKind::Bright).negatedName.vi, "Tối");
  EXPECT_TRUE(WordsForKind(ActionKind::Zoom).negatedName.en.empty());
  EXPECT_EQ(WordsForKind(ActionKind::Hold).name.en, "Hold");
  EXPECT_EQ(WordsForKind(ActionKind::Gray).name.en, "B&W");
}

}  // namespace
}  // namespace quelvo
