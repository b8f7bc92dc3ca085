/*
 * Writes an animated PNG by hand, with zlib for the CRC and deflate. WriteApng takes frames in
 * order, turns each top-down and keeps the previous one so that ChangedBox limits later frames to
 * the pixels that changed; CompressedBox filters and deflates that box, and PutChunk wraps every
 * piece as a chunk. The first frame's data goes in IDAT, the rest in fdAT, and one counter numbers
 * every fcTL and fdAT in file order.
 */
#include "apng_writer.h"

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace quelvo::cli {

namespace {

constexpr int kBytesPerPixel = 4;
constexpr int kMillisecond = 1000;

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>((value >> shift) & 0xFF));
}

void Put16(std::vector<uint8_t>& out, int value) {
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
  out.push_back(static_cast<uint8_t>(value & 0xFF));
}

// A chunk: length, type, data and the CRC of type and data.
void PutChunk(std::ofstream& file, std::string_view type, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> chunk;
  Put32(chunk, static_cast<uint32_t>(data.size()));
  chunk.insert(chunk.end(), type.begin(), type.end());
  chunk.insert(chunk.end(), data.begin(), data.end());
  // The CRC covers type and data but not the four length bytes, hence the offset of 4.
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), chunk.data() + 4, static_cast<uInt>(chunk.size() - 4));
  Put32(chunk, static_cast<uint32_t>(crc));
  file.write(reinterpret_cast<const char*>(chunk.data()), static_cast<std::streamsize>(chunk.size()));
}

// The filter type for one row: each byte less the byte one pixel to the left, above, their
// average or the Paeth predictor; the filter giving the smallest sum of magnitudes is kept.
int Predict(int filter, int left, int up, int upLeft) {
  switch (filter) {
    case 1:
      return left;
    case 2:
      return up;
    case 3:
      return (left + up) / 2;
    case 4: {
      const int p = left + up - upLeft;
      const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
      // Ties go to left, then up, then upper-left; another order would predict bytes a decoder
      // does not.
      return pa <= pb && pa <= pc ? left : (pb <= pc ? up : upLeft);
    }
    default:
      return 0;
  }
}

// The box of the top-down image as filtered, deflated scan lines.
std::vector<uint8_t> CompressedBox(const std::vector<uint8_t>& rgba, int imageWidth, const PixelBox& box) {
  const int rowBytes = box.width * kBytesPerPixel;
  std::vector<uint8_t> filtered;
  filtered.reserve(static_cast<std::size_t>(rowBytes + 1) * static_cast<std::size_t>(box.height));
  std::vector<uint8_t> candidate(static_cast<std::size_t>(rowBytes));
  std::vector<uint8_t> best;
  // Reads byte x of row y inside the box, so x - kBytesPerPixel is the same channel one pixel
  // left; positions left of or above the box read as 0.
  const auto at = [&](int x, int y) -> int {
    if (x < 0 || y < 0) return 0;
    const std::size_t i = (static_cast<std::size_t>(box.top + y) * static_cast<std::size_t>(imageWidth) +
                           static_cast<std::size_t>(box.left)) *
                              kBytesPerPixel +
                          static_cast<std::size_t>(x);
    return rgba[i];
  };
  for (int y = 0; y < box.height; ++y) {
    long bestCost = -1;
    int bestFilter = 0;
    for (int filter = 0; filter <= 4; ++filter) {
      long cost = 0;
      for (int x = 0; x < rowBytes; ++x) {
        const int predicted = Predict(filter, at(x - kBytesPerPixel, y), at(x, y - 1), at(x - kBytesPerPixel, y - 1));
        // The difference wraps to a byte and the cost treats it as signed: a value of 250
        // predicted as 252 stores 254 and costs 2.
        const auto value = static_cast<uint8_t>(at(x, y) - predicted);
        candidate[static_cast<std::size_t>(x)] = value;
        cost += value < 128 ? value : 256 - value;
      }
      if (bestCost < 0 || cost < bestCost) {
        bestCost = cost;
        bestFilter = filter;
        best = candidate;
      }
    }
    filtered.push_back(static_cast<uint8_t>(bestFilter));
    filtered.insert(filtered.end(), best.begin(), best.end());
  }
  // compress2 overwrites size with the bytes actually produced, so the buffer is cut to that
  // length.
  uLongf size = compressBound(static_cast<uLong>(filtered.size()));
  std::vector<uint8_t> compressed(size);
  if (compress2(compressed.data(), &size, filtered.data(), static_cast<uLong>(filtered.size()), Z_BEST_COMPRESSION) !=
      Z_OK) {
    throw std::runtime_error("cannot compress an animation frame");
  }
  compressed.resize(size);
  return compressed;
}

}  // namespace

void WriteApng(const FrameSequence& frames, double fps, const std::filesystem::path& path) {
  std::ofstream file(path, std::ios::binary);
  const std::string_view signature = "\x89PNG\r\n\x1A\n";
  file.write(signature.data(), static_cast<std::streamsize>(signature.size()));
  const std::vector<int> delays = FrameDelays(frames.count, fps, kMillisecond);
  uint32_t sequence = 0;
  std::vector<uint8_t> shown;
  for (int i = 0; i < frames.count; ++i) {
    const testhost::Picture picture = frames.at(i);
    std::vector<uint8_t> rgba = TopDownRgba(picture);
    // The first frame always covers the whole picture and sets the size in IHDR; later frames must
    // be the same size, as ChangedBox compares them byte for byte.
    PixelBox box{0, 0, picture.width, picture.height};
    if (i == 0) {
      std::vector<uint8_t> header;
      Put32(header, static_cast<uint32_t>(picture.width));
      Put32(header, static_cast<uint32_t>(picture.height));
      header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits a channel, RGBA, not interlaced
      PutChunk(file, "IHDR", header);
      std::vector<uint8_t> animation;
      Put32(animation, static_cast<uint32_t>(frames.count));
      Put32(animation, 0);  // plays for ever
      PutChunk(file, "acTL", animation);
    } else {
      box = ChangedBox(shown, rgba, picture.width, picture.height, kBytesPerPixel);
      // An unchanged frame still gets a one-pixel box at the top left, so it keeps its own frame
      // and delay in the file.
      if (box.width == 0) box = {0, 0, 1, 1};
    }
    // Frame control: the box, the delay, nothing disposed and the box's pixels replaced.
    std::vector<uint8_t> control;
    Put32(control, sequence++);
    for (const int v : {box.width, box.height, box.left, box.top}) Put32(control, static_cast<uint32_t>(v));
    Put16(control, delays[static_cast<std::size_t>(i)]);
    // With a denominator of 1000 the delay numerator is the millisecond count from FrameDelays;
    // Put16 keeps only its low 16 bits.
    Put16(control, kMillisecond);
    control.insert(control.end(), {0, 0});
    PutChunk(file, "fcTL", control);
    const std::vector<uint8_t> data = CompressedBox(rgba, picture.width, box);
    if (i == 0) {
      PutChunk(file, "IDAT", data);
    } else {
      std::vector<uint8_t> frameData;
      // Each fdAT takes the number right after its fcTL, so frame i > 0 uses 2i - 1 and 2i.
      Put32(frameData, sequence++);
      frameData.insert(frameData.end(), data.begin(), data.end());
      PutChunk(file, "fdAT", frameData);
    }
    shown = std::move(rgba);
  }
  PutChunk(file, "IEND", {});
  // A failed open or earlier write also shows here, since the stream's fail state persists through
  // flush.
  if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace quelvo::cli
