#include <benchmark/benchmark.h>

#include "engine/action_signals.h"
#include "engine/frame_state.h"
#include "engine/pack_uniforms.h"

namespace quelvo {
namespace {

// A busy frame: camera, tilt, distortion, colour and overlays all on, so every branch packs.
FrameState BusyFrame() {
  FrameState s;
  s.zoomLog2 = 0.4f;
  s.panX = 0.05f;
  s.rotation = 0.3f;
  s.tiltX = 0.2f;
  s.tiltY = -0.35f;
  s.parallaxAmount = 0.5f;
  s.waveAmpX = 0.01f;
  s.kaleidoAmount = 1;
  s.glitch = 0.5f;
  s.hue = 1;
  s.snow = 1;
  s.vignette = 0.6f;
  s.alpha = 0.8f;
  return s;
}

void BM_PackUniforms(benchmark::State& state) {
  const FrameState frame = BusyFrame();
  PackInputs in;
  in.width = 1920;
  in.height = 1080;
  in.aspect = 1920.0f / 1080.0f;
  in.lowResReady = true;
  in.mix = 0.7f;
  UniformBlock block;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PackUniforms(frame, in, block));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PackUniforms);

// One action's signals in the costliest modes: a masked trigger with random silences, a
// swinging alternation and a build-up ramp.
void BM_Signals(benchmark::State& state) {
  MotionAction trig{.kind = ActionKind::Zoom, .mode = ActionMode::Trig};
  trig.mask = 0x5555;
  trig.random = true;
  MotionAction alt{.kind = ActionKind::Pan, .mode = ActionMode::Alt};
  alt.sync = true;
  MotionAction ramp{.kind = ActionKind::Rotate, .mode = ActionMode::Ramp};
  ramp.build = 1;
  const MotionAction* actions[] = {&trig, &alt, &ramp};
  EvalContext ctx;
  ctx.stepLength = 16;
  int i = 0;
  for (auto _ : state) {
    ctx.beat += 0.013;
    ctx.stepTime = ctx.beat - 16.0 * static_cast<int>(ctx.beat / 16.0);
    benchmark::DoNotOptimize(ComputeSignals(*actions[i], ctx));
    i = i == 2 ? 0 : i + 1;
  }
}
BENCHMARK(BM_Signals);

}  // namespace
}  // namespace quelvo
