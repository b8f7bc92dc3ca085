#pragma once

#include <string>
#include <vector>

#include "host/picture.h"

namespace quelvo::cli {

// One rendered frame of a contact sheet and the beat it shows.
struct SheetTile {
  testhost::Picture frame;
  double beat = 0.0;
};

inline constexpr int kMaxSheetTiles = 32;

// The beats a contact sheet over `beats` beats shows: from 0, spaced by the shortest musical
// step (a quarter beat, half a beat, a beat, two beats, ...) that needs at most 32 tiles. A
// quarter beat catches the hits that die away within half a beat: 8 beats fit.
std::vector<double> SheetBeats(double beats);

// "beat 0", "beat 2.5", "beat 6.25".
std::string BeatLabel(double beat);

// The frames in a grid of four columns (eight for more than 16 frames), each scaled to at most
// 320 (160) pixels wide and labelled with its beat underneath, on a dark background.
testhost::Picture ContactSheet(const std::vector<SheetTile>& tiles);

}  // namespace quelvo::cli
