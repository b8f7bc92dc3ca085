#pragma once

namespace quelvo {

// Sets the state the passes draw with, whatever the host left on: texture unit 0 active, no
// blending (and its default equation and factors), no scissor, depth or stencil test, no face
// culling, filled polygons. This is also the state the host is owed back after the frame, so
// nothing needs restoring.
void UseDrawState();

}  // namespace quelvo
