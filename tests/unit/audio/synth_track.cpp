/*
 * Renders test audio into one float buffer. Each Add call mixes a decaying sound into the samples
 * from its start time onwards and stops at the buffer's end, and Scale rescales the whole mix.
 * Noise comes from a generator whose state lives in the track, so the same calls in the same order
 * give the same samples.
 */
#include "synth_track.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quelvo::test {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
}

SynthTrack::SynthTrack(double sampleRate, double seconds)
    : sampleRate(sampleRate), samples(static_cast<size_t>(seconds * sampleRate), 0.0f) {}

float SynthTrack::Noise() {
  // A linear congruential step that wraps modulo 2^32.
  noiseState = noiseState * 1664525u + 1013904223u;
  // Takes the top 24 bits and scales them from [0, 1) to [-1, 1).
  return static_cast<float>(noiseState >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
}

void SynthTrack::AddKick(double at, float amplitude) {
  const auto first = static_cast<size_t>(at * sampleRate);
  double phase = 0.0;
  for (size_t i = first; i < samples.size() && i < first + static_cast<size_t>(0.35 * sampleRate); ++i) {
    const double t = (i - first) / sampleRate;
    // The pitch falls from 150 Hz towards 50 Hz with a 30 ms time constant. Because the frequency
    // keeps changing, the phase is summed sample by sample rather than taken as t times a fixed
    // frequency.
    const double hz = 50.0 + 100.0 * std::exp(-t / 0.03);
    phase += kTwoPi * hz / sampleRate;
    samples[i] += static_cast<float>(amplitude * std::exp(-t / 0.12) * std::sin(phase));
  }
}

void SynthTrack::AddSnare(double at, float amplitude) {
  const auto first = static_cast<size_t>(at * sampleRate);
  for (size_t i = first; i < samples.size() && i < first + static_cast<size_t>(0.25 * sampleRate); ++i) {
    const double t = (i - first) / sampleRate;
    const double tone = std::sin(kTwoPi * 190.0 * t) * std::exp(-t / 0.08);
    // Each sample draws a fresh noise value, which advances the generator shared by all the
    // track's sounds.
    samples[i] += static_cast<float>(amplitude * (0.6 * Noise() * std::exp(-t / 0.06) + 0.4 * tone));
  }
}

void SynthTrack::AddHat(double at, float amplitude) {
  const auto first = static_cast<size_t>(at * sampleRate);
  float previous = 0.0f;
  for (size_t i = first; i < samples.size() && i < first + static_cast<size_t>(0.06 * sampleRate); ++i) {
    const double t = (i - first) / sampleRate;
    // Differenced noise: most of its power sits near the top of the spectrum.
    const float noise = Noise();
    // The difference of two values in [-1, 1) can reach 2 in size, so the 0.5 brings it back to
    // about unit range.
    samples[i] += static_cast<float>(amplitude * 0.5 * (noise - previous) * std::exp(-t / 0.015));
    previous = noise;
  }
}

void SynthTrack::AddBassNote(double at, double length, double hz, float amplitude) {
  const auto first = static_cast<size_t>(at * sampleRate);
  const auto count = static_cast<size_t>(length * sampleRate);
  for (size_t i = first; i < samples.size() && i < first + count; ++i) {
    const double t = (i - first) / sampleRate;
    // A 20 ms linear ramp at each end, so 10 ms into the note the gain is 0.5.
    const double edge = std::min({1.0, t / 0.02, (length - t) / 0.02});
    const double wave = std::sin(kTwoPi * hz * t) + 0.3 * std::sin(2.0 * kTwoPi * hz * t);
    samples[i] += static_cast<float>(amplitude * edge * wave);
  }
}

void SynthTrack::Scale(float factor) {
  for (float& s : samples) s *= factor;
}

}  // namespace quelvo::test
