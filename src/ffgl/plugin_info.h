#pragma once

#include <cstdint>

#include "ffgl/abi.h"

class CFFGLPlugin;

// What a plug-in module registers with the host layer when the library is loaded: how to make
// an instance, the information the host reads before any instance exists, and the thumbnail.
struct PluginRegistration {
  CFFGLPlugin* (*create)();
  char uniqueId[4];
  const char* name;
  uint32_t type;
  uint32_t apiMajor;
  uint32_t apiMinor;
  uint32_t pluginMajor;
  uint32_t pluginMinor;
  const char* description;
  const char* about;
  uint32_t thumbnailWidth;
  uint32_t thumbnailHeight;
  // Draws the thumbnail: width × height pixels of 4 bytes (RGBA), rows bottom to top.
  void (*drawThumbnail)(uint8_t* rgba);
};

// A static object of this class registers the module's plug-in at library load.
class CFFGLPluginInfo {
 public:
  explicit CFFGLPluginInfo(const PluginRegistration& registration);
};

// The registered plug-in, or null when none was registered.
const PluginRegistration* RegisteredPlugin();

// The information struct the host reads through GET_INFO, filled from the registration.
const PluginInfoStruct* GetPluginInfoStruct();
const PluginExtendedInfoStruct* GetPluginExtendedInfoStruct();
