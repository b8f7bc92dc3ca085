// The host's audio: spectrum bins arriving from the host, analysed once a frame.
#include <algorithm>
#include <cmath>

#include "ffgl/host_log.h"
#include "plugin/quelvo.h"

namespace quelvo {

FFResult Quelvo::SetParameterElementValue(uint32_t index, uint32_t element, float value) {
  if (index != kParamAudio) return FF_FAIL;
  if (!spectrum.Write(element, value)) {
    ReportAudioFault();
    return FF_FAIL;
  }
  // Such a bin counts as silence, but the host should know.
  if (!std::isfinite(value) || value < 0.0f) ReportAudioFault();
  return FF_SUCCESS;
}

FFResult Quelvo::SetTime(double seconds) {
  if (!std::isfinite(seconds)) return FF_FAIL;
  hostTime.store(seconds);
  hostTimeKnown.store(true);
  return FF_SUCCESS;
}

FFResult Quelvo::SetSampleRate(uint32_t hz) {
  audioSampleRate.store(hz);
  return FF_SUCCESS;
}

void Quelvo::ReportAudioFault() {
  if (audioFaultReported.exchange(true)) return;
  LogToHost(
      "Quelvo: the host sent audio spectrum values past the last bin or not finite and positive; they are ignored");
}

double Quelvo::AudioTime(double now) {
  // Steps longer than this are a stall or a jump, not time the music played through.
  constexpr double kLongestStep = 1.0;
  const bool first = audioProcessTime < 0.0;
  double step = first ? 0.0 : now - audioProcessTime;
  audioProcessTime = now;
  if (hostTimeKnown.load()) {
    const double host = hostTime.load();
    const double hostStep = host - audioHostTime;
    audioHostTime = host;
    if (!first && hostStep > 0.0 && hostStep < kLongestStep) step = hostStep;
  }
  audioTime += std::clamp(step, 0.0, kLongestStep);
  return audioTime;
}

const AudioSignals& Quelvo::HearAudio(double now) {
  const bool fresh = spectrum.Take(heardSpectrum);
  audio.SetSampleRate(static_cast<float>(audioSampleRate.load()));
  AudioAnalyzer::Frame frame;
  frame.bins = heardSpectrum;
  frame.fresh = fresh;
  frame.seconds = AudioTime(now);
  frame.gain = values[kParamAudioGain].load();
  frame.followAudio = static_cast<int>(values[kParamAudioFollow].load()) == kAudioFollowAuto;
  return audio.Update(frame);
}

}  // namespace quelvo
