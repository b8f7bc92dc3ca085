// The effect's frame: clock, evaluation, packing, the GPU passes.
#include <algorithm>
#include <mutex>

#include "engine/card_backing.h"
#include "engine/pack_uniforms.h"
#include "plugin/quelvo.h"
#include "render/draw_effect.h"
#include "render/draw_state.h"
#include "render/frame_input.h"
#include "render/pass_through.h"

namespace quelvo {

namespace {

// The output size: the viewport the host has set, else the one it gave InitGL.
struct OutputSize {
  int width = 1;
  int height = 1;
};

OutputSize ReadOutputSize(const FFGLViewportStruct& stored) {
  GLint viewport[4] = {0, 0, 0, 0};
  gl.GetIntegerv(GL_VIEWPORT, viewport);
  OutputSize size;
  const bool known = viewport[2] > 0 && viewport[3] > 0;
  size.width = std::max(1, known ? viewport[2] : static_cast<int>(stored.width));
  size.height = std::max(1, known ? viewport[3] : static_cast<int>(stored.height));
  return size;
}

}  // namespace

ClockSettings Quelvo::CurrentClockSettings() const {
  ClockSettings s;
  s.intensityPercent = values[kParamIntensity].load();
  s.speed = values[kParamSpeed].load();
  s.sync = values[kParamSync].load();
  s.manualBpm = values[kParamManualBpm].load();
  s.beatOffset = values[kParamBeatOffset].load();
  s.freeze = values[kParamFreeze].load();
  return s;
}

FrameRequest Quelvo::CurrentFrameRequest(const ClockFrame& clock, float aspect, EdgeChoice edges) {
  FrameRequest request;
  request.clock = clock.clock;
  request.dt = clock.dt;
  request.smooth = values[kParamSmooth].load();
  request.edges = edges;
  request.borderTransparent = probe.BorderTransparent();
  request.aspect = aspect;
  // The cover zoom measures with the host's tempo whenever the host has given one.
  const float hostBpm = frameClock.HostBpm();
  request.coverBpm = hostBpm > 1.0f ? hostBpm : values[kParamManualBpm].load();
  return request;
}

FFResult Quelvo::ProcessOpenGL(ProcessOpenGLStruct* record) {
  FrameInput input;
  if (!ReadFrameInput(record, input) || !glReady.load() || shaders == nullptr || !FrameCanDraw(input)) return FF_FAIL;
  UseDrawState();
  const OutputSize output = ReadOutputSize(StoredViewport());
  const float aspect = static_cast<float>(output.width) / static_cast<float>(output.height);
  // The setter keeps "Edges" to the whole numbers of the choices.
  const auto edges = static_cast<EdgeChoice>(static_cast<int>(values[kParamEdges].load()));

  const double now = Now();
  const ClockFrame clock = frameClock.Advance(CurrentClockSettings(), now);
  FrameRequest request = CurrentFrameRequest(clock, aspect, edges);
  request.audio = &HearAudio(now);
  EvaluatedFrame frame;
  {
    std::lock_guard<std::mutex> lock(programLock);
    frame = EvaluateFrame(programs, request);
  }

  const PassContext pass{*shaders, quad, inputSampler, input};
  if (!shaders->effectAvailable) {
    DrawPassThrough(pass);
    return FF_SUCCESS;
  }
  if (edges == EdgeChoice::Auto) probe.Step(pass);

  PackInputs pack;
  // A turned card that leaves part of the frame needs only the copy's level its backing reads,
  // unless it squeezes the picture or another stage reads the whole copy.
  const bool backing = NeedsBacking(frame.state, frame.edgeMode, aspect);
  const bool wholeCopy = NeedsLowRes(frame.state) || (backing && CardSqueezed(frame.state));
  if ((wholeCopy || backing) && EnsureLowRes(lowRes, input.width, input.height)) {
    const LowResLevels levels = wholeCopy ? DownsamplePass(lowRes, pass) : BackingPass(lowRes, pass);
    pack.lowResReady = wholeCopy;
    pack.backing = backing;
    pack.lowLod = levels.lowLod;
    pack.lowMax = levels.lowMax;
  }
  pack.aspect = aspect;
  pack.width = output.width;
  pack.height = output.height;
  pack.maxU = input.maxU;
  pack.maxV = input.maxV;
  pack.edgeMode = frame.edgeMode;
  pack.quality = values[kParamQuality].load();
  pack.mix = values[kParamMix].load();
  PackUniforms(frame.state, pack, uniforms);
  framesRendered.fetch_add(1);
  // The copy is bound only for the stages that read it: a software rasteriser fetches from a bound
  // texture wherever the shader build holds a read of it, switched on or not.
  DrawEffect(pass, (uniforms.flags & kLowCopyStages) != 0 ? lowRes.texture : 0, uniforms);
  return FF_SUCCESS;
}

}  // namespace quelvo
