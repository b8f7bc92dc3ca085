#pragma once

#include "host/picture.h"

namespace quelvo::cli {

// The picture scaled to width × height so that it covers the whole frame, keeping its aspect
// ratio: the longer side is cropped evenly, as a host fills its composition with a clip.
// Shrinking averages the source footprint, enlarging interpolates.
testhost::Picture CoverResize(const testhost::Picture& source, int width, int height);

}  // namespace quelvo::cli
