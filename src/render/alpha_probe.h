#pragma once

#include "ffgl/gl/gl_api.h"
#include "render/border_watch.h"
#include "render/pass_context.h"

namespace quelvo {

// Tells a cut-out clip from a full-frame one for "Auto" edges, without ever waiting for the GPU:
// now and then the input is reduced to 8 x 8 pixels and read back into a pixel-pack buffer
// behind a fence, and the bytes are looked at on a later frame, once the fence has passed.
class AlphaProbe {
 public:
  AlphaProbe() = default;
  AlphaProbe(const AlphaProbe&) = delete;
  AlphaProbe& operator=(const AlphaProbe&) = delete;

  // One frame's share of the work: collect a finished reading, or start a new one when due.
  // Leaves the host's framebuffer and viewport bound.
  void Step(const PassContext& pass);

  bool BorderTransparent() const { return watch.Transparent(); }

  // Deletes the GL objects (on the owning context); the verdict is kept.
  void Release();

 private:
  void Collect();
  bool MakeObjects();

  BorderWatch watch;
  GLuint texture = 0;
  GLuint framebuffer = 0;
  GLuint packBuffer = 0;
  GLsync fence = nullptr;
};

}  // namespace quelvo
