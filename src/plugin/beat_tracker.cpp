#include "plugin/beat_tracker.h"

#include <algorithm>

namespace quelvo {
namespace {

// After this long without a reading the next one is taken as it is, without counting a bar.
constexpr double kStaleSeconds = 30.0;
// The bar count starts again from 0 long before a double loses whole beats.
constexpr std::int64_t kMaxBars = std::int64_t{1} << 40;

}  // namespace

void BeatTracker::Update(float barPhase, double now) {
  const float phase = std::clamp(barPhase, 0.0f, 1.0f);
  std::lock_guard<std::mutex> lock(beatLock);
  if (!started || now - lastUpdate > kStaleSeconds) {
    started = true;
    trackedPhase = phase;
  } else {
    const float d = phase - trackedPhase;
    if (d < -0.5f) {
      ++bars;
      trackedPhase = phase;
    } else if (d <= 0.5f) {
      trackedPhase = phase;
    }
    // d > 0.5: a jump backwards of more than half a bar; keep the tracked phase.
  }
  lastUpdate = now;
  if (bars > kMaxBars) bars = 0;
}

double BeatTracker::Beats() const {
  std::lock_guard<std::mutex> lock(beatLock);
  return (static_cast<double>(bars) + static_cast<double>(trackedPhase)) * 4.0;
}

BeatTracker& SharedBeatTracker() {
  static BeatTracker tracker;
  return tracker;
}

}  // namespace quelvo
