#pragma once

#include "ffgl/abi.h"
#include "ffgl/gl/gl_api.h"

namespace quelvo {

// The input of one frame, once the frame record has passed its checks.
struct FrameInput {
  GLuint texture = 0;
  int width = 0;
  int height = 0;
  float maxU = 1.0f;  // the part of the texture the picture fills
  float maxV = 1.0f;
};

// Checks a frame record: present, at least one input, a first entry with a texture name and a
// non-zero size and hardware size (a zero hardware size would divide by zero). False means the
// frame fails and nothing is drawn.
bool ReadFrameInput(const ProcessOpenGLStruct* frame, FrameInput& input);

}  // namespace quelvo
