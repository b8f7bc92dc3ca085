#pragma once

#include "engine/beat_events.h"
#include "engine/eval_context.h"
#include "program/motion_program.h"

namespace quelvo {

// What an action bound to a part of the music (a kick, the bass, the whole mix) hears this
// frame, for it to play on the music's own hits instead of its beat-grid slots.
struct HeardBand {
  // How far the audio takes over from the grid, 0..1: 0 for an action bound to nothing, with no
  // audio, in "Beat grid" mode, after a silence, and while the cover zoom probes the extremes.
  float weight = 0.0f;
  // The band's latest onset as a beat event: its index counts the onsets so far, `since` is in
  // beats, and the interval is the grid's, so each hit has the envelope a grid slot has.
  BeatEvent event;
  bool anyOnset = false;  // no hit heard yet: nothing to play
  float level = 0.0f;     // the band's loudness, 0..1
};

// What `action` hears in `context`; `gridInterval` is the interval between its grid slots (beats).
HeardBand HearBand(const MotionAction& action, const EvalContext& context, double gridInterval);

// A grid value and the heard one, mixed by the audio's weight.
inline float FollowHeard(float grid, float heard, const HeardBand& band) { return grid + (heard - grid) * band.weight; }

}  // namespace quelvo
