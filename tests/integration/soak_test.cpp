// A long set: ten thousand frames with a new prompt, preset, language or parameter every few
// frames, as a VJ plays for hours. Memory must stay flat once every path has run once, and no
// call may leave a GL error (the contract is checked after every call).
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "heap_in_use.h"
#include "prompt/presets.h"
#include "quelvo_host.h"

namespace quelvo::testhost {
namespace {

constexpr uint32_t kPrompt = 0, kPresetMenu = 2, kLanguage = 14;
constexpr int kFrames = 10000;
constexpr int kFramesBetweenChanges = 3;
// Every change below has come round several times by then.
constexpr int kWarmUpFrames = 2000;
// A leak of one small string per prompt change would pass this after some 250 changes.
constexpr std::size_t kGrowthAllowed = 32 * 1024;

// A typed prompt that differs every time: a preset's words, a number and a word no one knows.
std::string TypedPrompt(int n) {
  const std::string_view words = kPresets[static_cast<std::size_t>(n) % std::size(kPresets)].prompt;
  return std::string(words) + ", xoay " + std::to_string(n % 7 + 1) + " vòng mỗi ô nhịp, từ" + std::to_string(n);
}

TEST_F(QuelvoTest, TenThousandFramesOfChangesKeepMemoryFlat) {
  auto instance = NewInstance(32, 18);
  const Picture card = Picture::TestCard(32, 18);
  // Parameters 3 to 13 (Restart and Freeze included) take values across their ranges.
  const std::vector<std::function<void(int)>> changes = {
      [&](int n) { instance->SetText(kPrompt, TypedPrompt(n).c_str()); },
      [&](int n) { instance->SetFloat(kPresetMenu, static_cast<float>(n % (std::size(kPresets) + 1))); },
      [&](int n) { instance->SetFloat(kLanguage, static_cast<float>(n % 3)); },
      [&](int n) { instance->SetFloat(3 + static_cast<uint32_t>(n % 11), static_cast<float>((n * 37) % 250) / 50.0f); },
  };
  std::size_t heapAfterWarmUp = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    if (frame % kFramesBetweenChanges == 0) {
      const int change = frame / kFramesBetweenChanges;
      changes[static_cast<std::size_t>(change) % changes.size()](change);
    }
    instance->TakeEvents();
    ASSERT_EQ(instance->SetBeatInfo(128.0f, std::fmod(frame / 64.0f, 1.0f)), FF_SUCCESS);
    ASSERT_EQ(instance->ProcessFrame(card), FF_SUCCESS) << "frame " << frame;
    if (frame == kWarmUpFrames) heapAfterWarmUp = HeapBytesInUse();
  }
  const std::size_t heapAtEnd = HeapBytesInUse();
  EXPECT_LT(heapAtEnd, heapAfterWarmUp + kGrowthAllowed)
      << "the heap grew by " << (heapAtEnd - heapAfterWarmUp) << " bytes after warm-up";
  EXPECT_TRUE(HostLogLines().empty());
}

}  // namespace
}  // namespace quelvo::testhost
