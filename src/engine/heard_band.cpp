/*
 * Turns an action's bound audio band into beat-event form, so the music's hits can drive it like
 * grid slots.
 */
#include "engine/heard_band.h"

#include <algorithm>

namespace quelvo {

HeardBand HearBand(const MotionAction& action, const EvalContext& context, double gridInterval) {
  HeardBand heard;
  // Keeps the zero-weight default when the action is unbound, there is no audio, or a probe runs.
  if (action.band == AudioBand::None || context.audio == nullptr || context.probe != kProbeNone) return heard;
  const AudioBandSignal& signal = context.audio->Band(action.band);
  heard.weight = std::clamp(context.audio->follow, 0.0f, 1.0f);
  heard.anyOnset = signal.onsetCount > 0;
  heard.event.index = signal.onsetCount;
  // Converts seconds to beats: 0.5 s at 120 bpm is 1 beat.
  heard.event.since = signal.secondsSinceOnset * context.bpm / 60.0;
  heard.event.interval = gridInterval;
  heard.level = std::clamp(signal.level, 0.0f, 1.0f);
  return heard;
}

}  // namespace quelvo
