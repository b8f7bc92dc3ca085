#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace quelvo {

// How many spectrum bins Quelvo asks the host for: linear bins from 0 Hz up to Nyquist, so one
// bin is 43 Hz wide at 44.1 kHz and 47 Hz at 48 kHz. That keeps the kick's 40–120 Hz in bins of
// its own, clear of the DC bin and of the bass line above it, while the host makes only 512
// element writes a frame.
inline constexpr uint32_t kSpectrumBinCount = 512;

// The frequency bands the analysis measures.
enum class SpectrumBand : uint8_t { Kick, Bass, SnareBody, SnareCrack, Hat, Full, Count };
inline constexpr int kSpectrumBandCount = static_cast<int>(SpectrumBand::Count);

struct SpectrumBandRow {
  SpectrumBand band;
  std::string_view name;
  float lowHz;   // first frequency inside the band
  float highHz;  // first frequency above it
};

// The band table, in SpectrumBand order.
std::span<const SpectrumBandRow> SpectrumBandTable();

// The bins [first, last) of each band for a spectrum of `binCount` linear bins up to the
// Nyquist frequency of `sampleRate`; bin k is centred on k x Nyquist / binCount. The DC bin is
// never part of a band, and every band keeps at least one bin while the spectrum has two.
struct BinRange {
  uint32_t first = 0;
  uint32_t last = 0;
};
using BandBinRanges = std::array<BinRange, kSpectrumBandCount>;
BandBinRanges ComputeBandBins(uint32_t binCount, float sampleRate);

// Sums the clean bins of every band.
using BandEnergies = std::array<float, kSpectrumBandCount>;
BandEnergies SumBands(std::span<const float> bins, const BandBinRanges& ranges);

// A bin as the analysis uses it: NaN, infinite and negative values count as silence, and very
// large finite ones are capped so sums of them stay finite.
float CleanBin(float value);

}  // namespace quelvo
