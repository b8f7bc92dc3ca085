#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

#include "audio/spectrum_bands.h"

namespace quelvo {

// Hands the host's spectrum from the thread that writes its bins, one call per bin, to the
// render thread, without locks: every bin is an atomic float, and a counter tells the render
// thread that bins were written since it last looked. A frame may see a spectrum half old and
// half new while the host is writing; the analysis takes that in its stride.
class SpectrumMailbox {
 public:
  static constexpr uint32_t kBinCount = kSpectrumBinCount;

  // Host thread: stores one bin, cleaned (NaN, infinite and negative values count as 0).
  // Returns false, changing nothing, for a bin past the end.
  bool Write(uint32_t bin, float value);
  float Read(uint32_t bin) const;  // the cleaned bin, 0 past the end

  // Render thread: copies the bins into `out` (kBinCount floats) and tells whether any were
  // written since the last take.
  bool Take(std::span<float, kBinCount> out);

 private:
  std::array<std::atomic<float>, kBinCount> bins{};
  std::atomic<uint64_t> writes{0};
  uint64_t writesTaken = 0;  // render thread only
};

}  // namespace quelvo
