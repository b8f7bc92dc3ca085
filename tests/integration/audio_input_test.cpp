// The audio spectrum as a host writes it: one SET_PARAMETER_ELEMENT_VALUE call per bin per frame.
#include <cmath>
#include <limits>

#include "quelvo_host.h"

namespace quelvo::testhost {
namespace {

constexpr uint32_t kAudio = 15;
constexpr uint32_t kBins = 512;

TEST_F(QuelvoTest, SpectrumBinsAreWrittenOnlyIntoTheAudioParameter) {
  auto instance = NewInstance();
  EXPECT_EQ(instance->SetSampleRate(44100), FF_SUCCESS);
  // Every bin from 0 to 511 is accepted once the sample rate is set; the refused list then tries
  // one past the last bin, the largest element number, and several indices other than kAudio.
  for (uint32_t bin = 0; bin < kBins; ++bin) EXPECT_EQ(instance->SetElement(kAudio, bin, 0.5f), FF_SUCCESS) << bin;
  const struct {
    uint32_t parameter, element;
  } refused[] = {{kAudio, kBins}, {kAudio, 0xFFFFFFFFu}, {3, 0}, {2, 0}, {16, 0}, {0, 0}, {18, 0}};
  for (const auto& r : refused) {
    EXPECT_EQ(instance->SetElement(r.parameter, r.element, 1.0f), FF_FAIL) << r.parameter << "/" << r.element;
  }
  // A missing record fails just like a bad index or element.
  EXPECT_EQ(module->CallPtr(FF_SET_PARAMETER_ELEMENT_VALUE, nullptr, instance->Id()).UIntValue, FF_FAIL);
  // Refused writes change no parameter.
  EXPECT_EQ(instance->GetFloat(3), 100.0f);
  // Parameters 3 and 2 still read 100 and 0, and no event was queued.
  EXPECT_EQ(instance->GetFloat(2), 0.0f);
  EXPECT_TRUE(instance->TakeEvents().empty());
}

TEST_F(QuelvoTest, AHostSendingGarbageSpectraKeepsTheEffectDrawingAndIsToldOnce) {
  auto instance = NewInstance();
  ASSERT_EQ(instance->SetText(0, "zoom theo kick, rung theo snare"), FF_SUCCESS);
  const Picture card = Picture::TestCard(instance->Width(), instance->Height());
  const float garbage[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(), -3.0f, 1.0e30f};
  // Of the 40 frames, those where frame % 4 == 3 (3, 7, 11, ...) write no bins; the rest write 520
  // elements, 8 past the end, cycling through the five garbage values shifted by the frame number.
  for (int frame = 0; frame < 40; ++frame) {
    instance->SetTime(frame / 60.0);
    // Too many bins, garbage values, and some frames with none at all.
    if (frame % 4 != 3) {
      for (uint32_t bin = 0; bin < kBins + 8; ++bin) instance->SetElement(kAudio, bin, garbage[(bin + frame) % 5]);
    }
    ASSERT_EQ(instance->ProcessFrame(card), FF_SUCCESS) << frame;
  }
  int audioLines = 0;
  // Counts host log lines that mention "audio": over all 40 frames of bad spectra the host must be
  // told once, not once per frame.
  for (const std::string& line : HostLogLines()) audioLines += line.find("audio") != std::string::npos ? 1 : 0;
  EXPECT_EQ(audioLines, 1);
}

}  // namespace
}  // namespace quelvo::testhost
