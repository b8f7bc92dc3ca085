// Each prompt reads back a timing; the frames the engine plays for it must have exactly that
// shape. Every prompt here is also one of the golden read-back prompts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

#include "../played_frames.h"
#include "describe/describe_program.h"
#include "engine/step_timeline.h"
#include "prompt/parse_prompt.h"

namespace quelvo {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;
using played::At;
using played::kBpm;
using played::kFrame;
using played::Signal;
using played::Unwrapped;

// The read-back of the prompt, in English or Vietnamese, holds `clause`.
::testing::AssertionResult ReadsBack(const char* prompt, const std::string& clause) {
  const MotionProgram p = ParsePrompt(prompt);
  const std::string en = DescribeProgram(p, Language::English, 480);
  const std::string vi = DescribeProgram(p, Language::Vietnamese, 480);
  if (en.find(clause) != std::string::npos || vi.find(clause) != std::string::npos) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "“" << prompt << "” reads “" << en << "” / “" << vi << "”, not “" << clause
                                       << "”";
}

// The program of the prompt, whose read-back must hold `clause`.
MotionProgram ReadAs(const char* prompt, const std::string& clause) {
  EXPECT_TRUE(ReadsBack(prompt, clause));
  return ParsePrompt(prompt);
}

const Signal kZoom = [](const FrameState& s) { return s.zoomLog2; };
const Signal kRotation = [](const FrameState& s) { return s.rotation; };
const Signal kFlicker = [](const FrameState& s) { return std::max(s.blackout, s.flash); };
const Signal kPanX = [](const FrameState& s) { return s.panX; };
const Signal kTiltY = [](const FrameState& s) { return s.tiltY; };
const Signal kBlur = [](const FrameState& s) { return s.blurAmount; };
const Signal kGlow = [](const FrameState& s) { return s.glow; };

// A prompt, a clause its read-back holds, the beats that clause names (at 120 BPM) and the
// signal that shows it.
struct TimedCase {
  const char* prompt;
  const char* readBack;
  double beats;
  const Signal& signal;
};

// Whether the beat lies in a slot of the pattern: beats 1..4 of the bar, each slot `slot` beats
// long from its beat; no beats is the off-beat (the second half of every beat).
bool InSlot(double beat, std::initializer_list<int> beats, double slot) {
  if (beats.size() == 0) return std::fmod(beat, 1.0) >= 0.5;
  const double inBar = std::fmod(beat, 4.0);
  for (int n : beats) {
    if (inBar >= n - 1 && inBar < n - 1 + slot) return true;
  }
  return false;
}

TEST(ReadBackMotion, StrobesAreLitOnlyInsideTheirPattern) {
  const struct {
    const char* prompt;
    const char* readBack;
    std::initializer_list<int> beats;
    double slot;
    double flicker;  // beats from one flicker to the next inside a slot; 0: not checked
  } cases[] = {
      {"strobe on beats 2 and 4", "beats 2 & 4", {2, 4}, 1.0, 0.5},
      {"strobe 1/8 on beats 2 and 4", "beats 2 & 4, every half beat", {2, 4}, 1.0, 0.5},
      {"strobe 1/16 on beats 2 and 4", "beats 2 & 4, every 1/16", {2, 4}, 1.0, 0.25},
      {"nhấp nháy nửa nhịp nhịp 1", "nhịp 1 mỗi ô, mỗi nửa nhịp", {1}, 1.0, 0.5},
      {"nhấp nháy nghịch phách", "nghịch phách", {}, 0.0, 0},
      {"strobe on the kick", "on the kick", {1, 2, 3, 4}, 0.5, 0},
  };
  for (const auto& c : cases) {
    const MotionProgram p = ReadAs(c.prompt, c.readBack);
    int lit = 0, changes = 0;
    bool was = false;
    for (double b = 0.01; b < 8.0; b += kFrame) {
      const bool flickers = kFlicker(At(p, b)) > 0.0f;
      EXPECT_TRUE(InSlot(b, c.beats, c.slot) || !flickers) << c.prompt << " at beat " << b;
      lit += flickers;
      changes += flickers != was;
      was = flickers;
    }
    EXPECT_GT(lit, 0) << c.prompt;
    if (c.flicker > 0) {
      // Lit half of each flicker: two changes per flicker inside every slot of two bars.
      const double slots = 2.0 * c.beats.size() * c.slot;
      EXPECT_NEAR(changes, 2.0 * slots / c.flicker, 1.0) << c.prompt;
    }
  }
}

// A hit starts only on the beats its pattern names, and on every one of them.
TEST(ReadBackMotion, PatternHitsLandOnTheirBeatsOnly) {
  const struct {
    const char* prompt;
    const char* readBack;
    std::vector<double> onsets;  // in the first two bars
    const Signal& signal;
  } cases[] = {
      {"zoom đập theo nhịp", "theo nhịp", {0, 1, 2, 3, 4, 5, 6, 7}, kZoom},
      {"zoom punch on beats 2 and 4", "beats 2 & 4", {1, 3, 5, 7}, kZoom},
      {"zoom đập nhịp 1", "nhịp 1 mỗi ô", {0, 4}, kZoom},
      {"flash on the off-beat", "off-beat", {0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5}, kFlicker},
      {"flash on beat 1", "beat 1 of each bar", {0, 4}, kFlicker},
      {"zoom pulse every 2 beats", "every 2 beats", {0, 2, 4, 6}, kZoom},
      {"chớp trắng mỗi ô nhịp", "mỗi 1 ô nhịp", {0, 4}, kFlicker},
      // Rate words make the hits of a pattern quicker or slower, never move them off its beats.
      {"fast flash on beats 2 and 4", "beats 2 & 4 (fast)", {1, 3, 5, 7}, kFlicker},
      {"slow flash on the off-beat", "off-beat (slow)", {0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5}, kFlicker},
      {"zoom pulse on beat 1 fast", "beat 1 of each bar (fast)", {0, 4}, kZoom},
  };
  for (const auto& c : cases) {
    const MotionProgram p = ReadAs(c.prompt, c.readBack);
    float previous = c.signal(At(p, -kFrame));
    std::vector<double> hits;
    for (double b = 0; b < 8.0 - 1e-9; b += kFrame) {
      const float now = c.signal(At(p, b));
      if (now - previous > 0.05f) hits.push_back(b);
      previous = now;
    }
    // The attack takes at most a frame.
    ASSERT_EQ(hits.size(), c.onsets.size()) << c.prompt;
    for (std::size_t i = 0; i < hits.size(); ++i) EXPECT_NEAR(hits[i], c.onsets[i], kFrame + 1e-9) << c.prompt;
  }
}

// A period in beats, bars or seconds: the motion repeats after it, and not after half of it.
TEST(ReadBackMotion, PeriodsRepeatAfterTheirStatedLength) {
  const TimedCase cases[] = {
      {"lắc lư mỗi 2 ô nhịp", "chu kỳ 2 ô nhịp", 8, kRotation},
      {"sway every 4 beats", "cycle 1 bar", 4, kRotation},
      {"orbit every 2 bars", "cycle 2 bars", 8, kTiltY},
      {"zoom in and out every 8 beats", "cycle 2 bars, back & forth", 8, kZoom},
      {"zoom vào ra mỗi 2 ô nhịp", "chu kỳ 2 ô nhịp, qua lại", 8, kZoom},
      {"zoom in and out every 3 seconds", "every 3s, back & forth", 6, kZoom},
      {"blur in and out every 2 bars", "cycle 2 bars, back & forth", 8, kBlur},
      {"glow in and out every bar", "cycle 1 bar, back & forth", 4, kGlow},
      {"zoom ra vào mỗi 4 nhịp", "chu kỳ 1 ô nhịp, qua lại", 4, kZoom},
      {"sway every 3 seconds", "every 3s", 6, kRotation},
  };
  for (const auto& c : cases) {
    const MotionProgram p = ReadAs(c.prompt, c.readBack);
    double apart = 0.0;
    for (double b = 0.1; b < 2 * c.beats; b += kFrame) {
      EXPECT_NEAR(c.signal(At(p, b + c.beats)), c.signal(At(p, b)), 1e-4f) << c.prompt << " at beat " << b;
      apart = std::max(apart, static_cast<double>(std::fabs(c.signal(At(p, b + c.beats / 2)) - c.signal(At(p, b)))));
    }
    EXPECT_GT(apart, 0.01) << c.prompt << " repeats after half its period";
    // It swings over the whole period ("in and out every 2 bars" is no hit at its start): no
    // faster than a sine of its range, pi / period of the range per beat.
    double largest = 0.0;
    Unwrapped(p, c.signal, 1000.0, 2 * c.beats, &largest);
    EXPECT_LT(largest, 1.5 * std::numbers::pi * apart * kFrame / c.beats) << c.prompt << " jumps";
  }
}

// N turns over a length, or one turn per period: N x 2 pi at the end of it.
TEST(ReadBackMotion, TurnsMeasureTheirTurnsAtTheEndOfTheirLength) {
  const struct {
    const char* prompt;
    const char* readBack;
    double beats, turns;
  } cases[] = {
      {"quay 2 vòng mất 4 ô nhịp", "trong 4 ô nhịp", 16, 2},
      {"spin 1 turn over 4 bars", "over 4 bars", 16, 1},
      {"spin 3 turns over 2 bars", "3 turns · over 2 bars", 8, 3},
      {"slow spin 2 turns over 8 beats", "over 2 bars (slow)", 8, 2},
      {"xoay 1 vòng mỗi 2 ô nhịp", "1 vòng / 2 ô nhịp", 8, 1},
      {"spin every 4 seconds", "every 4s", 8, 1},
      {"spin over 4 bars", "over 4 bars", 16, 1},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(std::fabs(Unwrapped(ReadAs(c.prompt, c.readBack), kRotation, kTau, c.beats)), c.turns * kTau, 0.05)
        << c.prompt;
  }
}

// A ramp is complete at its stated length and not before.
TEST(ReadBackMotion, RampsCompleteAtTheirStatedLengthAndNotBefore) {
  const TimedCase cases[] = {
      {"slow zoom in over 8 bars", "over 8 bars (slow)", 32, kZoom},
      {"zoom chậm vào trong 8 ô nhịp", "trong 8 ô nhịp (chậm)", 32, kZoom},
      {"zoom in over 4 beats", "over 1 bar", 4, kZoom},
      {"zoom in over 6 beats", "over 6 beats", 6, kZoom},
      {"zoom ra 120% trong 5 giây", "trong 5 giây", 10, kZoom},
      {"pan left over 3 seconds", "over 3 s", 6, kPanX},
  };
  for (const auto& c : cases) {
    const MotionProgram p = ReadAs(c.prompt, c.readBack);
    const float end = c.signal(At(p, c.beats - 1e-6));
    const float nearly = c.signal(At(p, c.beats * 0.9));
    EXPECT_GT(std::fabs(nearly), 0.0f) << c.prompt;
    EXPECT_LT(std::fabs(nearly), std::fabs(end) * 0.999f) << c.prompt << " is complete before its end";
    EXPECT_GT(std::fabs(end), 0.02f) << c.prompt;
  }
}

// "Building": the hits grow from one to the next over the cycle.
TEST(ReadBackMotion, BuildingHitsGrowOverTheirCycle) {
  for (const char* prompt : {"zoom đập theo nhịp tăng dần", "flash mỗi nhịp tăng dần", "zoom pulse on beat building up",
                             "flash every beat, builds up"}) {
    const MotionProgram p = ReadAs(prompt, "(building)");
    const Signal signal = [](const FrameState& s) { return s.zoomLog2 + s.flash; };
    float previous = 0.0f;
    for (int beat = 1; beat < 16; ++beat) {
      const float peak = signal(At(p, beat + kFrame));
      EXPECT_GT(peak, previous) << prompt << " at beat " << beat;
      previous = peak;
    }
  }
}

// A spin that builds turns faster from bar to bar over its cycle, and a ramp that builds eases
// back to its start at its loop point: neither jumps when its build starts again.
TEST(ReadBackMotion, BuildsSpeedUpAndLoopWithoutAJump) {
  const MotionProgram spin = ReadAs("spin slowly building up", "Spin (slow, building)");
  double turned = 0.0, previous = 0.0;
  for (int bar = 1; bar <= 8; ++bar) {
    const double now = std::fabs(Unwrapped(spin, kRotation, kTau, 4.0 * bar));
    EXPECT_GT(now - turned, previous) << "bar " << bar;
    previous = now - turned;
    turned = now;
  }
  const TimedCase loops[] = {
      {"spin slowly building up", "(slow, building)", 40, kRotation},
      {"zoom building over 8 bars", "over 8 bars (building)", 40, kZoom},
  };
  for (const auto& c : loops) {
    double largest = 0.0;
    Unwrapped(ReadAs(c.prompt, c.readBack), c.signal, kTau, c.beats, &largest);
    EXPECT_LT(largest, 0.02) << c.prompt << " jumps";
  }
}

// "Back & forth": one way and then the other, with the beat or over the period; the beats are
// those from one side to the other.
TEST(ReadBackMotion, BackAndForthSwingsBothWays) {
  const TimedCase cases[] = {
      {"xoay theo nhịp", "Rotate · back & forth on every beat", 1, kRotation},
      {"xoay qua lại theo nhịp", "Rotate · back & forth on every beat", 1, kRotation},
      {"pan qua lại", "qua lại", 4, kPanX},
      {"rotate back and forth every 2 bars", "back & forth", 4, kRotation},
  };
  for (const auto& c : cases) {
    const MotionProgram p = ReadAs(c.prompt, c.readBack);
    int sides = 0;
    for (double b = 0.1; b < 16; b += kFrame) {
      const float here = c.signal(At(p, b)), there = c.signal(At(p, b + c.beats));
      sides += here * there < 0.0f;
    }
    EXPECT_GT(sides, 0.5 * 16 / kFrame) << c.prompt << ": mostly on opposite sides half a swing apart";
  }
}

// A pan with one way on the beat is pushed that way on every hit and settles back: it never
// crosses to the other side, and it moves on every beat.
TEST(ReadBackMotion, APanOneWayOnTheBeatStaysOnItsSide) {
  const struct {
    const char* prompt;
    const char* readBack;
    float side;  // -1 left, +1 right
    double beats;
  } cases[] = {
      {"pan left on the beat", "Pan left · on every beat", -1, 1},
      {"lia trái theo nhịp", "Lia sang trái · theo nhịp", -1, 1},
      {"pan right every 2 beats", "Pan right · every 2 beats", 1, 2},
  };
  for (const auto& c : cases) {
    const MotionProgram p = ReadAs(c.prompt, c.readBack);
    for (double hit = 0; hit < 16; hit += c.beats) {
      float furthest = 0.0f;
      for (double b = hit; b < hit + c.beats; b += kFrame) {
        const float x = At(p, b).panX * c.side;
        EXPECT_GE(x, -1e-4f) << c.prompt << " crosses to the other side at beat " << b;
        furthest = std::max(furthest, x);
      }
      EXPECT_GT(furthest, 0.01f) << c.prompt << ": no push after the hit at beat " << hit;
    }
  }
}

// An endless zoom doubles once per period, in or out, and never jumps back: the size it shows
// grows (or shrinks) smoothly from frame to frame, wrapping only where the crossfade hides it.
TEST(ReadBackMotion, EndlessZoomsKeepDoublingWithoutAJump) {
  const struct {
    const char* prompt;
    double perPeriod;  // doublings per 32 beats at 120 BPM; negative: zooming out
  } cases[] = {
      {"zoom in forever", 1},
      {"zoom vào liên tục", 1},
      {"zoom mãi", 1},
      {"zoom mai mai", 1},
      {"zoom out endlessly", -1},
      {"zoom ra mãi", -1},
      {"zoom in non-stop, fast", 2},
      {"infinite zoom in", 1},
      {"zoom in forever every 2 bars", 4},
      {"zoom in forever over 4 bars", 2},
      {"zoom in forever every 4 seconds", 4},
      {"slow zoom in forever", 0.5},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(ReadsBack(c.prompt, "liên tục"));
    const MotionProgram p = ReadAs(c.prompt, "endless");
    // The half-size picture shows exactly as much as the full-size one has grown.
    const Signal grown = [](const FrameState& s) { return s.endlessFade; };
    for (double b : {0.5, 3.3, 17.0}) EXPECT_FLOAT_EQ(At(p, b).zoomLog2, At(p, b).endlessFade) << c.prompt;
    double largest = 0.0;
    const double doublings = Unwrapped(p, grown, 1.0, 64, &largest);
    EXPECT_NEAR(doublings, 2 * c.perPeriod, 0.01) << c.prompt;
    EXPECT_LT(largest, 1.5 * std::fabs(c.perPeriod) * kFrame / 32) << c.prompt << " jumps";
    float previous = grown(At(p, 0));
    for (double b = kFrame; b < 64; b += kFrame) {
      const float now = grown(At(p, b));
      const double step = std::remainder(now - previous, 1.0);
      EXPECT_GT(step * c.perPeriod, 0.0) << c.prompt << " stops or turns back at beat " << b;
      previous = now;
    }
  }
}

// A sequence: the steps last as read back, and nothing jumps at a step change by more than one
// frame's motion.
TEST(ReadBackMotion, SequencesLastAsReadAndDoNotJumpAtAStepChange) {
  const struct {
    const char* prompt;
    const char* readBack;
    double length;  // beats of one pass at 120 BPM
  } cases[] = {
      {"slow dolly in, then zoom out fast", "[1] 2 bars: Zoom in (slow) → [2] 1 bar: Zoom out (fast)", 12},
      {"phóng to chậm 8 nhịp rồi zoom ra", "[1] 2 ô nhịp: Zoom vào (chậm) → [2] 1 ô nhịp: Zoom ra", 12},
      {"zoom vào 2 ô nhịp rồi zoom ra 2 ô nhịp", "[1] 2 ô nhịp: Zoom vào → [2] 2 ô nhịp: Zoom ra", 16},
      {"zoom in slowly then rotate 90 degrees", "[1] 2 bars: Zoom in (slow) → [2] 1 bar: Rotate 90°", 12},
      {"zoom in then zoom out", "[1] 1 bar: Zoom in → [2] 1 bar: Zoom out", 8},
      {"pan left 3 seconds then pan right 3 seconds", "[1] 3s: Pan left → [2] 3s: Pan right", 12},
  };
  for (const auto& c : cases) {
    const MotionProgram p = ReadAs(c.prompt, c.readBack);
    EXPECT_NEAR(ProgramLength(p, kBpm), c.length, 1e-4) << c.prompt;
    for (const Signal& signal : {kZoom, kRotation, kPanX}) {
      double largest = 0.0;
      Unwrapped(p, signal, 1000.0, c.length - kFrame, &largest);
      EXPECT_LT(largest, 0.05) << c.prompt;
    }
  }
}

// A beat pattern, the beat or a period that an action cannot play is not read back: the action
// plays exactly as it would without those words.
TEST(ReadBackMotion, TimingAnActionCannotPlayIsNotReadBack) {
  const struct {
    const char* prompt;
    const char* without;  // the prompt without its timing words
    const char* readBack;
  } cases[] = {
      {"drift on beats 2 and 4", "drift", "Drift"},    {"trôi theo nhịp", "trôi", "Drift"},
      {"orbit theo nhịp", "orbit", "3D orbit"},        {"vhs every 2 seconds", "vhs", "VHS"},
      {"tunnel on beats 2 and 4", "tunnel", "Tunnel"},
  };
  for (const auto& c : cases) {
    const MotionProgram p = ParsePrompt(c.prompt), plain = ParsePrompt(c.without);
    EXPECT_EQ(DescribeProgram(p, Language::English, 480), c.readBack) << c.prompt;
    for (double b = 0.0; b < 16; b += 0.37) EXPECT_EQ(At(p, b), At(plain, b)) << c.prompt << " at beat " << b;
  }
}

// A dolly in is a zoom-like push: it reads as a zoom in and plays as one, with no depth.
TEST(ReadBackMotion, ADollyInIsAZoomIn) {
  for (const char* prompt : {"slow dolly in", "dolly in over 2 bars"}) {
    const MotionProgram p = ReadAs(prompt, "Zoom in");
    EXPECT_GT(At(p, 6).zoomLog2, At(p, 2).zoomLog2) << prompt;
    EXPECT_EQ(At(p, 6).dolly, 0.0f) << prompt;
  }
}

// "(once)": a fade-in opening a sequence plays on the first pass only.
TEST(ReadBackMotion, AnOpeningFadeInPlaysOnce) {
  const char* prompt = "hiện dần 1 ô nhịp rồi zoom vào 2 ô nhịp";
  const MotionProgram p = ReadAs(prompt, "[1] (once) 1 bar: Fade in → [2] 2 bars: Zoom in");
  EXPECT_LT(At(p, 1).alpha, 0.9f);
  const double length = ProgramLength(p, kBpm);
  for (double b = length; b < 2 * length; b += 0.25) EXPECT_EQ(At(p, b).alpha, 1.0f) << "beat " << b;
}

}  // namespace
}  // namespace quelvo
