#include "spectrum/host_spectrum.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quelvo::host {

struct HostSpectrum::Fft {
  kiss_fftr_cfg config = nullptr;
  std::vector<kiss_fft_cpx> out;
  ~Fft() { kiss_fftr_free(config); }
};

HostSpectrum::HostSpectrum(uint32_t binCount)
    : binCount(std::max(binCount, 1u)), fftSize(2 * this->binCount), fft(std::make_unique<Fft>()) {
  fft->config = kiss_fftr_alloc(static_cast<int>(fftSize), 0, nullptr, nullptr);
  fft->out.resize(fftSize / 2 + 1);
  window.resize(fftSize);
  frame.resize(fftSize);
  // An asymmetric Hann window: a slow rise over the first three quarters and a quick fall over
  // the last, so the newest audio weighs nearly in full (a hit shows in the first frame after
  // it) while both ends still fade out smoothly. Scaled so a full-scale sine reads about 1.
  const uint32_t peakAt = fftSize * 3 / 4;
  double sum = 0.0;
  for (uint32_t i = 0; i < fftSize; ++i) {
    const double x = i < peakAt ? 0.5 * i / peakAt : 0.5 + 0.5 * (i - peakAt) / (fftSize - peakAt);
    window[i] = static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * x));
    sum += window[i];
  }
  for (float& w : window) w = static_cast<float>(w * 2.0 / sum);
}

HostSpectrum::~HostSpectrum() = default;

void HostSpectrum::Compute(std::span<const float> samples, int64_t endSample, std::span<float> bins) {
  const int64_t start = endSample - static_cast<int64_t>(fftSize);
  const auto count = static_cast<int64_t>(samples.size());
  for (uint32_t i = 0; i < fftSize; ++i) {
    const int64_t at = start + i;
    frame[i] = at >= 0 && at < count ? samples[static_cast<size_t>(at)] * window[i] : 0.0f;
  }
  kiss_fftr(fft->config, frame.data(), fft->out.data());
  for (uint32_t k = 0; k < binCount && k < bins.size(); ++k) bins[k] = std::hypot(fft->out[k].r, fft->out[k].i);
}

}  // namespace quelvo::host
