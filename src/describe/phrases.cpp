/*
 * Turns beat lengths, beat patterns, followed audio bands and directions into short read-back
 * phrases in Vietnamese or English. Each function first looks for an exact or near match in a
 * small table of named values and otherwise builds the phrase from the numbers themselves, so
 * common cases read as musicians say them and anything else still reads.
 */
#include "describe/phrases.h"

#include <cmath>

#include "describe/format_number.h"
#include "describe/language.h"

namespace quelvo {
namespace {

struct NamedLength {
  double beats;
  TextPair text;
};

// Matched within 0.001 beats, so a computed 1/3 still finds the triplet. The English texts give
// note values, so an eighth of a beat reads "1/32".
constexpr NamedLength kNamedLengths[] = {
    {0.125, {"1/8 nhịp", "1/32"}},    {0.25, {"1/4 nhịp", "1/16"}}, {1.0 / 3.0, {"chùm ba", "triplet"}},
    {0.5, {"nửa nhịp", "half beat"}}, {1.0, {"1 nhịp", "1 beat"}},
};

struct NamedMask {
  std::uint16_t mask;
  TextPair text;
};

constexpr NamedMask kNamedMasks[] = {
    {0x0001, {"nhịp 1 mỗi ô", "beat 1 of each bar"}},
    {0x0505, {"kiểu nhịp tim", "heartbeat"}},
    {0x1010, {"nhịp 2 & 4", "beats 2 & 4"}},
    {0x1111, {"mỗi nhịp", "every beat"}},
    {0x4444, {"nghịch phách", "off-beat"}},
    {0x5555, {"nửa nhịp", "8ths"}},
    {0xFFFF, {"1/4 nhịp", "16ths"}},
};

struct NamedBand {
  AudioBand band;
  TextPair text;
};

constexpr NamedBand kNamedBands[] = {
    {AudioBand::None, {"", ""}},
    {AudioBand::Kick, {"theo kick", "on the kick"}},
    {AudioBand::Snare, {"theo snare", "on the snare"}},
    {AudioBand::Hat, {"theo hi-hat", "on the hi-hat"}},
    {AudioBand::Bass, {"theo bass", "with the bass"}},
    {AudioBand::Music, {"theo nhạc", "with the music"}},
};
// BandPhrase indexes this table by the band's integer value, so entry i must hold band i.
static_assert(KeyedInOrder(kNamedBands, &NamedBand::band, kAudioBandCount));

}  // namespace

std::string_view BandPhrase(AudioBand band, bool vietnamese) {
  return kNamedBands[static_cast<int>(band)].text.Pick(vietnamese);
}

std::string TimingPhrase(double beats, bool vietnamese) {
  for (const auto& named : kNamedLengths) {
    if (std::fabs(beats - named.beats) < 0.001) return std::string(named.text.Pick(vietnamese));
  }
  // For example, 8 beats gives 2 bars and "2 bars", and 4 beats gives "1 bar". 6 beats gives 1.5
  // bars, which is not whole, so it reads "6 beats". 3 beats is under 4, so it reads "3 beats".
  const double bars = beats / 4.0;
  if (beats >= 4.0 && NearWhole(bars)) {
    const char* unit = vietnamese ? " ô nhịp" : (bars > 1.01 ? " bars" : " bar");
    return FormatNumber(bars) + unit;
  }
  return FormatNumber(beats) + (vietnamese ? " nhịp" : " beats");
}

std::string MaskPhrase(std::uint16_t mask, bool vietnamese) {
  for (const auto& named : kNamedMasks) {
    if (named.mask == mask) return std::string(named.text.Pick(vietnamese));
  }
  std::string beats;
  // Only bits 0, 4, 8 and 12 (the starts of beats 1 to 4) are listed. For example, 0x0101 sets
  // bits 0 and 8 and reads "beats 1&3".
  for (int n = 1; n <= 4; ++n) {
    if (mask & (1u << (4 * (n - 1)))) {
      if (!beats.empty()) beats += '&';
      beats += static_cast<char>('0' + n);
    }
  }
  // Reached for a zero mask, or for one that sets only in-between sixteenths such as 0x2222.
  if (beats.empty()) return vietnamese ? "nhịp tùy chỉnh" : "custom pattern";
  return (vietnamese ? "nhịp " : (beats.size() == 1 ? "beat " : "beats ")) + beats;
}

// For example, x < 0 and y > 0 gives "up-left". With no vertical word, the horizontal word stands
// alone (in Vietnamese with "sang"). Both zero gives an empty string.
std::string DirectionPhrase(float x, float y, bool vietnamese) {
  std::string text;
  if (y > 0) text = vietnamese ? "lên" : "up";
  if (y < 0) text = vietnamese ? "xuống" : "down";
  const bool joined = !text.empty();
  if (x < 0) text += joined ? (vietnamese ? "-trái" : "-left") : (vietnamese ? "sang trái" : "left");
  if (x > 0) text += joined ? (vietnamese ? "-phải" : "-right") : (vietnamese ? "sang phải" : "right");
  return text;
}

}  // namespace quelvo
