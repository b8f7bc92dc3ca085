#include "audio/audio_analyzer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quelvo {

namespace {

// Each band's follower timing, in SpectrumBand order: drums answer within a few milliseconds
// and let go quickly; the bass and the whole mix swell and fade more slowly.
constexpr BandFollowerTiming kTimings[] = {
    {0.09f, 0.005f, 0.15f},  // kick
    {0.12f, 0.03f, 0.25f},   // bass
    {0.09f, 0.005f, 0.15f},  // snare body
    {0.09f, 0.005f, 0.15f},  // snare crack
    {0.05f, 0.003f, 0.08f},  // hat
    {0.09f, 0.02f, 0.25f},   // full
};
static_assert(std::size(kTimings) == kSpectrumBandCount);

// Where each AudioBand takes its onsets and its level from. A snare is told from a kick by its
// noisy crack; its level also hears the body of the drum.
struct BandSource {
  AudioBand band;
  SpectrumBand onsets;
  SpectrumBand level;
  SpectrumBand alsoLevel;
};
constexpr BandSource kSources[] = {
    {AudioBand::Kick, SpectrumBand::Kick, SpectrumBand::Kick, SpectrumBand::Kick},
    {AudioBand::Snare, SpectrumBand::SnareCrack, SpectrumBand::SnareCrack, SpectrumBand::SnareBody},
    {AudioBand::Hat, SpectrumBand::Hat, SpectrumBand::Hat, SpectrumBand::Hat},
    {AudioBand::Bass, SpectrumBand::Bass, SpectrumBand::Bass, SpectrumBand::Bass},
    {AudioBand::Music, SpectrumBand::Full, SpectrumBand::Full, SpectrumBand::Full},
};

constexpr float kLoudestMemory = 10.0f;  // seconds for the whole-spectrum peak to fall by 1/e
constexpr float kSoundFloor = 1.0e-4f;   // sound is louder than this share of that peak (-80 dB)
constexpr float kQuietBand = 0.05f;      // a band this far below the whole mix's peak is near silence
constexpr float kTinyEnergy = 1.0e-30f;
constexpr double kLongestStep = 1.0;  // a stalled host counts as at most a second passing

template <std::size_t... I>
std::array<BandFollower, kSpectrumBandCount> MakeFollowers(std::index_sequence<I...>) {
  return {BandFollower(kTimings[I])...};
}

}  // namespace

AudioAnalyzer::AudioAnalyzer() : followers(MakeFollowers(std::make_index_sequence<kSpectrumBandCount>())) {}

void AudioAnalyzer::SetSampleRate(float hz) {
  if (!(hz > 0.0f) || !std::isfinite(hz) || hz == sampleRate) return;
  sampleRate = hz;
  rangesBinCount = 0;  // recomputed on the next frame
}

void AudioAnalyzer::Reset() {
  for (BandFollower& follower : followers) follower.Reset();
  started = false;
  silentFor = 1.0e9;
  loudest = 0.0f;
  signals = AudioSignals{};
}

const AudioSignals& AudioAnalyzer::Update(const Frame& frame) {
  const auto binCount = static_cast<uint32_t>(frame.bins.size());
  if (binCount != rangesBinCount) {
    ranges = ComputeBandBins(binCount, sampleRate);
    rangesBinCount = binCount;
  }
  const double seconds = std::isfinite(frame.seconds) ? frame.seconds : lastSeconds;
  const auto dt = static_cast<float>(started ? std::clamp(seconds - lastSeconds, 0.0, kLongestStep) : 0.0);
  started = true;
  lastSeconds = seconds;
  const float gain = std::isfinite(frame.gain) ? std::max(frame.gain, 0.0f) : 1.0f;

  const BandEnergies energies = SumBands(frame.bins, ranges);
  const float full = energies[static_cast<int>(SpectrumBand::Full)];
  loudest = std::max(full, loudest * std::exp(-dt / kLoudestMemory));
  std::array<bool, kSpectrumBandCount> onsets{};
  for (int band = 0; band < kSpectrumBandCount; ++band) {
    onsets[band] = followers[band].Update(energies[band], frame.fresh, dt, gain, kQuietBand * loudest);
  }

  silentFor = std::min(silentFor + dt, 1.0e9);
  if (frame.fresh && full > kTinyEnergy && full > kSoundFloor * loudest) silentFor = 0.0;

  for (const BandSource& source : kSources) {
    AudioBandSignal& out = signals.bands[static_cast<int>(source.band)];
    out.secondsSinceOnset = std::min(out.secondsSinceOnset + dt, 1.0e9);
    if (onsets[static_cast<int>(source.onsets)]) {
      out.secondsSinceOnset = 0.0;
      ++out.onsetCount;
    }
    const float level = 0.5f * (followers[static_cast<int>(source.level)].Level() +
                                followers[static_cast<int>(source.alsoLevel)].Level());
    out.level = std::min(level * gain, 1.0f);
  }

  const double silent = silentFor - kSilenceHold;
  const double follow = silent <= 0.0 ? 1.0 : 1.0 - silent / kFallbackFade;
  signals.follow = frame.followAudio ? static_cast<float>(std::clamp(follow, 0.0, 1.0)) : 0.0f;
  return signals;
}

}  // namespace quelvo
