#include "describe/cut_with_ellipsis.h"

#include <gtest/gtest.h>

#include <string>

#include "text/utf8.h"

namespace quelvo {
namespace {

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

}  // namespace
}  // namespace quelvo
