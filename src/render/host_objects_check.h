#pragma once

#include "ffgl/gl/gl_api.h"

namespace quelvo {

// What is wrong with the GL objects the host hands a frame, as a line for the host log; null when
// the frame can draw: the framebuffer bound for drawing is complete, and the input is a 2D
// texture whose base level has a size and that is not attached to that framebuffer (sampling it
// there would read what the frame writes). Runs on the render thread with unit 0 active or not;
// leaves nothing bound and no GL error behind.
const char* HostObjectsFault(GLuint inputTexture);

}  // namespace quelvo
