/*
 * Checks the 64-bit finalizer mix and HashUnit's mapping of a hash into [0, 1).
 */
#include "engine/hash.h"

#include <gtest/gtest.h>

namespace quelvo {
namespace {

TEST(Fmix64, ZeroStaysZeroAndSmallInputsSpread) {
  EXPECT_EQ(Fmix64(0), 0u);
  EXPECT_NE(Fmix64(1), Fmix64(2));
  // A known value of MurmurHash3's finalizer.
  EXPECT_EQ(Fmix64(1), 0xB456BCFC34C2CB2Cull);
}

// The high 32 bits are ignored and the low 32 bits are divided by 2^32, so 0x80000000 gives 0.5.
TEST(HashUnit, UsesTheLow32BitsAndStaysBelowOne) {
  EXPECT_DOUBLE_EQ(HashUnit(0xFFFFFFFF00000000ull), 0.0);
  EXPECT_LT(HashUnit(0xFFFFFFFFull), 1.0);
  EXPECT_DOUBLE_EQ(HashUnit(0x80000000ull), 0.5);
}

}  // namespace
}  // namespace quelvo
