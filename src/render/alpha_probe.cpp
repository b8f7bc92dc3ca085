/*
 * Runs the probe as a handshake spread over frames: Step draws the input shrunk to 8 x 8 into a
 * private texture, queues a read into the pack buffer and sets a fence; later Steps only poll that
 * fence through Collect, which maps the bytes and hands them to the border watch. The GL objects
 * are made on the first due probe and kept until Release.
 */
#include "render/alpha_probe.h"

#include "ffgl/ffglex/scoped_bindings.h"
#include "render/low_res_chain.h"

namespace quelvo {

namespace {

// The reduction reads 3 x 3 taps a third of an output pixel apart.
constexpr float kProbeStep = 1.0f / (3.0f * kProbeSide);

}  // namespace

void AlphaProbe::Step(const PassContext& pass) {
  // While a reading is in flight no new one starts, so at most one fence exists at a time.
  if (fence != nullptr) {
    Collect();
    return;
  }
  if (!watch.ProbeDue(pass.input.width, pass.input.height)) return;
  if (!MakeObjects()) return;
  {
    ffglex::ScopedFramebufferBinding binding(framebuffer);
    ffglex::ScopedViewport viewport(0, 0, kProbeSide, kProbeSide);
    DrawDownsampled(pass, kProbeStep, kProbeStep);
    ffglex::ScopedBufferBinding pack(GL_PIXEL_PACK_BUFFER, packBuffer);
    // With a pack buffer bound, the null pointer is an offset into that buffer, so the read is
    // queued instead of waited for.
    gl.ReadPixels(0, 0, kProbeSide, kProbeSide, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  fence = gl.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void AlphaProbe::Collect() {
  // A zero timeout only polls; the flush makes sure the read is on its way to the GPU.
  const GLenum status = gl.ClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 0);
  if (status == GL_TIMEOUT_EXPIRED) return;  // not there yet: look again next frame
  gl.DeleteSync(fence);
  // The fence is dropped before the wait-failed check, so a failed wait loses that reading but
  // lets the next due probe start.
  fence = nullptr;
  if (status == GL_WAIT_FAILED) return;
  ffglex::ScopedBufferBinding pack(GL_PIXEL_PACK_BUFFER, packBuffer);
  const void* bytes = gl.MapBufferRange(GL_PIXEL_PACK_BUFFER, 0, kProbeBytes, GL_MAP_READ_BIT);
  if (bytes == nullptr) return;
  watch.TakeReading(std::span<const std::uint8_t, kProbeBytes>(static_cast<const std::uint8_t*>(bytes), kProbeBytes));
  gl.UnmapBuffer(GL_PIXEL_PACK_BUFFER);
}

bool AlphaProbe::MakeObjects() {
  if (texture != 0 && framebuffer != 0 && packBuffer != 0) return true;
  gl.GenTextures(1, &texture);
  gl.GenFramebuffers(1, &framebuffer);
  gl.GenBuffers(1, &packBuffer);
  bool complete = false;
  if (texture != 0 && framebuffer != 0 && packBuffer != 0) {
    {
      ffglex::ScopedTextureBinding binding(0, GL_TEXTURE_2D, texture);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      gl.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(GL_RGBA8), kProbeSide, kProbeSide, 0, GL_RGBA,
                    GL_UNSIGNED_BYTE, nullptr);
    }
    {
      ffglex::ScopedBufferBinding pack(GL_PIXEL_PACK_BUFFER, packBuffer);
      gl.BufferData(GL_PIXEL_PACK_BUFFER, kProbeBytes, nullptr, GL_STREAM_READ);
    }
    ffglex::ScopedFramebufferBinding binding(framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  // A framebuffer that is not complete, or a name that failed to generate, deletes every object,
  // so Step skips this probe.
  if (!complete) Release();
  return complete;
}

void AlphaProbe::Release() {
  if (fence != nullptr) gl.DeleteSync(fence);
  if (packBuffer != 0) gl.DeleteBuffers(1, &packBuffer);
  if (framebuffer != 0) gl.DeleteFramebuffers(1, &framebuffer);
  if (texture != 0) gl.DeleteTextures(1, &texture);
  // Names are zeroed after deletion so MakeObjects rebuilds them on the next due probe.
  fence = nullptr;
  packBuffer = 0;
  framebuffer = 0;
  texture = 0;
}

}  // namespace quelvo
