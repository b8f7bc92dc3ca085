#pragma once
#include <cstdint>

#include "audio/audio_signals.h"
#include "engine/beat_clock.h"
#include "engine/cover_zoom.h"
#include "engine/frame_state.h"
#include "engine/uniform_layout.h"
#include "program/motion_program.h"

namespace quelvo {

// The programs an instance plays, the crossfade from the one before and the cover zoom the
// frames have shown. Guarded by the instance's programLock: the prompt application swaps
// programs in, the frame evaluates them.
struct ProgramSlots {
  MotionProgram currentProgram;
  MotionProgram previousProgram;         // faded out while crossfadeProgress < 1
  float crossfadeProgress = 1.0f;        // 0 when a crossfade starts, 1 when none runs
  std::uint64_t programGeneration = 0;   // counts the programs installed
  std::int64_t previousProgramKey = -1;  // generation of previousProgram; -1 before any crossfade
  CoverZoomCache currentCover;           // cover zoom measured for currentProgram
  CoverZoomCache previousCover;          // ... and for previousProgram
  float smoothedCoverZoom = -1.0f;       // the cover zoom of the last frame; below 0 before the first
};

// Makes `program` the current one. With `crossfadeAllowed` the old current program fades out
// over the next frames; otherwise it is simply replaced.
void InstallProgram(ProgramSlots& slots, MotionProgram program, bool crossfadeAllowed);

// What one frame's evaluation needs besides the programs.
struct FrameRequest {
  BeatClock clock;
  double dt = 0.0;                      // seconds since the previous frame
  float smooth = 0.25f;                 // the "Smooth" parameter: crossfades last 1.2 x Smooth + 0.04 s
  EdgeChoice edges = EdgeChoice::Auto;  // the "Edges" parameter
  bool borderTransparent = false;       // the alpha probe found a cut-out clip
  float aspect = 1.0f;                  // output width / height, for the cover zoom
  double coverBpm = 120.0;              // tempo the cover zoom measures seconds with
  const AudioSignals* audio = nullptr;  // the music heard up to this frame
};

// One frame ready to pack: the finalized state with its cover zoom eased from the last frame's,
// and how the shader samples outside the picture.
struct EvaluatedFrame {
  FrameState state;
  EdgeMode edgeMode = EdgeMode::kMirror;
};

// Seconds a crossfade lasts at a "Smooth" value.
double CrossfadeSeconds(float smooth);

// Share of the new program at crossfade progress p: (3 - 2p) p^2.
float CrossfadeWeight(float progress);

// Evaluates the current program with its cover zoom (and during a crossfade the previous one,
// blended towards the current), advances the crossfade by dt and ends it when it is complete,
// eases the cover zoom, finalizes the state and chooses the shader's edge sampling from the
// current program's edge. Call with programLock held. Allocates nothing once the cover caches
// are filled.
EvaluatedFrame EvaluateFrame(ProgramSlots& slots, const FrameRequest& request);

// Eases the cover zoom from frame to frame (rate 6 per second); `smoothed` below 0 means no
// value yet, and a frame with dt = 0 takes the value as it is. Returns the smoothed value.
float SmoothCoverZoom(float& smoothed, float value, double dt);

}  // namespace quelvo
