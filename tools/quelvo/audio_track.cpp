/*
 * Decodes a whole sound file through libsndfile into one mono float track by averaging each
 * frame's channels.
 */
#include "audio_track.h"

#include <sndfile.h>

#include <memory>

#include "user_error.h"

namespace quelvo::cli {

AudioTrack ReadAudioTrack(const std::string& path) {
  SF_INFO info{};
  // The unique_ptr closes an opened handle with sf_close on every way out of the function.
  std::unique_ptr<SNDFILE, decltype(&sf_close)> file(sf_open(path.c_str(), SFM_READ, &info), &sf_close);
  if (!file) throw UserError("cannot read audio '" + path + "': " + sf_strerror(nullptr));
  if (info.channels < 1 || info.samplerate < 1) throw UserError("cannot read audio '" + path + "': no sound in it");
  AudioTrack track;
  track.path = path;
  track.sampleRate = info.samplerate;
  const auto channels = static_cast<size_t>(info.channels);
  std::vector<float> block(4096 * channels);
  for (;;) {
    const sf_count_t frames = sf_readf_float(file.get(), block.data(), 4096);
    if (frames <= 0) break;
    for (sf_count_t f = 0; f < frames; ++f) {
      float sum = 0.0f;
      // Frame f's channels sit side by side from f * channels on, so stereo samples 0.2 and 0.6
      // mix to 0.4.
      for (size_t c = 0; c < channels; ++c) sum += block[static_cast<size_t>(f) * channels + c];
      track.samples.push_back(sum / static_cast<float>(channels));
    }
  }
  return track;
}

}  // namespace quelvo::cli
