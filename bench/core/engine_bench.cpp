/*
 * Benchmarks the motion engine's per-frame work and its cover-zoom measurement. The frame
 * benchmarks advance or fix a BeatClock, call Evaluate to fill a FrameState from a program, then
 * PackUniforms into a UniformBlock for a 1920 x 1080 target. The worst case evaluates two long
 * programs, blends them and calls Finalize on the blend before packing. The cover benchmarks call
 * MeasureCoverLevel on a long filled-edge program and on a one-step program, and report the level
 * it returns. OneStep and LongestSequence build the programs from action lists.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/cover_zoom.h"
#include "engine/pack_uniforms.h"
#include "engine/step_timeline.h"

namespace quelvo {
namespace {

using K = ActionKind;
using M = ActionMode;

constexpr double kBpm = 128.0;
constexpr float kAspect = 16.0f / 9.0f;

MotionProgram OneStep(std::vector<MotionAction> actions) {
  MotionProgram p;
  p.steps.push_back(MotionStep{.actions = std::move(actions)});
  return p;
}

// The longest program a prompt can make: 16 steps of 4 beats holding 40 actions between them,
// taken in turn from `pool` starting at `first`.
MotionProgram LongestSequence(const std::vector<MotionAction>& pool, std::size_t first) {
  MotionProgram p;
  std::size_t next = first;
  for (int step = 0; step < 16; ++step) {
    MotionStep s;
    s.beats = 4.0f;
    const int count = step < 8 ? 3 : 2;  // 8 x 3 + 8 x 2 = 40
    // The modulo wraps the pool, so with the 16-action worst pool and first = 5 the steps take
    // pool[5] onward and wrap to pool[0] after pool[15]. The two worst-case programs therefore
    // hold different actions in the same step.
    for (int i = 0; i < count; ++i) s.actions.push_back(pool[next++ % pool.size()]);
    p.steps.push_back(std::move(s));
  }
  return p;
}

PackInputs FullHd() {
  PackInputs in;
  in.aspect = kAspect;
  in.width = 1920;
  in.height = 1080;
  return in;
}

// Ramps that carry, oscillators, triggers, distortions, colour and overlays.
MotionProgram WorstSequence(std::size_t variant) {
  const std::vector<MotionAction> pool = {
      {.kind = K::Zoom, .sign = 1},
      {.kind = K::Pan, .dirX = 1},
      {.kind = K::Rotate, .amount = 30, .amountUnit = UnitKind::Degrees},
      {.kind = K::Shake, .sync = true},
      {.kind = K::Tilt, .mode = M::Ramp, .amount = 15, .amountUnit = UnitKind::Degrees},
      {.kind = K::Sway, .syncBeats = 8},
      {.kind = K::Ripple},
      {.kind = K::Rgb, .mask = 0x1010, .sync = true},
      {.kind = K::Glitch, .random = true},
      {.kind = K::Blur, .mode = M::Ramp},
      {.kind = K::Flash, .sync = true},
      {.kind = K::Snow},
      {.kind = K::Drift},
      {.kind = K::Dolly, .sign = -1},
      {.kind = K::Hue, .syncBeats = 16},
      {.kind = K::Orbit},
  };
  return LongestSequence(pool, variant);
}

void BM_FrameTypical(benchmark::State& state) {
  const MotionProgram program = OneStep({
      {.kind = K::Zoom, .mode = M::Trig, .amount = 1.3f, .amountUnit = UnitKind::Factor, .sign = 1, .sync = true},
      {.kind = K::Shake, .strength = 0.5f},
      {.kind = K::Flash, .sync = true},
  });
  const PackInputs in = FullHd();
  UniformBlock block;
  BeatClock clock;
  clock.bpm = kBpm;
  FrameState frame;
  for (auto _ : state) {
    // 128 / 60 / 60 is about 0.0356 beats per frame: the clock's beats per second spread over 60
    // frames.
    clock.beat += kBpm / 60.0 / 60.0;  // one 60 Hz frame
    // beatSinceRestart is kept equal to beat, so both clocks advance together.
    clock.beatSinceRestart = clock.beat;
    clock.seconds += 1.0 / 60.0;
    Evaluate(program, clock, frame);
    benchmark::DoNotOptimize(PackUniforms(frame, in, block));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameTypical);

void BM_FrameWorstCase(benchmark::State& state) {
  const MotionProgram current = WorstSequence(0);
  const MotionProgram previous = WorstSequence(5);
  const PackInputs in = FullHd();
  UniformBlock block;
  // Step 15 of both programs, inside its crossfade from step 14.
  BeatClock clock;
  clock.bpm = kBpm;
  // With four-beat steps, step 15 starts at beat 60, so 60.1 lands 0.1 beats into it.
  clock.beat = clock.beatSinceRestart = 15 * 4.0 + 0.1;
  // Both states are passed back to Evaluate on every iteration rather than made anew.
  FrameState a, b;
  for (auto _ : state) {
    Evaluate(current, clock, a);
    Evaluate(previous, clock, b);
    // Equal weights stand for the crossfade's midpoint, and Finalize runs once on the blend, not
    // on each program's state.
    FrameState blended = Blend(b, a, 0.5f);
    Finalize(blended);
    benchmark::DoNotOptimize(PackUniforms(blended, in, block));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameWorstCase);

// Rotations, tilts and pans in every step, measured for filled edges.
MotionProgram WorstCoverProgram() {
  const std::vector<MotionAction> pool = {
      {.kind = K::Rotate, .mode = M::Lfo, .strength = 0.3f},
      {.kind = K::Tilt, .mode = M::Lfo, .strength = 0.3f},
      {.kind = K::Pan, .strength = 0.5f, .dirX = 1},
      {.kind = K::Sway, .strength = 0.3f},
      {.kind = K::Pan, .mode = M::Lfo, .strength = 0.5f, .dirY = 1},
  };
  MotionProgram p = LongestSequence(pool, 0);
  p.edgeMode = EdgeChoice::Fill;
  return p;
}

void BM_CoverZoomWorst(benchmark::State& state) {
  const MotionProgram program = WorstCoverProgram();
  float level = 0.0f;
  for (auto _ : state) {
    // Assigning inside DoNotOptimize keeps the result live, and the last value is reported below
    // as the log2 counter.
    benchmark::DoNotOptimize(level = MeasureCoverLevel(program, 0.5f, kAspect, EdgeChoice::Fill, kBpm));
  }
  state.counters["log2"] = level;
}
BENCHMARK(BM_CoverZoomWorst)->Unit(benchmark::kMicrosecond);

void BM_CoverZoomTypical(benchmark::State& state) {
  const MotionProgram program = OneStep({
      {.kind = K::Pan, .dirX = 1},
      {.kind = K::Rotate, .mode = M::Lfo},
  });
  float level = 0.0f;
  for (auto _ : state) {
    // Unlike the worst case, this passes strength 1.0 and EdgeChoice::Auto rather than Fill.
    benchmark::DoNotOptimize(level = MeasureCoverLevel(program, 1.0f, kAspect, EdgeChoice::Auto, kBpm));
  }
  state.counters["log2"] = level;
}
BENCHMARK(BM_CoverZoomTypical)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quelvo
