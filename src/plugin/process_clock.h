#pragma once

namespace quelvo {

// Seconds since the first reading of the process-wide monotonic clock. The base is taken on the
// first call from whichever thread gets there first (safe against concurrent first use) and never
// changes afterwards, so every instance of the effect reads the same time line.
double ProcessClockSeconds();

}  // namespace quelvo
