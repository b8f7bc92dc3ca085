/*
 * Builds one palette shared by a set of frames and maps colours onto it. PaletteBuilder::Add
 * counts each pixel into a table of bins that keep 64 levels per channel along with exact channel
 * sums, and records exact colours until there are too many. Build sees only the frames added
 * before it. It returns either the exact colours sorted or, by median cut over the used bins, the
 * mean colour of each box. PaletteMapper then gives each colour the index of its nearest entry
 * under a weighted distance, caching answers per exact colour.
 */
#include "palette.h"

#include <algorithm>
#include <array>
#include <limits>

namespace quelvo::cli {

namespace {

// Six bits per channel give 64 levels and 64 × 64 × 64 = 262144 bins; each bin holds the colours
// that differ only in their two lowest bits.
constexpr int kBinBits = 6;
constexpr int kBinLevels = 1 << kBinBits;

// Exact colours are recorded until the set reaches 257 entries; from then on tooMany_ stays set
// and the exact path of Build is never taken.
constexpr std::size_t kMostExact = 256;

// A colour as 0xRRGGBB, the key both for the exact set and for the mapper's cache.
uint32_t Packed(const uint8_t* rgb) { return (uint32_t{rgb[0]} << 16) | (uint32_t{rgb[1]} << 8) | rgb[2]; }

// Red lands in bits 12–17, green in 6–11 and blue in 0–5: (255, 128, 3) gives levels 63, 32, 0 and
// bin 63 × 4096 + 32 × 64 = 260096.
int BinOf(const uint8_t* rgb) {
  constexpr int shift = 8 - kBinBits;
  return ((rgb[0] >> shift) << (2 * kBinBits)) | ((rgb[1] >> shift) << kBinBits) | (rgb[2] >> shift);
}

// The inverse of BinOf for one channel, c = 0 being red: Channel(260096, 0) is 63.
int Channel(int bin, int c) { return (bin >> ((2 - c) * kBinBits)) & (kBinLevels - 1); }

// A box of used bins: their indices, their pixels and how far it reaches along each channel.
struct Box {
  std::vector<int> bins;
  uint64_t count = 0;
  std::array<int, 3> low{}, high{};

  // Ties go to the lower channel, so a box as wide in red as in blue is split along red.
  int Widest() const {
    int widest = 0;
    for (int c = 1; c < 3; ++c) {
      if (high[c] - low[c] > high[widest] - low[widest]) widest = c;
    }
    return widest;
  }
  // Splitting the boxes that hold many pixels over a wide range first keeps both large flat
  // areas and small vivid details.
  double Priority() const {
    const int c = Widest();
    // Zero range on the widest channel means zero range on all three, so the box is one bin; -1
    // ranks it below every box that can still be split.
    return high[c] == low[c] ? -1.0 : static_cast<double>(count) * (high[c] - low[c]);
  }
};

template <typename BinTable>
Box MakeBox(std::vector<int> bins, const BinTable& table) {
  Box box;
  // Starting low above every level and high below it lets the first bin set both ends.
  box.low = {kBinLevels, kBinLevels, kBinLevels};
  box.high = {-1, -1, -1};
  for (const int bin : bins) {
    box.count += table[static_cast<std::size_t>(bin)].count;
    for (int c = 0; c < 3; ++c) {
      box.low[c] = std::min(box.low[c], Channel(bin, c));
      box.high[c] = std::max(box.high[c], Channel(bin, c));
    }
  }
  box.bins = std::move(bins);
  return box;
}

}  // namespace

PaletteBuilder::PaletteBuilder() : bins_(static_cast<std::size_t>(kBinLevels) * kBinLevels * kBinLevels) {}

void PaletteBuilder::Add(const testhost::Picture& frame) {
  // Steps one RGBA pixel at a time; alpha is never read, and a trailing partial pixel is skipped.
  for (std::size_t i = 0; i + 3 < frame.rgba.size(); i += 4) {
    Bin& bin = bins_[static_cast<std::size_t>(BinOf(&frame.rgba[i]))];
    ++bin.count;
    for (int c = 0; c < 3; ++c) bin.sum[c] += frame.rgba[i + static_cast<std::size_t>(c)];
    if (!tooMany_) {
      exact_.insert(Packed(&frame.rgba[i]));
      tooMany_ = exact_.size() > kMostExact;
    }
  }
}

std::vector<Rgb> PaletteBuilder::Build(int most) const {
  std::vector<int> used;
  for (std::size_t i = 0; i < bins_.size(); ++i) {
    if (bins_[i].count > 0) used.push_back(static_cast<int>(i));
  }
  // No pixels were added, so one default colour keeps the palette from being empty.
  if (used.empty()) return {Rgb{}};
  // Sorting by packed value orders the exact colours by red, then green, then blue.
  if (!tooMany_ && static_cast<int>(exact_.size()) <= most) {
    std::vector<uint32_t> colours(exact_.begin(), exact_.end());
    std::sort(colours.begin(), colours.end());
    std::vector<Rgb> palette;
    for (const uint32_t c : colours) {
      palette.push_back({static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
    }
    return palette;
  }
  std::vector<Box> boxes = {MakeBox(std::move(used), bins_)};
  // Each pass splits the box of highest priority in two, adding one box; max_element picks the
  // first on ties.
  while (static_cast<int>(boxes.size()) < most) {
    const auto widest = std::max_element(boxes.begin(), boxes.end(),
                                         [](const Box& a, const Box& b) { return a.Priority() < b.Priority(); });
    if (widest->Priority() < 0.0) break;  // every box is a single bin
    const int c = widest->Widest();
    std::vector<int> bins = std::move(widest->bins);
    std::sort(bins.begin(), bins.end(), [c](int a, int b) { return Channel(a, c) < Channel(b, c); });
    // The first bin past half the pixels starts the upper box; both halves keep a bin.
    uint64_t seen = 0;
    std::size_t cut = 1;
    // A box of priority 0 or more spans two levels and so holds at least two bins; stopping at
    // size - 1 leaves the upper box a bin.
    for (; cut < bins.size() - 1; ++cut) {
      seen += bins_[static_cast<std::size_t>(bins[cut - 1])].count;
      if (2 * seen >= widest->count) break;
    }
    // Bins of the same level stay together so the two boxes do not overlap.
    while (cut < bins.size() && Channel(bins[cut], c) == Channel(bins[cut - 1], c)) ++cut;
    // If keeping levels together ran to the end, the cut goes just past the lowest level instead:
    // levels 10, 20, 20 with counts 1, 1, 8 stop at cut 2, extend to 3, restart and split into
    // {10} and {20, 20}.
    if (cut == bins.size()) {
      cut = 1;
      while (Channel(bins[cut], c) == Channel(bins[0], c)) ++cut;
    }
    // The lower box is built before *widest is replaced and pushed only afterwards, because
    // push_back may reallocate and leave widest dangling; widest->count is still whole after its
    // bins were moved out.
    Box lower = MakeBox(std::vector<int>(bins.begin(), bins.begin() + static_cast<std::ptrdiff_t>(cut)), bins_);
    *widest = MakeBox(std::vector<int>(bins.begin() + static_cast<std::ptrdiff_t>(cut), bins.end()), bins_);
    boxes.push_back(std::move(lower));
  }
  std::vector<Rgb> palette;
  for (const Box& box : boxes) {
    uint64_t sum[3] = {0, 0, 0};
    for (const int bin : box.bins) {
      for (int c = 0; c < 3; ++c) sum[c] += bins_[static_cast<std::size_t>(bin)].sum[c];
    }
    // Means come from the exact sums, rounded to nearest: 300 over 4 pixels gives (300 + 2) / 4 =
    // 75. Every box holds used bins, so count is never zero.
    auto mean = [&](int c) { return static_cast<uint8_t>((sum[c] + box.count / 2) / box.count); };
    palette.push_back({mean(0), mean(1), mean(2)});
  }
  return palette;
}

// A colour seen before is answered from known_; otherwise the whole palette is scanned once and
// the answer stored.
uint8_t PaletteMapper::IndexOf(const uint8_t* rgb) {
  const uint32_t key = Packed(rgb);
  if (const auto found = known_.find(key); found != known_.end()) return found->second;
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < palette_.size(); ++i) {
    // Example: (10, 20, 30) is 300 from (0, 20, 30) but 400 from (10, 30, 30), so the first wins.
    const int dr = rgb[0] - palette_[i].r, dg = rgb[1] - palette_[i].g, db = rgb[2] - palette_[i].b;
    // Green counts most and blue least, as the eye sees differences.
    const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    // Strict less keeps the lowest index when distances tie.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  known_.emplace(key, static_cast<uint8_t>(best));
  return static_cast<uint8_t>(best);
}

}  // namespace quelvo::cli
