#pragma once

#include <vector>

#include "audio_track.h"
#include "plugin_session.h"
#include "spectrum/host_spectrum.h"

namespace quelvo::cli {

// Plays a track into the plug-in's "Audio" parameter as a host does: the sample rate once, then
// for every frame the host's time and the spectrum of the audio up to it, one bin per call.
class AudioFeed {
 public:
  AudioFeed(PluginSession& session, const AudioTrack& track);

  // Before the frame at `seconds` into the track.
  void Feed(double seconds);

 private:
  PluginSession& session_;
  const AudioTrack& track_;
  uint32_t parameter_;
  host::HostSpectrum spectrum_;
  std::vector<float> bins_;
};

}  // namespace quelvo::cli
