#include "engine/beat_events.h"

#include <cmath>

#include "engine/representable_beats.h"

namespace quelvo {

BeatEvent FindBeatEvent(const MotionAction& action, double beat, double period) {
  const double t = RepresentableBeats(beat - action.delayBeats);
  BeatEvent e;
  if (action.mask == 0) {
    const double q = RepresentableBeats(t / period);
    const double index = std::floor(q);
    e.index = static_cast<std::int64_t>(index);
    e.since = (q - index) * period;
    e.interval = period;
    return e;
  }
  // The pattern names the beats the hits land on whatever the rate words: a fast hit is only
  // quicker, as if the next one came sooner; a slow one cannot outlast the gap to the next.
  const double quicker = action.speed > 1.0f ? action.speed : 1.0;
  // Onsets of the pattern in sixteenths into the bar, ascending.
  int onsets[16];
  int n = 0;
  for (int bit = 0; bit < 16; ++bit) {
    if (action.mask & (1u << bit)) onsets[n++] = bit;
  }
  const double position = t;
  const double bar = std::floor(position / 4);
  const double x = (position - 4 * bar) * 4;
  const auto barIndex = static_cast<std::int64_t>(bar);
  int i = n - 1;
  while (i >= 0 && onsets[i] > x + 1e-9) --i;
  double onset, next;
  if (i < 0) {  // before the bar's first onset: the previous bar's last one is current
    onset = onsets[n - 1] - 16;
    next = onsets[0];
    e.index = n * barIndex - 1;
  } else {
    onset = onsets[i];
    next = i + 1 < n ? onsets[i + 1] : onsets[0] + 16;
    e.index = i + n * barIndex;
  }
  e.interval = (next - onset) * 0.25 / quicker;
  e.since = (x - onset) * 0.25;
  return e;
}

}  // namespace quelvo
