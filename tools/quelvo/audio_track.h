#pragma once

#include <string>
#include <vector>

namespace quelvo::cli {

// A sound file read whole and mixed down to one channel.
struct AudioTrack {
  std::string path;
  double sampleRate = 44100.0;
  std::vector<float> samples;

  double Seconds() const { return samples.size() / sampleRate; }
};

// Reads a WAV, FLAC, OGG or MP3 file (whatever libsndfile reads). Throws UserError with the
// reason when it cannot.
AudioTrack ReadAudioTrack(const std::string& path);

}  // namespace quelvo::cli
