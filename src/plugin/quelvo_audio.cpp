// The host's audio: spectrum bins arriving from the host, analysed once a frame.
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

const AudioSignals& Quelvo::HearAudio(double now) {
  const bool fresh = spectrum.Take(heardSpectrum);
  // The spectrum is timed on the host's time line when it gives one: a host rendering slower or
  // faster than real time keeps the music and the analysis in step.
  if (hostTimeKnown.load()) now = hostTime.load();
  audio.SetSampleRate(static_cast<float>(audioSampleRate.load()));
  AudioAnalyzer::Frame frame;
  frame.bins = heardSpectrum;
  frame.fresh = fresh;
  frame.seconds = now;
  frame.gain = values[kParamAudioGain].load();
  frame.followAudio = static_cast<int>(values[kParamAudioFollow].load()) == kAudioFollowAuto;
  return audio.Update(frame);
}

}  // namespace quelvo
