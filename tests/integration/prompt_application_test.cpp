// Prompts, presets and the read-back language as a host drives them through plugMain.
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "any_thread_calls.h"
#include "quelvo_host.h"

namespace quelvo::testhost {
namespace {

// Indices of Prompt, AI Read, Preset and AI Read Language in the parameter table.
constexpr uint32_t kPrompt = 0, kAiRead = 1, kPreset = 2, kLanguage = 14;

// Drains the instance's pending events, so a second call right after returns nothing.
std::vector<uint32_t> EventParameters(Instance& instance) {
  std::vector<uint32_t> params;
  for (const auto& e : instance.TakeEvents()) params.push_back(e.ParameterNumber);
  return params;
}

// The cases run in order on one instance. 0.2 rounds to language 0, which is already set, so the
// text stays and no event is raised.
TEST_F(QuelvoTest, TheReadBackFollowsTheChosenLanguage) {
  // The default prompt in the three languages.
  const std::string vietnamese = "Zoom vào · theo nhịp (nhẹ) + Trôi (nhẹ)";
  const std::string english = "Zoom in · on every beat (subtle) + Drift (subtle)";
  const std::string plain = "Zoom vao - theo nhip (nhe) + Troi (nhe)";
  const struct {
    float language;
    std::string readBack;
    bool event;
  } cases[] = {
      {1, english, true},    {2, plain, true},
      {0, vietnamese, true}, {0.2f, vietnamese, false},  // the same language again: nothing to tell the host
      {1, english, true},
  };
  auto instance = NewInstance();
  EXPECT_EQ(instance->GetText(kAiRead), vietnamese);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    EXPECT_EQ(instance->SetFloat(kLanguage, c.language), FF_SUCCESS);
    EXPECT_EQ(instance->GetText(kAiRead), c.readBack);
    EXPECT_EQ(EventParameters(*instance), c.event ? std::vector<uint32_t>{kAiRead} : std::vector<uint32_t>{});
  }
}

TEST_F(QuelvoTest, APromptTheReaderDoesNotKnowSaysSo) {
  auto instance = NewInstance();
  ASSERT_EQ(instance->SetFloat(kLanguage, 1), FF_SUCCESS);
  ASSERT_EQ(instance->SetText(kPrompt, "hello world"), FF_SUCCESS);
  EXPECT_EQ(instance->GetText(kAiRead), "Not understood: “hello”, “world” — try: zoom on beat, sway, slow spin…");
}

// The long prompt exceeds 4100 bytes and is stored cut to 4000, yet its read-back still changes.
// Only AI Read gets an event, because the host already knows the prompt it set.
TEST_F(QuelvoTest, SettingAPromptChangesTheReadBackAndTellsTheHostOnce) {
  std::string longPrompt;
  while (longPrompt.size() < 4100) longPrompt += "lắc lư nhẹ, xoay chậm, ";
  auto instance = NewInstance();
  for (const std::string& text : {std::string("xoay chậm"), longPrompt}) {
    const std::string before = instance->GetText(kAiRead);
    ASSERT_EQ(instance->SetText(kPrompt, text.c_str()), FF_SUCCESS);
    EXPECT_NE(instance->GetText(kAiRead), before);
    EXPECT_EQ(EventParameters(*instance), std::vector<uint32_t>{kAiRead}) << "the host set the prompt itself";
    // A host sending the prompt again every frame changes nothing.
    for (int frame = 0; frame < 3; ++frame) ASSERT_EQ(instance->SetText(kPrompt, text.c_str()), FF_SUCCESS);
    EXPECT_TRUE(instance->TakeEvents().empty());
    EXPECT_EQ(instance->GetText(kPrompt), text.substr(0, 4000));
  }
}

// Two instances are compared: one has the prompt typed, the other loads preset 5. The preset path
// raises events on the prompt, the read-back and the preset itself.
TEST_F(QuelvoTest, APresetReadsLikeItsPromptTyped) {
  auto typed = NewInstance();
  ASSERT_EQ(typed->SetText(kPrompt, "lắc lư mỗi 2 ô nhịp"), FF_SUCCESS);
  auto preset = NewInstance();
  ASSERT_EQ(preset->SetFloat(kPreset, 5), FF_SUCCESS);
  EXPECT_EQ(preset->GetText(kPrompt), "lắc lư mỗi 2 ô nhịp");
  EXPECT_EQ(preset->GetText(kAiRead), typed->GetText(kAiRead));
  EXPECT_EQ(preset->GetFloat(kPreset), 0.0f);
  EXPECT_EQ(EventParameters(*preset), (std::vector<uint32_t>{kPrompt, kAiRead, kPreset}));
}

TEST_F(QuelvoTest, APromptMovesThePictureOnTheBeat) {
  const struct {
    const char* prompt;
    bool moves;
  } cases[] = {{"zoom đập theo nhịp", true}, {"hello world", false}};
  // A 64×36 test card is rendered at two bar phases. The zoom prompt must change some channel by
  // more than 32 between the frames, while an unknown prompt must leave every frame within 1 of
  // the card.
  const Picture card = Picture::TestCard(64, 36);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prompt);
    auto instance = NewInstance(64, 36);
    ASSERT_EQ(instance->SetText(kPrompt, c.prompt), FF_SUCCESS);
    // The host plays at 120 BPM; a bar phase of 0.25 is the onset of its second beat, 0.375 half
    // a beat later.
    std::vector<Picture> frames;
    for (float barPhase : {0.25f, 0.375f}) {
      ASSERT_EQ(instance->SetBeatInfo(120.0f, barPhase), FF_SUCCESS);
      ASSERT_EQ(instance->ProcessFrame(card), FF_SUCCESS);
      frames.push_back(instance->ReadOutput());
    }
    if (c.moves) {
      EXPECT_GT(MaxChannelDifference(frames[0], frames[1]), 32) << "the zoom pulses on the beat";
    } else {
      for (const Picture& frame : frames) EXPECT_LE(MaxChannelDifference(frame, card), 1) << "the picture stays still";
    }
  }
}

TEST_F(QuelvoTest, PromptsSetFromTwoThreadsWhileFramesRenderEndWithTheLastOne) {
  // Each call is stamped when it starts and when it returns. The prompt left playing must come
  // from a call that no other call started after.
  struct Call {
    std::string text;
    int start = 0, end = 0;
  };
  // A single atomic counter stamps every start and end, giving one order across both threads.
  std::atomic<int> stamp{0};
  std::mutex callsLock;
  std::vector<Call> calls;
  auto instance = NewInstance();
  void* id = instance->Id();
  constexpr int kCallsEach = 30;
  auto setter = [&](int thread) {
    for (int i = 0; i < kCallsEach; ++i) {
      Call call;
      // Thread 0 sends short prompts and thread 1 sends prompts over 3000 bytes. Each text ends in
      // its call number, so no two texts are equal.
      call.text = thread == 0 ? "lắc lư mỗi " + std::to_string(i + 1) + " ô nhịp" : std::string();
      if (thread == 1) {  // long prompts, slow to read
        while (call.text.size() < 3000) call.text += "rung nhẹ, zoom đập theo nhịp, ";
        call.text += "xoay " + std::to_string(i + 1) + " vòng";
      }
      call.start = stamp++;
      EXPECT_EQ(SetFromAnyThread(*module, id, kPrompt, call.text), FF_SUCCESS);
      call.end = stamp++;
      if (thread == 0) {  // the short prompts' thread also switches the read-back language
        // The language cycles 0, 1, 2; the last call (i = 29) sets 29 % 3 = 2.
        EXPECT_EQ(SetFromAnyThread(*module, id, kLanguage, static_cast<float>(i % 3)), FF_SUCCESS);
      }
      std::lock_guard<std::mutex> lock(callsLock);
      calls.push_back(call);
    }
  };
  std::thread first(setter, 0), second(setter, 1);
  const Picture input = Picture::TestCard(instance->Width(), instance->Height());
  for (int frame = 0; frame < 200; ++frame) {
    instance->SetTime(frame / 60.0);
    EXPECT_EQ(instance->ProcessFrame(input), FF_SUCCESS);
  }
  first.join();
  second.join();

  const std::string final = instance->GetText(kPrompt);
  int lastStart = 0;
  // lastStart is the latest start of any call. The prompt left must come from a call that ended
  // after that start, meaning it overlapped or followed the last call begun.
  for (const Call& c : calls) lastStart = std::max(lastStart, c.start);
  bool allowed = false;
  for (const Call& c : calls) allowed = allowed || (c.text == final && c.end > lastStart);
  // The distinguishing number sits at the end of each text, so only the tail is printed.
  EXPECT_TRUE(allowed) << "left playing: " << final.substr(final.size() - 20);
  // The read-back text describes that prompt in the language set last.
  auto reference = NewInstance();
  // The reference instance gets the last language set, (30 − 1) % 3 = 2, and the surviving prompt.
  // Its read-back must match the shared instance's.
  ASSERT_EQ(reference->SetFloat(kLanguage, (kCallsEach - 1) % 3), FF_SUCCESS);
  ASSERT_EQ(reference->SetText(kPrompt, final.c_str()), FF_SUCCESS);
  EXPECT_EQ(instance->GetText(kAiRead), reference->GetText(kAiRead));
}

}  // namespace
}  // namespace quelvo::testhost
