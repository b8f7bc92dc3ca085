// Registers Quelvo with the host layer when the library is loaded.

#include "ffgl/plugin_info.h"
#include "plugin/quelvo.h"
#include "plugin/thumbnail.h"
#include "prompt/presets.h"

namespace quelvo {

namespace {

CFFGLPlugin* CreateQuelvo() { return new Quelvo(); }

// The about text below counts the presets.
static_assert(kPresetCount == 30);

const PluginRegistration kRegistration{
    &CreateQuelvo,
    {'Q', 'L', 'V', 'O'},
    "Quelvo",
    FF_EFFECT,
    2,
    1,
    1,
    1,
    "Type the motion you want (Vietnamese or English); the clip moves to Resolume's BPM.",
    "Quelvo 1.1 - prompt-driven motion for FFGL hosts. Type what the clip should do, or pick one of 30 presets; "
    "\"AI Read\" shows what was understood.",
    kThumbnailWidth,
    kThumbnailHeight,
    &DrawThumbnail,
};

const CFFGLPluginInfo registerQuelvo(kRegistration);

}  // namespace

}  // namespace quelvo
