#include "text/fold_table.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace quelvo {
namespace {

// Lookups are a binary search, so the generated table must be strictly ordered.
TEST(FoldTable, IsStrictlyOrderedAndHoldsTheStroke) {
  for (std::size_t i = 1; i < kFoldTable.size(); ++i) {
    EXPECT_LT(kFoldTable[i - 1].codePoint, kFoldTable[i].codePoint) << i;
  }
  ASSERT_NE(FindFold(0x0110), nullptr);
  EXPECT_STREQ(FindFold(0x0111)->marks, "-");
  EXPECT_EQ(FindFold(0x00DF), nullptr);  // ß is no folded letter
  EXPECT_EQ(FindFold(0x212B), nullptr);  // the angstrom sign lies outside the folded ranges
}

// The read-back writes a folded capital as a plain capital.
TEST(FoldTable, KnowsCapitals) {
  const struct {
    char32_t codePoint;
    char base;
    bool capital;
  } cases[] = {
      {U'À', 'a', true},  {U'à', 'a', false}, {U'Ư', 'u', true},  {U'ư', 'u', false}, {U'Ầ', 'a', true},
      {U'ầ', 'a', false}, {U'Đ', 'd', true},  {U'đ', 'd', false}, {U'Ỹ', 'y', true},  {U'ỹ', 'y', false},
  };
  for (const auto& c : cases) {
    const FoldEntry* entry = FindFold(c.codePoint);
    ASSERT_NE(entry, nullptr) << std::hex << static_cast<std::uint32_t>(c.codePoint);
    EXPECT_EQ(entry->base, c.base) << std::hex << static_cast<std::uint32_t>(c.codePoint);
    EXPECT_EQ(entry->capital, c.capital) << std::hex << static_cast<std::uint32_t>(c.codePoint);
  }
}

}  // namespace
}  // namespace quelvo
