// What must hold before a frame touches GL: the context the effect was made on is current, the
// output framebuffer is complete and the input is a texture that can be sampled.
#include "ffgl/gl/gl_loader.h"
#include "ffgl/host_log.h"
#include "plugin/quelvo.h"
#include "render/host_objects_check.h"

namespace quelvo {

bool Quelvo::FrameCanDraw(const FrameInput& input) {
  // Without the effect's own context current no call would draw (and the vertex array and
  // programs belong to that context alone).
  const void* context = CurrentGlContext();
  if (context == nullptr || context != shaders->context) return false;
  const char* fault = HostObjectsFault(input.texture);
  if (fault == nullptr) return true;
  if (!hostObjectFaultLogged) LogToHost(fault);
  hostObjectFaultLogged = true;
  return false;
}

}  // namespace quelvo
