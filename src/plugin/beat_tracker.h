#pragma once
#include <cstdint>
#include <mutex>

namespace quelvo {

// Follows the host's bar phase and counts the bars it wraps through, so every instance of the
// effect plays on one beat grid. The host only reports where in the bar it is; the whole bars
// are counted here: a phase that falls by more than half a bar wrapped into the next bar, a
// phase that rises by more than half a bar is a jump backwards and is ignored, and after 30 s
// without readings the tracker picks up the next reading as it is.
//
// Thread-safe: every member function takes the beat lock, and nothing else is locked while it
// is held.
class BeatTracker {
 public:
  // One bar-phase reading taken at `now` (seconds on the process clock). The phase is clamped
  // to 0 ... 1; the caller has already rejected non-finite readings.
  void Update(float barPhase, double now);

  // The tracked position in beats: (bars + phase) x 4.
  double Beats() const;

 private:
  mutable std::mutex beatLock;
  bool started = false;
  std::int64_t bars = 0;
  float trackedPhase = 0.0f;
  double lastUpdate = -1.0;
};

// The tracker all instances of the effect in this process share.
BeatTracker& SharedBeatTracker();

}  // namespace quelvo
