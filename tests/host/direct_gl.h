#pragma once
// GL helpers for tests that drive the shell's code directly (not through plugMain): a current
// context for the whole test program, and the textures and framebuffers a host would own.
// Plain integer types here, so a test can include the shell's GL declarations beside it.
#include <cstdint>
#include <string>
#include <vector>

#include "host/gl_state_contract.h"
#include "host/picture.h"

namespace quelvo::testhost {

// A context current on the calling thread for the rest of the program, with the shell's entry
// points loaded. False (with a reason) when there is none.
bool DirectGlReady(std::string* error = nullptr);

// An RGBA8 texture holding `picture` in its bottom-left corner; the allocated size may be larger
// (0 = the picture's size). Nothing stays bound.
uint32_t MakeInputTexture(const Picture& picture, int hardwareWidth = 0, int hardwareHeight = 0);
void DeleteTexture(uint32_t texture);

// A white clip cut out of a transparent background: opaque only in its middle half.
Picture CutOutClip(int width, int height);

// The width and height of one mip level of a texture.
int TextureLevelWidth(uint32_t texture, int level);
int TextureLevelHeight(uint32_t texture, int level);

// The texels of mip level `level` of an RGBA8 texture.
Picture ReadTextureLevel(uint32_t texture, int level);

// The integer value of a uniform of a program (an int or sampler uniform).
int UniformInt(uint32_t program, const char* name);

// Blocks until the GPU has done everything asked so far (tests only: the effect never does).
void FinishGpu();

// A host's output: a framebuffer with an RGBA8 colour texture of its own.
class HostTarget {
 public:
  HostTarget(int width, int height);
  ~HostTarget();
  HostTarget(const HostTarget&) = delete;
  HostTarget& operator=(const HostTarget&) = delete;

  // Binds the framebuffer, sets the viewport to the whole target and clears it to transparent.
  void BindAndClear();
  // The state a plug-in call must leave behind.
  HostGlState State() const;
  Picture Read();
  uint32_t Framebuffer() const { return framebuffer_; }

 private:
  int width_;
  int height_;
  uint32_t framebuffer_ = 0;
  uint32_t texture_ = 0;
};

}  // namespace quelvo::testhost
