#pragma once

namespace quelvo {

// The timing values of one frame, produced once per frame by the effect's frame clock and read
// by the motion engine. Engine time is counted in beats (quarter notes; a bar is 4 beats).
struct BeatClock {
  // Position on the shared beat grid: host or integrated beats x speed multiplier + beat offset.
  double beat = 0.0;
  // beat minus the (whole-number) beat of the last restart; negative until that beat is reached.
  double beatSinceRestart = 0.0;
  // Running time in seconds of unfrozen play.
  double seconds = 0.0;
  // Tempo used for every seconds-to-beats conversion.
  double bpm = 120.0;
  // The "Intensity %" parameter divided by 100.
  float intensity = 1.0f;
};

}  // namespace quelvo
