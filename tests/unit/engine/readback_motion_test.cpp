#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "describe/describe_program.h"
#include "engine/step_timeline.h"
#include "prompt/parse_prompt.h"

namespace quelvo {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;
constexpr double kBpm = 120.0;
constexpr double kFrame = 1.0 / 32.0;  // beats per sampled frame

FrameState At(const MotionProgram& p, double beat) {
  FrameState s;
  Evaluate(p, BeatClock{.beat = beat, .beatSinceRestart = beat, .seconds = beat * 60.0 / kBpm, .bpm = kBpm}, s);
  return s;
}

// The rotation turned from beat 0 to `end`, unwrapped frame by frame.
double TurnedBy(const MotionProgram& p, double end) {
  double total = 0.0, previous = At(p, 0).rotation;
  for (double b = kFrame; b <= end + 1e-9; b += kFrame) {
    const double now = At(p, b).rotation;
    total += std::remainder(now - previous, kTau);
    previous = now;
  }
  return total;
}

// Whether the beat is inside a slot of the pattern: beats (1-based) and slot length in beats.
bool InSlot(double beat, std::initializer_list<int> beats, double slot) {
  const double inBar = std::fmod(beat, 4.0);
  for (int n : beats) {
    if (inBar >= n - 1 && inBar < n - 1 + slot) return true;
  }
  return false;
}

// Each prompt reads back a timing; the frames must have exactly that shape.
TEST(ReadBackMotion, StrobesAreLitOnlyInsideTheirPattern) {
  const struct {
    const char* prompt;
    const char* readBack;
    std::initializer_list<int> beats;
    double slot;
  } cases[] = {
      {"strobe on beats 2 and 4", "beats 2 & 4", {2, 4}, 1.0},
      {"nhấp nháy nghịch phách", "off-beat", {}, 0.0},
      {"strobe on the kick", "on the kick", {1, 2, 3, 4}, 0.5},
  };
  for (const auto& c : cases) {
    const MotionProgram p = ParsePrompt(c.prompt);
    EXPECT_NE(DescribeProgram(p, Language::English, 480).find(c.readBack), std::string::npos) << c.prompt;
    int lit = 0;
    for (double b = 0.01; b < 8.0; b += kFrame) {
      const FrameState s = At(p, b);
      const bool flickers = s.blackout > 0.0f || s.flash > 0.0f;
      const bool inside = c.beats.size() == 0 ? std::fmod(b, 1.0) >= 0.5 : InSlot(b, c.beats, c.slot);
      if (!inside) EXPECT_FALSE(flickers) << c.prompt << " at beat " << b;
      lit += flickers;
    }
    EXPECT_GT(lit, 0) << c.prompt;
  }
}

TEST(ReadBackMotion, TurnsOverALengthMeasureTheirTurnsAtItsEnd) {
  const struct {
    const char* prompt;
    const char* readBack;
    double beats, turns;
  } cases[] = {
      {"quay 2 vòng mất 4 ô nhịp", "over 4 bars", 16, 2},
      {"spin 1 turn over 4 bars", "over 4 bars", 16, 1},
      {"spin 3 turns over 2 bars", "3 turns · over 2 bars", 8, 3},
      {"slow spin 2 turns over 8 beats", "over 2 bars (slow)", 8, 2},
  };
  for (const auto& c : cases) {
    const MotionProgram p = ParsePrompt(c.prompt);
    EXPECT_NE(DescribeProgram(p, Language::English, 480).find(c.readBack), std::string::npos)
        << c.prompt << ": " << DescribeProgram(p, Language::English, 480);
    EXPECT_NEAR(std::fabs(TurnedBy(p, c.beats)), c.turns * kTau, 0.05) << c.prompt;
  }
}

TEST(ReadBackMotion, RampsCompleteAtTheirStatedLengthAndNotBefore) {
  const struct {
    const char* prompt;
    const char* readBack;
    double beats;
  } cases[] = {
      {"slow zoom in over 8 bars", "over 8 bars (slow)", 32},
      {"zoom chậm vào trong 8 ô nhịp", "trong 8 ô nhịp (chậm)", 32},
      {"zoom in over 4 beats", "over 1 bar", 4},
      {"zoom ra 120% trong 5 giây", "trong 5 giây", 10},
  };
  for (const auto& c : cases) {
    const MotionProgram p = ParsePrompt(c.prompt);
    const bool vi = std::string(c.readBack).find("trong") != std::string::npos;
    const std::string text = DescribeProgram(p, vi ? Language::Vietnamese : Language::English, 480);
    EXPECT_NE(text.find(c.readBack), std::string::npos) << c.prompt << ": " << text;
    const float end = At(p, c.beats - 1e-6).zoomLog2;
    EXPECT_GT(std::fabs(At(p, c.beats * 0.9).zoomLog2), 0.0f) << c.prompt;
    EXPECT_LT(std::fabs(At(p, c.beats * 0.9).zoomLog2), std::fabs(end) * 0.999f) << c.prompt;
    EXPECT_NEAR(At(p, c.beats * 0.5 + c.beats * 0.5 - 1e-6).zoomLog2, end, 1e-6f) << c.prompt;
  }
}

TEST(ReadBackMotion, SequencesDoNotJumpAtAStepChange) {
  for (const char* prompt : {"slow dolly in, then zoom out fast", "phóng to chậm 8 nhịp rồi zoom ra",
                             "zoom vào 2 ô nhịp rồi zoom ra 2 ô nhịp", "zoom in slowly then rotate 90 degrees"}) {
    const MotionProgram p = ParsePrompt(prompt);
    const double length = ProgramLength(p, kBpm);
    double largest = 0.0;
    float previous = At(p, 0).zoomLog2;
    for (double b = kFrame; b < length; b += kFrame) {
      const float now = At(p, b).zoomLog2;
      largest = std::max(largest, static_cast<double>(std::fabs(now - previous)));
      previous = now;
    }
    EXPECT_LT(largest, 0.05) << prompt;
  }
}

TEST(ReadBackMotion, EndlessZoomKeepsGoingIn) {
  for (const char* prompt : {"zoom in forever", "zoom vào liên tục"}) {
    const MotionProgram p = ParsePrompt(prompt);
    EXPECT_NE(DescribeProgram(p, Language::English, 480).find("endless"), std::string::npos) << prompt;
    for (double b = 1.0; b < 31.0; b += 1.0) EXPECT_GT(At(p, b + 1).zoomLog2, At(p, b).zoomLog2) << prompt << b;
  }
}

TEST(ReadBackMotion, BeatTiedSwingsSwingWithTheBeat) {
  for (const char* prompt : {"xoay theo nhịp", "xoay qua lại theo nhịp"}) {
    const MotionProgram p = ParsePrompt(prompt);
    EXPECT_EQ(DescribeProgram(p, Language::English, 480), "Rotate · back & forth on every beat") << prompt;
    for (int beat = 1; beat < 8; ++beat) {
      const float a = At(p, beat + 0.9).rotation, b = At(p, beat + 1.9).rotation;
      EXPECT_LT(a * b, 0.0f) << prompt << " beat " << beat;  // one way on one beat, back on the next
    }
  }
}

}  // namespace
}  // namespace quelvo
