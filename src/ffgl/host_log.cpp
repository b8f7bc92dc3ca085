/*
 * Keeps the host's log callback in an atomic so setting and logging may happen on different
 * threads; the message is copied to get the terminator the callback needs.
 */
#include "ffgl/host_log.h"

#include <atomic>
#include <string>

namespace quelvo {

namespace {
std::atomic<FFGLLogCallback> hostLog{nullptr};
}

void SetHostLog(FFGLLogCallback log) { hostLog.store(log); }

void LogToHost(std::string_view message) {
  FFGLLogCallback log = hostLog.load();
  if (log == nullptr) return;
  try {
    std::string line(message);
    log(line.data());
  } catch (...) {
    // Logging never fails a host call.
  }
}

}  // namespace quelvo
