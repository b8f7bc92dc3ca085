#pragma once

#include "ffgl/gl/gl_api.h"

namespace quelvo {

// What is wrong with a frame's input texture for drawing, as a line for the host log; null when
// it can be sampled: a 2D texture whose base level has a size and that is not attached to the
// framebuffer being drawn into (sampling it there would read what the frame writes). Runs on
// the render thread with unit 0 active or not; leaves nothing bound and no GL error behind.
const char* InputTextureFault(GLuint texture);

}  // namespace quelvo
