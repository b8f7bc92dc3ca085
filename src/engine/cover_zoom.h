#pragma once
#include <array>
#include <cstdint>

#include "engine/frame_state.h"
#include "program/motion_program.h"

namespace quelvo {

// Cover zoom measured for one program, edge choice and aspect ratio at 41 intensity levels
// (0, 0.05, ... 2.0), filled lazily. A plain value: the effect keeps one for its current program
// and one for the program it is fading out, and moves them with the programs.
struct CoverZoomCache {
  static constexpr int kLevelCount = 41;

  std::uint64_t programGeneration = 0;
  EdgeChoice edge = EdgeChoice::Auto;
  float aspect = 0.0f;
  std::array<float, kLevelCount> levelValues{};
  std::array<std::uint8_t, kLevelCount> levelValid{};
};

// The log2 of the extra zoom (>= 0) that keeps the picture's borders out of view for `program`
// at `intensity` (the Intensity parameter / 100), interpolated between the cached levels and
// measuring the ones it needs. `generation` identifies the program; `bpm` is the tempo used for
// seconds in the measurement.
float CoverZoom(CoverZoomCache& cache, const MotionProgram& program, std::uint64_t generation, EdgeChoice edge,
                float aspect, float intensity, double bpm);

// The cover zoom of `program` at one intensity level, measured from scratch.
float MeasureCoverLevel(const MotionProgram& program, float level, float aspect, EdgeChoice edge, double bpm);

}  // namespace quelvo
