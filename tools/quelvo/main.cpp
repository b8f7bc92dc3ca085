// quelvo: shows what a host sees, reads prompts, lists presets and renders the effect without a host, by driving the
// real plug-in module through plugMain on a headless OpenGL context.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "commands.h"
#include "options.h"
#include "user_error.h"

int main(int argc, char** argv) {
  using namespace quelvo::cli;
  try {
    const Options options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    switch (options.command) {
      case Command::Help:
        std::fputs(UsageText().c_str(), stdout);
        return kExitOk;
      case Command::Info:
        return RunInfo(options);
      case Command::Read:
        return RunRead(options);
      case Command::Presets:
        return RunPresets(options);
      case Command::Render:
        InstallInterruptHandler();
        return RunRender(options);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quelvo: %s\n", error.what());
    if (dynamic_cast<const UserError*>(&error) != nullptr) return kExitUserError;
    if (dynamic_cast<const Interrupted*>(&error) != nullptr) return kExitInterrupted;
    return kExitFailure;
  }
  return kExitFailure;
}
