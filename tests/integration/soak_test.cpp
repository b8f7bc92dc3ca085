// A long set: ten thousand frames with a new prompt, preset, language or parameter every few
// frames, as a VJ plays for hours. Memory must stay flat once every path has run once, and no
// call may leave a GL error (the contract is checked after every call).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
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
// The heap is read at the end of the warm-up, half-way through the rest and at the end, each
// time as the smallest count over the last frames: memory that Mesa's own threads hold for a
// moment (a shader-cache write still queued on a loaded machine) passes, a leak does not.
constexpr int kMiddleFrame = (kWarmUpFrames + kFrames) / 2;
constexpr int kFramesPerReading = 64;
// A leak grows the heap in both halves; a leak of one small string per prompt change (some 330
// changes a half) grows each by more than this.
constexpr std::size_t kGrowthAllowedPerHalf = 8 * 1024;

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
  // The smallest heap count over the frames before each reading point.
  std::size_t heapAtWarmUp = SIZE_MAX, heapAtMiddle = SIZE_MAX, heapAtEnd = SIZE_MAX;
  for (int frame = 0; frame < kFrames; ++frame) {
    if (frame % kFramesBetweenChanges == 0) {
      const int change = frame / kFramesBetweenChanges;
      changes[static_cast<std::size_t>(change) % changes.size()](change);
    }
    instance->TakeEvents();
    ASSERT_EQ(instance->SetBeatInfo(128.0f, std::fmod(frame / 64.0f, 1.0f)), FF_SUCCESS);
    ASSERT_EQ(instance->ProcessFrame(card), FF_SUCCESS) << "frame " << frame;
    for (auto [point, heap] : {std::pair{kWarmUpFrames, &heapAtWarmUp}, std::pair{kMiddleFrame, &heapAtMiddle},
                               std::pair{kFrames, &heapAtEnd}}) {
      if (frame + 1 > point - kFramesPerReading && frame + 1 <= point) *heap = std::min(*heap, HeapBytesInUse());
    }
  }
  const auto grown = [](std::size_t from, std::size_t to) { return to > from ? to - from : 0; };
  const std::size_t firstHalf = grown(heapAtWarmUp, heapAtMiddle), secondHalf = grown(heapAtMiddle, heapAtEnd);
  EXPECT_FALSE(firstHalf > kGrowthAllowedPerHalf && secondHalf > kGrowthAllowedPerHalf)
      << "the heap grew by " << firstHalf << " and then " << secondHalf << " bytes after warm-up";
  EXPECT_TRUE(HostLogLines().empty());
}

}  // namespace
}  // namespace quelvo::testhost
