#pragma once

#include "engine/frame_state.h"
#include "engine/uniform_layout.h"

namespace quelvo {

// Whether the finalized frame needs the backing behind the card: a tilted card that leaves part
// of the frame uncovered at its zoom, with edges that are not transparent. The backing is read
// from the reduced copy of the input, so such a frame needs the copy.
bool NeedsBacking(const FrameState& finalized, EdgeMode edgeMode, float aspect);

// Whether a turned card squeezes the picture enough that its squeezed parts are read from the
// reduced copy's mip levels (which such a frame then makes in full).
bool CardSqueezed(const FrameState& finalized);

}  // namespace quelvo
