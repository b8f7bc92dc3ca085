#pragma once

#include <cstddef>
#include <cstdint>

#include <string>
#include "describe/language.h"

#include "program/action_kind.h"
#include "program/edge_choice.h"
#include "program/refusal.h"

namespace quelvo {

// What the kind details of an action's description say, beyond its name.
enum class DetailStyle : std::uint8_t {
  None,
  Zoom,        // in/out, factor or percent, centre
  Pan,         // direction (default right), percent
  Scroll,      // direction (default left), percent
  Turn,        // counter-clockwise, degrees, turns
  AxisAngle,   // vertical axis, degrees
  WaveAxis,    // vertical axis
  Slices,      // kaleidoscope segments
  MirrorAxis,  // vertical, quad or horizontal
  Grid,        // n×n tiles
  HueAngle,    // degrees
  Way,         // in or out and the direction, when given
  Tunnel,      // out when it travels outwards
  Axis,        // horizontal or vertical, when one was given
  FadeColour,  // the colour faded from or to, when not black
};

// How the read-back words one kind of action.
struct KindWords {
  ActionKind kind;
  TextPair name;
  TextPair negatedName;  // shown when the action's sign is negative; empty = keep the name
  DetailStyle detail;
  bool cycleIsTurn;  // a repeating cycle reads "1 vòng / …" / "1 cycle / …"
  bool beatBound;    // always follows the beat, even without a sync word
  // What a count given to the action counts ("8 segments"), and the most it plays; none when
  // the kind shows its count otherwise or has none.
  TextPair countUnit = {};
  int mostCount = 0;
};

const KindWords& WordsForKind(ActionKind kind);

// The named colour nearest to (r, g, b), first of equally near ones.
TextPair NearestColourName(float r, float g, float b);

// The colour's name: the nearest named colour; for a blend of two colours, the two named colours
// whose midpoint it is, joined by "-" ("blue-purple").
std::string ColourName(float r, float g, float b, bool blended, bool vietnamese);

// What a refusal asks for, as AI Read names it ("playing the clip backwards").
TextPair RefusalWords(Refusal refusal);

// The words for an edge choice; empty texts for NotGiven.
TextPair EdgeName(EdgeChoice edge);

}  // namespace quelvo
