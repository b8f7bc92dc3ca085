#pragma once

#include "drawing.h"
#include "host/picture.h"

namespace quelvo::cli {

// The picture `quelvo render` plays on when given no --input, drawn at any size and aspect
// ratio in proportion to the frame: a fine grid centred on the frame (zoom, pan, turns, tilt
// and bends show in its lines), a ring with a crosshair at the centre, "QUELVO" above the centre
// and a hue ramp below it (a mirrored or upside-down frame reads backwards), a chequered rim and
// four numbered corner squares (edges, wraps and mirrored edges show), saturated patches along
// the top and grey steps and skin tones along the bottom (colour changes show).
testhost::Picture MotionCard(int width, int height);

// The corner squares, numbered 1 to 4 in reading order: top-left, top-right, bottom-left,
// bottom-right.
inline constexpr Rgb kCardCorners[4] = {{220, 40, 40}, {40, 190, 70}, {40, 90, 235}, {240, 205, 30}};
// The patches along the top, left to right.
inline constexpr Rgb kCardSaturated[6] = {{255, 0, 0},   {255, 255, 0}, {0, 255, 0},
                                          {0, 255, 255}, {0, 0, 255},   {255, 0, 255}};
// The patches along the bottom, left to right: black to white, then light to dark skin.
inline constexpr Rgb kCardGreysAndSkins[10] = {{0, 0, 0},       {51, 51, 51},    {102, 102, 102}, {153, 153, 153},
                                               {204, 204, 204}, {255, 255, 255}, {255, 219, 172}, {226, 172, 120},
                                               {190, 128, 80},  {120, 72, 40}};
inline constexpr Rgb kCardBackground = {30, 34, 44};
inline constexpr Rgb kCardInk = {250, 250, 250};

}  // namespace quelvo::cli
