#include "engine/cover_zoom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/cover_camera.h"
#include "engine/eval_context.h"
#include "engine/evaluate_action.h"
#include "engine/step_timeline.h"

namespace quelvo {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr float kDefaultAspect = 16.0f / 9.0f;
constexpr float kMinAspect = 0.01f;
constexpr float kMaxAspect = 100.0f;
constexpr float kAspectTolerance = 0.001f;
constexpr float kMaxLevel = 4.0f;
constexpr double kLevelsPerUnit = 20.0;  // levels 0, 0.05, ... 2.0
constexpr double kProbeStepLength = 16.0;
constexpr double kFillMaxFactor = 4.0;
constexpr double kMaxRotation = kPi / 2.0;
constexpr double kMaxTilt = 1.2;
constexpr double kNothingMoves = 1e-5;
constexpr double kStillRotation = 1e-4;
constexpr int kRotationSteps = 12;
constexpr int kBisections = 18;
// Texture-space offsets (either way) of the glitch bands and blocks, the VHS line jitter and the
// colour split per unit of their amounts, as the sampling stage applies them.
constexpr double kGlitchBandShift = 0.09;
constexpr double kGlitchBlockShift = 0.06;
constexpr double kGlitchSplit = 0.006;
constexpr double kVhsShift = 0.00125 + 0.014;
constexpr double kVhsSplit = 0.003;
// The swirl and the bulge fade out at these screen radii (picture heights).
constexpr double kSwirlRadius = 0.75;
constexpr double kBulgeRadius = 0.8;
constexpr double kBulgeDepth = 0.55;
constexpr int kDistortionGrid = 24;
// Beats over which the cover zoom moves from one step's to the next step's.
constexpr double kStepHandover = 1.0;

// How far the program's motion can push the camera, summed over its actions. The screen is bent
// before the camera looks at it: waves and ripples move its points by up to `bendX`/`bendY`
// screen heights, then the swirl turns and the pinch pushes them, then the wobble and heat haze
// move them by up to `wobbleX`/`wobbleY`. After the camera, glitch, VHS, colour split and depth
// move the sampling point by up to `shiftX`/`shiftY` of the picture's width and height.
struct MotionExtents {
  double rot = 0.0, tx = 0.0, ty = 0.0;
  double sx = 0.0, sy = 0.0, zmin = 0.0;
  double px = 0.0, py = 0.0;
  double bendX = 0.0, bendY = 0.0;
  double wobbleX = 0.0, wobbleY = 0.0;
  double shiftX = 0.0, shiftY = 0.0;
  double swirl = 0.0, pinch = 0.0;
  bool centred = false;
  double cx = 0.0, cy = 0.0;
  bool tiled = false;
};

double SmoothUnit(double x) {
  const double c = std::clamp(x, 0.0, 1.0);
  return c * c * (3.0 - 2.0 * c);
}

// A degenerate aspect ratio (also one that is not a number) reads as 16:9.
float UsableAspect(float aspect) { return aspect >= kMinAspect && aspect <= kMaxAspect ? aspect : kDefaultAspect; }

double MaxAbs(float a, float b) { return std::max(std::abs(double{a}), std::abs(double{b})); }
double MinWithZero(float a, float b) { return std::min({double{a}, double{b}, 0.0}); }
double Max(float a, float b) { return std::max(double{a}, double{b}); }

// The context a step's actions are probed in: the step as it plays, at the given level.
EvalContext ProbeContext(const MotionProgram& program, std::size_t stepIndex, float level, double bpm) {
  EvalContext context;
  context.beat = 0.0;
  context.beatSinceRestart = 0.0;
  context.seconds = 0.0;
  context.bpm = bpm;
  context.stepTime = 0.0;
  context.wholeProgram = program.steps.size() == 1;
  context.stepLength = context.wholeProgram ? kProbeStepLength : StepDuration(program, stepIndex, bpm);
  context.intensity = std::clamp(level, 0.0f, kMaxLevel) * program.strengthScale;
  context.carryOnly = false;
  return context;
}

// Where the steps before it left the camera: a step starts from their ramps' end values.
void AddCarry(const FrameState& carry, MotionExtents& e) {
  e.rot += std::abs(double{carry.rotation});
  e.tx += std::abs(double{carry.tiltX});
  e.ty += std::abs(double{carry.tiltY});
  e.sx += carry.scaleXLog2;
  e.sy += carry.scaleYLog2;
  e.zmin += carry.zoomLog2;
  e.px += std::abs(double{carry.panX});
  e.py += std::abs(double{carry.panY});
}

// Every action of the step at its two extremes (probe 1 and 2), summed on top of the carry. A
// card flip is left out: it turns the card edge-on, which no zoom covers, and the backing fills
// behind it instead.
void AddStepExtents(const MotionProgram& program, std::size_t stepIndex, float level, double bpm, MotionExtents& e) {
  EvalContext context = ProbeContext(program, stepIndex, level, bpm);
  AddCarry(CarryBefore(program, context, stepIndex).carry, e);
  for (const MotionAction& action : program.steps[stepIndex].actions) {
    FrameState a, b;
    context.probe = 1;
    EvaluateAction(action, context, a);
    context.probe = 2;
    EvaluateAction(action, context, b);
    e.rot += MaxAbs(a.rotation, b.rotation);
    if (action.kind != ActionKind::Flip) {
      e.tx += MaxAbs(a.tiltX, b.tiltX);
      e.ty += MaxAbs(a.tiltY, b.tiltY);
    }
    e.sx += MinWithZero(a.scaleXLog2, b.scaleXLog2);
    e.sy += MinWithZero(a.scaleYLog2, b.scaleYLog2);
    e.zmin += MinWithZero(a.zoomLog2, b.zoomLog2);
    e.px += MaxAbs(a.panX, b.panX);
    e.py += MaxAbs(a.panY, b.panY);
    const double ripple = Max(a.rippleAmp, b.rippleAmp), wobble = Max(a.wobbleAmp, b.wobbleAmp);
    e.bendX += Max(a.waveAmpX, b.waveAmpX) + ripple;
    e.bendY += Max(a.waveAmpY, b.waveAmpY) + ripple;
    e.wobbleX += wobble + Max(a.heatAmp, b.heatAmp);
    e.wobbleY += wobble;
    const double depth = 0.02 * Max(a.parallaxAmount, b.parallaxAmount) +
                         0.5 * (MaxAbs(a.parallaxX, b.parallaxX) + MaxAbs(a.parallaxY, b.parallaxY)) +
                         0.25 * MaxAbs(a.dolly, b.dolly);
    const double glitch = Max(a.glitch, b.glitch), vhs = Max(a.vhs, b.vhs);
    const double split = Max(a.rgbAmount, b.rgbAmount) + kGlitchSplit * glitch + kVhsSplit * vhs;
    e.shiftX += depth + split + (kGlitchBandShift + kGlitchBlockShift) * glitch + kVhsShift * vhs;
    e.shiftY += depth + split + kGlitchBlockShift * glitch;
    e.swirl += MaxAbs(a.swirl, b.swirl);
    e.pinch -= MinWithZero(a.bulge, b.bulge);
    if (action.kind == ActionKind::Zoom && action.hasCenter) {
      e.centred = true;
      e.cx = action.centerX;
      e.cy = action.centerY;
    }
    if (action.kind == ActionKind::Tile) e.tiled = true;
  }
  e.zmin = std::min(e.zmin, 0.0);
  e.sx = std::min(e.sx, 0.0);
  e.sy = std::min(e.sy, 0.0);
}

// Half the width and height (screen heights) of the screen as the camera sees it once bent:
// waves and ripples widen it, the swirl then turns points about the centre either way and the
// pinch pushes them out, and the wobble and heat haze widen it again.
struct BentScreen {
  double halfWidth, halfHeight;
};

BentScreen BendScreen(const MotionExtents& e, double aspect) {
  const double w = aspect / 2.0 + e.bendX;
  const double h = 0.5 + e.bendY;
  double halfWidth = w, halfHeight = h;
  if (e.swirl > 0.0 || e.pinch > 0.0) {
    for (int i = 0; i <= kDistortionGrid; ++i) {
      for (int j = -kDistortionGrid; j <= kDistortionGrid; ++j) {
        // One quadrant and its mirror image stand for all four (a turn is symmetric about the
        // centre); the grid runs the screen's border and inside.
        const double x = w * i / kDistortionGrid;
        const double y = h * j / kDistortionGrid;
        const double r = std::hypot(x, y);
        const double swirlFade = std::max(0.0, 1.0 - r / kSwirlRadius);
        const double k = e.swirl * swirlFade * swirlFade;
        const double bulgeFade = std::max(0.0, 1.0 - r / kBulgeRadius);
        const double push = 1.0 + e.pinch * kBulgeDepth * bulgeFade * bulgeFade;
        halfWidth = std::max(halfWidth, std::abs(std::cos(k) * x - std::sin(k) * y) * push);
        halfHeight = std::max(halfHeight, std::abs(std::sin(k) * x + std::cos(k) * y) * push);
      }
    }
  }
  return {halfWidth + e.wobbleX, halfHeight + e.wobbleY};
}

// The smallest factor in 1..maxFactor that keeps the frame covered by this camera.
double CoveringFactor(const CoverCamera& camera, double maxFactor) {
  if (camera.Covers(1.0)) return 1.0;
  if (!camera.Covers(maxFactor)) return maxFactor;
  double failing = 1.0, passing = maxFactor;
  for (int i = 0; i < kBisections; ++i) {
    const double mid = 0.5 * (failing + passing);
    (camera.Covers(mid) ? passing : failing) = mid;
  }
  return passing;
}

}  // namespace

float MeasureStepCover(const MotionProgram& program, std::size_t stepIndex, float level, float aspect, EdgeChoice edge,
                       double bpm) {
  if (edge == EdgeChoice::Mirror || edge == EdgeChoice::Repeat || edge == EdgeChoice::Transparent ||
      stepIndex >= program.steps.size()) {
    return 0.0f;
  }
  aspect = UsableAspect(aspect);
  bpm = CleanBpm(bpm);

  MotionExtents e;
  AddStepExtents(program, stepIndex, level, bpm, e);

  // Tiles show every tile's border by design; a tunnel or kaleidoscope folds the frame into the
  // picture, and the camera then moves that like any frame.
  if (edge == EdgeChoice::Auto && e.tiled) return 0.0f;
  const double maxFactor = edge == EdgeChoice::Fill ? kFillMaxFactor : kAutoCoverMaxFactor;
  e.rot = std::min(e.rot, kMaxRotation);
  e.tx = std::min(e.tx, kMaxTilt);
  e.ty = std::min(e.ty, kMaxTilt);
  const BentScreen bent = BendScreen(e, aspect);
  const CoverBounds bounds{bent.halfWidth, bent.halfHeight, e.shiftX, e.shiftY};
  const double motion = e.px + e.py + e.rot + e.tx + e.ty - e.zmin - e.sx - e.sy + e.shiftX + e.shiftY +
                        (bent.halfWidth - aspect / 2.0) + (bent.halfHeight - 0.5);
  if (motion < kNothingMoves && !e.centred) return 0.0f;

  FrameState test;
  test.zoomLog2 = static_cast<float>(e.zmin);
  test.scaleXLog2 = static_cast<float>(e.sx);
  test.scaleYLog2 = static_cast<float>(e.sy);
  test.focusX = static_cast<float>(e.cx);
  test.focusY = static_cast<float>(e.cy);
  test.focusWeight = e.centred ? 1.0f : 0.0f;
  // Opposite signs of a zero extent are the same camera; test it once.
  const int panXSigns = e.px > 0.0 ? 2 : 1;
  const int panYSigns = e.py > 0.0 ? 2 : 1;
  const int tiltXSigns = e.tx > 0.0 ? 2 : 1;
  const int tiltYSigns = e.ty > 0.0 ? 2 : 1;
  const int rotationSteps = e.rot > kStillRotation ? kRotationSteps : 0;
  // Besides the even steps, the angles where a turning frame reaches furthest into the corners.
  std::array<double, 2 * kRotationSteps + 5> angles{};
  int angleCount = 0;
  for (int i = -rotationSteps; i <= rotationSteps; ++i) angles[angleCount++] = i * e.rot / std::max(rotationSteps, 1);
  const double bentAspect = bent.halfWidth / bent.halfHeight;
  for (const double worst : {std::atan(bentAspect), std::atan(1.0 / bentAspect)}) {
    if (rotationSteps > 0 && worst < e.rot) {
      angles[angleCount++] = worst;
      angles[angleCount++] = -worst;
    }
  }
  double best = 1.0;
  for (int a = 0; a < panXSigns; ++a) {
    test.panX = static_cast<float>(a == 0 ? e.px : -e.px);
    for (int b = 0; b < panYSigns; ++b) {
      test.panY = static_cast<float>(b == 0 ? e.py : -e.py);
      for (int c = 0; c < tiltXSigns; ++c) {
        test.tiltX = static_cast<float>(c == 0 ? e.tx : -e.tx);
        for (int d = 0; d < tiltYSigns; ++d) {
          test.tiltY = static_cast<float>(d == 0 ? e.ty : -e.ty);
          for (int i = 0; i < angleCount; ++i) {
            test.rotation = static_cast<float>(angles[i]);
            best = std::max(best, CoveringFactor(CoverCamera(test, aspect, bounds), maxFactor));
            if (best >= maxFactor) return static_cast<float>(std::log2(maxFactor));
          }
        }
      }
    }
  }
  return static_cast<float>(std::log2(std::min(best, maxFactor)));
}

float MeasureCoverLevel(const MotionProgram& program, float level, float aspect, EdgeChoice edge, double bpm) {
  float worst = 0.0f;
  for (std::size_t i = 0; i < program.steps.size(); ++i) {
    worst = std::max(worst, MeasureStepCover(program, i, level, aspect, edge, bpm));
  }
  return worst;
}

namespace {

// The cover zoom of a cache slot: its step, or for the last slot every step from there on.
float MeasureSlot(const MotionProgram& program, int slot, float level, float aspect, EdgeChoice edge, double bpm) {
  constexpr int kLastSlot = CoverZoomCache::kStepCount - 1;
  const std::size_t last = slot < kLastSlot ? static_cast<std::size_t>(slot) : program.steps.size() - 1;
  float worst = 0.0f;
  for (auto i = static_cast<std::size_t>(slot); i <= last && i < program.steps.size(); ++i) {
    worst = std::max(worst, MeasureStepCover(program, i, level, aspect, edge, bpm));
  }
  return worst;
}

int SlotOf(std::size_t step) { return static_cast<int>(std::min<std::size_t>(step, CoverZoomCache::kStepCount - 1)); }

}  // namespace

float CoverZoom(CoverZoomCache& cache, const MotionProgram& program, std::uint64_t generation, EdgeChoice edge,
                float aspect, float intensity, double bpm, const StepPlace& place) {
  // Keyed by the aspect actually measured, so an unusable one cannot defeat the cache.
  aspect = UsableAspect(aspect);
  if (cache.programGeneration != generation || cache.edge != edge ||
      !(std::abs(cache.aspect - aspect) <= kAspectTolerance)) {
    cache.programGeneration = generation;
    cache.edge = edge;
    cache.aspect = aspect;
    for (auto& level : cache.levelValid) level.fill(0);
  }
  if (program.steps.empty()) return 0.0f;
  constexpr int kLast = CoverZoomCache::kLevelCount - 1;
  int first = 0, second = 0;
  double weight = 0.0;
  const double d = intensity;
  if (!(d >= 0.0)) {
    // below the first level (or not a number): the first level
  } else if (d > kLast / kLevelsPerUnit) {
    first = second = kLast;
  } else {
    const double x = d * kLevelsPerUnit;
    const int i = static_cast<int>(std::floor(x));
    if (i <= 0) {
      second = 1;
      weight = x;
    } else if (i < kLast) {
      first = i;
      second = i + 1;
      weight = x - i;
    } else {
      first = second = kLast;
    }
  }
  // The step's own cover, eased up to the next step's before it starts and down from the
  // previous step's after it has begun.
  const double window = std::min(kStepHandover, 0.5 * place.length);
  const double toNext = window > 0.0 ? SmoothUnit((place.time - (place.length - window)) / window) : 0.0;
  const double fromPrevious = window > 0.0 ? 1.0 - SmoothUnit(place.time / window) : 0.0;
  const struct {
    std::size_t step;
    double weight;
  } parts[] = {{place.step, 1.0}, {place.next, toNext}, {place.previous, fromPrevious}};
  double values[2] = {0.0, 0.0};
  for (int end = 0; end < 2; ++end) {
    const int index = end == 0 ? first : second;
    for (const auto& part : parts) {
      const int slot = SlotOf(part.step);
      if (part.weight <= 0.0) continue;
      if (!cache.levelValid[index][slot]) {
        const auto level = static_cast<float>(index / kLevelsPerUnit);
        cache.levelValues[index][slot] = MeasureSlot(program, slot, level, aspect, edge, bpm);
        cache.levelValid[index][slot] = 1;
      }
      values[end] = std::max(values[end], part.weight * cache.levelValues[index][slot]);
    }
  }
  return static_cast<float>(values[0] + (values[1] - values[0]) * weight);
}

}  // namespace quelvo
