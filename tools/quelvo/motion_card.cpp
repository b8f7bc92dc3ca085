/*
 * Draws the built-in test card into a fresh picture. CardLayout turns the frame size into every
 * length and position, all taken from the shorter side so the card keeps its look at any aspect
 * ratio. MotionCard then paints three passes, each over the last: grid and chequered rim on every
 * pixel, then the ring, crosshair, label and hue ramp, then the corner squares and patch rows.
 */
#include "motion_card.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "bitmap_font.h"

namespace quelvo::cli {

namespace {

constexpr Rgb kGridMinor = {70, 76, 92};
constexpr Rgb kGridMajor = {120, 128, 146};
constexpr Rgb kRimLight = {245, 245, 245};
constexpr Rgb kRimDark = {8, 8, 8};
constexpr Rgb kDarkInk = {16, 16, 16};
constexpr char kLabel[] = "QUELVO";
// Every third grid line is brighter.
constexpr int kMajorEvery = 3;

// Sizes in pixels, all in proportion to the shorter side of the frame; positions count from the
// top-left corner.
struct CardLayout {
  explicit CardLayout(int w, int h)
      : width(w),
        height(h),
        unit(std::min(w, h)),
        rim(std::max(1, Scaled(1.0 / 45))),
        gap(std::max(1, Scaled(1.0 / 60))),
        corner(std::max(2, Scaled(0.14))),
        band(std::max(2, Scaled(0.09))),
        line(std::max(1, Scaled(1.0 / 90))),
        gridLine(std::max(1, Scaled(1.0 / 180))),
        grid(unit / 10.0),
        ring(unit * 0.3),
        cx(w / 2.0),
        cy(h / 2.0) {}

  int Scaled(double fraction) const { return static_cast<int>(std::lround(unit * fraction)); }

  int width, height;
  // Declared before the int sizes so it is set before the initialisers that call Scaled read it.
  double unit;
  int rim, gap, corner, band, line, gridLine;
  double grid, ring, cx, cy;
};

// 0 off the grid, 1 on a minor line, 2 on a major line, for a pixel at `offset` from the centre.
int GridLineAt(double offset, const CardLayout& card) {
  // k is the index of the nearest grid line, with index 0 through the centre. d is the pixel's
  // distance from that line.
  const double k = std::floor(offset / card.grid + 0.5);
  const double d = offset - k * card.grid;
  // A pixel is on a line when d lies in [-gridLine/2, gridLine/2). Example with grid 36 and
  // gridLine 2: offset 35.5 gives k 1 and d -0.5, a minor line; offset 108.5 gives k 3 and d 0.5,
  // a major line.
  if (d < -card.gridLine / 2.0 || d >= card.gridLine / 2.0) return 0;
  // Negative indices work too: -3 % 3 is 0 (major) and -1 % 3 is -1 (minor), so the pattern is
  // symmetric about the centre.
  return static_cast<long>(k) % kMajorEvery == 0 ? 2 : 1;
}

void DrawGridAndRim(testhost::Picture& picture, const CardLayout& card) {
  // The rim alternates in blocks twice as long as the rim is thick, e.g. 16 pixels for rim 8.
  const int chequer = 2 * card.rim;
  for (int y = 0; y < card.height; ++y) {
    // Computed once per row, at the pixel's centre.
    const int rowLine = GridLineAt(y + 0.5 - card.cy, card);
    for (int x = 0; x < card.width; ++x) {
      Rgb colour = kCardBackground;
      // The rim takes priority over the grid.
      if (x < card.rim || y < card.rim || x >= card.width - card.rim || y >= card.height - card.rim) {
        colour = (x / chequer + y / chequer) % 2 == 0 ? kRimLight : kRimDark;
      } else if (const int line = std::max(rowLine, GridLineAt(x + 0.5 - card.cx, card)); line > 0) {
        colour = line == 2 ? kGridMajor : kGridMinor;
      }
      FillTopDown(picture, x, y, 1, 1, colour);
    }
  }
}

// A row of equal patches filling [left, right) from `top`.
void DrawPatches(testhost::Picture& picture, std::span<const Rgb> colours, int left, int right, int top, int height) {
  const int n = static_cast<int>(colours.size());
  for (int i = 0; i < n; ++i) {
    // Boundaries come from products divided by n, so neighbouring patches share edges with no gap.
    // Widths differ by at most one pixel.
    const int x0 = left + (right - left) * i / n;
    const int x1 = left + (right - left) * (i + 1) / n;
    FillTopDown(picture, x0, top, x1 - x0, height, colours[static_cast<std::size_t>(i)]);
  }
}

void DrawCornersAndPatches(testhost::Picture& picture, const CardLayout& card) {
  const int inset = card.rim + card.gap;
  // Column from i % 2 and row from i / 2 gives reading order, matching kCardCorners.
  const int far[2] = {inset, card.width - inset - card.corner};
  const int tops[2] = {inset, card.height - inset - card.corner};
  const int digitScale = std::max(1, card.corner / 10);
  for (int i = 0; i < 4; ++i) {
    const int left = far[i % 2], top = tops[i / 2];
    const Rgb colour = kCardCorners[i];
    FillTopDown(picture, left, top, card.corner, card.corner, colour);
    // A weighted brightness, with weights summing to 10, compared with 130 a channel. Yellow gives
    // 1980, green 1330 and red 940, so yellow and green get dark digits while red and blue keep
    // the light ink.
    const bool light = colour.r * 3 + colour.g * 6 + colour.b > 1300;
    DrawText(picture, std::string(1, static_cast<char>('1' + i)), left + (card.corner - kGlyphWidth * digitScale) / 2,
             top + (card.corner - kGlyphHeight * digitScale) / 2, digitScale, light ? kDarkInk : kCardInk);
  }
  // The bands run between the corner squares, with one gap on each side, symmetric about the
  // centre.
  const int bandLeft = inset + card.corner + card.gap;
  const int bandRight = card.width - bandLeft;
  DrawPatches(picture, kCardSaturated, bandLeft, bandRight, inset, card.band);
  DrawPatches(picture, kCardGreysAndSkins, bandLeft, bandRight, card.height - inset - card.band, card.band);
}

Rgb Hue(double h) {
  // A piecewise-linear hue wheel for h in [0, 1]. h 0 gives (1, 0, 0), red; h 0.5 gives (0, 1, 1),
  // cyan.
  const double r = std::clamp(std::abs(h * 6.0 - 3.0) - 1.0, 0.0, 1.0);
  const double g = std::clamp(2.0 - std::abs(h * 6.0 - 2.0), 0.0, 1.0);
  const double b = std::clamp(2.0 - std::abs(h * 6.0 - 4.0), 0.0, 1.0);
  auto byte = [](double v) { return static_cast<uint8_t>(std::lround(v * 255.0)); };
  return {byte(r), byte(g), byte(b)};
}

void DrawCentre(testhost::Picture& picture, const CardLayout& card) {
  // The ring, smoothed over a pixel so that it stays round at small sizes.
  const double half = card.line / 2.0;
  // Covers the outer edge of the stroke plus one pixel of smoothing.
  const int reach = static_cast<int>(std::ceil(card.ring + half + 1.0));
  for (int y = static_cast<int>(card.cy) - reach; y <= static_cast<int>(card.cy) + reach; ++y) {
    for (int x = static_cast<int>(card.cx) - reach; x <= static_cast<int>(card.cx) + reach; ++x) {
      const double r = std::hypot(x + 0.5 - card.cx, y + 0.5 - card.cy);
      // Coverage is full within the stroke and falls to zero over one pixel. Example with half 2:
      // a pixel 1 from the ring's radius gets 1, one 2.3 away gets 0.2.
      BlendTopDown(picture, x, y, kCardInk, std::clamp(half + 0.5 - std::abs(r - card.ring), 0.0, 1.0));
    }
  }
  // The arms reach past the ring, 1.2 times its radius on each side.
  const int arm = static_cast<int>(std::lround(card.ring * 1.2));
  const int across = static_cast<int>(std::floor(card.cx - half + 0.5));
  const int down = static_cast<int>(std::floor(card.cy - half + 0.5));
  FillTopDown(picture, static_cast<int>(card.cx) - arm, down, 2 * arm, card.line, kCardInk);
  FillTopDown(picture, across, static_cast<int>(card.cy) - arm, card.line, 2 * arm, kCardInk);

  // The label on a plate of background above the centre, the hue ramp below it.
  const int scale = std::max(1, card.Scaled(1.0 / 90));
  const int labelWidth = TextWidth(kLabel) * scale;
  const int labelLeft = static_cast<int>(std::lround(card.cx - labelWidth / 2.0));
  const int labelTop = static_cast<int>(std::lround(card.cy - card.ring * 0.55 - kGlyphHeight * scale / 2.0));
  // The plate is one scale wider than the text on every side, so grid lines stop short of the
  // letters.
  FillTopDown(picture, labelLeft - scale, labelTop - scale, labelWidth + 2 * scale, (kGlyphHeight + 2) * scale,
              kCardBackground);
  DrawText(picture, kLabel, labelLeft, labelTop, scale, kCardInk);
  // The ramp is centred, 1.4 ring radii wide, and sits below the crosshair's middle.
  const int rampLeft = static_cast<int>(std::lround(card.cx - card.ring * 0.7));
  const int rampWidth = std::max(1, static_cast<int>(std::lround(card.ring * 1.4)));
  const int rampTop = static_cast<int>(std::lround(card.cy + card.ring * 0.35));
  const int rampHeight = std::max(1, static_cast<int>(std::lround(card.ring * 0.2)));
  for (int x = 0; x < rampWidth; ++x) {
    // Sampled at pixel centres, so the ramp runs from red through the wheel and back towards red.
    FillTopDown(picture, rampLeft + x, rampTop, 1, rampHeight, Hue((x + 0.5) / rampWidth));
  }
}

}  // namespace

testhost::Picture MotionCard(int width, int height) {
  testhost::Picture picture(width, height);
  // Non-positive sizes skip all drawing.
  if (width <= 0 || height <= 0) return picture;
  const CardLayout card(width, height);
  // Order matters because each pass paints over the last. Corners and patches go last so neither
  // the grid nor the crosshair shows through them.
  DrawGridAndRim(picture, card);
  DrawCentre(picture, card);
  DrawCornersAndPatches(picture, card);
  return picture;
}

}  // namespace quelvo::cli
