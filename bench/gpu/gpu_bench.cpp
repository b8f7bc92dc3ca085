// Frame time of the effect at 1280 x 720 on the current GL driver: pass-through, a typical
// program (zoom on the beat, shake, flash), a zoom ramp beside an endless zoom (its second
// fetch), a heavy one (16-tap zoom blur, colour split, glitch, glow, snow, grain, vignette) and
// every preset, each as a ratio to pass-through in the same run.
//
// Each frame is waited for, as a host that shows every frame needs it drawn (the effect itself
// never waits). Frames issued back to back and waited for only at the end of a batch are not all
// drawn in full by a software rasteriser: a frame drawn over whole by the next one costs almost
// nothing unless it switches framebuffers in between (as the reduced copy does), which made
// frames with the copy look several times dearer than the rest. The
// host's bar phase moves 0.71 beats a frame (at 120 BPM), so every run draws the same places in
// the bar, the beats and between them, whatever the wall clock does. A name given on the command
// line draws only the rows that hold it (`quelvo_gpu_bench Tunnel`).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ffgl/ffglex/screen_quad.h"
#include "host/direct_gl.h"
#include "plugin/parameter_table.h"
#include "plugin/quelvo.h"
#include "prompt/presets.h"
#include "quelvo_test_access.h"
#include "render/draw_effect.h"
#include "render/pass_through.h"
#include "render/shared_shader_set.h"

namespace quelvo {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFramesPerBatch = 5;
constexpr int kBatches = 5;
constexpr float kBpm = 120.0f;
constexpr double kBeatsPerFrame = 0.71;

MotionProgram Program(std::initializer_list<MotionAction> actions) {
  MotionProgram program;
  MotionStep step;
  step.actions = actions;
  program.steps.push_back(step);
  return program;
}

// Median milliseconds per frame over the batches.
double MedianFrameMs(const std::function<void()>& frame) {
  auto drawn = [&frame] {
    frame();
    testhost::FinishGpu();
  };
  for (int i = 0; i < 2; ++i) drawn();  // warm up: programs, low copy, probe objects
  std::vector<double> batches;
  for (int b = 0; b < kBatches; ++b) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFramesPerBatch; ++i) drawn();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    batches.push_back(elapsed.count() / kFramesPerBatch);
  }
  std::sort(batches.begin(), batches.end());
  return batches[batches.size() / 2];
}

// Draws every row, or with `only` the rows whose name holds it (pass-through always).
int Run(std::string_view only) {
  auto wanted = [only](std::string_view name) { return only.empty() || name.find(only) != std::string_view::npos; };
  std::string error;
  if (!testhost::DirectGlReady(&error)) {
    std::fprintf(stderr, "quelvo_gpu_bench: no GL context: %s\n", error.c_str());
    return 1;
  }
  testhost::HostTarget target(kWidth, kHeight);
  const uint32_t texture = testhost::MakeInputTexture(testhost::Picture::TestCard(kWidth, kHeight));
  FFGLTextureStruct input{kWidth, kHeight, kWidth, kHeight, texture};
  FFGLTextureStruct* inputs[] = {&input};
  ProcessOpenGLStruct frame{1, inputs, target.Framebuffer()};
  const FFGLViewportStruct viewport{0, 0, kWidth, kHeight};
  target.BindAndClear();

  // Each row with the pass-through measured just before it, which it is divided by.
  struct Row {
    const char* name;
    double ms;
    double passMs = 0.0;
  };
  std::vector<Row> rows;
  struct PresetRow {
    std::string_view name;
    double ms;
    double passMs;
  };
  std::vector<PresetRow> presetRows;

  // Pass-through: the input copied through the pass shader. The machine's load drifts over a
  // run, so it is measured again before every row, and each row is divided by the one before it.
  SharedShaderSet* shaders = AcquireSharedShaderSet();
  ffglex::FFGLScreenQuad quad;
  if (shaders == nullptr || !quad.Initialise()) {
    std::fprintf(stderr, "quelvo_gpu_bench: shaders or quad unavailable\n");
    return 1;
  }
  const GLuint sampler = CreateInputSampler();
  FrameInput in;
  in.texture = texture;
  in.width = kWidth;
  in.height = kHeight;
  const PassContext pass{*shaders, quad, sampler, in};
  std::vector<double> passThroughMs;
  auto measurePassThrough = [&] { passThroughMs.push_back(MedianFrameMs([&] { DrawPassThrough(pass); })); };
  rows.push_back({"pass-through", 0.0});
  {
    measurePassThrough();
    // The effect shader alone with every stage off: what the frame costs before any program.
    UniformBlock block;
    PackInputs still;
    still.aspect = static_cast<float>(kWidth) / kHeight;
    still.width = kWidth;
    still.height = kHeight;
    block.flags = PackUniforms(FrameState{}, still, block);
    rows.push_back(
        {"effect shader, every stage off", MedianFrameMs([&] { DrawEffect(pass, 0, block); }), passThroughMs.back()});
  }

  const struct {
    const char* name;
    MotionProgram program;
    float quality;
  } programs[] = {
      {"empty program", MotionProgram{}, 0.0f},
      {"typical: zoom trig + shake + flash",
       Program({{.kind = ActionKind::Zoom, .mode = ActionMode::Trig},
                {.kind = ActionKind::Shake},
                {.kind = ActionKind::Flash}}),
       0.0f},
      {"zoom in (ramp)", Program({{.kind = ActionKind::Zoom, .mode = ActionMode::Ramp}}), 0.0f},
      {"endless zoom: zoom in forever", Program({{.kind = ActionKind::Zoom, .mode = ActionMode::Cont}}), 0.0f},
      {"endless zoom + flash",
       Program({{.kind = ActionKind::Zoom, .mode = ActionMode::Cont}, {.kind = ActionKind::Flash}}), 0.0f},
      {"heavy: zoom blur 16 taps + rgb + glitch + glow + snow + grain + vignette",
       Program({{.kind = ActionKind::Zoomblur},
                {.kind = ActionKind::Rgb},
                {.kind = ActionKind::Glitch},
                {.kind = ActionKind::Glow},
                {.kind = ActionKind::Snow},
                {.kind = ActionKind::Grain},
                {.kind = ActionKind::Vignette}}),
       1.0f},  // Quality "Best": 16 zoom-blur taps
  };
  for (const auto& p : programs) {
    if (!wanted(p.name)) continue;
    auto effect = std::make_unique<Quelvo>();
    if (effect->InitGL(&viewport) != FF_SUCCESS) {
      std::fprintf(stderr, "quelvo_gpu_bench: InitGL failed\n");
      return 1;
    }
    effect->SetFloatParameter(kParamQuality, p.quality);
    QuelvoTestAccess::Install(*effect, p.program);
    measurePassThrough();
    rows.push_back({p.name, MedianFrameMs([&] { effect->ProcessOpenGL(&frame); }), passThroughMs.back()});
    effect->DeInitGL();
  }
  // Every preset, played from its prompt as the host would.
  for (const PresetEntry& preset : Presets()) {
    if (!wanted(preset.name)) continue;
    auto effect = std::make_unique<Quelvo>();
    if (effect->InitGL(&viewport) != FF_SUCCESS) {
      std::fprintf(stderr, "quelvo_gpu_bench: InitGL failed\n");
      return 1;
    }
    effect->SetTextParameter(kParamPrompt, std::string(preset.prompt).c_str());
    measurePassThrough();
    double beat = 0.06;
    presetRows.push_back({preset.name, MedianFrameMs([&] {
                            effect->SetBeatInfo(kBpm, static_cast<float>(std::fmod(beat / 4.0, 1.0)));
                            beat += kBeatsPerFrame;
                            effect->ProcessOpenGL(&frame);
                          }),
                          passThroughMs.back()});
    effect->DeInitGL();
  }
  if (sampler != 0) gl.DeleteSamplers(1, &sampler);
  quad.Release();
  ReleaseSharedShaderSet(shaders);
  testhost::DeleteTexture(texture);
  std::sort(passThroughMs.begin(), passThroughMs.end());
  rows[0].ms = passThroughMs[passThroughMs.size() / 2];
  rows[0].passMs = rows[0].ms;

  std::printf(
      "Frame time at %d x %d (median of %d batches of %d frames; each row divided by a pass-through "
      "measured just before it, shown as the median of %zu)\n\n",
      kWidth, kHeight, kBatches, kFramesPerBatch, passThroughMs.size());
  std::printf("| frame | ms | x pass-through |\n|---|---|---|\n");
  for (const Row& row : rows) std::printf("| %s | %.2f | %.2f |\n", row.name, row.ms, row.ms / row.passMs);
  std::printf("\n| preset | ms | x pass-through |\n|---|---|---|\n");
  for (const PresetRow& row : presetRows) {
    std::printf("| %s | %.2f | %.2f |\n", std::string(row.name).c_str(), row.ms, row.ms / row.passMs);
  }
  return 0;
}

}  // namespace
}  // namespace quelvo

int main(int argc, char** argv) { return quelvo::Run(argc > 1 ? argv[1] : ""); }
