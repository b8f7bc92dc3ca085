#pragma once

#include <filesystem>

#include "animation_frames.h"

namespace quelvo::cli {

// Writes the frames as a GIF that loops for ever, `fps` frames a second (delays are whole
// hundredths of a second, rounded so the loop keeps its length). All frames share one palette
// of 255 colours chosen from all of them (the frames are read twice); each frame after the
// first stores only the box that changed, with its unchanged pixels transparent, and a pixel
// within a few levels of what is already shown keeps it. Alpha is dropped: see-through parts
// show their colour, black where fully clear.
// Throws std::runtime_error when the file cannot be written.
void WriteGif(const FrameSequence& frames, double fps, const std::filesystem::path& path);

}  // namespace quelvo::cli
