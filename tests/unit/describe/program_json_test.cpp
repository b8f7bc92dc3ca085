/*
 * Checks that ProgramJson writes a MotionProgram as indented JSON, with every field by name and
 * enum codes as lowercase words. The first test builds one spin action by hand. The second
 * compares the whole text of an empty program. The third feeds a parsed prompt, so the unknown
 * words the reader collects must reach the output.
 */
#include <gtest/gtest.h>

#include "describe/program_json.h"
#include "prompt/parse_prompt.h"

namespace quelvo {
namespace {

bool Has(const std::string& json, const std::string& piece) { return json.find(piece) != std::string::npos; }

TEST(ProgramJson, EveryFieldByNameWithWordsForCodes) {
  MotionProgram program;
  MotionStep step;
  step.beats = 8;
  MotionAction spin;
  spin.kind = ActionKind::Spin;
  spin.mode = ActionMode::Trig;
  spin.shape = Shape::EaseOut;
  spin.amount = 0.55f;
  spin.amountUnit = UnitKind::Turns;
  // 0x1111 is expected twice: as the decimal 4369 and as the pattern x...x...x...x..., where the
  // lowest bit is the first sixteenth, so each beat takes four characters.
  spin.mask = 0x1111;
  spin.sign = -1;
  spin.axis = kAxisVertical;
  spin.color = {1.0f, 0.5f, 0.0f};
  step.actions = {spin};
  // The default-built second step must still write "cut": false and an empty "actions" list.
  program.steps = {step, MotionStep{}};
  program.edgeMode = EdgeChoice::Mirror;
  program.stutterRate = 4;
  // The quote and the tab must come out escaped, as backslash-quote and backslash-t.
  program.unknownWords = {"say \"hi\"", "tab\there"};
  program.removedKinds = {ActionKind::Zoom, ActionKind::Shake};
  const std::string json = ProgramJson(program);

  for (const char* piece : {
           "\"kind\": \"spin\"",
           "\"mode\": \"trig\"",
           "\"shape\": \"easeout\"",
           "\"amount\": 0.55",
           "\"amountUnit\": \"turns\"",
           "\"mask\": 4369",
           "\"maskSixteenths\": \"x...x...x...x...\"",
           "\"sign\": -1",
           "\"axis\": \"vertical\"",
           "\"color\": [\n",
           "\"beats\": 8",
           "\"cut\": false",
           "\"actions\": []",
           "\"edgeMode\": \"mirror\"",
           "\"stutterRate\": 4",
           "\"loopBeats\": 0",
           "\"strengthScale\": 1",
           "\"say \\\"hi\\\"\"",
           "\"tab\\there\"",
           "\"removedKinds\": [\n    \"zoom\",\n    \"shake\"\n  ]",
       }) {
    EXPECT_TRUE(Has(json, piece)) << piece << "\n" << json;
  }
  // Every action field appears once per action.
  for (const char* field : {"strength", "syncBeats", "syncSeconds", "delayBeats", "speed", "dirX", "dirY", "count",
                            "hasColor", "durationBeats", "durationSeconds", "build", "sync", "cont", "pingPong",
                            "random", "hasCenter", "centerX", "centerY"}) {
    EXPECT_TRUE(Has(json, "\"" + std::string(field) + "\": ")) << field;
  }
  EXPECT_EQ(json.back(), '\n');
}

TEST(ProgramJson, EdgeModeNotGivenAndEmptyLists) {
  const std::string json = ProgramJson(MotionProgram{});
  // The whole text is compared, which fixes the key order, the two-space indent and the final
  // newline. It also fixes the "not given" edge mode and the defaults loopBeats 0 and
  // strengthScale 1.
  EXPECT_EQ(json,
            "{\n  \"steps\": [],\n  \"edgeMode\": \"not given\",\n  \"loopBeats\": 0,\n  \"stutterRate\": 0,\n"
            "  \"strengthScale\": 1,\n  \"unknownWords\": [],\n  \"removedKinds\": []\n}\n");
}

TEST(ProgramJson, ReadPromptsKeepTheirUnknownWords) {
  const std::string json = ProgramJson(ParsePrompt("zoom đập theo nhịp, hello"));
  EXPECT_TRUE(Has(json, "\"kind\": \"zoom\"")) << json;
  EXPECT_TRUE(Has(json, "\"hello\"")) << json;
}

}  // namespace
}  // namespace quelvo
