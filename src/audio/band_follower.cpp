#include "audio/band_follower.h"

#include <algorithm>
#include <cmath>

namespace quelvo {

namespace {

constexpr float kPeakMemory = 3.0f;       // seconds for the recent peak to fall by 1/e
constexpr float kFluxMemory = 0.5f;       // seconds of rise the adaptive threshold averages
constexpr float kThresholdFactor = 2.5f;  // an onset rises this far above the recent mean rise...
constexpr float kMinimumRise = 0.2f;      // ...and by at least this share of the recent peak
constexpr float kLeastGain = 0.05f;       // below it the threshold stops growing
constexpr float kTinyPeak = 1.0e-30f;     // below it the band is silent

float Smoothing(float dt, float timeConstant) {
  return timeConstant > 0.0f ? 1.0f - std::exp(-dt / timeConstant) : 1.0f;
}

}  // namespace

bool BandFollower::Update(float energy, bool fresh, float dt, float gain, float quiet) {
  sinceOnset = std::min(sinceOnset + dt, 1.0e9f);
  peak = std::max(energy, peak * std::exp(-dt / kPeakMemory));
  const float reference = std::max(peak, quiet);
  const float level = reference > kTinyPeak ? std::min(energy / reference, 1.0f) : 0.0f;
  envelope += (level - envelope) * Smoothing(dt, level > envelope ? timing.attack : timing.release);

  recent *= std::exp(-dt / timing.release);
  if (!fresh) return false;
  const float rise = reference > kTinyPeak ? std::max(energy - recent, 0.0f) / reference : 0.0f;
  recent = std::max(energy, recent);
  const float threshold = std::max(kMinimumRise / std::max(gain, kLeastGain), kThresholdFactor * meanFlux);
  meanFlux += (rise - meanFlux) * Smoothing(dt, kFluxMemory);
  if (rise <= threshold || sinceOnset < timing.refractory) return false;
  sinceOnset = 0.0f;
  return true;
}

void BandFollower::Reset() { *this = BandFollower(timing); }

}  // namespace quelvo
