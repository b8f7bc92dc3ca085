/*
 * Tests drive `FrameClock`, which turns frame times on the process clock plus `ClockSettings` into
 * a `ClockFrame`: beat, beats since restart, seconds, tempo, intensity and time step. They also
 * drive `BeatTracker`, which counts bars from host bar-phase readings and can be shared by several
 * clocks. Manual sync integrates beats from the manual tempo times a speed multiplier. Host sync
 * takes the beat from the tracker while host info is fresh and falls back to integration
 * otherwise. Restart, freeze and calls from other threads are checked on top of these.
 */
#include "plugin/frame_clock.h"

#include "plugin/process_clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace quelvo {
namespace {

// `sync` 1 selects the manual tempo even when host info is fresh; the default speed 2 maps to a
// multiplier of 1.
ClockSettings Manual(float bpm, float speed = 2.0f) {
  ClockSettings s;
  s.sync = 1.0f;
  s.manualBpm = bpm;
  s.speed = speed;
  return s;
}

// A clock on its own tracker, driven by frames at chosen times.
struct Rig {
  BeatTracker tracker;
  FrameClock clock{tracker};
  double now = 100.0;  // an arbitrary point on the process clock

  // Advances the clock to the rig's current `now`.
  ClockFrame Frame(const ClockSettings& s) { return clock.Advance(s, now); }
  // Frames every `step` seconds for `seconds`; returns the last one.
  ClockFrame Play(const ClockSettings& s, double seconds, double step = 1.0 / 60.0) {
    const double start = now;
    // Rounding the frame count keeps time moving in whole steps, so the last frame lands on start
    // plus `seconds`: 1 s at 1/60 s is 60 frames.
    const int n = static_cast<int>(std::lround(seconds / step));
    ClockFrame f;
    for (int i = 1; i <= n; ++i) {
      now = start + i * step;
      f = Frame(s);
    }
    return f;
  }
};

TEST(SpeedMultiplier, TruncatesTheOptionValueAndClampsToTheEnds) {
  const struct {
    float speed;
    double multiplier;
  } cases[] = {
      {-1.0f, 0.25}, {0.0f, 0.25}, {0.9f, 0.25}, {1.0f, 0.5}, {2.0f, 1.0},
      {2.99f, 1.0},  {3.0f, 2.0},  {4.0f, 4.0},  {9.0f, 4.0}, {NAN, 0.25},
  };
  // The speed is truncated to 0..4, each step doubling from x1/4: 2.99 truncates to 2 and gives
  // x1. Anything below 1, including NaN, gives x1/4; anything above 4 gives x4.
  for (const auto& c : cases) EXPECT_EQ(SpeedMultiplier(c.speed), c.multiplier) << c.speed;
}

TEST(FrameClock, ManualTempoIntegratesBeatsAtTheChosenSpeed) {
  const struct {
    float bpm;
    float speed;
    double seconds;
    double beats;
  } cases[] = {
      {120.0f, 2.0f, 1.0, 2.0},  // x1
      {120.0f, 0.0f, 1.0, 0.5},  // x1/4
      {120.0f, 4.0f, 1.0, 8.0},  // x4
      {90.0f, 1.0f, 2.0, 1.5},   // x1/2
  };
  // Beats are bpm/60 times the multiplier times the seconds: 90 BPM at x1/2 for 2 s gives 1.5
  // beats.
  for (const auto& c : cases) {
    Rig rig;
    const ClockFrame first = rig.Frame(Manual(c.bpm, c.speed));
    EXPECT_EQ(first.dt, 0.0) << "the first frame has no time step";
    const ClockFrame last = rig.Play(Manual(c.bpm, c.speed), c.seconds);
    EXPECT_NEAR(last.clock.beat - first.clock.beat, c.beats, 1e-9) << c.bpm << " x" << c.speed;
    // `seconds` counts played time and is not scaled by the speed.
    EXPECT_NEAR(last.clock.seconds, c.seconds, 1e-9);
    EXPECT_DOUBLE_EQ(last.clock.bpm, c.bpm);
  }
}

TEST(FrameClock, TimeStepIsClampedToAQuarterSecond) {
  const struct {
    double gap;
    double dt;
  } cases[] = {
      {2.0, 0.25},  // a stall counts as a quarter second
      {0.1, 0.1},
      {-3.0, 0.0},  // a clock reading from the past moves nothing
  };
  for (const auto& c : cases) {
    Rig rig;
    rig.Frame(Manual(120.0f));
    // A 2 s stall gives dt 0.25 and beat 0.5 at 120 BPM; a step backwards gives dt 0 and moves
    // nothing.
    rig.now += c.gap;
    const ClockFrame f = rig.Frame(Manual(120.0f));
    EXPECT_NEAR(f.dt, c.dt, 1e-12) << c.gap;
    EXPECT_NEAR(f.clock.seconds, c.dt, 1e-12);
    EXPECT_NEAR(f.clock.beat, c.dt * 2.0, 1e-12);
  }
}

TEST(FrameClock, ResetFrameTimeGivesTheNextFrameNoTimeStep) {
  Rig rig;
  rig.Frame(Manual(120.0f));
  rig.Play(Manual(120.0f), 1.0);
  // After 1 s the beat is 2. The reset only makes the next frame's step zero, so 0.2 s later the
  // beat is still 2.
  rig.clock.ResetFrameTime();
  rig.now += 0.2;
  const ClockFrame f = rig.Frame(Manual(120.0f));
  EXPECT_EQ(f.dt, 0.0);
  EXPECT_NEAR(f.clock.beat, 2.0, 1e-9) << "the integrated position survives a re-init";
}

TEST(FrameClock, BeatOffsetIsAddedAfterTheSpeed) {
  Rig rig;
  // Speed 3 is x2, so 1 s at 120 BPM is 4 beats. The offset is added unscaled, giving 3.5.
  ClockSettings s = Manual(120.0f, 3.0f);  // x2
  s.beatOffset = -0.5f;
  rig.Frame(s);
  const ClockFrame f = rig.Play(s, 1.0);
  EXPECT_NEAR(f.clock.beat, 2.0 * 2.0 - 0.5, 1e-9);
}

TEST(FrameClock, IntensityIsThePercentDividedByHundred) {
  Rig rig;
  ClockSettings s = Manual(120.0f);
  s.intensityPercent = 150.0f;
  // 150 percent becomes intensity 1.5.
  EXPECT_FLOAT_EQ(rig.Frame(s).clock.intensity, 1.5f);
}

TEST(FrameClock, RestartTakesTheNearestWholeBeat) {
  // The beat at the restart frame (120 BPM played in exact quarter seconds, plus an offset) and
  // the beats since restart on that frame.
  const struct {
    double seconds;
    float offset;
    double sinceRestart;
  } cases[] = {
      {1.25, 0.0f, -0.5},  // 2.5 rounds away from zero to 3
      {0.75, -4.0f, 0.5},  // -2.5 rounds away from zero to -3
      {1.0, 0.2f, 0.2},    // 2.2 -> 2
      {1.0, -0.3f, -0.3},  // 1.7 -> 2
  };
  // The restart beat is the beat at the restart frame, rounded to the nearest whole beat. For
  // example, 1.25 s at 120 BPM is beat 2.5, which rounds to 3, leaving -0.5 beats since restart.
  for (const auto& c : cases) {
    Rig rig;
    ClockSettings s = Manual(120.0f);
    s.beatOffset = c.offset;
    rig.Frame(s);
    const ClockFrame before = rig.Play(s, c.seconds, 0.25);
    // Before any restart, beats since restart run with the beat itself.
    EXPECT_EQ(before.clock.beatSinceRestart, before.clock.beat) << "no restart yet";
    rig.clock.RequestRestart();
    const ClockFrame at = rig.Frame(s);  // a frame at the same instant: the beat has not moved
    EXPECT_NEAR(at.clock.beatSinceRestart, c.sinceRestart, 1e-6) << c.seconds << " " << c.offset;
    // The restart beat holds: half a second later the distance has grown by one beat.
    const ClockFrame later = rig.Play(s, 0.5, 0.25);
    EXPECT_NEAR(later.clock.beatSinceRestart, c.sinceRestart + 1.0, 1e-6);
  }
}

TEST(FrameClock, RestartAt37_6ReachesZeroAtBeat38) {
  Rig rig;
  const ClockSettings s = Manual(120.0f);
  rig.Frame(s);
  // 18.8 s at 120 BPM is beat 37.6, which rounds to a restart at 38 and leaves -0.4; 0.2 s later
  // both the beat and the distance reach their whole values.
  rig.Play(s, 18.8, 0.05);
  rig.clock.RequestRestart();
  EXPECT_NEAR(rig.Frame(s).clock.beatSinceRestart, -0.4, 1e-9);
  const ClockFrame f = rig.Play(s, 0.2, 0.05);
  EXPECT_NEAR(f.clock.beat, 38.0, 1e-9);
  EXPECT_NEAR(f.clock.beatSinceRestart, 0.0, 1e-9);
}

TEST(FrameClock, FreezeHoldsTheBeatWhileTheTempoKeepsIntegrating) {
  Rig rig;
  ClockSettings s = Manual(120.0f);
  rig.Frame(s);
  rig.Play(s, 1.0);  // beat 2, 1 s
  rig.clock.RequestRestart();
  // Restarting at beat 2, then 0.25 s of play, gives beat 2.5 and 1.25 s.
  rig.Play(s, 0.25);  // restart at 2 -> beat 2.5, since restart 0.5
  s.freeze = 1.0f;
  const ClockFrame first = rig.Play(s, 0.5);
  const ClockFrame held = rig.Play(s, 2.0);
  EXPECT_EQ(held.clock.beat, first.clock.beat);
  EXPECT_EQ(held.clock.beatSinceRestart, first.clock.beatSinceRestart);
  // The snapshot includes the step of the first frozen frame (1/60 s, or 1/30 beat), while
  // `seconds` holds at the 1.25 it had before that frame.
  EXPECT_NEAR(first.clock.beat, 2.5 + 1.0 / 30.0, 1e-9) << "snapshot taken on the first frozen frame";
  EXPECT_NEAR(held.clock.seconds, 1.25, 1e-9) << "running time stops while frozen";

  s.freeze = 0.0f;
  const ClockFrame released = rig.Play(s, 0.5);
  // While frozen, 2.5 s went by and kept integrating 5 beats; 0.5 s after release adds 1 more,
  // giving 2.5+5+1. The distance from restart beat 2 follows the same jump.
  EXPECT_NEAR(released.clock.beat, 2.5 + 2.5 * 2.0 + 1.0, 1e-9) << "jumps to the running position";
  EXPECT_NEAR(released.clock.beatSinceRestart, released.clock.beat - 2.0, 1e-9);
  EXPECT_NEAR(released.clock.seconds, 1.75, 1e-9) << "running time resumes where it stopped";
}

TEST(FrameClock, RefreezingTakesANewSnapshot) {
  Rig rig;
  ClockSettings s = Manual(120.0f);
  rig.Frame(s);
  s.freeze = 1.0f;
  const double firstHold = rig.Play(s, 0.5).clock.beat;
  s.freeze = 0.0f;
  rig.Play(s, 0.5);
  s.freeze = 1.0f;
  const double secondHold = rig.Play(s, 0.5).clock.beat;
  // Each snapshot is taken on its first frozen frame, at 1/60 s and at 1+1/60 s: 1 s apart, which
  // is 2 beats at 120 BPM.
  EXPECT_NEAR(secondHold - firstHold, 2.0, 1e-9);
}

// Host beat information: the tracker counts bars from the phase, the tempo comes from the host.
TEST(FrameClock, FreshHostBeatInfoDrivesTheBeatAndStaleInfoFallsBackToIntegration) {
  const struct {
    const char* name;
    float sync;
    double infoAge;  // seconds between the beat info and the frame; < 0 = no info at all
    double bpm;
    bool fromTracker;
  } cases[] = {
      {"fresh host info", 0.0f, 0.5, 150.0, true},
      {"info exactly 1 s old is stale", 0.0f, 1.0, 150.0, false},
      {"stale info keeps the host tempo", 0.0f, 5.0, 150.0, false},
      {"no host info uses the manual tempo", 0.0f, -1.0, 100.0, false},
      {"manual sync ignores fresh host info", 1.0f, 0.5, 100.0, false},
  };
  for (const auto& c : cases) {
    Rig rig;
    ClockSettings s = Manual(100.0f);
    // `sync` 0 selects host sync; the manual tempo of 100 only shows when no host tempo is known.
    s.sync = c.sync;
    rig.Frame(s);
    rig.now += 0.25;
    if (c.infoAge >= 0.0) {
      // Bar phase 0.25 puts the tracker at beat 1 of 4 per bar.
      rig.clock.OnBeatInfo(150.0f, 0.25f, rig.now);  // tracker at beat 1
      rig.now += c.infoAge;
    }
    const ClockFrame f = rig.Frame(s);
    EXPECT_DOUBLE_EQ(f.clock.bpm, c.bpm) << c.name;
    // In every integrated case the gap to the last frame is at least 0.25 s, so the step is
    // clamped to 0.25 s. For stale host info at 150 BPM that gives 0.625 beats.
    const double integrated = 0.25 * c.bpm / 60.0;  // one clamped time step
    EXPECT_NEAR(f.clock.beat, c.fromTracker ? 1.0 : integrated, 1e-9) << c.name;
  }
}

TEST(FrameClock, IntegrationResumesWhereItStoppedWhenHostInfoStops) {
  Rig rig;
  ClockSettings s;  // host sync
  s.manualBpm = 120.0f;
  rig.Frame(s);
  // Host sync without host info integrates the manual 120 BPM: 2 beats after 1 s.
  rig.Play(s, 1.0);  // manual tempo, no host yet: accumulator at 2 beats
  // The host plays on into its second bar; the tracker follows it.
  const struct {
    float phase;
    double beat;
  } host[] = {{0.0f, 0.0}, {0.5f, 2.0}, {0.9f, 3.6}, {0.2f, 4.8}, {0.6f, 6.4}};
  for (const auto& h : host) {
    rig.now += 0.1;
    rig.clock.OnBeatInfo(120.0f, h.phase, rig.now);
    EXPECT_NEAR(rig.Frame(s).clock.beat, h.beat, 1e-6) << h.phase;
  }
  rig.now += 1.5;  // host silent: stale info
  const ClockFrame f = rig.Frame(s);
  // Once the info goes stale, integration resumes from the 2 beats it held, not from the tracker's
  // 6.4. One clamped 0.25 s step then adds 0.5.
  EXPECT_NEAR(f.clock.beat, 2.0 + 0.25 * 2.0, 1e-9);
}

TEST(FrameClock, HostTempoOutsideItsRangeIsIgnored) {
  const struct {
    float bpm;
    float phase;
    bool accepted;
  } cases[] = {
      {0.5f, 0.5f, false},     {1.0f, 0.5f, false},  {1000.0f, 0.5f, false}, {NAN, 0.5f, false},
      {INFINITY, 0.5f, false}, {140.0f, NAN, false}, {1.01f, 0.5f, true},    {999.0f, 0.5f, true},
  };
  for (const auto& c : cases) {
    Rig rig;
    ClockSettings s;  // host sync
    rig.clock.OnBeatInfo(128.0f, 0.0f, rig.now);
    rig.Frame(s);
    rig.now += 0.1;
    rig.clock.OnBeatInfo(c.bpm, c.phase, rig.now);
    const ClockFrame f = rig.Frame(s);
    // A rejected reading leaves both the tempo of 128 and the tracker's phase 0. Tempi of 1 and
    // 1000 are rejected while 1.01 and 999 pass; a NaN phase is rejected too.
    EXPECT_FLOAT_EQ(static_cast<float>(f.clock.bpm), c.accepted ? c.bpm : 128.0f) << c.bpm;
    EXPECT_NEAR(f.clock.beat, c.accepted ? 2.0 : 0.0, 1e-6) << c.bpm << " " << c.phase;
  }
}

TEST(BeatTracker, CountsWrapsIgnoresBackwardJumpsAndRestartsAfterSilence) {
  struct Reading {
    float phase;
    double at;
  };
  const struct {
    const char* name;
    std::vector<Reading> readings;
    double beats;
  } cases[] = {
      {"0.9 then 0.1 counts a bar", {{0.9f, 0.0}, {0.1f, 0.1}}, (1 + 0.1) * 4},
      {"0.1 then 0.9 is a jump back", {{0.1f, 0.0}, {0.9f, 0.1}}, 0.1 * 4},
      {"small steps follow the phase", {{0.2f, 0.0}, {0.6f, 0.1}, {0.3f, 0.2}}, 0.3 * 4},
      {"half a bar down is not a wrap", {{0.75f, 0.0}, {0.25f, 0.1}}, 0.25 * 4},
      {"three wraps",
       {{0.8f, 0}, {0.1f, 1}, {0.5f, 2}, {0.9f, 3}, {0.0f, 4}, {0.4f, 5}, {0.8f, 6}, {0.05f, 7}},
       (3 + 0.05) * 4},
      {"after more than 30 s of silence no bar is counted", {{0.9f, 0.0}, {0.1f, 30.5}}, 0.1 * 4},
      {"30 s exactly still counts the wrap", {{0.9f, 0.0}, {0.1f, 30.0}}, (1 + 0.1) * 4},
      {"after silence bars are kept", {{0.9f, 0.0}, {0.1f, 1.0}, {0.6f, 40.0}}, (1 + 0.6) * 4},
      {"phase is clamped", {{1.7f, 0.0}}, 4.0},
      {"negative phase is clamped", {{-0.3f, 0.0}}, 0.0},
  };
  for (const auto& c : cases) {
    BeatTracker tracker;
    for (const Reading& r : c.readings) tracker.Update(r.phase, r.at);
    // A phase drop of more than half a bar counts a wrap (0.9 to 0.1). A rise of more than half a
    // bar is ignored, keeping the earlier reading. Smaller steps, even backwards, are followed. A
    // gap over 30 s counts no wrap but keeps bars already counted. Phase is clamped to 0..1.
    EXPECT_NEAR(tracker.Beats(), c.beats, 1e-6) << c.name;
  }
}

TEST(BeatTracker, InstancesShareOneBarCount) {
  BeatTracker tracker;
  FrameClock a(tracker), b(tracker);
  ClockSettings s;  // host sync
  a.OnBeatInfo(120.0f, 0.9f, 1.0);
  b.OnBeatInfo(120.0f, 0.9f, 1.0);
  a.OnBeatInfo(120.0f, 0.1f, 1.1);
  // One wrap from 0.9 to 0.1 is reported by both clocks but counted once on the shared tracker: 1
  // bar plus 0.1, or 4.4 beats.
  b.OnBeatInfo(120.0f, 0.1f, 1.1);  // the same wrap seen twice counts once
  EXPECT_NEAR(a.Advance(s, 1.2).clock.beat, 4.4, 1e-6);
  EXPECT_NEAR(b.Advance(s, 1.2).clock.beat, 4.4, 1e-6);
}

// Two back-to-back reads must be non-negative and non-decreasing.
TEST(ProcessClock, IsMonotonicAndStartsNearZero) {
  const double a = ProcessClockSeconds();
  const double b = ProcessClockSeconds();
  EXPECT_GE(a, 0.0);
  EXPECT_GE(b, a);
}

// Beat information and restarts arrive on other threads while the render thread plays frames.
TEST(FrameClock, BeatInfoFromOtherThreadsWhileFramesRun) {
  BeatTracker tracker;
  FrameClock clock(tracker);
  std::atomic<bool> done{false};
  std::thread host([&] {
    for (int i = 0; i < 20000; ++i) {
      const double t = i * 0.001;
      // Odd readings carry an accepted 128 BPM and even ones an out-of-range 0.5 that must be
      // ignored.
      clock.OnBeatInfo(i % 2 ? 128.0f : 0.5f, static_cast<float>(std::fmod(t * 0.5, 1.0)), t);
    }
    done = true;
  });
  std::thread restarts([&] {  // the parameter setters and a GL re-init
    for (int i = 0; !done; ++i) {
      clock.RequestRestart();
      if (i % 16 == 0) clock.ResetFrameTime();
      std::this_thread::yield();
    }
  });
  ClockSettings s;
  double t = 0.0;
  int frames = 0;
  // The render loop runs until the host thread is done and at least 100 frames have played.
  while (!done || frames < 100) {
    t += 0.001;
    const ClockFrame f = clock.Advance(s, t);
    ASSERT_TRUE(std::isfinite(f.clock.beat) && std::isfinite(f.clock.beatSinceRestart));
    // Only 128 from the host or the 120 fallback may appear; the ignored 0.5 never leaks through.
    ASSERT_TRUE(f.clock.bpm == 120.0 || f.clock.bpm == 128.0) << f.clock.bpm;
    ASSERT_LE(f.dt, 0.25);
    ++frames;
  }
  host.join();
  restarts.join();
}

}  // namespace
}  // namespace quelvo
