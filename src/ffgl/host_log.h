#pragma once

#include <string_view>

#include "ffgl/abi.h"

namespace quelvo {

// Stores the host's log function (null clears it).
void SetHostLog(FFGLLogCallback log);

// Sends one line to the host's log; nothing happens when the host has set no log function.
void LogToHost(std::string_view message);

}  // namespace quelvo
