#pragma once
#include <cstdint>
#include <span>

namespace quelvo {

// The alpha probe reduces the input to 8 x 8 RGBA bytes.
inline constexpr int kProbeSide = 8;
inline constexpr int kProbeBytes = kProbeSide * kProbeSide * 4;

// True when the band of border pixels (row or column 0 or 7) of an 8 x 8 reduction averages
// an alpha below 128: a cut-out clip rather than a full-frame picture.
bool BorderReadsTransparent(std::span<const std::uint8_t, kProbeBytes> rgba);

// What the alpha probe has learnt about the input's border, and when it looks again. A reading
// is taken about every 45 frames; once settled, the verdict changes only after two differing
// readings in a row, so one odd frame of the clip does not flip the edges. A new input size
// lets the first differing reading through at once.
class BorderWatch {
 public:
  static constexpr int kProbeInterval = 45;

  // Asked on each frame that has no reading in flight: true when a reading should be taken now.
  bool ProbeDue(int inputWidth, int inputHeight);

  // One reading of the probe.
  void TakeReading(std::span<const std::uint8_t, kProbeBytes> rgba);

  // The verdict "Auto" edges follow (false until a reading says otherwise).
  bool Transparent() const { return transparent; }

 private:
  bool transparent = false;
  int changeCount = 0;
  int countdown = 0;
  int lastWidth = 0;
  int lastHeight = 0;
};

}  // namespace quelvo
