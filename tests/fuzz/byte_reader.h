#pragma once
// Turns a fuzzer's bytes into the values a target needs. Past the end every read gives zero, so
// any input, however short, is a complete run. Numbers come either raw (any bit pattern, NaN and
// infinities included) or from a short list of values that break code most often.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace quelvo::fuzz {

class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

  bool Empty() const { return at >= size; }
  std::uint8_t Byte() { return at < size ? data[at++] : 0; }
  bool Flag() { return (Byte() & 1) != 0; }
  // A number in 0 .. count - 1 (from one byte when that is enough).
  std::uint32_t Below(std::uint32_t count) {
    if (count == 0) return 0;
    return (count <= 256 ? Byte() : Word()) % count;
  }
  std::uint32_t Word() {
    std::uint32_t w = 0;
    for (int i = 0; i < 4; ++i) w = (w << 8) | Byte();
    return w;
  }

  float Float() {
    const std::uint8_t how = Byte();
    if (how & 0x80) return static_cast<float>(Hostile(how & 0x7F));
    const std::uint32_t bits = Word();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

  double Double() {
    const std::uint8_t how = Byte();
    if (how & 0x80) return Hostile(how & 0x7F);
    const std::uint64_t bits = (std::uint64_t{Word()} << 32) | Word();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

  // Up to `most` bytes, as text (any bytes at all).
  std::string_view Text(std::size_t most) {
    const std::size_t length = std::min<std::size_t>(Below(static_cast<std::uint32_t>(most) + 1), size - at);
    const std::string_view text(reinterpret_cast<const char*>(data + at), length);
    at += length;
    return text;
  }

  // Everything not read yet.
  std::string_view Rest() {
    const std::string_view text(reinterpret_cast<const char*>(data + at), size - at);
    at = size;
    return text;
  }

 private:
  static double Hostile(unsigned which) {
    constexpr double kValues[] = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.0,
                                  0.5,
                                  4.0,
                                  -4.0,
                                  64.0,
                                  1e6,
                                  -1e6,
                                  1e15,
                                  -1e300,
                                  1e300,
                                  std::numeric_limits<float>::max(),
                                  -std::numeric_limits<float>::max(),
                                  std::numeric_limits<float>::denorm_min(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  16384.0,
                                  0.0001};
    return kValues[which % std::size(kValues)];
  }

  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
};

}  // namespace quelvo::fuzz
