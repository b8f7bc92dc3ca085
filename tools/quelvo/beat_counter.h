#pragma once

#include <string>

#include "host/picture.h"

namespace quelvo::cli {

// The bar and the beat in it, both counted from 1 in 4/4: beat 0 is "1.1", beat 5.5 is "2.2".
std::string BarBeatLabel(double beat);

// Writes the bar.beat number small in the bottom-right corner of a rendered frame, white on a
// dark plate, sized in proportion to the frame. It goes on after the effect, so it stays put
// while the picture moves.
void DrawBeatCounter(testhost::Picture& frame, double beat);

}  // namespace quelvo::cli
