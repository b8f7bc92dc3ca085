/*
 * Feeds a track to the plug-in's "Audio" buffer parameter. The constructor sets the effect's
 * sample rate once, and each Feed sets the time, computes the spectrum at that sample and writes
 * it bin by bin.
 */
#include "audio_feed.h"

#include <cmath>

namespace quelvo::cli {

AudioFeed::AudioFeed(PluginSession& session, const AudioTrack& track)
    : session_(session),
      track_(track),
      parameter_(session.Index("Audio")),
      spectrum_(static_cast<uint32_t>(session.Parameters()[parameter_].elements.size())),
      bins_(spectrum_.BinCount()) {
  session_.Effect().SetSampleRate(static_cast<uint32_t>(std::lround(track.sampleRate)));
}

void AudioFeed::Feed(double seconds) {
  testhost::Instance& effect = session_.Effect();
  effect.SetTime(seconds);
  // The sample index is seconds times rate, rounded: 1.5 s at 44100 Hz is sample 66150.
  spectrum_.Compute(track_.samples, std::llround(seconds * track_.sampleRate), bins_);
  for (uint32_t k = 0; k < bins_.size(); ++k) effect.SetElement(parameter_, k, bins_[k]);
}

}  // namespace quelvo::cli
