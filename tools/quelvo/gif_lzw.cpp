#include "gif_lzw.h"

namespace quelvo::cli {

namespace {

constexpr int kMinCodeSize = 8;
constexpr int kClear = 1 << kMinCodeSize;
constexpr int kEnd = kClear + 1;
constexpr int kMaxCode = 4095;

// Packs codes least significant bit first and cuts the bytes into sub-blocks.
class CodeWriter {
 public:
  explicit CodeWriter(std::vector<uint8_t>& out) : out_(out) {}

  void Put(int code, int size) {
    bits_ |= static_cast<uint32_t>(code) << count_;
    count_ += size;
    while (count_ >= 8) {
      Byte(static_cast<uint8_t>(bits_ & 0xFF));
      bits_ >>= 8;
      count_ -= 8;
    }
  }

  void Finish() {
    if (count_ > 0) Byte(static_cast<uint8_t>(bits_ & 0xFF));
    if (!block_.empty()) Flush();
    out_.push_back(0);
  }

 private:
  void Byte(uint8_t b) {
    block_.push_back(b);
    if (block_.size() == 255) Flush();
  }
  void Flush() {
    out_.push_back(static_cast<uint8_t>(block_.size()));
    out_.insert(out_.end(), block_.begin(), block_.end());
    block_.clear();
  }

  std::vector<uint8_t>& out_;
  std::vector<uint8_t> block_;
  uint32_t bits_ = 0;
  int count_ = 0;
};

}  // namespace

std::vector<uint8_t> GifImageData(std::span<const uint8_t> indices) {
  std::vector<uint8_t> out = {kMinCodeSize};
  CodeWriter writer(out);
  // The dictionary as a tree: child[code * 256 + index] is the code of that string plus one
  // more index, 0 when it has none yet.
  std::vector<uint16_t> child(static_cast<std::size_t>(kMaxCode + 1) * 256, 0);
  int codeSize = kMinCodeSize + 1;
  int lastCode = kEnd;
  writer.Put(kClear, codeSize);
  if (indices.empty()) {
    writer.Put(kEnd, codeSize);
    writer.Finish();
    return out;
  }
  int current = indices[0];
  for (std::size_t i = 1; i < indices.size(); ++i) {
    const int next = indices[i];
    uint16_t& slot = child[static_cast<std::size_t>(current) * 256 + static_cast<std::size_t>(next)];
    if (slot != 0) {
      current = slot;
      continue;
    }
    writer.Put(current, codeSize);
    slot = static_cast<uint16_t>(++lastCode);
    // A decoder reads wider codes from the moment its table holds the code just added.
    if (lastCode >= (1 << codeSize)) ++codeSize;
    if (lastCode == kMaxCode) {
      writer.Put(kClear, codeSize);
      std::fill(child.begin(), child.end(), 0);
      codeSize = kMinCodeSize + 1;
      lastCode = kEnd;
    }
    current = next;
  }
  writer.Put(current, codeSize);
  writer.Put(kEnd, codeSize);
  writer.Finish();
  return out;
}

}  // namespace quelvo::cli
