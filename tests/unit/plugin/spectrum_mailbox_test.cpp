/*
 * Tests a mailbox that carries a fixed-size array of spectrum bins from a host writer to the
 * render thread. Write stores one bin: it refuses an index past the end and stores NaN, infinity
 * or negative values as zero. Take copies the bins out and reports whether any accepted write came
 * since the previous Take. Read returns a single bin.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <thread>

#include "plugin/spectrum_mailbox.h"

namespace quelvo {
namespace {

using Bins = std::array<float, SpectrumMailbox::kBinCount>;

TEST(SpectrumMailbox, TellsWhenTheHostWroteSinceTheLastFrame) {
  SpectrumMailbox mailbox;
  Bins bins{};
  EXPECT_FALSE(mailbox.Take(bins));  // never written
  EXPECT_TRUE(mailbox.Write(3, 0.5f));
  EXPECT_TRUE(mailbox.Take(bins));
  EXPECT_EQ(bins[3], 0.5f);
  EXPECT_FALSE(mailbox.Take(bins));  // nothing new: the same spectrum again
  EXPECT_EQ(bins[3], 0.5f);
}

TEST(SpectrumMailbox, RefusesBinsPastTheEndAndCleansGarbage) {
  SpectrumMailbox mailbox;
  EXPECT_FALSE(mailbox.Write(SpectrumMailbox::kBinCount, 1.0f));
  Bins bins{};
  EXPECT_FALSE(mailbox.Take(bins));  // a refused write is no new spectrum
  const float garbage[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -2.0f};
  for (float bad : garbage) {
    ASSERT_TRUE(mailbox.Write(0, bad));
    EXPECT_EQ(mailbox.Read(0), 0.0f) << bad;
  }
}

// The writer fills every bin with its frame number, 2000 times, while the reader takes
// concurrently. No value outside the written range may appear. After the join, the last bin must
// hold the final frame, and bin 0 can only have grown.
TEST(SpectrumMailbox, AWriterThreadAndTheRenderThreadShareIt) {
  SpectrumMailbox mailbox;
  std::thread host([&] {
    for (int frame = 1; frame <= 2000; ++frame) {
      for (uint32_t k = 0; k < SpectrumMailbox::kBinCount; ++k) mailbox.Write(k, static_cast<float>(frame));
    }
  });
  Bins bins{};
  float last = 0.0f;
  for (int frame = 0; frame < 2000; ++frame) {
    mailbox.Take(bins);
    // Every bin holds a value some frame wrote.
    for (float b : bins) ASSERT_TRUE(b >= 0.0f && b <= 2000.0f);
    last = bins[0];
  }
  host.join();
  mailbox.Take(bins);
  EXPECT_EQ(bins[SpectrumMailbox::kBinCount - 1], 2000.0f);
  EXPECT_GE(bins[0], last);
}

}  // namespace
}  // namespace quelvo
