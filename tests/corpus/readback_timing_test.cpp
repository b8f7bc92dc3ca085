// AI Read is a promise: every timing it prints for an action — "every 2 beats", "cycle 2 bars",
// "beats 2 & 4", "over 8 bars", "3 turns", "(building)", a step's length — is what the picture
// does. For every prompt VJs typed in the corpora and every golden prompt, each action is played
// alone on the CPU at 120 BPM and the frame fields its kind moves are held against its read-back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "../golden/golden_prompts.h"
#include "../unit/played_frames.h"
#include "corpus_score.h"
#include "describe/describe_action.h"
#include "describe/describe_program.h"
#include "describe/phrases.h"
#include "describe/program_json.h"
#include "engine/step_timeline.h"
#include "program/action_timing.h"
#include "program/kind_table.h"
#include "prompt/parse_prompt.h"

namespace quelvo {
namespace {

using played::At;
using played::kBpm;

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// One frame field an action moves, and the value it wraps at (0: it does not wrap).
struct MovedField {
  float FrameState::*member;
  float wrap = 0.0f;
};

// The frame fields each kind moves. Kinds whose colours or seeds change from hit to hit are
// measured by their level only. Stutter and hold move no field of their own.
struct KindFields {
  ActionKind kind;
  std::vector<MovedField> fields;
  bool hitsRideNoise = false;  // its hits shake on a noise of the beat: they repeat only in envelope
};

const std::vector<KindFields>& FieldsByKind() {
  using K = ActionKind;
  using F = FrameState;
  static const std::vector<KindFields> table = {
      {K::Zoom, {{&F::zoomLog2}, {&F::endlessFade, 1.0f}}},
      {K::Pan, {{&F::panX}, {&F::panY}}},
      {K::Scroll, {{&F::scrollX, 2.0f}, {&F::scrollY, 2.0f}}},
      {K::Rotate, {{&F::rotation, kTau}}},
      {K::Spin, {{&F::rotation, kTau}}},
      {K::Sway, {{&F::rotation, kTau}}},
      {K::Shake, {{&F::panX}, {&F::panY}, {&F::rotation, kTau}}, true},
      {K::Drift, {{&F::panX}, {&F::panY}, {&F::rotation, kTau}, {&F::zoomLog2}}},
      {K::Bounce, {{&F::panY}}},
      {K::Tilt, {{&F::tiltX, kTau}, {&F::tiltY, kTau}}},
      {K::Orbit, {{&F::tiltX, kTau}, {&F::tiltY, kTau}}},
      {K::Flip, {{&F::tiltX, kTau}, {&F::tiltY, kTau}}},
      {K::Cardspin, {{&F::tiltX, kTau}, {&F::tiltY, kTau}}},
      {K::Parallax, {{&F::parallaxX}, {&F::parallaxY}}},
      {K::Dolly, {{&F::zoomLog2}, {&F::dolly}}},
      {K::Squash, {{&F::scaleXLog2}, {&F::scaleYLog2}}},
      {K::Breathe, {{&F::zoomLog2}}},
      {K::Wave, {{&F::waveAmpX}, {&F::waveAmpY}, {&F::wavePhase, kTau}}},
      {K::Ripple, {{&F::rippleAmp}, {&F::ripplePhase, kTau}, {&F::rippleRing}}},
      {K::Swirl, {{&F::swirl}}},
      {K::Bulge, {{&F::bulge}}},
      {K::Wobble, {{&F::wobbleAmp}, {&F::wobblePhase, kTau}}},
      {K::Heat, {{&F::heatAmp}, {&F::heatPhase, kTau}}},
      {K::Kaleido, {{&F::kaleidoAmount}, {&F::kaleidoRotation, kTau}}},
      {K::Mirror, {{&F::mirrorAmount}}},
      {K::Tile, {{&F::tileAmount}}},
      {K::Tunnel, {{&F::tunnelAmount}, {&F::tunnelPhase, 1.0f}}},
      {K::Rgb, {{&F::rgbAmount}}},
      {K::Glitch, {{&F::glitch}}},
      {K::Pixel, {{&F::pixelAmount}}},
      {K::Zoomblur, {{&F::zoomBlur}}},
      {K::Blur, {{&F::blurAmount}}},
      {K::Glow, {{&F::glow}}},
      {K::Vhs, {{&F::vhs}, {&F::scan}}},
      {K::Scan, {{&F::scan}}},
      {K::Flash, {{&F::flash}}},
      {K::Strobe, {{&F::flash}, {&F::blackout}}},
      {K::Blackout, {{&F::blackout}}},
      {K::Invert, {{&F::invert}}},
      {K::Hue, {{&F::hue, kTau}}},
      {K::Gray, {{&F::gray}}},
      {K::Sat, {{&F::saturation}}},
      {K::Contrast, {{&F::contrast}}},
      {K::Bright, {{&F::bright}}},
      {K::Tint, {{&F::tintAmount}}},
      {K::Snow, {{&F::snow}}},
      {K::Rain, {{&F::rain}}},
      {K::Sparkle, {{&F::sparkle}}},
      {K::Leak, {{&F::leak}, {&F::leakPhase, kTau}}},
      {K::Sweep, {{&F::sweep}, {&F::sweepPosition}}},
      {K::Vignette, {{&F::vignette}}},
      {K::Grain, {{&F::grain}}},
      {K::Letterbox, {{&F::letterbox}}},
      {K::Fadein, {{&F::alpha}}},
      {K::Fadeout, {{&F::alpha}}},
      {K::Stutter, {}},
      {K::Hold, {}},
  };
  return table;
}

const KindFields& RowOf(ActionKind kind) {
  static const KindFields none{ActionKind::Hold, {}};
  for (const KindFields& row : FieldsByKind()) {
    if (row.kind == kind) return row;
  }
  return none;
}

TEST(ReadBackTiming, EveryKindHasOneRowOfMovedFields) {
  std::set<ActionKind> seen;
  for (const KindFields& row : FieldsByKind()) EXPECT_TRUE(seen.insert(row.kind).second);
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kActionKindCount));
}

// ---- What the read-back promises, taken from its English words ----------------------------

// "1/32", "1/16", "triplet", "half beat", "1 beat", "3 beats", "2 bars", "5s" / "5 s": beats at
// 120 BPM.
std::optional<double> LengthInBeats(std::string_view text) {
  static const std::map<std::string_view, double> named = {
      {"1/32", 0.125}, {"1/16", 0.25}, {"triplet", 1.0 / 3.0}, {"half beat", 0.5}, {"1 beat", 1.0}};
  if (const auto it = named.find(text); it != named.end()) return it->second;
  std::istringstream in{std::string(text)};
  double number = 0;
  std::string unit;
  if (!(in >> number)) return std::nullopt;
  in >> std::ws;
  std::getline(in, unit);
  // Two decimals are all AI Read shows: "1.33 beats" is three hits a bar, the nearest length that
  // a small number of hits in whole beats makes.
  for (int hits = 1; hits <= 16; ++hits) {
    const double beats = std::round(number * hits) / hits;
    if (std::fabs(beats - number) < 0.005 + 1e-9) {
      number = beats;
      break;
    }
  }
  if (unit == "bar" || unit == "bars") return number * 4;
  if (unit == "beat" || unit == "beats") return number;
  if (unit == "s") return number * kBpm / 60.0;
  return std::nullopt;
}

// The pattern a printed name promises, found by reading back every pattern once: "beats 1&3"
// names the beats alone, so it promises exactly their sixteenths.
std::optional<std::uint16_t> PatternNamed(std::string_view phrase) {
  static const std::map<std::string, std::uint16_t> names = [] {
    std::map<std::string, std::uint16_t> m;
    for (int mask = 1; mask < 0x10000; ++mask) m.emplace(MaskPhrase(static_cast<std::uint16_t>(mask), false), mask);
    return m;
  }();
  // "custom pattern" names no beats to check.
  const auto it = names.find(std::string(phrase));
  if (it == names.end() || phrase == "custom pattern") return std::nullopt;
  return it->second;
}

struct Promise {
  double period = 0;                  // beats from one repetition to the next
  std::optional<std::uint16_t> mask;  // a beat pattern by name
  bool patternPrinted = false;        // a pattern was printed, named or not
  double flicker = 0;                 // beats from one flicker to the next inside the pattern
  double length = 0;                  // "over …": the length it plays over
  double turns = 0;                   // "N turns"
  bool turnPerCycle = false;          // "1 cycle / …": one whole turn each period
  bool band = false;                  // follows a part of the music
  bool endless = false;               // an endless zoom: doubles once per period or length
  int build = 0;                      // +1 building, -1 dying down
};

bool StartsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

// The promise of one action's English read-back: "Name details · timing (manner)". Timing
// words it cannot read go to `unread`.
Promise Read(std::string_view text, std::string* unread) {
  Promise p;
  constexpr std::string_view kDot = " · ";
  const std::size_t dot = text.find(kDot);
  std::string_view head = text.substr(0, dot);
  std::string_view timing = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + kDot.size());
  std::string_view& last = dot == std::string_view::npos ? head : timing;
  std::string_view manner;
  if (const std::size_t open = last.rfind(" (");
      open != std::string_view::npos && last.back() == ')' && last.substr(open) != " (centre)") {
    manner = last.substr(open);
    last = last.substr(0, open);
  }
  if (manner.find("building") != std::string_view::npos) p.build = 1;
  if (manner.find("dying down") != std::string_view::npos) p.build = -1;
  if (const std::size_t t = head.find(" turn"); t != std::string_view::npos) {
    const std::size_t start = head.rfind(' ', t - 1) + 1;
    p.turns = std::stod(std::string(head.substr(start, t - start)));
  }
  const auto strip = [&timing](std::string_view part) {
    if (StartsWith(timing, part)) timing.remove_prefix(part.size());
  };
  p.endless = StartsWith(timing, "endless");
  strip("endless");
  strip(", ");
  strip("back & forth ");
  if (const std::size_t b = timing.find(", back & forth"); b != std::string_view::npos) timing = timing.substr(0, b);
  if (timing == "back & forth") timing = {};
  if (timing.empty()) return p;
  for (std::string_view band : {"on the kick", "on the snare", "on the hi-hat", "with the bass", "with the music"}) {
    if (timing == band) {
      p.band = true;
      return p;
    }
  }
  std::string_view rate;  // a flicker inside a pattern: "beats 2 & 4, every 1/16"
  if (const std::size_t comma = timing.find(", "); comma != std::string_view::npos) {
    rate = timing.substr(comma + 2);
    timing = timing.substr(0, comma);
  }
  const auto periodOf = [&p, unread](std::string_view words) {
    if (words == "on every beat") {
      p.period = 1;
    } else if (StartsWith(words, "every ")) {
      p.period = LengthInBeats(words.substr(6)).value_or(0);
    } else if (StartsWith(words, "cycle ")) {
      p.period = LengthInBeats(words.substr(6)).value_or(0);
    } else if (StartsWith(words, "1 cycle / ")) {
      p.period = LengthInBeats(words.substr(10)).value_or(0);
      p.turnPerCycle = true;
    } else if (StartsWith(words, "over ")) {
      p.length = LengthInBeats(words.substr(5)).value_or(0);
    } else {
      return false;
    }
    if (p.period == 0 && p.length == 0) *unread = std::string(words);
    return true;
  };
  if (PatternNamed(timing) || !periodOf(timing)) {
    p.patternPrinted = true;
    p.mask = PatternNamed(timing);
    if (!p.mask && timing != "custom pattern") *unread = std::string(timing);
    if (StartsWith(rate, "every ")) p.flicker = LengthInBeats(rate.substr(6)).value_or(0);
    if (rate == "on every beat") p.flicker = 1;
  }
  return p;
}

// ---- What the engine plays ----------------------------------------------------------------

// The program playing one action alone, in a step as long as the one it came from: actions that
// share a field are measured one at a time.
MotionProgram Alone(const MotionProgram& program, const MotionStep& step, const MotionAction& action) {
  MotionProgram alone;
  MotionStep only;
  only.beats = step.beats;
  only.seconds = step.seconds;
  only.actions = {action};
  alone.steps = {only};
  alone.loopBeats = program.loopBeats;
  alone.stutterRate = program.stutterRate;
  ResolveTiming(alone);
  return alone;
}

// Frames of the moved fields every `frame` beats from beat 0 on.
struct Track {
  std::vector<std::vector<float>> values;
  std::vector<float> wraps;
  std::vector<float> rests;  // each field's value where nothing moves it
  double frame = 0;

  // The change from frame i to frame i + 1, wrapped.
  float Step(std::size_t i, std::size_t f) const {
    const float d = values[i + 1][f] - values[i][f];
    return wraps[f] > 0 ? std::remainder(d, wraps[f]) : d;
  }
  std::size_t Frames() const { return values.size(); }
  float Largest() const {
    float largest = 0;
    for (std::size_t i = 0; i + 1 < Frames(); ++i)
      for (std::size_t f = 0; f < wraps.size(); ++f) largest = std::max(largest, std::fabs(Step(i, f)));
    return largest;
  }
};

Track Play(const MotionProgram& p, const std::vector<MovedField>& fields, double frame, double beats) {
  Track t;
  t.frame = frame;
  const FrameState rest;
  for (const MovedField& field : fields) {
    t.wraps.push_back(field.wrap);
    t.rests.push_back(rest.*field.member);
  }
  const auto frames = static_cast<std::size_t>(std::lround(beats / frame)) + 1;
  for (std::size_t i = 0; i < frames; ++i) {
    const FrameState s = At(p, static_cast<double>(i) * frame);
    std::vector<float> row;
    for (const MovedField& field : fields) row.push_back(s.*field.member);
    t.values.push_back(std::move(row));
  }
  return t;
}

// Whether the motion after `shift` frames repeats that `shift` frames earlier, the same way
// (sign +1) or mirrored (sign −1), from frame `from` on.
bool RepeatsAfter(const Track& t, std::size_t shift, float sign, std::size_t from) {
  const float tolerance = 1e-3f * std::max(t.Largest(), 1e-3f) + 1e-5f;
  for (std::size_t i = from; i + shift + 1 < t.Frames(); ++i) {
    for (std::size_t f = 0; f < t.wraps.size(); ++f) {
      if (std::fabs(t.Step(i + shift, f) - sign * t.Step(i, f)) > tolerance) return false;
    }
  }
  return true;
}

bool Steady(const Track& t) { return RepeatsAfter(t, 1, 1.0f, 0); }

// Whether the values themselves come back after `shift` frames (wrapped fields modulo their wrap).
bool ValuesReturnAfter(const Track& t, std::size_t shift) {
  for (std::size_t i = 0; i + shift < t.Frames(); ++i) {
    for (std::size_t f = 0; f < t.wraps.size(); ++f) {
      float d = t.values[i + shift][f] - t.values[i][f];
      if (t.wraps[f] > 0) d = std::remainder(d, t.wraps[f]);
      if (std::fabs(d) > 1e-3f) return false;
    }
  }
  return true;
}

// How far the action moves from frame i to the next.
float Motion(const Track& t, std::size_t i) {
  float m = 0;
  for (std::size_t f = 0; f < t.wraps.size(); ++f) m += std::fabs(t.Step(i, f));
  return m;
}

struct Case {
  std::string prompt;
  std::string readBack;  // the action's English read-back
};

// A failure names the prompt and the read-back of the action it is about.
::testing::AssertionResult Fails(const Case& c, const std::string& what) {
  return ::testing::AssertionFailure() << "“" << c.prompt << "” → “" << c.readBack << "”: " << what;
}

// A period: the motion repeats after it, and not after half of it (a steady turn comes back to
// where it was after it, and not after half of it).
::testing::AssertionResult RepeatsWithPeriod(const Case& c, const Track& t, double period) {
  const auto shift = static_cast<std::size_t>(std::lround(period / t.frame));
  const std::size_t settle = shift;  // a hit of the first frame may still ring before the second
  if (Steady(t)) {
    if (!ValuesReturnAfter(t, shift)) return Fails(c, "a steady motion does not come back after its period");
    if (shift % 2 == 0 && ValuesReturnAfter(t, shift / 2))
      return Fails(c, "a steady motion comes back after half its period");
    return ::testing::AssertionSuccess();
  }
  const bool same = RepeatsAfter(t, shift, 1.0f, settle), mirrored = RepeatsAfter(t, shift, -1.0f, settle);
  if (!same && !mirrored) return Fails(c, "the motion does not repeat after " + std::to_string(period) + " beats");
  if (shift % 2 == 0 && RepeatsAfter(t, shift / 2, 1.0f, settle))
    return Fails(c, "the motion repeats after half its period");
  return ::testing::AssertionSuccess();
}

// How sharply the motion changes at frame i: a hit starts with a kink, whatever the noise or the
// envelope riding on it.
float Kink(const Track& t, std::size_t i) {
  float k = 0;
  for (std::size_t f = 0; f < t.wraps.size(); ++f) k += std::fabs(t.Step(i, f) - t.Step(i - 1, f));
  return k;
}

// How far frame i is from rest.
float Away(const Track& t, std::size_t i) {
  float away = 0;
  for (std::size_t f = 0; f < t.wraps.size(); ++f) {
    const float d = t.values[i][f] - t.rests[f];
    away += std::fabs(t.wraps[f] > 0 ? std::remainder(d, t.wraps[f]) : d);
  }
  return away;
}

// Frames looked over together to see past noise riding a hit (its cells last 1/14 beat).
constexpr std::size_t kEnvelopeFrames = 4;

// The furthest from rest over the frames from i on: the envelope of a hit, whatever noise rides
// on it.
float Envelope(const Track& t, std::size_t i) {
  float most = 0;
  for (std::size_t j = i; j < i + kEnvelopeFrames && j < t.Frames(); ++j) most = std::max(most, Away(t, j));
  return most;
}

// The frames where hits start. A hit leaves rest: its envelope grows many times over within a few
// frames (it is then found up to kEnvelopeFrames early). A swing or step starts with a kink
// from stillness, the sharpest of its motion.
std::vector<std::size_t> Hits(const Track& t, bool leavesRest) {
  float largest = 0;
  for (std::size_t i = 1; i + 1 < t.Frames(); ++i) largest = std::max(largest, leavesRest ? Away(t, i) : Kink(t, i));
  std::vector<std::size_t> hits;
  bool was = false;
  for (std::size_t i = kEnvelopeFrames; i + 1 < t.Frames(); ++i) {
    const bool hit = leavesRest ? Envelope(t, i) > 4 * Envelope(t, i - kEnvelopeFrames) + 1e-3f * largest
                                : Kink(t, i) > 0.3f * largest;
    if (hit && !was) hits.push_back(i);
    was = hit;
  }
  return hits;
}

// Hits start only on the onsets, or flicker within `reach` frames after one, and every onset
// brings motion.
::testing::AssertionResult HitsOn(const Case& c, const Track& t, const std::vector<std::size_t>& onsets,
                                  bool leavesRest, std::size_t reach, bool everyOnset) {
  for (const std::size_t hit : Hits(t, leavesRest)) {
    const bool near = std::any_of(onsets.begin(), onsets.end(),
                                  [&](std::size_t o) { return hit + kEnvelopeFrames >= o && hit <= o + reach; });
    if (!near) return Fails(c, "hits off its beats at beat " + std::to_string(hit * t.frame));
  }
  const float still = 1e-4f * std::max(t.Largest(), 1e-3f);
  for (const std::size_t onset : onsets) {
    if (!everyOnset || onset == 0 || onset + 2 >= t.Frames()) continue;
    // A jump shows between the frame before the onset and the onset's own.
    if (Motion(t, onset - 1) <= still && Motion(t, onset) <= still && Motion(t, onset + 1) <= still)
      return Fails(c, "no hit on its beat at beat " + std::to_string(onset * t.frame));
  }
  return ::testing::AssertionSuccess();
}

// Hits leave rest and fall back to it; swings and steps move from one place to the next.
bool LeavesRest(const ActionTiming& timing) {
  return timing.mode != ActionMode::Alt && timing.mode != ActionMode::Step;
}

// The frames of the pattern's sixteenths.
std::vector<std::size_t> PatternOnsets(const Track& t, std::uint16_t mask) {
  const auto perSixteenth = static_cast<std::size_t>(std::lround(0.25 / t.frame));
  std::vector<std::size_t> onsets;
  for (std::size_t i = 0; i < t.Frames(); i += perSixteenth) {
    if (mask & (1u << ((i / perSixteenth) % 16))) onsets.push_back(i);
  }
  return onsets;
}

// The frames of a beat grid of `shift` frames.
std::vector<std::size_t> GridOnsets(const Track& t, std::size_t shift) {
  std::vector<std::size_t> onsets;
  for (std::size_t i = 0; i < t.Frames(); i += shift) onsets.push_back(i);
  return onsets;
}

// Every prompt of the corpora (every corpus*.tsv here) and the golden read-back, once each.
std::vector<std::string> AllPrompts() {
  const std::filesystem::path tests = std::filesystem::path(QUELVO_SOURCE_DIR) / "tests";
  const auto slurp = [](const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::vector<std::string> prompts = golden::GoldenPrompts(slurp(tests / "golden" / "test_prompts.txt"));
  int corpora = 0;
  for (const auto& file : std::filesystem::directory_iterator(tests / "corpus")) {
    const std::string name = file.path().filename().string();
    if (!StartsWith(name, "corpus") || file.path().extension() != ".tsv") continue;
    ++corpora;
    std::vector<std::string> errors;
    for (const corpus::CorpusEntry& entry : corpus::ReadCorpus(slurp(file.path()), errors))
      prompts.push_back(entry.prompt);
  }
  EXPECT_GE(corpora, 4);
  std::sort(prompts.begin(), prompts.end());
  prompts.erase(std::unique(prompts.begin(), prompts.end()), prompts.end());
  return prompts;
}

// The first wrapped field's change over `beats`, unwrapped frame by frame.
double TurnedOver(const Track& t, std::size_t frames) {
  for (std::size_t f = 0; f < t.wraps.size(); ++f) {
    if (t.wraps[f] <= 0) continue;
    double total = 0;
    for (std::size_t i = 0; i < frames && i + 1 < t.Frames(); ++i) total += t.Step(i, f);
    if (std::fabs(total) > 1e-4) return total / t.wraps[f];
  }
  return 0;
}

// "(building)": the motion grows from one stretch of whole periods (at least a bar) to the next
// over the build's cycle; "(dying down)": it shrinks.
::testing::AssertionResult Builds(const Case& c, const MotionProgram& alone, const std::vector<MovedField>& fields,
                                  const Promise& promise, const ActionTiming& timing) {
  if (timing.mode == ActionMode::Ramp) {
    // A ramp that builds sets off slowly and keeps going further over its length.
    if (promise.length <= 0) return ::testing::AssertionSuccess();
    const Track t = Play(alone, fields, promise.length / 128, promise.length);
    const float end = Away(t, 127);
    for (std::size_t i = 1; i < 128; ++i) {
      if (Away(t, i) < Away(t, i - 1) - 1e-6f) return Fails(c, "a building ramp turns back");
    }
    if (!(Away(t, 32) < end / 8)) return Fails(c, "a building ramp does not start slowly");
    return ::testing::AssertionSuccess();
  }
  const double period = promise.period > 0 ? promise.period : 1.0;
  const double stretch = period * std::ceil(4.0 / period - 1e-9);
  const double cycle = timing.length.Given() ? timing.length.InBeats(kBpm) : 16.0;
  const int stretches = static_cast<int>(cycle / stretch + 1e-9);
  if (stretches < 2) return ::testing::AssertionSuccess();
  const Track t = Play(alone, fields, 1.0 / 32, stretches * stretch);
  const auto frames = static_cast<std::size_t>(std::lround(stretch * 32));
  float previous = promise.build > 0 ? -1.0f : 1e9f;
  for (int k = 0; k < stretches; ++k) {
    float motion = 0;
    for (std::size_t i = k * frames; i < (k + 1) * frames && i + 1 < t.Frames(); ++i) motion += Motion(t, i);
    if (promise.build > 0 ? !(motion > previous) : !(motion < previous))
      return Fails(c, std::string(promise.build > 0 ? "does not build" : "does not die down") + " in bar " +
                          std::to_string(k * stretch / 4));
    previous = motion;
  }
  return ::testing::AssertionSuccess();
}

// A beat grid to sample a span on: frames of at most 1/32 beat that end exactly on it.
double FrameFor(double span) {
  if (span > 4) return span / 128;
  return span / std::ceil(span * 32 - 1e-9);
}

// The longest span a period or ramp is sampled over; longer ones are played at a coarser grid.
#ifdef QUELVO_SHORT_TABLES
constexpr int kPeriodsPlayed = 3;
#else
constexpr int kPeriodsPlayed = 4;
#endif

void CheckAction(const Case& c, const MotionProgram& alone, bool multiStep) {
  const MotionAction& a = alone.steps[0].actions[0];
  std::string unread;
  const Promise promise = Read(c.readBack, &unread);
  // An endless zoom is measured by the share of the picture that has doubled.
  static const std::vector<MovedField> kDoubled = {{&FrameState::endlessFade, 1.0f}};
  const std::vector<MovedField>& fields = promise.endless ? kDoubled : RowOf(a.kind).fields;
  if (fields.empty()) return;
  EXPECT_TRUE(unread.empty()) << c.prompt << ": unread timing “" << unread << "”";
  const ActionTiming timing = TimingOf(a);

  // Whatever its timing, an action AI Read names moves the picture (noise on the clock included).
  {
    // Frames off the beat grid, so that a hit seen only at its start is not missed.
    const Track t = Play(alone, fields, 0.0371, 16);
    const FrameState rest;
    bool moves = t.Largest() > 0;
    for (std::size_t f = 0; f < fields.size() && !moves; ++f)
      moves = std::any_of(t.values.begin(), t.values.end(),
                          [&](const std::vector<float>& v) { return v[f] != rest.*fields[f].member; });
    EXPECT_TRUE(moves || a.strength <= 0) << c.prompt << " → " << c.readBack << ": does not move the picture";
  }
  if (promise.build != 0 && !a.random) {
    EXPECT_TRUE(Builds(c, alone, fields, promise, timing));
  }
  // An action that follows a part of the music has no timing of its own without the music.
  if (promise.band) return;

  if (promise.patternPrinted) {
    if (promise.mask && !a.random) {
      // A strobe flickers for up to a beat from each beat of its pattern.
      const bool flickers = InGroup(a.kind, kPatternRateKinds);
      const Track t = Play(alone, fields, 1.0 / 32, 16);
      EXPECT_TRUE(HitsOn(c, t, PatternOnsets(t, *promise.mask), LeavesRest(timing), flickers ? 33 : 1, !flickers));
      if (promise.flicker > 0) {
        // Inside a beat of the pattern the flickers follow each other at their stated rate.
        float largest = 0;
        for (std::size_t i = 0; i < t.Frames(); ++i) largest = std::max(largest, Away(t, i));
        std::size_t lastLit = 0;
        for (std::size_t i = 1; i < t.Frames(); ++i) {
          if (!(Away(t, i) > 0.5f * largest && Away(t, i - 1) <= 0.5f * largest)) continue;
          const double apart = (i - lastLit) * t.frame;
          if (lastLit > 0 && apart < 1.0) {
            EXPECT_NEAR(apart, promise.flicker, t.frame + 1e-9) << c.prompt << " → " << c.readBack;
          }
          lastLit = i;
        }
      }
    }
    return;
  }
  if (promise.period > 0 && !a.random) {
    const double frame = FrameFor(promise.period);
    const Track t = Play(alone, fields, frame, kPeriodsPlayed * promise.period);
    const auto shift = static_cast<std::size_t>(std::lround(promise.period / frame));
    const bool hits =
        timing.mode == ActionMode::Trig || timing.mode == ActionMode::Alt || timing.mode == ActionMode::Step;
    if (hits) {
      // Hits, swings and steps start on their beats, every one of them, and nowhere else, and
      // (unless noise rides them or they build) repeat from one to the next.
      EXPECT_TRUE(HitsOn(c, t, GridOnsets(t, shift), LeavesRest(timing), 1, true));
      if (!RowOf(a.kind).hitsRideNoise && promise.build == 0) {
        EXPECT_TRUE(RepeatsWithPeriod(c, t, promise.period));
      }
    } else if (promise.build != 0) {
      // A wave that builds grows from one period to the next (below) and so never repeats.
    } else if (Steady(t) && TurnedOver(t, shift) != 0) {
      const double turns = promise.turnPerCycle || promise.turns == 0 ? 1.0 : promise.turns;
      EXPECT_NEAR(std::fabs(TurnedOver(t, shift)), turns, 0.01) << c.prompt << " → " << c.readBack;
    } else {
      EXPECT_TRUE(RepeatsWithPeriod(c, t, promise.period));
    }
    return;
  }
  if (promise.length > 0 && !multiStep) {
    const double length = promise.length;
    const double frame = FrameFor(length);
    const Track t = Play(alone, fields, frame, 1.25 * length);
    const auto end = static_cast<std::size_t>(std::lround(length / frame));
    if (promise.turns > 0 || (Steady(t) && TurnedOver(t, end) != 0)) {
      const double turns = promise.turns > 0 ? promise.turns : 1.0;
      EXPECT_NEAR(std::fabs(TurnedOver(t, end)), turns, 0.01) << c.prompt << " → " << c.readBack;
      return;
    }
    if (timing.mode != ActionMode::Ramp) {
      // Any other action plays all along its length: its step lasts that long and it still moves
      // in its last tenth.
      EXPECT_NEAR(ProgramLength(alone, kBpm), length, 1e-3) << c.prompt << " → " << c.readBack;
      bool moves = false;
      for (std::size_t i = end * 9 / 10; i + 1 < end && !moves; ++i) moves = Motion(t, i) > 0 || Away(t, i) > 0;
      EXPECT_TRUE(moves) << c.prompt << " → " << c.readBack << ": stops before the end of its length";
      return;
    }
    // A ramp: furthest from its start at its end (its last frame before it loops), and not there
    // before it.
    const auto away = [&t](std::size_t i) {
      float d = 0;
      for (std::size_t f = 0; f < t.wraps.size(); ++f) {
        const float v = t.values[i][f] - t.values[0][f];
        d += std::fabs(t.wraps[f] > 0 ? std::remainder(v, t.wraps[f]) : v);
      }
      return d;
    };
    float furthest = 0;
    for (std::size_t i = 0; i < t.Frames(); ++i) furthest = std::max(furthest, away(i));
    const float atEnd = std::max(away(end - 1), away(end));
    EXPECT_GE(atEnd, furthest * 0.999f) << c.prompt << " → " << c.readBack << ": not furthest at its end";
    EXPECT_LT(away(end * 9 / 10), atEnd * 0.999f) << c.prompt << " → " << c.readBack << ": complete before its end";
    // A ramp that loops eases back to its start after its end instead of jumping there.
    float largest = 0;
    for (std::size_t i = end - 1; i + 1 < t.Frames(); ++i) largest = std::max(largest, Motion(t, i));
    EXPECT_LT(largest, 0.1f * atEnd) << c.prompt << " → " << c.readBack << ": jumps back after its end";
  }
}

// A sequence: each step plays for the length its read-back states.
void CheckStepLengths(const std::string& prompt, const MotionProgram& program) {
  std::string text = DescribeProgram(program, Language::English, 100000);
  text = text.substr(0, text.find(" | "));
  double start = 0;
  std::size_t from = 0;
  for (std::size_t index = 0; index < program.steps.size(); ++index) {
    const std::string head = "[" + std::to_string(index + 1) + "] ";
    from = text.find(head, from);
    ASSERT_NE(from, std::string::npos) << prompt;
    std::size_t begin = from + head.size();
    if (text.compare(begin, 7, "(once) ") == 0) begin += 7;
    const std::size_t colon = text.find(": ", begin);
    const std::optional<double> length = LengthInBeats(std::string_view(text).substr(begin, colon - begin));
    ASSERT_TRUE(length.has_value()) << prompt << ": " << text;
    for (const double at : {start + 0.01, start + *length - 0.01}) {
      const BeatClock clock{.beat = at, .beatSinceRestart = at, .seconds = at * 60.0 / kBpm, .bpm = kBpm};
      EXPECT_EQ(LocateStep(program, clock).step, index) << prompt << " → " << text << " at beat " << at;
    }
    start += *length;
  }
}

TEST(ReadBackTiming, EveryCorpusActionPlaysAsItsReadBackSays) {
  std::set<std::string> measured;
  int actions = 0;
  for (const std::string& prompt : AllPrompts()) {
    const MotionProgram program = ParsePrompt(prompt);
    if (IsStill(program)) continue;
    const bool multiStep = program.steps.size() > 1;
    for (const MotionStep& step : program.steps) {
      for (const MotionAction& action : step.actions) {
        const Case c{prompt, DescribeAction(action, false, multiStep)};
        const MotionProgram alone = Alone(program, step, action);
        // Many prompts hold the same action: each is measured once.
        if (!measured.insert(c.readBack + (multiStep ? "|multi|" : "|") + ProgramJson(alone)).second) continue;
        ++actions;
        CheckAction(c, alone, multiStep);
      }
    }
    if (multiStep) CheckStepLengths(prompt, program);
  }
  EXPECT_GT(actions, 500);
}

}  // namespace
}  // namespace quelvo
