#include <benchmark/benchmark.h>

#include <vector>

#include "describe/describe_program.h"

namespace quelvo {
namespace {

using K = ActionKind;

// Programs of the size the presets make: one to four steps of one to three actions.
std::vector<MotionProgram> TypicalPrograms() {
  std::vector<MotionProgram> programs;
  auto add = [&programs](std::vector<std::vector<MotionAction>> steps, float beats) {
    MotionProgram p;
    for (auto& actions : steps) {
      MotionStep step;
      step.beats = steps.size() > 1 ? beats : 0.0f;
      step.actions = std::move(actions);
      p.steps.push_back(std::move(step));
    }
    programs.push_back(std::move(p));
  };
  add({{{.kind = K::Zoom, .strength = 0.6f, .sign = 1, .sync = true},
        {.kind = K::Drift, .strength = 0.6f}}},
      0);
  add({{{.kind = K::Sway, .syncBeats = 8.0f}}}, 0);
  add({{{.kind = K::Zoom, .sign = 1}}, {{.kind = K::Zoom, .sign = -1}}}, 8);
  add({{{.kind = K::Fadein}}, {{.kind = K::Kaleido, .count = 8}, {.kind = K::Hue, .syncBeats = 16}},
       {{.kind = K::Tint, .color = {1, 0.1f, 0.1f}, .hasColor = true, .sync = true}},
       {{.kind = K::Fadeout}}},
      4);
  add({{{.kind = K::Spin, .mode = ActionMode::Lfo, .amount = 2, .amountUnit = UnitKind::Turns,
         .syncBeats = 8, .sign = 1},
        {.kind = K::Rgb, .mask = 0x1010, .sync = true},
        {.kind = K::Glitch, .strength = 1.5f, .random = true}}},
      0);
  return programs;
}

void BM_Describe(benchmark::State& state) {
  const auto programs = TypicalPrograms();
  const Language languages[] = {Language::Vietnamese, Language::English,
                                Language::VietnamesePlain};
  std::size_t texts = 0;
  for (auto _ : state) {
    for (const auto& program : programs) {
      for (Language language : languages) {
        benchmark::DoNotOptimize(DescribeProgram(program, language, 480));
        ++texts;
      }
    }
  }
  // Time per text is the inverse of this rate.
  state.counters["texts"] = benchmark::Counter(static_cast<double>(texts), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Describe);

}  // namespace
}  // namespace quelvo
