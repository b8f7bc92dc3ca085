#include "audio/spectrum_bands.h"

#include <algorithm>
#include <cmath>

namespace quelvo {

namespace {

// The kick's fundamental and the top of its sweep, where it strikes; the bass line; the snare's tone and its noisy
// crack; the hats' air; and the whole mix for "with the music".
constexpr SpectrumBandRow kBands[] = {
    {SpectrumBand::Kick, "kick", 35.0f, 160.0f},
    {SpectrumBand::Bass, "bass", 60.0f, 300.0f},
    {SpectrumBand::SnareBody, "snare body", 150.0f, 400.0f},
    {SpectrumBand::SnareCrack, "snare crack", 1500.0f, 5000.0f},
    {SpectrumBand::Hat, "hat", 7000.0f, 16000.0f},
    {SpectrumBand::Full, "full", 30.0f, 16000.0f},
};
static_assert(std::size(kBands) == kSpectrumBandCount);

constexpr float kLargestBin = 1.0e18f;

}  // namespace

std::span<const SpectrumBandRow> SpectrumBandTable() { return kBands; }

BandBinRanges ComputeBandBins(uint32_t binCount, float sampleRate) {
  BandBinRanges ranges{};
  if (binCount < 2 || !(sampleRate > 0.0f)) return ranges;
  const double binWidth = sampleRate * 0.5 / binCount;
  for (const SpectrumBandRow& row : kBands) {
    // Bins whose centre lies in [lowHz, highHz).
    auto first = static_cast<uint32_t>(std::clamp(std::ceil(row.lowHz / binWidth), 1.0, double(binCount - 1)));
    auto last = static_cast<uint32_t>(std::clamp(std::ceil(row.highHz / binWidth), 1.0, double(binCount)));
    // A band narrower than a bin keeps the bin nearest its middle.
    if (last <= first) {
      first = static_cast<uint32_t>(
          std::clamp(std::round((row.lowHz + row.highHz) * 0.5 / binWidth), 1.0, double(binCount - 1)));
      last = first + 1;
    }
    ranges[static_cast<int>(row.band)] = {first, last};
  }
  return ranges;
}

BandEnergies SumBands(std::span<const float> bins, const BandBinRanges& ranges) {
  BandEnergies energies{};
  const auto count = static_cast<uint32_t>(bins.size());
  for (int band = 0; band < kSpectrumBandCount; ++band) {
    float sum = 0.0f;
    const uint32_t last = std::min(ranges[band].last, count);
    for (uint32_t k = ranges[band].first; k < last; ++k) sum += CleanBin(bins[k]);
    energies[band] = sum;
  }
  return energies;
}

float CleanBin(float value) {
  if (!(value > 0.0f) || !std::isfinite(value)) return 0.0f;
  return std::min(value, kLargestBin);
}

}  // namespace quelvo
