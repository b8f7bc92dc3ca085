#pragma once

#include <stdexcept>

#include "options.h"

namespace quelvo::cli {

// The commands. Each returns the exit code; UserError and std::runtime_error escape to
// main, which prints them as one line.
int RunInfo(const Options& options);
int RunRead(const Options& options);
int RunPresets(const Options& options);
int RunRender(const Options& options);

// Thrown out of a render stopped by Ctrl-C (after its scratch files are gone).
struct Interrupted : std::runtime_error {
  Interrupted() : std::runtime_error("interrupted") {}
};

// Makes Ctrl-C stop a render cleanly: the frame loop ends and nothing is left behind.
void InstallInterruptHandler();

}  // namespace quelvo::cli
