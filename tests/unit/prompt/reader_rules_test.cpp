// The reader's context rules, each with the prompts that show it, read back in English.
#include <gtest/gtest.h>

#include <string>

#include "describe/describe_program.h"
#include "prompt/parse_prompt.h"

namespace quelvo {
namespace {

struct Reading {
  const char* prompt;
  const char* read;  // English AI Read
};

std::string Read(const char* prompt) {
  return DescribeProgram(ParsePrompt(prompt), Language::English, kReadBackByteLimit);
}

void ExpectReadings(std::initializer_list<Reading> readings) {
  for (const Reading& r : readings) EXPECT_EQ(Read(r.prompt), r.read) << r.prompt;
}

constexpr const char* kStill = "No motion yet — type e.g. pulse zoom on beat, gentle sway";

TEST(ReaderRules, FlatWordsTakeTheirMeaningFromTheirNeighbours) {
  ExpectReadings({
      {"no xoay cham", "Rotate (slow)"},           // nó before a verb
      {"no zoom", kStill},                         // English "no"
      {"no zoom cham thoi", "Zoom in (slow)"},     // nó, in a prompt that is otherwise Vietnamese
      {"dung zoom nua", kStill},                   // đừng … nữa
      {"xoay nua vong", "Rotate 0.5 turns"},       // nửa before a unit
      {"zoom nua di", "Zoom in"},                  // nữa after a verb
      {"hat tuyet roi", "Snow"},                   // hạt of snow
      {"hi hat", "Zoom in · on the hi-hat"},       // the hi-hat
      {"o nhip 2 va 4", "Zoom in · beats 2 & 4"},  // ở nhịp, not ô nhịp
  });
}

TEST(ReaderRules, APhraseYieldsItsLastWordToALongerReading) {
  ExpectReadings({
      {"zoom nhịp đôi", "Zoom in · every half beat (fast)"},
      {"zoom nhịp 1 và 3", "Zoom in · beats 1&3"},
      {"zoom nhịp hai và bốn", "Zoom in · beats 2 & 4"},
      {"rung vào phách 2 và phách 4", "Shake · beats 2 & 4"},  // the beat word said again
      {"shake on beat 2 and beat 4", "Shake · beats 2 & 4"},
      {"phu mau am", "Tint orange"},
      {"zoom theo nhịp", "Zoom in · on every beat"},
      // Two phrases of one meaning keep the first whole: no "nhảy" bounce, no "turn" rotation.
      {"nhảy sang clip sau", "Not something Quelvo can do: switching clips — try: zoom on beat, sway, slow spin…"},
      {"turn the volume up", "Not something Quelvo can do: changing the sound — try: zoom on beat, sway, slow spin…"},
      // A length may start with any number word; a beat number is whole.
      {"rung trong nua o nhip", "Shake · over 2 beats"},
      {"zoom 2 ô nhịp rưỡi", "Zoom in ×0.5 · over 2 bars"},
      // An action keeps the word it depends on: "in" of "fade in" is not "in 1 bar".
      {"fade in 1 bar, then zoom in", "[1] (once) 1 bar: Fade in → [2] 1 bar: Zoom in"},
      {"fade in 2 bars then spin", "[1] (once) 2 bars: Fade in → [2] 1 bar: Spin"},
      {"fade in 1 bar then fade out 1 bar", "[1] (once) 1 bar: Fade in → [2] (once) 1 bar: Fade out"},
      {"mờ vào 1 ô nhịp rồi zoom", "[1] (once) 1 bar: Fade in → [2] 1 bar: Zoom in"},
      {"fade vào 4 nhịp rồi xoay", "[1] (once) 1 bar: Fade in → [2] 1 bar: Rotate"},
      {"zoom in 4 beats", "Zoom in · over 1 bar"},
  });
}

TEST(ReaderRules, AStepThatOnlySaysWhereContinuesTheOneBefore) {
  ExpectReadings({
      {"zoom vào rồi ra", "[1] 1 bar: Zoom in → [2] 1 bar: Zoom out"},
      {"xoay sang trái rồi sang phải", "[1] 1 bar: Rotate CCW → [2] 1 bar: Rotate"},
      {"lên rồi xuống", "[1] 1 bar: Pan up → [2] 1 bar: Pan down"},
      {"zoom rồi rung sang trái", "[1] 1 bar: Zoom in → [2] 1 bar: Shake horizontal"},  // its own action word
      {"fade in then out", "[1] (once) 1 bar: Fade in → [2] (once) 1 bar: Fade out"},   // the other kind
      {"hiện dần rồi ra", "[1] (once) 1 bar: Fade in → [2] (once) 1 bar: Fade out"},
      {"fade out then back in", "[1] 1 bar: Fade out → [2] 1 bar: Fade in"},
      {"spin slow then fast", "[1] 1 bar: Spin (slow) → [2] 1 bar: Spin (fast)"},  // only how
      {"rung nhẹ rồi mạnh", "[1] 1 bar: Shake (subtle) → [2] 1 bar: Shake (strong)"},
  });
}

TEST(ReaderRules, TheSameKindTheOtherWayWithItsOwnLengthIsTheNextStep) {
  ExpectReadings({
      {"zoom in 4 beats, zoom out 4 beats", "[1] 1 bar: Zoom in → [2] 1 bar: Zoom out"},
      {"xoay trái 2 ô nhịp, xoay phải 2 ô nhịp", "[1] 2 bars: Rotate CCW → [2] 2 bars: Rotate"},
      {"zoom in 4 beats, shake 4 beats", "Zoom in · over 1 bar + Shake · over 1 bar"},
      {"zoom in, zoom out", "Zoom in + Zoom out"},
  });
}

TEST(ReaderRules, InASequenceEachClauseWithItsOwnLengthIsAStep) {
  ExpectReadings({
      {"glitch 1 bar, strobe 1 bar, and then black out",
       "[1] 1 bar: Glitch → [2] 1 bar: Strobe · every half beat → [3] 1 bar: Blackout · on every beat"},
      {"rung 2 ô nhịp, glitch 2 ô nhịp rồi xoay", "[1] 2 bars: Shake → [2] 2 bars: Glitch → [3] 1 bar: Rotate"},
      {"zoom in 4 beats, shake 4 beats then spin", "[1] 1 bar: Zoom in → [2] 1 bar: Shake → [3] 1 bar: Spin"},
  });
}

TEST(ReaderRules, AWaitOpeningAStepIsTheLengthOfTheStepBefore) {
  ExpectReadings({
      {"lắc lư rồi sau 4 ô nhịp thì rung mạnh", "[1] 4 bars: Sway → [2] 1 bar: Shake (strong)"},
      {"lac lu roi sau 4 o nhip thi rung manh", "[1] 4 bars: Sway → [2] 1 bar: Shake (strong)"},
      {"sway, then after 2 bars shake", "[1] 2 bars: Sway → [2] 1 bar: Shake"},
  });
}

TEST(ReaderRules, ANumberWithAUnitAfterABeatWordIsNoBeatNumber) {
  ExpectReadings({
      {"zoom on beat 120bpm", "Zoom in · on every beat"},
      {"zoom theo nhịp 128 bpm", "Zoom in · on every beat"},
      {"zoom theo nhịp 4 ô nhịp rồi rung 2 ô nhịp", "[1] 4 bars: Zoom in · on every beat → [2] 2 bars: Shake"},
      {"flash on beat 2", "Flash · beat 2"},  // a beat number with no unit after it
  });
}

TEST(ReaderRules, ARemovalReachesTheActionsJoinedToWhatItRemoves) {
  ExpectReadings({
      {"bỏ rung và glitch, zoom", "Zoom in | removed: Shake, Glitch"},
      {"zoom, no shake or spin", "Zoom in | removed: Shake, Spin"},
      {"no glitch no strobe just zoom", "Zoom in | removed: Glitch, Strobe"},  // not joined
  });
}

TEST(ReaderRules, AStrengthWordBeforeABareNumberGivesAShareOfFullStrength) {
  ExpectReadings({
      {"shake intensity 0.3", "Shake (very subtle)"},
      {"shake intensity 30", "Shake (very subtle)"},
      {"rung cường độ 50", "Shake (subtle)"},
      {"shake 0.3", "Shake | not understood: “0.3”"},  // a bare number says nothing of strength
  });
}

TEST(ReaderRules, ACountInAnIntervalRepeatsTheActionInIt) {
  ExpectReadings({
      {"chớp 2 lần mỗi nhịp", "Flash · every half beat"},
      {"zoom 4 times per bar", "Zoom in · on every beat"},
      {"flash twice per beat", "Flash · every half beat"},
      {"chớp 2 lần 1 nhịp", "Flash · every half beat"},
      {"zoom 2 lần", "Zoom in ×2"},  // no interval: as deep again
  });
}

TEST(ReaderRules, TheWordsOfATextAskedForAreNoStyle) {
  ExpectReadings({
      {"show the text DROP",
       "Not something Quelvo can do: showing text or logos — try: zoom on beat, sway, slow spin…"},
      {"hiện chữ happy new year, zoom theo nhịp",
       "Zoom in · on every beat | not something Quelvo can do: showing text or logos"},
  });
}

TEST(ReaderRules, AFadeGivenItsOwnLengthPlaysBeforeTheNextClause) {
  ExpectReadings({
      {"fade in over 4 beats, zoom out", "[1] (once) 1 bar: Fade in → [2] 1 bar: Zoom out"},
      {"tối dần 2 ô nhịp, xoay chậm", "[1] 2 bars: Fade out → [2] 1 bar: Rotate (slow)"},
      {"fade in, zoom out", "Fade in + Zoom out"},  // no length of its own: both at once
  });
}

TEST(ReaderRules, AHoldWithItsOwnLengthIsAStepOfItsOwn) {
  ExpectReadings({
      {"zoom in, hold 2 bars, zoom out", "[1] 1 bar: Zoom in → [2] 2 bars: Hold → [3] 1 bar: Zoom out"},
      {"shake 2 beats, pause 2 beats", "[1] 2 beats: Shake → [2] 2 beats: Hold"},
      {"shake 1 bar, hold", "[1] 1 bar: Shake → [2] 1 bar: Hold"},  // after a timed action
  });
}

TEST(ReaderRules, AStopWhereTheSequenceGoesOnIsAStillStep) {
  ExpectReadings({
      {"spin then stop then spin", "[1] 1 bar: Spin → [2] 1 bar: Hold → [3] 1 bar: Spin"},
      {"zoom in 4 bars and stop", "[1] 4 bars: Zoom in → [2] 1 bar: Hold"},  // joined, not a new clause
      {"zoom 2 bars, stop 2 bars", "[1] 2 bars: Zoom in → [2] 2 bars: Hold"},
      {"shake 2 bars then nothing", "[1] 2 bars: Shake → [2] 1 bar: Hold"},
      {"strobe 1/16 for 1 bar then stop", "[1] 1 bar: Strobe · every 1/16 → [2] 1 bar: Hold"},
      {"rung 2 ô nhịp rồi thôi", "[1] 2 bars: Shake → [2] 1 bar: Hold"},
      {"spin 4 bars then chill", "[1] 4 bars: Spin → [2] 1 bar: Hold"},
      // A stop word before an action removes it; "thôi" and "chill" not after a sequence word
      // mean "just" and "calm".
      {"spin and stop the shake", "Spin | removed: Shake"},
      {"stop spinning", kStill},
      {"rung 2 ô nhịp thôi", "Shake · over 2 bars"},
      {"zoom, chill", "Zoom in (subtle, slow)"},
      {"stop", kStill},
  });
}

TEST(ReaderRules, AnEnglishLevelWordBelongsToTheActionItLeads) {
  ExpectReadings({
      {"hard shake and gentle zoom", "Shake (strong) + Zoom in (subtle)"},
      {"slow spin and fast strobe", "Spin (slow) + Strobe · every 1/16 (fast)"},
      {"kaleidoscope 12 slices and slow spin", "Kaleidoscope 12 slices + Spin (slow)"},
      {"zoom and random flash", "Zoom in + Flash · on every beat (random)"},
      {"shake and building zoom", "Shake + Zoom in (building)"},
      {"kick zoom snare shake", "Zoom in · on the kick + Shake · on the snare"},  // each leads its own
      {"zoom kick shake snare", "Zoom in · on the kick + Shake · on the snare"},  // each follows its own
      // Straight after an action it stays there, and Vietnamese level words follow their action.
      {"spin slow zoom", "Spin (slow) + Zoom in"},
      {"rung mạnh và zoom nhẹ", "Shake (strong) + Zoom in (subtle)"},
      {"hyperspace", "Zoom in (fast) + Zoom blur"},  // an idiom written in Vietnamese words
  });
}

TEST(ReaderRules, AMirrorWordAfterAKaleidoscopeCountNamesItsSlices) {
  ExpectReadings({
      {"kaleidoscope 6 mirrors slow spin", "Kaleidoscope 6 slices + Spin (slow)"},
      {"kaleidoscope 8 mirror", "Kaleidoscope 8 slices"},
      {"4 mirrors", "Mirror quad"},
      {"kaleidoscope and mirror", "Kaleidoscope 6 slices + Mirror horizontal"},
  });
}

TEST(ReaderRules, BothWaysAtOnceSwingsAboutTheCentre) {
  ExpectReadings({
      {"pan left and right", "Pan · back & forth"},
      {"lia trái phải mỗi 2 ô nhịp", "Pan · back & forth every 2 bars"},
      {"pan left and right on the beat", "Pan · back & forth on every beat"},
      {"pan up and down", "Pan vertical · back & forth"},
      {"lắc trái phải nhẹ", "Sway · back & forth (subtle)"},
  });
}

TEST(ReaderRules, ABuildUpWithNothingToBuildPushesIn) {
  ExpectReadings({
      {"build up", "Zoom in (building)"},
      {"tăng dần 4 ô nhịp rồi rung mạnh", "[1] 4 bars: Zoom in (building) → [2] 1 bar: Shake (strong)"},
      {"shake, build up", "Shake (building)"},  // something to build: it builds that
      // "mạnh lên" is growing stronger, as "mạnh dần" is; "mạnh lên đi" pushes harder at once.
      {"mạnh lên", "Zoom in (building)"},
      {"rung mạnh lên", "Shake (building)"},
      {"rung mạnh lên đi", "Shake (strong)"},
  });
}

TEST(ReaderRules, TheVjsOwnActionReplacesTheIdiomsOfTheSameKind) {
  ExpectReadings({
      {"old film, shake", "Film grain + Vignette + Desaturate + Shake"},
      {"camera cầm tay, rung nhẹ", "Drift (subtle) + Shake (subtle)"},
      {"cinematic, slow push in", "Letterbox + Vignette (subtle) + Zoom in (slow)"},
      {"old film", "Film grain + Vignette + Desaturate + Shake (very subtle)"},
      {"kick hits", "Zoom in · on the kick"},
      {"zoom on the drop", "Zoom in · on every beat (strong)"},
      {"when the drop hits, shake hard", "Shake · on every beat (strong)"},
      // An idiom's own pace stays with the idiom's actions.
      {"cinematic but zoom out", "Letterbox + Vignette (subtle) + Zoom out"},
      // English idiom words do not make an English prompt Vietnamese ("no" stays "no", not "nó").
      {"vintage film, no shake", "Film grain + Vignette + Desaturate | removed: Shake"},
      {"phim cu, no rung", "Film grain + Vignette + Desaturate + Shake"},
  });
}

TEST(ReaderRules, TwoColoursBlendOrTakeTurns) {
  ExpectReadings({
      {"blue and purple tint", "Tint blue-purple"},
      {"chớp xanh đỏ luân phiên", "Flash blue · beats 1&3 + Flash red · beats 2 & 4"},
      {"chớp trắng đen luân phiên", "Flash white · beats 1&3 + Flash black · beats 2 & 4"},  // not B&W
      {"chớp trắng đen", "Flash · on every beat + B&W"},
      // A glow or snow cannot change colour beat by beat: it keeps the first, and says so.
      {"glow red and blue alternating", "Glow red | keeps red: cannot alternate with blue"},
      {"tuyết xanh đỏ luân phiên", "Snow blue | keeps blue: cannot alternate with red"},
      {"phủ màu đỏ vàng luân phiên", "Tint red · beats 1&3 + Tint yellow · beats 2 & 4"},
      {"warm tint", "Tint orange"},
      {"xanh da trời", "Tint blue"},
  });
}

// A word asking two actions to take turns plays them in turn: on alternate beats when both hit
// every beat, else a bar each or the period they were given together.
TEST(ReaderRules, ActionsAskedToAlternateTakeTurns) {
  ExpectReadings({
      {"alternate zoom and shake", "[1] 1 bar: Zoom in → [2] 1 bar: Shake"},
      {"alternate zoom, shake and spin", "[1] 1 bar: Zoom in → [2] 1 bar: Shake → [3] 1 bar: Spin"},
      {"alternate zoom and flash every beat", "Zoom in · beats 1&3 + Flash · beats 2 & 4"},
      {"xen kẽ chớp trắng và chớp đen theo nhịp", "Flash white · beats 1&3 + Blackout · beats 2 & 4"},
      {"xen kẽ xoay và glitch mỗi 2 ô nhịp", "[1] 2 bars: Rotate → [2] 2 bars: Glitch"},
      {"switch between zoom and spin every bar", "[1] 1 bar: Zoom in → [2] 1 bar: Spin"},
      // Nothing to take turns with, or a sequence already: the word is named.
      {"alternate zoom", "Zoom in | not understood: “alternate”"},
      {"zoom rồi rung xen kẽ mỗi bar",
       "[1] 1 bar: Zoom in → [2] 1 bar: Shake · every 1 bar | not understood: “xen kẽ”"},
  });
}

// Lengths that count the bars of a sequence: written before each action, or once for every step.
TEST(ReaderRules, LengthsCanCountTheStepsOfASequence) {
  ExpectReadings({
      {"2 bars shake, 2 bars glitch", "[1] 2 bars: Shake → [2] 2 bars: Glitch"},
      {"zoom 4 beats, shake 4 beats", "Zoom in · over 1 bar + Shake · over 1 bar"},  // two at once
      {"zoom rồi xoay, mỗi 2 ô nhịp đổi", "[1] 2 bars: Zoom in → [2] 2 bars: Rotate"},
      {"zoom mỗi 2 ô nhịp", "Zoom in · every 2 bars"},
      // Common time is the beat the effect keeps anyway.
      {"zoom nhịp 4/4", "Zoom in · on every beat"},
  });
}

// A colour word belongs to the action written right before it, unless that word only describes
// the next ("neon"); else to a flash beside it.
TEST(ReaderRules, AColourBelongsToTheActionItFollows) {
  ExpectReadings({
      {"glow pink flash", "Glow pink + Flash · on every beat"},
      {"phát sáng hồng chớp", "Glow pink + Flash · on every beat"},
      {"flash pink glow", "Flash pink · on every beat + Glow"},
      {"neon pink flash", "Glow (strong) + Flash pink · on every beat"},
      {"chớp hồng neon", "Flash pink · on every beat + Glow (strong)"},
      {"pink glow, flash", "Glow pink + Flash · on every beat"},
  });
}

TEST(ReaderRules, HedgesBelongToTheActionAfterThem) {
  ExpectReadings({
      {"xoay chậm hơi mờ", "Rotate (slow) + Blur (subtle)"},
      {"rung khá mạnh", "Shake (strong)"},
      {"a bit of shake", "Shake (subtle)"},
      // Before a speed word a hedge says how much faster or slower, not how strong.
      {"xoay hơi chậm", "Rotate (slow)"},
      {"xoay hoi nhanh", "Rotate (fast)"},
      {"spin a bit slow", "Spin (slow)"},
      {"xoay nhanh hơn chút", "Rotate (fast)"},
      {"extremely fast spin", "Spin (very fast)"},
      {"hơi rung chậm", "Shake (subtle, slow)"},
      // Straight after its action with no action after it, a hedge stays with that action.
      {"zoom a bit on every beat and some glitch", "Zoom in · on every beat (subtle) + Glitch"},
  });
}

TEST(ReaderRules, TheTablesOwnMarkerWordsAreNotUnderstoodWhenTyped) {
  ExpectReadings({
      {"xxdropcue", "Not understood: “xxdropcue” — try: zoom on beat, sway, slow spin…"},
      {"zoom xxdownbeat", "Zoom in | not understood: “xxdownbeat”"},
      {"zoom on the drop", "Zoom in · on every beat (strong)"},  // the idiom still writes its cue
  });
}

TEST(ReaderRules, AHexColourReadsAsTheNearestColourWord) {
  ExpectReadings({
      {"flash #ff0066", "Flash pink · on every beat"},  // nearer pink than red in hue
      {"tint #0ff", "Tint cyan"},
      {"tint #00FF00 nhẹ", "Tint green (subtle)"},
      {"#glitch #strobe", "Glitch + Strobe · every half beat"},  // hashtags stay words
      {"fab glitch", "Glitch | not understood: “fab”"},          // hex letters without "#" are a word
  });
}

TEST(ReaderRules, WhatTheEffectCannotDoIsSaidNotGuessed) {
  ExpectReadings({
      {"thêm chữ vào giữa", "Not something Quelvo can do: showing text or logos — try: zoom on beat, sway, slow spin…"},
      {"zoom on beat, play the clip backwards",
       "Zoom in · on every beat | not something Quelvo can do: playing the clip backwards"},
      {"nhẹ nhàng thôi", "Drift (subtle)"},  // modifiers alone still move
      // The words after "show text" are the text asked for, up to the clause's end.
      {"hiện chữ happy new year",
       "Not something Quelvo can do: showing text or logos — try: zoom on beat, sway, "
       "slow spin…"},
      {"show text hello world, zoom on beat",
       "Zoom in · on every beat | not something Quelvo can do: showing text or logos"},
      {"hello world", "Not understood: “hello”, “world” — try: zoom on beat, sway, slow spin…"},
      {"turn on the lasers",
       "Not something Quelvo can do: controlling the lights — try: zoom on beat, sway, "
       "slow spin…"},
      {"track my face", "Not something Quelvo can do: finding faces or people — try: zoom on beat, sway, slow spin…"},
      {"turn on the fog machine",  // "turn on" switches the fog on, it does not turn the picture
       "Not something Quelvo can do: controlling the lights — try: zoom on beat, sway, slow spin…"},
      {"freeze frame",
       "Not something Quelvo can do: freezing the clip on one frame — try: zoom on beat, sway, slow spin…"},
      {"zoom with echo trails", "Zoom in | not something Quelvo can do: leaving trails of earlier frames"},
      // "thêm" before what cannot be added adds nothing, not a stronger picture.
      {"thêm pháo hoa", "Not understood: “pháo”, “hoa” — try: zoom on beat, sway, slow spin…"},
      {"rung và thêm lửa", "Shake | not understood: “lửa”"},
      {"rung thêm", "Shake (strong)"},
      {"livestream it", "Not something Quelvo can do: recording or streaming — try: zoom on beat, sway, slow spin…"},
  });
}

TEST(ReaderRules, TheLastBarsOfALoopPlayAtItsEnd) {
  ExpectReadings({
      {"loop 16 bars, shake the last 4 bars", "[1] 12 bars: Hold → [2] 4 bars: Shake"},
      {"lặp 8 ô nhịp, zoom theo nhịp, rung 2 ô nhịp cuối",
       "[1] 6 bars: Zoom in · on every beat → [2] 2 bars: Zoom in · on every beat + Shake"},
      {"shake the last 4 bars", "Shake · over 4 bars"},  // no loop stated: nothing to place it in
      {"loop 4 bars, glitch the last bar", "[1] 3 bars: Hold → [2] 1 bar: Glitch"},  // one bar unless counted
      {"lặp 8 ô nhịp, ô nhịp cuối chớp trắng", "[1] 7 bars: Hold → [2] 1 bar: Flash white · on every beat"},
      {"loop 8 bars, bar cuối flash", "[1] 7 bars: Hold → [2] 1 bar: Flash · on every beat"},
      {"lặp 4 ô nhịp, rung 2 ô nhịp cuối", "[1] 2 bars: Hold → [2] 2 bars: Shake"},  // a count still counts
  });
}

TEST(ReaderRules, ALoopWordsNumberIsTheLoopNotTheAction) {
  // "every 4 bars" after a loop word repeats the whole program; after an action it sets its period.
  const std::pair<const char*, float> loops[] = {
      {"lặp lại mỗi 4 ô nhịp zoom", 16.0f},
      {"repeat every 4 bars zoom in", 16.0f},
      {"loop 8 bars, zoom on beat", 32.0f},
  };
  for (const auto& [prompt, beats] : loops) {
    const MotionProgram program = ParsePrompt(prompt);
    EXPECT_EQ(program.loopBeats, beats) << prompt;
    EXPECT_EQ(Read(prompt).find("4 bars"), std::string::npos) << prompt;
  }
  ExpectReadings({{"zoom every 4 bars", "Zoom in · every 4 bars"}});
}

TEST(ReaderRules, AnIntroPlaysOnceBeforeTheRestLoops) {
  ExpectReadings({
      {"intro: glitch, then shake on beat", "[1] (once) 1 bar: Glitch → [2] 1 bar: Shake · on every beat"},
      {"mở đầu xoay 2 ô nhịp rồi zoom theo nhịp", "[1] (once) 2 bars: Rotate → [2] 1 bar: Zoom in · on every beat"},
      {"zoom theo nhịp rồi mở đầu rung", "[1] (once) 1 bar: Shake → [2] 1 bar: Zoom in · on every beat"},
      {"intro zoom", "Zoom in"},  // a single step has nothing to loop after it
      {"glitch, then shake", "[1] 1 bar: Glitch → [2] 1 bar: Shake"},
  });
  EXPECT_TRUE(ParsePrompt("intro glitch then shake").steps.front().intro);
}

TEST(ReaderRules, CorrectionsAndSuggestionsAreShown) {
  ExpectReadings({
      {"spinn chậm", "Spin (slow) | corrected: “spinn” → “spin”"},
      {"rung nhej", "Shake (subtle) | corrected: “nhej” → “nhẹ”"},
      {"lắc lưw nhẹ", "Sway (subtle) | corrected: “lưw” → “lư”"},  // a Telex key left on a marked word
      {"zoom mạnhj", "Zoom in (strong) | corrected: “mạnhj” → “mạnh”"},
      {"làm to tiếng lên", "Not something Quelvo can do: changing the sound — try: zoom on beat, sway, slow spin…"},
      {"kaledoscpe", "Not understood: “kaledoscpe” (kaleidoscope?) — try: zoom on beat, sway, slow spin…"},
      {"zoom, kinh van hao", "Zoom in | not understood: “kinh van hao” (kính vạn hoa?)"},  // words close together
      {"hello world", "Not understood: “hello”, “world” — try: zoom on beat, sway, slow spin…"},
  });
}

TEST(ReaderRules, PoliteWordsAroundAnEnglishPromptKeepItEnglish) {
  ExpectReadings({
      {"no strobe please nhé", kStill},
      {"cho mình zoom, no shake", "Zoom in | removed: Shake"},
      {"no shake, just zoom giùm", "Zoom in | removed: Shake"},
      {"ờ zoom theo nhịp thanks #vj", "Zoom in · on every beat"},
      {"no xoay cham nhé", "Rotate (slow)"},  // still nó before a Vietnamese verb
  });
}

TEST(ReaderRules, APlainDTypedForTheCrossedDReadsAsItWhereNoWordIsWrittenSo) {
  ExpectReadings({
      {"dường hầm", "Tunnel"},
      {"zoom nhịp dôi", "Zoom in · every half beat (fast)"},
      {"zoom dập theo nhịp", "Zoom in · on every beat | not understood: “dập”"},  // dập is a word of its own
  });
}

TEST(ReaderRules, ACorrectionShowsTheWordMeantHoweverItWasTyped) {
  ExpectReadings({
      {"zoom mạnhh", "Zoom in (strong) | corrected: “mạnhh” → “mạnh”"},
      {"ZOOM MẠNHH", "Zoom in (strong) | corrected: “MẠNHH” → “mạnh”"},
      {"zoom ma\xcc\xa3nhh", "Zoom in (strong) | corrected: “ma\xcc\xa3nhh” → “mạnh”"},  // decomposed marks
  });
}

// A way, a count or a colour goes to the action that can take it; one no action here can take is
// named, never dropped, unless it only gets its action going ("strobe it up").
TEST(ReaderRules, AParameterWordReachesItsActionOrIsNamed) {
  ExpectReadings({
      {"drift left, glitch", "Drift left + Glitch"},
      {"glitch, drift left", "Glitch + Drift left"},
      {"glitch left", "Glitch | not understood: “left”"},
      {"glitch, sang trái", "Glitch | not understood: “sang trái”"},  // a clause of its own
      {"chớp 4 lần mỗi ô nhịp", "Flash · on every beat"},             // how often in the period
      {"zoom 2x every bar", "Zoom in ×2 · every 1 bar"},              // a zoom's factor stays its size
      {"tunnel, 8 segments", "Tunnel 8 segments"},
      {"glitch lên đi", "Glitch"},
      {"zoom lên", "Zoom in"},                       // the up that gets it going, not its centre
      {"flash on the last beat", "Flash · beat 4"},  // no loop stated: the end of every bar
      {"glitch the last 2 bars, loop 8 bars", "[1] 6 bars: Hold → [2] 2 bars: Glitch"},
      {"strobe red then blue", "[1] 1 bar: Strobe red · every half beat → [2] 1 bar: Strobe blue · every half beat"},
      {"zoom then red", "[1] 1 bar: Zoom in → [2] 1 bar: Tint red"},
      {"xoay lên", "Rotate"},
      {"kaleidoscope 8 slices and tunnel 4 segments", "Kaleidoscope 8 slices + Tunnel 4 segments"},
      {"mirror 6 segments", "Mirror horizontal | not understood: “6 segments”"},
      {"shake 8", "Shake | not understood: “8”"},
      {"zoom from 100% to 150%", "Zoom in 150%"},  // a start at rest
      {"zoom from 2x to 1x", "Zoom out ×2"},       // back to rest
      {"zoom from 50% to 150%", "Zoom in 150% | not understood: “50%”"},
      {"thập niên 80", "VHS"},
      {"cold blue look", "Tint blue"},
      {"red blue", "Tint red + Tint blue"},  // two colours, neither a warm or cold word
      {"glow warm pink", "Glow pink"},
      {"fade in from black", "Fade in"},
      {"mờ dần về trắng", "Fade out to white"},
  });
}

}  // namespace
}  // namespace quelvo
