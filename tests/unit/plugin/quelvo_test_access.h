#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>

#include "plugin/quelvo.h"

namespace quelvo {

// What tests look at inside an effect instance: its program slots and prompt applications,
// read under the instance's lock as the frame and the prompt application do.
struct QuelvoTestAccess {
  static ProgramSlots Programs(Quelvo& effect) {
    std::lock_guard<std::mutex> lock(effect.programLock);
    return effect.programs;
  }
  static std::uint64_t ApplicationsBegun(Quelvo& effect) {
    std::lock_guard<std::mutex> lock(effect.programLock);
    return effect.applyTicket;
  }
  // Makes `program` the playing one as a prompt application would, for programs no prompt reads
  // into (the GPU benchmark's hand-built worst cases).
  static void Install(Quelvo& effect, MotionProgram program) {
    const bool crossfadeAllowed = effect.CrossfadeAllowed();
    std::lock_guard<std::mutex> lock(effect.programLock);
    InstallProgram(effect.programs, std::move(program), crossfadeAllowed);
  }
  // Lets the next frame show its cover zoom at once instead of easing to it from the last one,
  // so that frames far apart in beats can be drawn back to back.
  static void SkipCoverEasing(Quelvo& effect) {
    std::lock_guard<std::mutex> lock(effect.programLock);
    effect.programs.smoothedCoverZoom = -1.0f;
  }
  // Makes the instance read its time from `timeLine` instead of the process clock.
  static void PlayOnTimeLine(Quelvo& effect, const std::atomic<double>* timeLine) { effect.testTimeLine = timeLine; }
  static std::uint64_t FramesRendered(const Quelvo& effect) { return effect.framesRendered.load(); }
  // Pretends the effect has (or has not) drawn frames, which decides whether a new prompt
  // crossfades from the old program.
  static void SetDrawn(Quelvo& effect, bool glReady, std::uint64_t framesRendered) {
    effect.glReady.store(glReady);
    effect.framesRendered.store(framesRendered);
  }
};

}  // namespace quelvo
