/*
 * Reports monotonic seconds since the first call, giving one time line for every caller in the
 * process.
 */
#include "plugin/process_clock.h"

#include <chrono>

namespace quelvo {

double ProcessClockSeconds() {
  using Clock = std::chrono::steady_clock;
  static const Clock::time_point base = Clock::now();
  return std::chrono::duration<double>(Clock::now() - base).count();
}

}  // namespace quelvo
