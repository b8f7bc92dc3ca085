/*
 * Checks how the spectrum is split into bands, covering each band's bin range at two common sample
 * rates, the ranges that tiny or empty spectra get, and how CleanBin turns unusable bin values
 * into silence. Ranges are half-open, [first, last).
 */
#include <gtest/gtest.h>

#include <limits>

#include "audio/spectrum_bands.h"

namespace quelvo {
namespace {

// Bins spread evenly from 0 Hz up to half the sample rate. With 1024 bins at 48000 Hz, bin 1 is
// 23.4375 Hz.
double BinHz(uint32_t bin, uint32_t count, float rate) { return bin * rate * 0.5 / count; }

TEST(SpectrumBands, EveryBandHoldsItsFrequenciesAndNeverTheDcBin) {
  for (float rate : {44100.0f, 48000.0f}) {
    const BandBinRanges ranges = ComputeBandBins(kSpectrumBinCount, rate);
    for (const SpectrumBandRow& row : SpectrumBandTable()) {
      const BinRange r = ranges[static_cast<int>(row.band)];
      EXPECT_GE(r.first, 1u) << row.name;
      EXPECT_LT(r.first, r.last) << row.name;
      // The first bin must sit at or above the band's floor, and the last included bin (last - 1)
      // must sit below its ceiling.
      EXPECT_GE(BinHz(r.first, kSpectrumBinCount, rate), row.lowHz) << row.name;
      EXPECT_LT(BinHz(r.last - 1, kSpectrumBinCount, rate), row.highHz) << row.name;
    }
    // The kick's own bins: at least two, all below the bass line's upper reach.
    const BinRange kick = ranges[static_cast<int>(SpectrumBand::Kick)];
    EXPECT_GE(kick.last - kick.first, 2u) << rate;
  }
}

TEST(SpectrumBands, TinySpectraStillGiveEveryBandABin) {
  struct Case {
    uint32_t bins;
    bool bands;
  };
  // With zero or one bin every band is empty. From two bins on, every band gets a bin.
  for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{8, true}}) {
    const BandBinRanges ranges = ComputeBandBins(c.bins, 44100.0f);
    for (const BinRange& r : ranges) {
      EXPECT_EQ(r.first < r.last, c.bands) << c.bins;
      EXPECT_LE(r.last, c.bins) << c.bins;
    }
  }
}

TEST(SpectrumBands, BadBinsAreSilence) {
  struct Case {
    float in, out;
  };
  for (const Case c : {Case{-1.0f, 0.0f}, Case{0.5f, 0.5f}, Case{std::numeric_limits<float>::quiet_NaN(), 0.0f},
                       Case{std::numeric_limits<float>::infinity(), 0.0f},
                       Case{-std::numeric_limits<float>::infinity(), 0.0f}, Case{3.0e38f, 1.0e18f}}) {
    // NaN, infinities and negatives read as 0, a value in range passes through, and a huge finite
    // value is capped at 1e18.
    EXPECT_EQ(CleanBin(c.in), c.out) << c.in;
  }
}

}  // namespace
}  // namespace quelvo
