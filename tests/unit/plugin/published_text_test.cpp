// The copies a text parameter hands to hosts: one per value, kept while a reader may hold it.
#include <gtest/gtest.h>

#include <string>

#include "plugin/published_text.h"

namespace quelvo {
namespace {

// Publish returns true only when the value differs from the current one. An unchanged value keeps
// the same character pointer, and after one change the previous copy is still readable.
TEST(PublishedText, AReaderKeepsItsCopyWhileTheValueChangesOnce) {
  PublishedText text;
  EXPECT_STREQ(text.Characters(), "");
  ASSERT_TRUE(text.Publish("xoay chậm"));
  const char* first = text.Characters();
  EXPECT_FALSE(text.Publish("xoay chậm")) << "the same value keeps its copy";
  EXPECT_EQ(text.Characters(), first);
  ASSERT_TRUE(text.Publish("lắc lư"));
  EXPECT_STREQ(first, "xoay chậm") << "the copy before the newest is kept for a reader that fetched it";
  EXPECT_EQ(text.Text(), "lắc lư");
  EXPECT_TRUE(text.Publish(""));
  EXPECT_STREQ(text.Characters(), "");
}

// Exactly kRetiredKept changes follow the fetch, the largest number the held pointer is claimed to
// survive. The last value published is "value " followed by kRetiredKept minus one.
TEST(PublishedText, AReaderPausedThroughABurstOfChangesStillReadsItsValue) {
  PublishedText text;
  ASSERT_TRUE(text.Publish("zoom theo nhịp"));
  const char* held = text.Characters();
  for (std::size_t i = 0; i < PublishedText::kRetiredKept; ++i) ASSERT_TRUE(text.Publish("value " + std::to_string(i)));
  EXPECT_STREQ(held, "zoom theo nhịp") << "a copy outlives as many changes as are kept";
  EXPECT_EQ(text.Text(), "value " + std::to_string(PublishedText::kRetiredKept - 1));
}

}  // namespace
}  // namespace quelvo
