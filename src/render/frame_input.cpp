/*
 * Turns the host's frame record into a FrameInput after checking every pointer and size it relies
 * on.
 */
#include "render/frame_input.h"

#include "ffgl/host_pointer.h"

namespace quelvo {

bool ReadFrameInput(const ProcessOpenGLStruct* frame, FrameInput& input) {
  if (HostPointer(frame) == nullptr || frame->numInputTextures < 1 || HostPointer(frame->inputTextures) == nullptr)
    return false;
  // Only the first input texture is used.
  const FFGLTextureStruct* texture = HostPointer(frame->inputTextures[0]);
  if (texture == nullptr || texture->Handle == 0 || texture->Width == 0 || texture->Height == 0 ||
      texture->HardwareWidth == 0 || texture->HardwareHeight == 0)
    return false;
  input.texture = texture->Handle;
  input.width = static_cast<int>(texture->Width);
  input.height = static_cast<int>(texture->Height);
  // The filled fraction of a padded texture: a width of 1920 in a hardware width of 2048 gives
  // 0.9375.
  input.maxU = static_cast<float>(texture->Width) / static_cast<float>(texture->HardwareWidth);
  input.maxV = static_cast<float>(texture->Height) / static_cast<float>(texture->HardwareHeight);
  return true;
}

}  // namespace quelvo
