// Actions bound to a part of the music play on the hits heard in it instead of their grid slots.
#include <gtest/gtest.h>

#include "engine/action_signals.h"
#include "engine/envelopes.h"
#include "program/kind_table.h"

#include <cmath>

namespace quelvo {
namespace {

using K = ActionKind;
using M = ActionMode;

constexpr double kBpm = 120.0;  // half a second a beat

EvalContext At(double beat, const AudioSignals* audio) {
  EvalContext c;
  c.beat = c.beatSinceRestart = c.stepTime = beat;
  c.stepLength = 16;
  c.bpm = kBpm;
  c.audio = audio;
  return c;
}

// The music as heard: one band's last onset `secondsAgo` (none when negative) and its level.
AudioSignals Heard(AudioBand band, double secondsAgo, float level = 0.0f, float follow = 1.0f) {
  AudioSignals s;
  s.follow = follow;
  AudioBandSignal& b = s.bands[static_cast<int>(band)];
  b.onsetCount = secondsAgo >= 0 ? 7 : 0;
  b.secondsSinceOnset = secondsAgo >= 0 ? secondsAgo : 1.0e9;
  b.level = level;
  return s;
}

MotionAction Bound(ActionKind kind, ActionMode mode, AudioBand band, std::uint16_t mask = 0x1111) {
  return MotionAction{.kind = kind, .mode = mode, .mask = mask, .band = band, .sync = true};
}

TEST(HeardBand, PulsesFireOnTheHeardHitsAndNotOnEmptyGridSlots) {
  const MotionAction kickZoom = Bound(K::Zoom, M::Trig, AudioBand::Kick);
  const Shape punch = KindInfoOf(K::Zoom).triggerShape;
  const struct {
    const char* what;
    MotionAction action;
    double beat;
    AudioSignals audio;
    float expected;
  } cases[] = {
      // Between two grid slots, a kick heard 20 ms ago punches as a slot would.
      {"kick off the grid", kickZoom, 4.5, Heard(AudioBand::Kick, 0.02), TriggerEnvelope(punch, 0.02 * kBpm / 60, 1.0)},
      // On a grid slot with no kick for a second: nothing.
      {"grid slot without a kick", kickZoom, 4.035, Heard(AudioBand::Kick, 1.0),
       TriggerEnvelope(punch, 1.0 * kBpm / 60, 1.0)},
      {"no kick heard yet", kickZoom, 4.035, Heard(AudioBand::Kick, -1), 0.0f},
      // A snare-bound shake hears only snares.
      {"snare shake on a kick", Bound(K::Shake, M::Trig, AudioBand::Snare, 0x1010), 5.035, Heard(AudioBand::Kick, 0.01),
       0.0f},
      // A bass-bound pulse swells with the bass line.
      {"bass shake", Bound(K::Shake, M::Trig, AudioBand::Bass), 4.6, Heard(AudioBand::Bass, 2.0, 0.7f), 0.7f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(ComputeSignals(c.action, At(c.beat, &c.audio)).E, c.expected, 1e-5f) << c.what;
  }
  // The grid alone would have punched on the slot.
  EXPECT_GT(ComputeSignals(kickZoom, At(4.035, nullptr)).E, 0.9f);
}

TEST(HeardBand, TheGridComesBackAsTheAudioFades) {
  const MotionAction kickZoom = Bound(K::Zoom, M::Trig, AudioBand::Kick);
  for (double beat : {4.035, 4.2, 4.5, 4.9}) {
    const float grid = ComputeSignals(kickZoom, At(beat, nullptr)).E;
    const AudioSignals full = Heard(AudioBand::Kick, 0.05, 0.0f, 1.0f);
    const AudioSignals half = Heard(AudioBand::Kick, 0.05, 0.0f, 0.5f);
    const AudioSignals none = Heard(AudioBand::Kick, 0.05, 0.0f, 0.0f);
    const float heard = ComputeSignals(kickZoom, At(beat, &full)).E;
    EXPECT_FLOAT_EQ(ComputeSignals(kickZoom, At(beat, &half)).E, 0.5f * (grid + heard)) << beat;
    EXPECT_FLOAT_EQ(ComputeSignals(kickZoom, At(beat, &none)).E, grid) << beat;
  }
}

TEST(HeardBand, SwingsAlternateOnEachHitHeard) {
  const MotionAction sway = Bound(K::Sway, M::Alt, AudioBand::Snare, 0x1010);
  AudioSignals audio = Heard(AudioBand::Snare, 1.0);
  const float after7 = ComputeSignals(sway, At(4.3, &audio)).S;
  audio.bands[static_cast<int>(AudioBand::Snare)].onsetCount = 8;
  const float after8 = ComputeSignals(sway, At(4.3, &audio)).S;
  EXPECT_FLOAT_EQ(after7, -after8);
  EXPECT_FLOAT_EQ(std::abs(after7), 1.0f);
}

TEST(HeardBand, ContinuousMotionScalesWithTheLevel) {
  const MotionAction drift = Bound(K::Drift, M::Noise, AudioBand::Music, 0);
  const float grid = ComputeSignals(drift, At(3.3, nullptr)).A;
  const AudioSignals quiet = Heard(AudioBand::Music, 0.3, 0.25f);
  EXPECT_FLOAT_EQ(ComputeSignals(drift, At(3.3, &quiet)).A, 0.25f * grid);
}

TEST(HeardBand, UnboundActionsAndProbesIgnoreTheAudio) {
  const AudioSignals audio = Heard(AudioBand::Kick, 0.02, 0.5f);
  const MotionAction onTheGrid = Bound(K::Zoom, M::Trig, AudioBand::None);
  for (double beat : {4.035, 4.5}) {
    EXPECT_EQ(ComputeSignals(onTheGrid, At(beat, &audio)).E, ComputeSignals(onTheGrid, At(beat, nullptr)).E);
    EvalContext probing = At(beat, &audio);
    probing.probe = kProbePositive;
    const MotionAction kickZoom = Bound(K::Zoom, M::Trig, AudioBand::Kick);
    EXPECT_EQ(ComputeSignals(kickZoom, probing).E, 1.0f);
  }
}

}  // namespace
}  // namespace quelvo
