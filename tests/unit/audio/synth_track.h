#pragma once

#include <cstdint>
#include <vector>

namespace quelvo::test {

// A mono track synthesized in the test: drums and a bass line, at a chosen sample rate.
struct SynthTrack {
  double sampleRate = 44100.0;
  std::vector<float> samples;

  SynthTrack(double sampleRate, double seconds);
  double Seconds() const { return samples.size() / sampleRate; }

  // A kick: a low sine sweeping from 150 Hz down to 50 Hz, dying away within a third of a second.
  void AddKick(double at, float amplitude = 0.8f);
  // A snare: a noise burst with a 190 Hz tone.
  void AddSnare(double at, float amplitude = 0.5f);
  // A closed hat: a short burst of high noise.
  void AddHat(double at, float amplitude = 0.25f);
  // A bass note with soft edges.
  void AddBassNote(double at, double length, double hz, float amplitude = 0.3f);
  // Everything times `factor` (a louder or quieter copy).
  void Scale(float factor);

 private:
  float Noise();
  uint32_t noiseState = 12345u;
};

}  // namespace quelvo::test
