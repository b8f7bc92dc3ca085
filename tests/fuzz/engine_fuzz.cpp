// Fuzz target: bytes into a motion program (read by the parser, or decoded field by field into
// steps and actions the parser never builds: any kind, mode and shape, numbers of any bit
// pattern), played at hostile clocks (negative, huge, NaN and infinite beats, tempo 0 and 10^6,
// speed extremes, frames of any length) through the frame clock, the evaluation with its
// crossfade and cover zoom, and the uniform packing. Every float handed to the shader is finite.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "byte_reader.h"
#include "engine/pack_uniforms.h"
#include "fuzz_check.h"
#include "plugin/beat_tracker.h"
#include "plugin/frame_clock.h"
#include "plugin/frame_evaluation.h"
#include "prompt/parse_prompt.h"

using namespace quelvo;
using quelvo::fuzz::ByteReader;
using quelvo::fuzz::Require;

namespace {

constexpr std::uint32_t kMostSteps = 20;
constexpr std::uint32_t kMostActions = 48;
constexpr std::uint32_t kMostFrames = 8;

MotionAction DecodeAction(ByteReader& in) {
  MotionAction a;
  a.kind = static_cast<ActionKind>(in.Below(kActionKindCount));
  a.mode = static_cast<ActionMode>(in.Below(kActionModeCount));
  a.shape = static_cast<Shape>(in.Below(kShapeCount));
  a.strength = in.Float();
  a.amount = in.Float();
  a.amountUnit = static_cast<UnitKind>(in.Below(8));
  a.syncBeats = in.Float();
  a.syncSeconds = in.Float();
  a.delayBeats = in.Float();
  a.mask = static_cast<std::uint16_t>(in.Word());
  a.speed = in.Float();
  a.dirX = in.Float();
  a.dirY = in.Float();
  a.sign = static_cast<std::int8_t>(in.Byte());
  a.axis = in.Byte();
  a.count = static_cast<std::int32_t>(in.Word());
  a.color = {in.Float(), in.Float(), in.Float()};
  a.hasColor = in.Flag();
  a.durationBeats = in.Float();
  a.durationSeconds = in.Float();
  a.build = static_cast<std::int8_t>(in.Byte());
  const std::uint8_t flags = in.Byte();
  a.sync = flags & 1;
  a.cont = flags & 2;
  a.pingPong = flags & 4;
  a.random = flags & 8;
  a.hasCenter = flags & 16;
  a.centerX = in.Float();
  a.centerY = in.Float();
  return a;
}

MotionProgram DecodeProgram(ByteReader& in) {
  MotionProgram program;
  const std::uint32_t steps = in.Below(kMostSteps + 1);
  for (std::uint32_t s = 0; s < steps && !in.Empty(); ++s) {
    MotionStep step;
    step.beats = in.Float();
    step.seconds = in.Float();
    step.cut = in.Flag();
    const std::uint32_t actions = in.Below(kMostActions + 1);
    for (std::uint32_t i = 0; i < actions && !in.Empty(); ++i) step.actions.push_back(DecodeAction(in));
    program.steps.push_back(std::move(step));
  }
  program.edgeMode = static_cast<EdgeChoice>(static_cast<int>(in.Below(kEdgeChoiceCount + 1)) - 1);
  program.loopBeats = in.Float();
  program.stutterRate = in.Float();
  program.strengthScale = in.Float();
  return program;
}

// The program comes from the parser (a text of up to 300 bytes) or straight from the bytes.
MotionProgram ReadProgram(ByteReader& in) {
  if (in.Flag()) return ParsePrompt(in.Text(300));
  return DecodeProgram(in);
}

BeatClock HostileClock(ByteReader& in) {
  BeatClock clock;
  clock.beat = in.Double();
  clock.beatSinceRestart = in.Double();
  clock.seconds = in.Double();
  clock.bpm = in.Double();
  clock.intensity = in.Float();
  return clock;
}

ClockSettings HostileSettings(ByteReader& in) {
  ClockSettings s;
  s.intensityPercent = in.Float();
  s.speed = in.Float();
  s.sync = in.Float();
  s.manualBpm = in.Float();
  s.beatOffset = in.Float();
  s.freeze = in.Float();
  return s;
}

PackInputs HostilePack(ByteReader& in) {
  PackInputs pack;
  pack.aspect = in.Float();
  pack.width = static_cast<int>(in.Word());
  pack.height = static_cast<int>(in.Word());
  pack.maxU = in.Float();
  pack.maxV = in.Float();
  pack.lowResReady = in.Flag();
  pack.lowLod = in.Float();
  pack.lowMax = in.Float();
  pack.quality = in.Float();
  pack.mix = in.Float();
  return pack;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteReader in(data, size);
  ProgramSlots slots;
  InstallProgram(slots, ReadProgram(in), false);
  InstallProgram(slots, ReadProgram(in), in.Flag());  // the first fades out (or not)

  BeatTracker tracker;
  FrameClock frameClock(tracker);
  UniformBlock block;
  const std::uint32_t frames = 1 + in.Below(kMostFrames);
  for (std::uint32_t frame = 0; frame < frames; ++frame) {
    FrameRequest request;
    if (in.Flag()) frameClock.OnBeatInfo(in.Float(), in.Float(), in.Double());
    if (in.Flag()) frameClock.RequestRestart();
    const ClockFrame clock = frameClock.Advance(HostileSettings(in), in.Double());
    request.clock = in.Flag() ? HostileClock(in) : clock.clock;
    request.dt = in.Flag() ? in.Double() : clock.dt;
    request.smooth = in.Float();
    request.edges = static_cast<EdgeChoice>(in.Below(kEdgeChoiceCount));
    request.borderTransparent = in.Flag();
    request.aspect = in.Float();
    request.coverBpm = in.Double();
    const EvaluatedFrame evaluated = EvaluateFrame(slots, request);

    PackInputs pack = HostilePack(in);
    pack.edgeMode = evaluated.edgeMode;
    PackUniforms(evaluated.state, pack, block);
    for (float value : block.u) Require(std::isfinite(value), "every float handed to the shader is finite");
    const auto edge = static_cast<int>(block.edgeMode);
    Require(edge >= 0 && edge <= 3, "the shader's edge mode is one it knows");
  }
  return 0;
}
