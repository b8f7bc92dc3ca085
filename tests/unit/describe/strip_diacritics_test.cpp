#include <gtest/gtest.h>

#include <string>

#include "describe/strip_diacritics.h"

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
       "??b"},                    // sequence broken by an ASCII byte
      {"\xC0\xAF", "/"},          // an overlong form reads as its character
      {"\xED\xA0\x80", "?"},      // a surrogate is no character
      {"\xF4\x90\x80\x80", "?"},  // nor is anything past U+10FFFF
      {"Chưa có chuyển động — gõ mô tả", "Chua co chuyen dong - go mo ta"},
      {"Ñandú, ça, Ǻ", "Nandu, ca, A"},  // every accented Latin letter the reader folds
  };
  for (const auto& c : cases) EXPECT_EQ(StripDiacritics(c.from), c.to) << c.from;
}

}  // namespace
}  // namespace quelvo
