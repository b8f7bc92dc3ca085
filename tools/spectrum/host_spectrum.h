#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace quelvo::host {

// Makes the spectrum a host sends an effect for one frame: a windowed FFT of the audio
// that ends at the frame's time, as magnitudes in `binCount` linear bins from 0 Hz up to
// Nyquist (bin k centred on k x Nyquist / binCount), low frequencies first. The window spans
// the latest 2 x binCount samples (23 ms at 44.1 kHz for 512 bins): short enough that a hit
// shows in the first frame after it.
class HostSpectrum {
 public:
  explicit HostSpectrum(uint32_t binCount);
  ~HostSpectrum();
  HostSpectrum(const HostSpectrum&) = delete;
  HostSpectrum& operator=(const HostSpectrum&) = delete;

  uint32_t BinCount() const { return binCount; }
  // `samples` is a mono track; samples before its start and past its end count as silence.
  void Compute(std::span<const float> samples, int64_t endSample, std::span<float> bins);

 private:
  struct Fft;
  uint32_t binCount;
  uint32_t fftSize;
  std::unique_ptr<Fft> fft;
  std::vector<float> window;
  std::vector<float> frame;
};

}  // namespace quelvo::host
