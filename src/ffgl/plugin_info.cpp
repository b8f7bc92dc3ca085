/*
 * Holds the single registration and the two structs the host reads through GET_INFO and
 * GET_EXTENDED_INFO. Constructing a CFFGLPluginInfo stores the registration's address and fills
 * both structs from it; constructing another overwrites them. Until then all three getters return
 * null, which plugMain answers with FF_FAIL.
 */
#include "ffgl/plugin_info.h"

#include <algorithm>
#include <cstring>

namespace {

const PluginRegistration* registered = nullptr;
PluginInfoStruct info{};
PluginExtendedInfoStruct extendedInfo{};

}  // namespace

CFFGLPluginInfo::CFFGLPluginInfo(const PluginRegistration& registration) {
  // Kept by address, so the registration must live as long as the library.
  registered = &registration;
  info.APIMajorVersion = registration.apiMajor;
  info.APIMinorVersion = registration.apiMinor;
  std::memcpy(info.PluginUniqueID, registration.uniqueId, sizeof info.PluginUniqueID);
  // The name field is fixed-size and not NUL-terminated: pad with zeros.
  std::memset(info.PluginName, 0, sizeof info.PluginName);
  // The copy stops at the field's size, so a name that long or longer fills it with no terminator.
  std::memcpy(info.PluginName, registration.name, std::min(sizeof info.PluginName, std::strlen(registration.name)));
  info.PluginType = registration.type;
  extendedInfo.PluginMajorVersion = registration.pluginMajor;
  extendedInfo.PluginMinorVersion = registration.pluginMinor;
  extendedInfo.Description = registration.description;
  extendedInfo.About = registration.about;
  extendedInfo.FreeFrameExtendedDataSize = 0;
  extendedInfo.FreeFrameExtendedDataBlock = nullptr;
}

const PluginRegistration* RegisteredPlugin() { return registered; }

const PluginInfoStruct* GetPluginInfoStruct() { return registered ? &info : nullptr; }

const PluginExtendedInfoStruct* GetPluginExtendedInfoStruct() { return registered ? &extendedInfo : nullptr; }
