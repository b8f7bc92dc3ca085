#pragma once
#include <atomic>

#include "engine/beat_clock.h"
#include "plugin/beat_tracker.h"

namespace quelvo {

// The timing parameters of the effect as the host set them (stored values, after the setters'
// clamping), read once per frame.
struct ClockSettings {
  float intensityPercent = 100.0f;  // "Intensity %"
  float speed = 2.0f;               // "Speed" option: x1/4, x1/2, x1, x2, x4
  float sync = 0.0f;                // "Sync": 0 host BPM, 1 manual BPM
  float manualBpm = 120.0f;         // "Manual BPM"
  float beatOffset = 0.0f;          // "Beat Offset", in beats
  float freeze = 0.0f;              // "Freeze": on above 0.5
};

// What one frame gets from the clock: its time step and its beat position.
struct ClockFrame {
  double dt = 0.0;  // seconds since the previous frame, 0 ... 0.25
  BeatClock clock;
};

// Multiplier of the "Speed" option value (truncated to a whole number; out-of-range values take
// the nearest end).
double SpeedMultiplier(float speed);

// The per-instance frame clock: turns clock readings, the host's tempo and bar phase (through
// the shared beat tracker) or the manual tempo, and the timing parameters into one BeatClock
// per frame.
//
// Time is always passed in (seconds on the process clock), so the clock can be driven without
// waiting. Threads: OnBeatInfo, RequestRestart and ResetFrameTime may be called from any thread,
// concurrently with Advance; Advance belongs to the render thread.
class FrameClock {
 public:
  explicit FrameClock(BeatTracker& tracker = SharedBeatTracker());

  FrameClock(const FrameClock&) = delete;
  FrameClock& operator=(const FrameClock&) = delete;

  // The host's tempo and bar phase. Ignored unless 1 < bpm < 1000 and both are finite;
  // otherwise the tempo is kept and the bar phase feeds the shared tracker.
  void OnBeatInfo(float bpm, float barPhase, double now);

  // Restarts the timeline on the next frame, at the whole beat nearest to that frame's beat.
  void RequestRestart();

  // Forgets the previous frame's time, so the next frame has dt = 0 (after a GL re-init).
  // Takes effect on the next frame.
  void ResetFrameTime();

  // Advances to the frame at `now`.
  ClockFrame Advance(const ClockSettings& settings, double now);

  // The last tempo accepted from the host; 0 before any.
  float HostBpm() const { return hostBpm.load(); }

 private:
  BeatTracker& tracker;

  // Written by OnBeatInfo / RequestRestart on the host's calling thread, read by the frame.
  std::atomic<float> hostBpm{0.0f};
  std::atomic<double> beatInfoTime{-1.0};
  std::atomic<bool> restartRequested{false};
  std::atomic<bool> frameTimeReset{false};

  // Render-thread state.
  double lastFrameTime = -1.0;
  double beatAccumulator = 0.0;
  double runningSeconds = 0.0;
  double restartBeat = 0.0;
  bool frozenValid = false;
  double frozenBeat = 0.0;
  double frozenBeatSinceRestart = 0.0;
};

}  // namespace quelvo
