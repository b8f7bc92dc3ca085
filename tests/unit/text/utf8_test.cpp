#include "text/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "../strict_utf8.h"

namespace quelvo {
namespace {

using testing::IsStrictUtf8;

constexpr char32_t kFffd = kReplacementCharacter;

// A complete sequence reads as the value it spells; a broken one costs one byte and reads as
// U+FFFD.
TEST(DecodeUtf8, FirstCharacterOfEachForm) {
  const struct {
    std::string bytes;
    char32_t codePoint;
    std::size_t length;
  } cases[] = {
      {"a", 'a', 1},
      {"\xC3\xA0", 0xE0, 2},               // à
      {"\xE1\xBA\xA7", 0x1EA7, 3},         // ầ
      {"\xF0\x9F\x98\x80", 0x1F600, 4},    // 😀
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},   // the last code point
      {"\xC1\xAF", 'o', 2},                // overlong forms read as their character
      {"\xE0\x81\xAF", 'o', 3},            //
      {"\xF0\x80\x81\xAF", 'o', 4},        //
      {"\xED\xA0\x80", 0xD800, 3},         // a surrogate comes through as it decodes
      {"\xF4\x90\x80\x80", 0x110000, 4},   // so does the last code point + 1
      {"\x80", kFffd, 1},                  // stray continuation byte
      {"\xFF", kFffd, 1},                  // a byte that starts nothing
      {"\xF8\x88\x80\x80\x80", kFffd, 1},  // five-byte lead
      {"\xE1\xBA", kFffd, 1},              // cut short by the end
      {"\xF0\x9F\x98", kFffd, 1},          //
      {"\xC3z", kFffd, 1},                 // continuation missing
      {"\xE1\xBA"
       "z",
       kFffd, 1},  //
  };
  for (const auto& c : cases) {
    const DecodedCodePoint decoded = DecodeUtf8(c.bytes, 0);
    EXPECT_EQ(decoded.codePoint, c.codePoint) << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(decoded.length, c.length) << ::testing::PrintToString(c.bytes);
  }
}

TEST(ShortestUtf8, AnyBytesComeOutValidInShortestForm) {
  const struct {
    std::string bytes;
    std::string shortest;
  } cases[] = {
      {"Chưa hiểu 😀", "Chưa hiểu 😀"},                      // valid text is kept byte for byte
      {"zo\xC1\xAFm", "zoom"},                             // overlong forms shortened
      {"qu\xE0\x83\xA0", "quà"},                           //
      {"\xF0\x80\x81\xAF", "o"},                           //
      {std::string("\xC0\x80", 2), std::string(1, '\0')},  //
      {"\xED\xA0\x80\xED\xBF\xBF", "\uFFFD\uFFFD"},        // surrogates
      {"\xF4\x90\x80\x80", "\uFFFD"},                      // past U+10FFFF
      {"\xF7\xBF\xBF\xBF", "\uFFFD"},                      //
      {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},            // U+10FFFF itself
      {"a\xE1\xBA", "a\uFFFD\uFFFD"},                      // truncated: one U+FFFD a byte
      {"a\xC3z", "a\uFFFDz"},                              // bad continuation
      {"\x80\xBF\xFE\xFF", "\uFFFD\uFFFD\uFFFD\uFFFD"},    // bytes that start nothing
  };
  for (const auto& c : cases) {
    const std::string out = ShortestUtf8(c.bytes);
    EXPECT_EQ(out, c.shortest) << ::testing::PrintToString(c.bytes);
    EXPECT_TRUE(IsStrictUtf8(out)) << ::testing::PrintToString(c.bytes);
  }
}

// Every code point is written in its shortest form and reads back as itself; what is no
// character is written as U+FFFD.
TEST(AppendUtf8, EveryCodePointRoundTrips) {
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    std::string out;
    AppendUtf8(out, cp);
    const bool scalar = cp < 0xD800 || cp > 0xDFFF;
    const std::size_t length = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
    ASSERT_EQ(out.size(), scalar ? length : 3u) << std::hex << static_cast<std::uint32_t>(cp);
    ASSERT_TRUE(IsStrictUtf8(out)) << std::hex << static_cast<std::uint32_t>(cp);
    const DecodedCodePoint back = DecodeUtf8(out, 0);
    ASSERT_EQ(back.codePoint, scalar ? cp : kFffd) << std::hex << static_cast<std::uint32_t>(cp);
    ASSERT_EQ(back.length, out.size()) << std::hex << static_cast<std::uint32_t>(cp);
  }
  for (char32_t cp : {char32_t{0x110000}, char32_t{0x1FFFFF}, char32_t{0xFFFFFFFF}}) {
    std::string out;
    AppendUtf8(out, cp);
    EXPECT_EQ(out, "\uFFFD") << std::hex << static_cast<std::uint32_t>(cp);
  }
}

TEST(Utf8BoundaryAtOrBefore, StepsBackOverContinuationBytes) {
  const std::string text = "aầb";  // a, 3-byte ầ, b
  const std::size_t expected[] = {0, 1, 1, 1, 4, 5, 5};
  for (std::size_t limit = 0; limit < std::size(expected); ++limit)
    EXPECT_EQ(Utf8BoundaryAtOrBefore(text, limit), expected[limit]) << limit;
}

}  // namespace
}  // namespace quelvo
