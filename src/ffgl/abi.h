/*
 * Fixes the numbers and C structs a host and this plug-in exchange through the exported entry
 * point: the calling convention and export macros, the FFMixed word that holds either a 32-bit
 * value or a pointer, the operation, parameter-type, usage and capability codes, and the argument
 * structs that operations point at. Nothing here runs. The static_asserts at the end stop the
 * build if an edit moves a field that hosts depend on.
 */
#pragma once

// The FFGL 2 binary interface: the numbers and plain structs a host and a plug-in exchange
// through plugMain. Layouts are C layouts with natural alignment and must never change.

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
// On 32-bit Windows __stdcall makes the callee pop its own arguments, so host and plug-in must
// agree on it for every function pointer they exchange; 64-bit Windows compilers ignore it.
#define FFGL_CALL __stdcall
// extern "C" keeps the exported name unmangled, so a host can look the entry point up by its plain
// name.
#define FFGL_EXPORT extern "C" __declspec(dllexport)
#else
#define FFGL_CALL
#define FFGL_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// Which member is meaningful depends on the function code of the call. The union itself records
// nothing about what was stored, so both sides must agree for each code.
union FFMixed {
  uint32_t UIntValue;
  void* PointerValue;
};

using FFGLLogCallback = void(FFGL_CALL*)(char* message);
using FFGLPlugMainFunc = FFMixed(FFGL_CALL*)(uint32_t functionCode, FFMixed inputValue, void* instanceID);
using FFGLSetLogCallbackFunc = void(FFGL_CALL*)(FFGLLogCallback log);

// FF_SUCCESS, FF_FALSE and FF_UNSUPPORTED share 0, and FF_TRUE and FF_SUPPORTED share 1. A
// returned UIntValue can therefore only be read by knowing which function code produced it.
constexpr uint32_t FF_SUCCESS = 0;
constexpr uint32_t FF_FAIL = 0xFFFFFFFFu;
constexpr uint32_t FF_TRUE = 1;
constexpr uint32_t FF_FALSE = 0;
constexpr uint32_t FF_SUPPORTED = 1;
constexpr uint32_t FF_UNSUPPORTED = 0;

// Function codes.
enum FFFunctionCode : uint32_t {
  // The values are not consecutive and travel as raw numbers, so an existing value must never
  // change and a new code must not reuse one listed here.
  FF_GET_INFO = 0,
  FF_DEINITIALISE = 2,
  FF_GET_NUM_PARAMETERS = 4,
  FF_GET_PARAMETER_NAME = 5,
  FF_GET_PARAMETER_DEFAULT = 6,
  FF_GET_PARAMETER_DISPLAY = 7,
  FF_SET_PARAMETER = 8,
  FF_GET_PARAMETER = 9,
  FF_GET_PLUGIN_CAPS = 10,
  FF_GET_EXTENDED_INFO = 13,
  FF_GET_PARAMETER_TYPE = 15,
  FF_GET_INPUT_STATUS = 16,
  FF_PROCESS_OPENGL = 17,
  FF_INSTANTIATE_GL = 18,
  FF_DEINSTANTIATE_GL = 19,
  FF_SET_TIME = 20,
  FF_CONNECT = 21,
  FF_DISCONNECT = 22,
  FF_RESIZE = 23,
  FF_GET_NUM_PARAMETER_ELEMENTS = 31,
  FF_GET_PARAMETER_USAGE = 32,
  FF_GET_PLUGIN_SHORT_NAME = 33,
  FF_INITIALISE_V2 = 34,
  FF_GET_PARAMETER_ELEMENT_NAME = 35,
  FF_GET_PARAMETER_ELEMENT_VALUE = 36,
  FF_SET_PARAMETER_ELEMENT_VALUE = 37,
  FF_SET_BEATINFO = 38,
  FF_SET_HOSTINFO = 39,
  FF_SET_SAMPLERATE = 40,
  FF_GET_RANGE = 41,
  FF_GET_THUMBNAIL = 42,
  FF_GET_NUM_FILE_PARAMETER_EXTENSIONS = 43,
  FF_GET_FILE_PARAMETER_EXTENSION = 44,
  FF_GET_PARAMETER_VISIBILITY = 45,
  FF_GET_PARAMETER_EVENTS = 46,
  FF_GET_NUM_ELEMENT_SEPARATORS = 47,
  FF_GET_SEPARATOR_ELEMENT_INDEX = 48,
  FF_ENABLE_PLUGIN_CAP = 49,
  FF_GET_PARAM_GROUP = 50,
  FF_GET_PARAM_DISPLAY_NAME = 51,
};

// Parameter types.
enum FFParameterType : uint32_t {
  FF_TYPE_BOOLEAN = 0,
  FF_TYPE_EVENT = 1,
  FF_TYPE_RED = 2,
  FF_TYPE_GREEN = 3,
  FF_TYPE_BLUE = 4,
  FF_TYPE_XPOS = 5,
  FF_TYPE_YPOS = 6,
  FF_TYPE_STANDARD = 10,
  FF_TYPE_OPTION = 11,
  FF_TYPE_BUFFER = 12,
  FF_TYPE_INTEGER = 13,
  FF_TYPE_FILE = 14,
  FF_TYPE_TEXT = 100,
  FF_TYPE_HUE = 200,
  FF_TYPE_SATURATION = 201,
  FF_TYPE_BRIGHTNESS = 202,
  FF_TYPE_ALPHA = 203,
};

// Parameter usage codes: what a host should fill a buffer parameter with.
enum FFParameterUsage : uint32_t {
  FF_USAGE_STANDARD = 0,
  FF_USAGE_FFT = 1,  // the audio spectrum, one bin per element, low frequencies first
};

// Capability codes.
enum FFCapability : uint32_t {
  FF_CAP_SET_TIME = 5,
  FF_CAP_MINIMUM_INPUT_FRAMES = 10,
  FF_CAP_MAXIMUM_INPUT_FRAMES = 11,
  FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION = 16,
};

constexpr uint32_t FF_EFFECT = 0;
constexpr uint32_t FF_SOURCE = 1;
constexpr uint32_t FF_MIXER = 2;

// Parameter event flags.
constexpr uint64_t FF_EVENT_FLAG_VISIBILITY = 0x01;
// Each flag is a single bit, so several combine in one eventFlags word; a parameter whose display
// name and value both changed carries 0x02 | 0x04 = 0x06.
constexpr uint64_t FF_EVENT_FLAG_DISPLAY_NAME = 0x02;
constexpr uint64_t FF_EVENT_FLAG_VALUE = 0x04;

struct PluginInfoStruct {
  uint32_t APIMajorVersion;
  uint32_t APIMinorVersion;
  char PluginUniqueID[4];  // not NUL-terminated
  char PluginName[16];     // not NUL-terminated
  uint32_t PluginType;
};

// Holds pointers, so its size and field offsets differ between 32- and 64-bit builds; it can only
// pass between a host and a plug-in of the same bitness.
struct PluginExtendedInfoStruct {
  uint32_t PluginMajorVersion;
  uint32_t PluginMinorVersion;
  const char* Description;
  const char* About;
  uint32_t FreeFrameExtendedDataSize;
  void* FreeFrameExtendedDataBlock;
};

// NewParameterValue sits at FFMixed's alignment: offset 4 in a 32-bit build and 8 in a 64-bit one,
// which leaves 4 padding bytes after ParameterNumber in the 64-bit case.
struct SetParameterStruct {
  uint32_t ParameterNumber;
  FFMixed NewParameterValue;
};

struct GetRangeStruct {
  uint32_t parameterNumber;
  struct {
    float min;
    float max;
  } range;
};

struct FFGLViewportStruct {
  uint32_t x, y, width, height;
};

struct FFGLTextureStruct {
  uint32_t Width, Height, HardwareWidth, HardwareHeight;
  uint32_t Handle;
};

struct ProcessOpenGLStruct {
  uint32_t numInputTextures;
  FFGLTextureStruct** inputTextures;
  uint32_t HostFBO;
};

struct ParamEventStruct {
  uint32_t ParameterNumber;
  uint64_t eventFlags;
};

struct GetParamEventsStruct {
  uint32_t numEvents;
  ParamEventStruct* events;
};

struct SetBeatinfoStruct {
  float bpm;
  float barPhase;
};

struct SetHostinfoStruct {
  const char* name;
  const char* version;
};

struct GetThumbnailStruct {
  uint32_t width;
  uint32_t height;
  void* rgbaPixels;
};

struct GetParameterElementStruct {
  uint32_t ParameterNumber;
  uint32_t ElementNumber;
};

struct SetParameterElementValueStruct {
  uint32_t ParameterNumber;
  uint32_t ElementNumber;
  FFMixed NewParameterValue;
};

struct GetStringStruct {
  uint32_t parameterNumber;
  struct {
    char* address;
    uint32_t maxToWrite;
  } stringBuffer;
};

// The layouts hosts compiled against; a change here breaks every host.
static_assert(sizeof(FFMixed) == sizeof(void*));
// The offsets follow from packing with no padding: the two 4-byte versions end at 8, the 4 ID
// chars end at 12, the 16 name chars end at 28, and the 4-byte type ends at 32.
static_assert(offsetof(PluginInfoStruct, PluginUniqueID) == 8 && offsetof(PluginInfoStruct, PluginName) == 12 &&
              offsetof(PluginInfoStruct, PluginType) == 28 && sizeof(PluginInfoStruct) == 32);
static_assert(offsetof(GetRangeStruct, range) == 4 && sizeof(GetRangeStruct) == 12);
static_assert(sizeof(FFGLTextureStruct) == 20);
static_assert(offsetof(ParamEventStruct, eventFlags) == 8);
static_assert(offsetof(SetParameterStruct, NewParameterValue) == alignof(FFMixed));
