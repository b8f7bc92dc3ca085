#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/frame_state.h"
#include "engine/step_timeline.h"
#include "program/motion_program.h"

namespace quelvo {

// The largest zoom "Auto" edges add to hide the picture's borders: enough for a 16:9 (or 9:16)
// frame turning through a whole turn, which needs 2.04x. Motion that needs more shows mirrored
// edges in Auto.
inline constexpr double kAutoCoverMaxFactor = 2.1;

// Cover zoom measured for one program, edge choice and aspect ratio at 41 intensity levels
// (0, 0.05, ... 2.0) and for each step (the steps from the 16th on share one value), filled
// lazily. A plain value: the effect keeps one for its current program
// and one for the program it is fading out, and moves them with the programs.
struct CoverZoomCache {
  static constexpr int kLevelCount = 41;
  static constexpr int kStepCount = 16;

  std::uint64_t programGeneration = 0;
  EdgeChoice edge = EdgeChoice::Auto;
  float aspect = 0.0f;
  std::array<std::array<float, kStepCount>, kLevelCount> levelValues{};
  std::array<std::array<std::uint8_t, kStepCount>, kLevelCount> levelValid{};
};

// The log2 of the extra zoom (>= 0) that keeps the picture's borders out of view for `program`
// at `intensity` (the Intensity parameter / 100) where the program is (`place`): the playing
// step's, eased towards the next step's over the last beat of the step and from the previous
// step's over its first beat. Interpolated between the cached levels, measuring the ones it
// needs. `generation` identifies the program; `bpm` is the tempo used for seconds in the
// measurement.
float CoverZoom(CoverZoomCache& cache, const MotionProgram& program, std::uint64_t generation, EdgeChoice edge,
                float aspect, float intensity, double bpm, const StepPlace& place);

// The cover zoom of step `stepIndex` of `program` at one intensity level, measured from scratch:
// enough for the step's own motion on top of what the steps before it left.
float MeasureStepCover(const MotionProgram& program, std::size_t stepIndex, float level, float aspect, EdgeChoice edge,
                       double bpm);

// The largest cover zoom of any step of `program` at one intensity level.
float MeasureCoverLevel(const MotionProgram& program, float level, float aspect, EdgeChoice edge, double bpm);

}  // namespace quelvo
