#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "drawing.h"
#include "host/picture.h"

namespace quelvo::cli {

// Counts the colours of every frame of an animation and chooses one palette for all of them by
// median cut: the box of colours that is most used and widest is split at its median, along its
// widest channel, until there are enough boxes; each box gives the mean of its colours. One
// palette for the whole animation keeps still parts from flickering between frames. Frames of
// no more colours than the palette holds keep every colour exactly. Alpha is ignored.
class PaletteBuilder {
 public:
  PaletteBuilder();
  void Add(const testhost::Picture& frame);
  // At most `most` colours (fewer when the frames have fewer), never none.
  std::vector<Rgb> Build(int most) const;

 private:
  struct Bin {
    uint64_t count = 0;
    uint64_t sum[3] = {0, 0, 0};
  };
  // Colours counted with 6 bits a channel, the mean of each bin kept exactly.
  std::vector<Bin> bins_;
  // The exact colours seen, while there are at most 256 of them.
  std::unordered_set<uint32_t> exact_;
  bool tooMany_ = false;
};

// The nearest palette entry for each colour, remembered for colours seen before.
class PaletteMapper {
 public:
  explicit PaletteMapper(std::vector<Rgb> palette) : palette_(std::move(palette)) {}
  uint8_t IndexOf(const uint8_t* rgb);
  const std::vector<Rgb>& Palette() const { return palette_; }

 private:
  std::vector<Rgb> palette_;
  std::unordered_map<uint32_t, uint8_t> known_;
};

}  // namespace quelvo::cli
