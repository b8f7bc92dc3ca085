/*
 * Turns time readings into one BeatClock per frame. Advance takes the frame step, then takes beats
 * from the shared tracker while host beat info is fresh, or integrates a tempo otherwise, and then
 * applies speed, offset, restart and freeze. The other methods only set atomics that Advance
 * consumes.
 */
#include "plugin/frame_clock.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quelvo {
namespace {

// Indexed by the whole "Speed" value, so option 2 plays at the base rate.
constexpr std::array<double, 5> kSpeedMultipliers = {0.25, 0.5, 1.0, 2.0, 4.0};

// A longer gap between frames (a stall, a hidden clip) counts as this much time.
constexpr double kMaxFrameStep = 0.25;
// Host beat information older than this no longer drives the beat.
constexpr double kBeatInfoFreshSeconds = 1.0;
// Counters start again from 0 long before a double loses precision.
constexpr double kMaxRunningSeconds = 1e7;
constexpr double kMaxIntegratedBeats = 1e9;

bool On(float value) { return value > 0.5f; }

}  // namespace

double SpeedMultiplier(float speed) {
  // Truncation sends 2.7 to index 2 (x1) and -0.5 to index 0 (x1/4); a NaN fails both tests and
  // also gets index 0.
  const float whole = std::trunc(speed);
  std::size_t index = 0;
  if (whole >= static_cast<float>(kSpeedMultipliers.size() - 1)) {
    index = kSpeedMultipliers.size() - 1;
  } else if (whole > 0.0f) {
    index = static_cast<std::size_t>(whole);
  }
  return kSpeedMultipliers[index];
}

FrameClock::FrameClock(BeatTracker& tracker) : tracker(tracker) {}

void FrameClock::OnBeatInfo(float bpm, float barPhase, double now) {
  // Rejected before anything is stored, so a bad reading changes neither the tempo nor the
  // tracker.
  if (!std::isfinite(bpm) || !(bpm > 1.0f && bpm < 1000.0f) || !std::isfinite(barPhase)) return;
  hostBpm.store(bpm, std::memory_order_relaxed);
  tracker.Update(barPhase, now);
  // Published last: a frame that sees this time also sees the tempo and the tracker reading.
  beatInfoTime.store(now, std::memory_order_release);
}

void FrameClock::RequestRestart() { restartRequested.store(true, std::memory_order_relaxed); }

void FrameClock::ResetFrameTime() { frameTimeReset.store(true, std::memory_order_relaxed); }

ClockFrame FrameClock::Advance(const ClockSettings& settings, double now) {
  ClockFrame frame;
  if (frameTimeReset.exchange(false, std::memory_order_relaxed)) lastFrameTime = -1.0;
  // The first frame has dt 0; a clock going backwards gives 0, and a 2 s stall gives 0.25.
  if (lastFrameTime >= 0.0) frame.dt = std::clamp(now - lastFrameTime, 0.0, kMaxFrameStep);
  lastFrameTime = now;
  const double dt = frame.dt;

  const bool frozen = On(settings.freeze);
  if (!frozen) runningSeconds += dt;
  if (runningSeconds > kMaxRunningSeconds) runningSeconds = 0.0;

  const double infoTime = beatInfoTime.load(std::memory_order_acquire);
  const double host = hostBpm.load(std::memory_order_relaxed);
  const bool hostSync = settings.sync < 0.5f && host > 1.0;
  double bpm = 0.0;
  double beats = 0.0;
  if (hostSync && infoTime >= 0.0 && now - infoTime < kBeatInfoFreshSeconds) {
    bpm = host;
    beats = tracker.Beats();
  } else {
    bpm = hostSync ? host : static_cast<double>(settings.manualBpm);
    // Integrated from the tempo, e.g. 120 BPM over dt 0.5 adds one beat; with stale host info the
    // host's last accepted tempo is used.
    beats = beatAccumulator + dt * bpm / 60.0;
    if (beats > kMaxIntegratedBeats) beats = 0.0;
    beatAccumulator = beats;
  }

  double beat = beats * SpeedMultiplier(settings.speed) + settings.beatOffset;
  // Round takes halves away from zero: beat 20.5 restarts at 21, giving beatSinceRestart -0.5.
  if (restartRequested.exchange(false, std::memory_order_relaxed)) restartBeat = std::round(beat);
  double beatSinceRestart = beat - restartBeat;

  // Later frozen frames repeat the first frozen frame's values while the beat sources keep
  // advancing, so releasing Freeze jumps to the live beat.
  if (frozen) {
    if (frozenValid) {
      beat = frozenBeat;
      beatSinceRestart = frozenBeatSinceRestart;
    } else {
      frozenBeat = beat;
      frozenBeatSinceRestart = beatSinceRestart;
      frozenValid = true;
    }
  } else {
    frozenValid = false;
  }

  frame.clock.beat = beat;
  frame.clock.beatSinceRestart = beatSinceRestart;
  frame.clock.seconds = runningSeconds;
  frame.clock.bpm = bpm;
  frame.clock.intensity = settings.intensityPercent / 100.0f;
  return frame;
}

}  // namespace quelvo
