#include "gif_writer.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "gif_lzw.h"
#include "palette.h"

namespace quelvo::cli {

namespace {

constexpr int kPaletteBits = 8;
// The last palette entry marks pixels that keep the colour of the frame before.
constexpr uint8_t kUnchanged = 255;
constexpr int kColours = kUnchanged;
constexpr int kDisposeNothing = 1;
// A pixel whose new colour is this close to what is on screen keeps what is on screen: grain,
// noise and slow fades then cost next to nothing, and no pixel is ever further off than this.
constexpr int kCloseEnough = 12;

void Put16(std::vector<uint8_t>& out, int value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void PutHeader(std::vector<uint8_t>& out, int width, int height, const std::vector<Rgb>& palette) {
  const std::string_view signature = "GIF89a";
  out.insert(out.end(), signature.begin(), signature.end());
  Put16(out, width);
  Put16(out, height);
  // A global colour table of 2^8 entries at 8 bits a channel; background entry 0, square pixels.
  out.insert(out.end(), {static_cast<uint8_t>(0x80 | ((kPaletteBits - 1) << 4) | (kPaletteBits - 1)), 0, 0});
  for (int i = 0; i < (1 << kPaletteBits); ++i) {
    const Rgb c = i < static_cast<int>(palette.size()) ? palette[static_cast<std::size_t>(i)] : Rgb{};
    out.insert(out.end(), {c.r, c.g, c.b});
  }
  // Loop for ever.
  const std::string_view loop = "NETSCAPE2.0";
  out.insert(out.end(), {0x21, 0xFF, static_cast<uint8_t>(loop.size())});
  out.insert(out.end(), loop.begin(), loop.end());
  out.insert(out.end(), {3, 1, 0, 0, 0});
}

void PutFrame(std::vector<uint8_t>& out, const PixelBox& box, std::span<const uint8_t> indices, int delay) {
  // Graphic control: leave the frame in place for the next one, entry 255 transparent.
  out.insert(out.end(), {0x21, 0xF9, 4, static_cast<uint8_t>((kDisposeNothing << 2) | 1)});
  Put16(out, delay);
  out.insert(out.end(), {kUnchanged, 0, 0x2C});
  Put16(out, box.left);
  Put16(out, box.top);
  Put16(out, box.width);
  Put16(out, box.height);
  out.push_back(0);
  const std::vector<uint8_t> data = GifImageData(indices);
  out.insert(out.end(), data.begin(), data.end());
}

bool Close(const Rgb& a, const Rgb& b) {
  return std::abs(a.r - b.r) <= kCloseEnough && std::abs(a.g - b.g) <= kCloseEnough &&
         std::abs(a.b - b.b) <= kCloseEnough;
}

}  // namespace

void WriteGif(const FrameSequence& frames, double fps, const std::filesystem::path& path) {
  PaletteBuilder colours;
  for (int i = 0; i < frames.count; ++i) colours.Add(frames.at(i));
  PaletteMapper mapper(colours.Build(kColours));

  std::vector<uint8_t> out;
  const std::vector<int> delays = FrameDelays(frames.count, fps, 100);
  std::vector<uint8_t> shown;  // the indices on screen after the frame before
  for (int i = 0; i < frames.count; ++i) {
    const testhost::Picture picture = frames.at(i);
    const int w = picture.width, h = picture.height;
    if (i == 0) PutHeader(out, w, h, mapper.Palette());
    const std::vector<uint8_t> rgba = TopDownRgba(picture);
    std::vector<uint8_t> indices(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::size_t p = 0; p < indices.size(); ++p) indices[p] = mapper.IndexOf(&rgba[p * 4]);
    PixelBox box{0, 0, w, h};
    if (i > 0) {
      for (std::size_t p = 0; p < indices.size(); ++p) {
        if (Close(mapper.Palette()[shown[p]], mapper.Palette()[indices[p]])) indices[p] = shown[p];
      }
      box = ChangedBox(shown, indices, w, h, 1);
      if (box.width == 0) box = {0, 0, 1, 1};  // nothing changed: one unchanged pixel
    }
    std::vector<uint8_t> stored;
    stored.reserve(static_cast<std::size_t>(box.width) * static_cast<std::size_t>(box.height));
    for (int y = box.top; y < box.top + box.height; ++y) {
      for (int x = box.left; x < box.left + box.width; ++x) {
        const std::size_t p = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
        stored.push_back(i > 0 && shown[p] == indices[p] ? kUnchanged : indices[p]);
      }
    }
    PutFrame(out, box, stored, delays[static_cast<std::size_t>(i)]);
    shown = std::move(indices);
  }
  out.push_back(0x3B);

  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace quelvo::cli
