#include <gtest/gtest.h>

#include <string>

#include "describe/strip_diacritics.h"
#include "describe/utf8.h"

namespace quelvo {
namespace {

// Every character the stripper knows, grouped by what it becomes.
TEST(StripDiacritics, EveryListedCharacter) {
  const struct {
    const char* from;
    const char* to;
  } cases[] = {
      {"àáảãạăằắẳẵặâầấẩẫậ", "aaaaaaaaaaaaaaaaa"},
      {"èéẻẽẹêềếểễệ", "eeeeeeeeeee"},
      {"ìíỉĩị", "iiiii"},
      {"òóỏõọôồốổỗộơờớởỡợ", "ooooooooooooooooo"},
      {"ùúủũụưừứửữự", "uuuuuuuuuuu"},
      {"ỳýỷỹỵ", "yyyyy"},
      {"ÀÁẢÃẠĂẰẮẲẴẶÂẦẤẨẪẬ", "AAAAAAAAAAAAAAAAA"},
      {"ÈÉẺẼẸÊỀẾỂỄỆ", "EEEEEEEEEEE"},
      {"ÌÍỈĨỊ", "IIIII"},
      {"ÒÓỎÕỌÔỒỐỔỖỘƠỜỚỞỠỢ", "OOOOOOOOOOOOOOOOO"},
      {"ÙÚỦŨỤƯỪỨỬỮỰ", "UUUUUUUUUUU"},
      {"ỲÝỶỸỴ", "YYYYY"},
      {"đĐ", "dD"},
      {"“x”", "\"x\""},
      {"‘x’", "'x'"},
      {"a→b", "a->b"},
      {"3×3", "3x3"},
      {"90°", "90 deg"},
      {"a·b—c–d", "a-b-c-d"},
      {"chậm…", "cham..."},
      {"✓", "OK"},
  };
  for (const auto& c : cases) EXPECT_EQ(StripDiacritics(c.from), c.to) << c.from;
}

TEST(StripDiacritics, AsciiKeptOthersBecomeOneQuestionMark) {
  const struct {
    std::string from;
    std::string to;
  } cases[] = {
      {"zoom 2x, [1] | edges", "zoom 2x, [1] | edges"},
      {"ß", "?"},       // two-byte character outside the list
      {"日本", "??"},   // three-byte characters
      {"😀!", "?!"},     // four-byte character
      {"a\xC3", "a?"},  // truncated sequence at the end
      {"\x80x", "?x"},  // stray continuation byte
      {"\xE1\xBA"
       "b",
       "??b"},             // sequence broken by an ASCII byte
      {"\xC0\xAF", "??"},  // overlong encoding
      {"Chưa có chuyển động — gõ mô tả", "Chua co chuyen dong - go mo ta"},
  };
  for (const auto& c : cases) EXPECT_EQ(StripDiacritics(c.from), c.to) << c.from;
}

TEST(CutWithEllipsis, ShortTextUntouched) {
  EXPECT_EQ(CutWithEllipsis("Zoom in", 480), "Zoom in");
  EXPECT_EQ(CutWithEllipsis(std::string(480, 'a'), 480), std::string(480, 'a'));
}

// Whatever the character widths and where the limit falls, the result fits, ends in "...",
// keeps as much as fits and never holds a partial character.
TEST(CutWithEllipsis, NeverSplitsACharacterAt480Bytes) {
  const std::string fillers[] = {"a", "ô", "ầ", "😀", "aầ", "ầaô"};
  for (const auto& filler : fillers) {
    for (std::size_t prefix = 0; prefix < 4; ++prefix) {
      std::string text(prefix, 'x');
      while (text.size() < 600) text += filler;
      const std::string cut = CutWithEllipsis(text, 480);
      ASSERT_LE(cut.size(), 480u);
      ASSERT_GE(cut.size(), 480u - 3 - 3);  // at most one 4-byte character less
      ASSERT_EQ(cut.substr(cut.size() - 3), "...");
      const std::string kept = cut.substr(0, cut.size() - 3);
      EXPECT_EQ(text.compare(0, kept.size(), kept), 0);
      // The next byte of the original starts a character: nothing was split.
      EXPECT_FALSE(IsUtf8Continuation(static_cast<unsigned char>(text[kept.size()]))) << filler << " prefix " << prefix;
    }
  }
}

TEST(CutWithEllipsis, TinyLimitsStillFit) {
  EXPECT_EQ(CutWithEllipsis("abcdef", 3), "...");
  EXPECT_EQ(CutWithEllipsis("ầbc", 4), "...");
  EXPECT_EQ(CutWithEllipsis("aầbc", 2), "a");
  EXPECT_EQ(CutWithEllipsis("ầbc", 0), "");
}

TEST(Utf8BoundaryAtOrBefore, StepsBackOverContinuationBytes) {
  const std::string text = "aầb";  // a, 3-byte ầ, b
  const std::size_t expected[] = {0, 1, 1, 1, 4, 5, 5};
  for (std::size_t limit = 0; limit < std::size(expected); ++limit)
    EXPECT_EQ(Utf8BoundaryAtOrBefore(text, limit), expected[limit]) << limit;
}

}  // namespace
}  // namespace quelvo
