/*
 * Passes spectrum bins from the host's thread to the render thread through atomics. Each write
 * bumps a counter, and Take compares that counter with the count seen at its last take.
 */
#include "plugin/spectrum_mailbox.h"

namespace quelvo {

bool SpectrumMailbox::Write(uint32_t bin, float value) {
  if (bin >= kBinCount) return false;
  bins[bin].store(CleanBin(value), std::memory_order_relaxed);
  // The release increment pairs with the acquire load in Take, so the render thread sees the bin
  // stored before the count rose.
  writes.fetch_add(1, std::memory_order_release);
  return true;
}

float SpectrumMailbox::Read(uint32_t bin) const {
  return bin < kBinCount ? bins[bin].load(std::memory_order_relaxed) : 0.0f;
}

bool SpectrumMailbox::Take(std::span<float, kBinCount> out) {
  const uint64_t written = writes.load(std::memory_order_acquire);
  for (uint32_t k = 0; k < kBinCount; ++k) out[k] = bins[k].load(std::memory_order_relaxed);
  // Fresh means the count has moved since the last take, however many bins changed.
  const bool fresh = written != writesTaken;
  writesTaken = written;
  return fresh;
}

}  // namespace quelvo
