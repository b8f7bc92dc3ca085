#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/egl_context.h"
#include "host/ffgl_host.h"

namespace quelvo::cli {

// The plug-in module to load: --module if given, else $QUELVO_MODULE, else the module next to
// this program or in its install prefix, else the one built with it. Throws UserError when
// the chosen file does not exist.
std::string FindModule(const std::string& requested);

// One effect instance of the real module on a headless OpenGL context, driven through plugMain
// exactly as a host drives it. Parameters are found by their labels, as a host lists them.
class PluginSession {
 public:
  // Throws UserError when the module cannot be loaded, std::runtime_error when OpenGL or the
  // plug-in fails to start.
  PluginSession(const std::string& modulePath, int width, int height);
  ~PluginSession();

  testhost::Instance& Effect() { return *instance_; }
  testhost::Module& Host() { return *module_; }
  const std::vector<testhost::ParameterInfo>& Parameters() const { return parameters_; }
  // The OpenGL renderer and version the plug-in runs on.
  std::string ContextDescription() const { return context_.Description(); }

  // The index of the parameter with this label; throws std::runtime_error if the module has none.
  uint32_t Index(std::string_view label) const;
  void Set(std::string_view label, float value);
  void SetText(std::string_view label, const std::string& text);
  std::string Text(std::string_view label);

  // The preset names in menu order (the "Preset" choices after "- use Prompt -").
  std::vector<std::string> PresetNames() const;

  // Lines the plug-in sent to the host log so far.
  std::vector<std::string> LogLines() const;
  // Every rule of the GL state contract a call broke so far.
  const std::vector<std::string>& ContractViolations() const { return module_->ContractViolations(); }

 private:
  testhost::GlContext context_;
  std::unique_ptr<testhost::Module> module_;
  std::vector<testhost::ParameterInfo> parameters_;
  std::unique_ptr<testhost::Instance> instance_;
};

}  // namespace quelvo::cli
