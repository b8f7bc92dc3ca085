#include "palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace quelvo::cli {
namespace {

// The colour the mapper shows for every pixel, against the pixel: largest and mean difference.
std::pair<int, double> MappingError(PaletteMapper& mapper, const testhost::Picture& picture) {
  int most = 0;
  long sum = 0;
  for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
    const Rgb shown = mapper.Palette()[mapper.IndexOf(&picture.rgba[i])];
    const int d[3] = {shown.r - picture.rgba[i], shown.g - picture.rgba[i + 1], shown.b - picture.rgba[i + 2]};
    for (const int c : d) {
      most = std::max(most, std::abs(c));
      sum += std::abs(c);
    }
  }
  return {most, static_cast<double>(sum) / static_cast<double>(picture.rgba.size() / 4 * 3)};
}

TEST(Palette, FewColoursAcrossTheFramesAreKeptExactly) {
  // Colours a 6-bit histogram would merge (1 and 2 apart), spread over two frames.
  testhost::Picture first = testhost::Picture::Solid(8, 4, 200, 100, 1);
  first.Pixel(3, 1)[2] = 2;
  const testhost::Picture second = testhost::Picture::Solid(8, 4, 200, 101, 1);
  PaletteBuilder builder;
  builder.Add(first);
  builder.Add(second);
  PaletteMapper mapper(builder.Build(255));
  EXPECT_EQ(mapper.Palette().size(), 3u);
  EXPECT_EQ(MappingError(mapper, first).first, 0);
  EXPECT_EQ(MappingError(mapper, second).first, 0);
}

TEST(Palette, ManyColoursShareTheEntriesClosely) {
  // 4096 colours: every pixel a different one, with a vivid corner a few pixels wide.
  testhost::Picture picture(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      uint8_t* px = picture.Pixel(x, y);
      px[0] = static_cast<uint8_t>(x * 4);
      px[1] = static_cast<uint8_t>(y * 4);
      px[2] = static_cast<uint8_t>(x + y < 8 ? 255 : (x + y) * 2);
      px[3] = 255;
    }
  }
  PaletteBuilder builder;
  builder.Add(picture);
  PaletteMapper mapper(builder.Build(255));
  EXPECT_EQ(mapper.Palette().size(), 255u);
  const auto [worst, mean] = MappingError(mapper, picture);
  EXPECT_LE(worst, 24);
  EXPECT_LE(mean, 5.0);
  EXPECT_EQ(mapper.Palette()[mapper.IndexOf(picture.Pixel(1, 1))].b, 255) << "the vivid corner kept its colour";
}

}  // namespace
}  // namespace quelvo::cli
