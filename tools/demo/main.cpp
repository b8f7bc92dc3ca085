// Loads Quelvo the way an FFGL host does, on a headless GL context, prints its information and
// parameters, and renders one frame of a test card through it.
//   quelvo_demo [--module PATH] [--out FRAME.png] [--prompt TEXT] [--size WxH]
#include <cstdio>
#include <cstring>
#include <string>

#include "host/egl_context.h"
#include "host/ffgl_host.h"
#include "host/picture.h"

using namespace quelvo::testhost;

namespace {

// Maps an FFGL parameter type code to the word shown in the parameter table; any code not listed,
// such as the buffer type, prints as other.
const char* TypeName(uint32_t type) {
  switch (type) {
    case FF_TYPE_BOOLEAN: return "boolean";
    case FF_TYPE_EVENT: return "event";
    case FF_TYPE_STANDARD: return "standard";
    case FF_TYPE_OPTION: return "option";
    case FF_TYPE_TEXT: return "text";
    default: return "other";
  }
}

void PrintInfo(Module& module) {
  const PluginInfoStruct* info = module.Info();
  const PluginExtendedInfoStruct* extended = module.ExtendedInfo();
  // Either query can fail, and unless both structs are returned the information block is skipped
  // entirely.
  if (info == nullptr || extended == nullptr) return;
  // The name and unique id are fixed-size character fields with no guaranteed terminator, so the
  // precisions 16 and 4 limit how much is read.
  std::printf("Plug-in   %.16s (id %.4s), %s, FFGL API %u.%u, version %u.%u\n", info->PluginName,
              info->PluginUniqueID, info->PluginType == FF_EFFECT ? "effect" : "not an effect", info->APIMajorVersion,
              info->APIMinorVersion, extended->PluginMajorVersion, extended->PluginMinorVersion);
  std::printf("About     %s\n", extended->About);
  std::printf("Says      %s\n", extended->Description);
  // Each capability answer is the plug-in's number; for the two flag capabilities any non-zero
  // answer counts as yes.
  std::printf("Inputs    %u to %u, host time %s, texture origin %s\n", module.Capability(FF_CAP_MINIMUM_INPUT_FRAMES),
              module.Capability(FF_CAP_MAXIMUM_INPUT_FRAMES),
              module.Capability(FF_CAP_SET_TIME) ? "accepted" : "ignored",
              module.Capability(FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION) ? "top-left" : "bottom-left");
}

void PrintParameters(Module& module) {
  std::printf("\nParameters\n");
  for (const ParameterInfo& p : module.Parameters()) {
    std::printf("%3u  %-17s %-8s ", p.index, p.name.c_str(), TypeName(p.type));
    // Text parameters print only their string default, because they have no numeric default, range
    // or elements.
    if (p.type == FF_TYPE_TEXT) {
      std::printf("default \"%s\"\n", p.defaultText.c_str());
      continue;
    }
    std::printf("default %g", static_cast<double>(p.defaultValue));
    if (p.hasRange) std::printf(", range %g .. %g", static_cast<double>(p.rangeMin), static_cast<double>(p.rangeMax));
    std::printf("\n");
    // Option and buffer parameters list their elements as value=name pairs on an indented line,
    // for example 0=Off, 1=On.
    if (!p.elements.empty()) {
      std::printf("     ");
      for (size_t e = 0; e < p.elements.size(); ++e)
        std::printf("%s%g=%s", e ? ", " : "", static_cast<double>(p.elements[e].second), p.elements[e].first.c_str());
      std::printf("\n");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string modulePath = QUELVO_MODULE_PATH;
  std::string out = "out/quelvo_frame.png";
  std::string prompt;
  int width = 640, height = 360;
  // Arguments are read as flag and value pairs, two at a time; a final flag with no value after it
  // is never looked at.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--module")) modulePath = argv[i + 1];
    else if (!std::strcmp(argv[i], "--out")) out = argv[i + 1];
    else if (!std::strcmp(argv[i], "--prompt")) prompt = argv[i + 1];
    else if (!std::strcmp(argv[i], "--size") && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) {}
    else {
      std::fprintf(stderr, "usage: quelvo_demo [--module PATH] [--out FRAME.png] [--prompt TEXT] [--size WxH]\n");
      return 2;
    }
  }
  if (width < 1 || height < 1 || width > 8192 || height > 8192) {
    std::fprintf(stderr, "quelvo_demo: the size must be between 1x1 and 8192x8192\n");
    return 2;
  }

  // The context has to be current before the module loads, because the module records the current
  // framebuffer and viewport as the state that global calls must leave.
  GlContext context;
  if (!context.Ok()) {
    std::fprintf(stderr, "quelvo_demo: %s\n", context.Error().c_str());
    return 1;
  }
  Module module(modulePath);
  // Initialise is attempted only on a loaded module, and the message tells a load failure apart
  // from a refused initialise.
  if (!module.Ok() || !module.Initialise()) {
    std::fprintf(stderr, "quelvo_demo: %s\n", module.Ok() ? "the plug-in did not initialise" : module.Error().c_str());
    return 1;
  }
  std::printf("Host      headless, %s\nModule    %s\n", context.Description().c_str(), modulePath.c_str());
  PrintInfo(module);
  PrintParameters(module);

  // The instance lives in its own block so that its destructor, which deinstantiates and deletes
  // its GL objects, runs before the log and the violations are read below.
  int status = 0;
  {
    Instance instance(module, width, height);
    if (!instance.Ok()) {
      std::fprintf(stderr, "quelvo_demo: the plug-in could not make an instance\n");
      status = 1;
    } else {
      // Text parameter 0 receives the prompt only when one was given; otherwise the plug-in keeps
      // its default.
      if (!prompt.empty()) instance.SetText(0, prompt.c_str());
      instance.SetBeatInfo(120.0f, 0.25f);
      std::printf("\nPrompt    %s\nAI Read   %s\n", instance.GetText(0).c_str(), instance.GetText(1).c_str());
      if (instance.ProcessFrame(Picture::TestCard(width, height)) != FF_SUCCESS) {
        std::fprintf(stderr, "quelvo_demo: the frame failed\n");
        status = 1;
      } else if (!WritePng(instance.ReadOutput(), out)) {
        std::fprintf(stderr, "quelvo_demo: cannot write %s\n", out.c_str());
        status = 1;
      } else {
        std::printf("Frame     %dx%d test card rendered to %s\n", width, height, out.c_str());
      }
    }
  }
  for (const std::string& line : HostLogLines()) std::printf("Host log  %s\n", line.c_str());
  // A GL state change left by any call, deinstantiation included, sets the exit status to 1 even
  // when the frame was written.
  for (const std::string& rule : module.ContractViolations()) {
    std::fprintf(stderr, "quelvo_demo: GL state left changed: %s\n", rule.c_str());
    status = 1;
  }
  return status;
}
