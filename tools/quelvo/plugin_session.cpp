/*
 * Finds the plug-in module file and wraps one loaded module with one effect instance for the
 * command-line tool. FindModule takes a path from the argument, then the environment, then a fixed
 * list of places next to the running program. PluginSession checks the OpenGL context, loads and
 * initialises the module, and reads its parameter list once before starting the instance. The
 * setters and getters look parameters up by label in that stored list.
 */
#include "plugin_session.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "user_error.h"

namespace quelvo::cli {

namespace {

namespace fs = std::filesystem;

// Reads the /proc/self/exe link, which exists on Linux; an empty path means it could not be read.
fs::path ProgramFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : self.parent_path();
}

}  // namespace

std::string FindModule(const std::string& requested) {
  std::string chosen = requested;
  // An empty QUELVO_MODULE counts as unset.
  if (chosen.empty()) {
    if (const char* env = std::getenv("QUELVO_MODULE"); env != nullptr && *env != '\0') chosen = env;
  }
  if (chosen.empty()) {
    const fs::path folder = ProgramFolder();
    std::vector<fs::path> candidates = {folder / "Quelvo.so", folder / ".." / "lib" / "quelvo" / "Quelvo.so"};
#ifdef QUELVO_BUILD_MODULE_PATH
    candidates.emplace_back(QUELVO_BUILD_MODULE_PATH);
#endif
    for (const fs::path& candidate : candidates) {
      std::error_code error;
      // When the program folder is empty, every candidate, the build path included, is skipped and
      // the search ends in the UserError below. A found path is lexically normalised, so
      // bin/../lib/quelvo/Quelvo.so becomes lib/quelvo/Quelvo.so.
      if (!folder.empty() && fs::is_regular_file(candidate, error)) return candidate.lexically_normal().string();
    }
    throw UserError("cannot find the plug-in module Quelvo.so; build it (cmake --build build) or give --module PATH");
  }
  std::error_code error;
  // With the error_code overload a failed check reads as false, so an unreadable path is reported
  // as missing; a chosen path is returned as given.
  if (!fs::is_regular_file(chosen, error)) throw UserError("plug-in module '" + chosen + "' does not exist");
  return chosen;
}

PluginSession::PluginSession(const std::string& modulePath, int width, int height) {
  // context_ is a member constructed before this body runs, so OpenGL is checked before the module
  // is loaded.
  if (!context_.Ok()) throw std::runtime_error("no headless OpenGL 4.1 context: " + context_.Error());
  module_ = std::make_unique<testhost::Module>(modulePath);
  if (!module_->Ok()) throw UserError(module_->Error());
  if (!module_->Initialise()) throw std::runtime_error("the plug-in module did not initialise");
  parameters_ = module_->Parameters();
  instance_ = std::make_unique<testhost::Instance>(*module_, width, height);
  if (!instance_->Ok()) {
    std::string why = "the plug-in could not start an effect instance";
    // Contract violations and host log lines are appended, each after "; ", to explain the
    // failure.
    for (const std::string& line : module_->ContractViolations()) why += "; " + line;
    for (const std::string& line : testhost::HostLogLines()) why += "; " + line;
    throw std::runtime_error(why);
  }
}

PluginSession::~PluginSession() {
  // The instance is released before the module that made it, and context_, the first member, is
  // destroyed after both.
  instance_.reset();
  module_.reset();
}

uint32_t PluginSession::Index(std::string_view label) const {
  for (const testhost::ParameterInfo& p : parameters_) {
    // The first parameter whose name matches exactly wins.
    if (p.name == label) return p.index;
  }
  throw std::runtime_error("the plug-in has no parameter \"" + std::string(label) + "\"");
}

void PluginSession::Set(std::string_view label, float value) {
  if (instance_->SetFloat(Index(label), value) != FF_SUCCESS) {
    throw std::runtime_error("the plug-in refused the value of \"" + std::string(label) + "\"");
  }
}

void PluginSession::SetText(std::string_view label, const std::string& text) {
  if (instance_->SetText(Index(label), text.c_str()) != FF_SUCCESS) {
    throw std::runtime_error("the plug-in refused the text of \"" + std::string(label) + "\"");
  }
}

std::string PluginSession::Text(std::string_view label) { return instance_->GetText(Index(label)); }

std::vector<std::string> PluginSession::PresetNames() const {
  std::vector<std::string> names;
  // The parameter's index is used as its position in parameters_, so the two must agree; at()
  // throws std::out_of_range past the end. Element 0 is skipped.
  const auto& elements = parameters_.at(Index("Preset")).elements;
  for (std::size_t i = 1; i < elements.size(); ++i) names.push_back(elements[i].first);
  return names;
}

std::vector<std::string> PluginSession::LogLines() const { return testhost::HostLogLines(); }

}  // namespace quelvo::cli
