/*
 * Resizes a picture to fill a target size by cropping the centre of the source and averaging
 * bilinear samples. CoverResize picks one scale for both axes and lays a grid of taps over each
 * output pixel's footprint in the source. Sample does the bilinear read for each tap, clamped to
 * the picture's edges.
 */
#include "resample.h"

#include <algorithm>
#include <cmath>

namespace quelvo::cli {

namespace {

// Bilinear sample at source coordinates (pixel centres at half-integers), edges clamped.
void Sample(const testhost::Picture& source, double x, double y, double out[4]) {
  // Subtracting 0.5 moves centre coordinates into index space, so x = 2.5 lands exactly on pixel
  // 2; clamping keeps samples within the outer pixel centres.
  const double fx = std::clamp(x - 0.5, 0.0, static_cast<double>(source.width - 1));
  const double fy = std::clamp(y - 0.5, 0.0, static_cast<double>(source.height - 1));
  const int x0 = static_cast<int>(fx);
  const int y0 = static_cast<int>(fy);
  // At the last column or row both neighbours are the same pixel.
  const int x1 = std::min(x0 + 1, source.width - 1);
  const int y1 = std::min(y0 + 1, source.height - 1);
  const double tx = fx - x0;
  const double ty = fy - y0;
  const uint8_t* a = source.Pixel(x0, y0);
  const uint8_t* b = source.Pixel(x1, y0);
  const uint8_t* c = source.Pixel(x0, y1);
  const uint8_t* d = source.Pixel(x1, y1);
  for (int k = 0; k < 4; ++k) {
    const double bottom = a[k] + (b[k] - a[k]) * tx;
    const double top = c[k] + (d[k] - c[k]) * tx;
    out[k] = bottom + (top - bottom) * ty;
  }
}

}  // namespace

testhost::Picture CoverResize(const testhost::Picture& source, int width, int height) {
  testhost::Picture out(width, height);
  // Sizes of zero or less return the picture without filling it.
  if (source.width <= 0 || source.height <= 0 || width <= 0 || height <= 0) return out;
  // Source pixels per output pixel, the same on both axes; the crop centres the picture.
  const double scale = std::min(static_cast<double>(source.width) / width, static_cast<double>(source.height) / height);
  const double left = (source.width - width * scale) / 2.0;
  const double bottom = (source.height - height * scale) / 2.0;
  // Enough taps per axis that every source pixel under the footprint is seen.
  const int taps = std::max(1, static_cast<int>(std::ceil(scale)));
  const double weight = 1.0 / (taps * taps);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double sum[4] = {0, 0, 0, 0};
      for (int j = 0; j < taps; ++j) {
        for (int i = 0; i < taps; ++i) {
          double px[4];
          Sample(source, left + (x + (i + 0.5) / taps) * scale, bottom + (y + (j + 0.5) / taps) * scale, px);
          for (int k = 0; k < 4; ++k) sum[k] += px[k];
        }
      }
      uint8_t* o = out.Pixel(x, y);
      for (int k = 0; k < 4; ++k) o[k] = static_cast<uint8_t>(std::lround(std::clamp(sum[k] * weight, 0.0, 255.0)));
    }
  }
  return out;
}

}  // namespace quelvo::cli
