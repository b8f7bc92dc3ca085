#pragma once

namespace quelvo {

// Timing of one band's onset detector and envelope, in seconds.
struct BandFollowerTiming {
  float refractory;  // no second onset sooner than this after one
  float attack;      // envelope rise time constant
  float release;     // envelope fall time constant, also how fast a hit's ringing is forgotten
};

// Follows one band's energy over time: normalises it against its own recent peak (so a quiet
// stem and a mastered track read alike, whatever scale the host's bins use), finds onsets where
// the energy rises above the band's recent course (so the ripple of a ringing drum is no new
// hit) by more than an adaptive threshold, and smooths the normalised level with an
// attack/release envelope.
class BandFollower {
 public:
  explicit BandFollower(BandFollowerTiming timing) : timing(timing) {}

  // One frame: `energy` is the band's energy in the host's scale (finite, not negative);
  // `fresh` tells whether the host sent a new spectrum since the last frame; `dt` is the time
  // since the last frame in seconds (not negative); `gain` above 1 makes the band more
  // sensitive (louder levels, smaller rises count as onsets); `quiet` is the energy the band
  // counts as near silence whatever its own recent peak (a share of the whole mix's peak), so the
  // faint spill of other instruments into a band that has not played yet is not taken for a hit.
  // Returns true on an onset.
  bool Update(float energy, bool fresh, float dt, float gain = 1.0f, float quiet = 0.0f);

  float Level() const { return envelope; }  // 0..1
  void Reset();

 private:
  BandFollowerTiming timing;
  float peak = 0.0f;          // recent peak energy, decaying slowly
  float recent = 0.0f;        // the energy's recent course: its peaks, falling at the release rate
  float meanFlux = 0.0f;      // recent mean of the normalised rise
  float sinceOnset = 1.0e9f;  // seconds since the last onset
  float envelope = 0.0f;
};

}  // namespace quelvo
