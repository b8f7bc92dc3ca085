#pragma once

#include <filesystem>

#include "animation_frames.h"

namespace quelvo::cli {

// Writes the frames as an animated PNG that loops for ever, in full colour with alpha, `fps`
// frames a second (delays in whole milliseconds, rounded so the loop keeps its length). Viewers
// without animation show the first frame. Each frame after the first stores only the box that
// changed. Throws std::runtime_error when the file cannot be written.
void WriteApng(const FrameSequence& frames, double fps, const std::filesystem::path& path);

}  // namespace quelvo::cli
