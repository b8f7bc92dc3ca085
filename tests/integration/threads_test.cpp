// Host calls arriving on several threads at once, as hosts make them: an interface thread
// reading texts while the render thread draws, beat information and parameter values from
// other threads, two instances drawing on two threads, an instance removed while another
// thread still calls it. CI runs these under ThreadSanitizer too.
#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "any_thread_calls.h"
#include "host/egl_context.h"
#include "quelvo_host.h"

namespace quelvo::testhost {
namespace {

constexpr uint32_t kPrompt = 0, kAiRead = 1, kIntensity = 3, kSpeed = 4, kMix = 10, kLanguage = 14, kAudio = 15;

// Runs each piece of work on a thread of its own while the calling thread (the one with the
// context) renders frames, at least 20 and on until all the work is done; the frames that failed.
int RenderWhile(Instance& instance, const std::vector<std::function<void()>>& work) {
  std::atomic<int> running{static_cast<int>(work.size())};
  std::vector<std::thread> threads;
  for (const auto& piece : work) {
    threads.emplace_back([&running, &piece] {
      piece();
      --running;
    });
  }
  const Picture card = Picture::TestCard(instance.Width(), instance.Height());
  int failures = 0;
  for (int frame = 0; running.load() > 0 || frame < 20; ++frame) {
    failures += instance.ProcessFrame(card) != FF_SUCCESS;
  }
  for (std::thread& thread : threads) thread.join();
  return failures;
}

TEST_F(QuelvoTest, TextsReadFromTwoThreadsAtOnceArriveWhole) {
  auto instance = NewInstance();
  const std::string prompt = "lắc lư mỗi 2 ô nhịp, xoay chậm";
  ASSERT_EQ(instance->SetText(kPrompt, prompt.c_str()), FF_SUCCESS);
  const std::string readBack = instance->GetText(kAiRead);
  const std::string mix = instance->Display(kMix);
  void* id = instance->Id();
  std::atomic<int> wrong{0};
  auto reader = [&] {
    for (int i = 0; i < 2000; ++i) {
      wrong += TextFromAnyThread(*module, id, kPrompt) != prompt;
      wrong += TextFromAnyThread(*module, id, kAiRead) != readBack;
      wrong += TextFromAnyThread(*module, id, kAiRead, FF_GET_PARAMETER_DISPLAY) != readBack;
      wrong += TextFromAnyThread(*module, id, kMix, FF_GET_PARAMETER_DISPLAY) != mix;
    }
  };
  EXPECT_EQ(RenderWhile(*instance, {reader, reader}), 0);
  EXPECT_EQ(wrong.load(), 0);
}

TEST_F(QuelvoTest, ATextReadStaysValidUntilItsValueChanges) {
  auto instance = NewInstance();
  void* id = instance->Id();
  const auto* before = static_cast<const char*>(module->Call(FF_GET_PARAMETER, kAiRead, id).PointerValue);
  const std::string vietnamese = before;
  EXPECT_EQ(module->Call(FF_GET_PARAMETER, kAiRead, id).PointerValue, before) << "the same value, the same copy";
  ASSERT_EQ(instance->SetFloat(kLanguage, 1), FF_SUCCESS);
  // A reader that fetched the text just before the change still reads it whole.
  EXPECT_EQ(std::string(before), vietnamese);
  EXPECT_NE(instance->GetText(kAiRead), vietnamese);
}

TEST_F(QuelvoTest, BeatInfoAndParametersFromOtherThreadsWhileFramesRender) {
  auto instance = NewInstance();
  ASSERT_EQ(instance->SetText(kPrompt, "zoom đập theo nhịp, rung nhẹ"), FF_SUCCESS);
  void* id = instance->Id();
  std::atomic<int> failed{0};
  const auto beats = [&] {
    for (int i = 0; i < 600; ++i) failed += BeatInfoFromAnyThread(*module, id, 128.0f, (i % 100) / 100.0f) != 0;
  };
  const auto parameters = [&] {
    for (int i = 0; i < 600; ++i) {
      failed += SetFromAnyThread(*module, id, kIntensity, static_cast<float>(i % 200)) != FF_SUCCESS;
      failed += SetFromAnyThread(*module, id, kSpeed, static_cast<float>(i % 5)) != FF_SUCCESS;
      const float mix = FloatFromAnyThread(*module, id, kMix);
      failed += !(mix >= 0.0f && mix <= 1.0f);
      FFGLViewportStruct viewport{0, 0, 64, 36};
      failed += module->CallPtr(FF_RESIZE, &viewport, id).UIntValue != FF_SUCCESS;
      GetParamEventsStruct events{0, nullptr};
      failed += module->CallPtr(FF_GET_PARAMETER_EVENTS, &events, id).UIntValue != FF_SUCCESS;
    }
  };
  EXPECT_EQ(RenderWhile(*instance, {beats, parameters}), 0);
  EXPECT_EQ(failed.load(), 0);
}

TEST_F(QuelvoTest, SpectrumAndTimeFromOtherThreadsWhileFramesRender) {
  auto instance = NewInstance();
  ASSERT_EQ(instance->SetText(kPrompt, "zoom theo kick, rung theo hi-hat"), FF_SUCCESS);
  void* id = instance->Id();
  std::atomic<int> failed{0};
  const auto spectrum = [&] {
    for (int pass = 0; pass < 40; ++pass) {
      for (uint32_t bin = 0; bin < 512; ++bin) {
        const float magnitude = static_cast<float>((bin * 7 + static_cast<uint32_t>(pass)) % 13) / 13.0f;
        failed += SetElementFromAnyThread(*module, id, kAudio, bin, magnitude) != FF_SUCCESS;
      }
    }
  };
  const auto time = [&] {
    for (int i = 0; i < 2000; ++i) {
      const double seconds = i / 60.0;
      failed += module->CallPtr(FF_SET_TIME, &seconds, id).UIntValue != FF_SUCCESS;
      failed += module->Call(FF_SET_SAMPLERATE, 48000u, id).UIntValue != FF_SUCCESS;
    }
  };
  EXPECT_EQ(RenderWhile(*instance, {spectrum, time}), 0);
  EXPECT_EQ(failed.load(), 0);
}

TEST_F(QuelvoTest, MyWordsAndPromptsFromOtherThreadsWhileFramesRender) {
  uint32_t myWords = 0;
  for (const ParameterInfo& p : module->Parameters())
    if (p.name == "My Words") myWords = p.index;
  ASSERT_NE(myWords, 0u);
  const std::string words[] = {"boom = zoom đập mạnh; bão = rung rất mạnh", "boom = xoay chậm\n=", ""};
  const std::string prompts[] = {"boom rồi bão", "bão nhẹ", "boom"};
  constexpr int kSets = 150;
  auto instance = NewInstance();
  void* id = instance->Id();
  // What went wrong, in the words of the call that saw it.
  std::mutex faultsLock;
  std::vector<std::string> faults;
  const auto fault = [&](std::string what) {
    std::lock_guard<std::mutex> lock(faultsLock);
    faults.push_back(std::move(what));
  };
  // A text a host fetched stays readable until a number of newer values have come, not
  // forever: the writers never run more than one set ahead of the reader's rounds, so however
  // the threads are scheduled no read spans more changes than that, while sets, reads and
  // frames still overlap freely.
  std::atomic<int> readRounds{0};
  const auto keepPace = [&](int set) {
    while (readRounds.load() < set) std::this_thread::yield();
  };
  const auto wordsWriter = [&] {
    for (int i = 0; i < kSets; ++i) {
      keepPace(i);
      if (SetFromAnyThread(*module, id, myWords, words[i % 3]) != FF_SUCCESS) fault("setting My Words failed");
    }
  };
  const auto promptWriter = [&] {
    for (int i = 0; i < kSets; ++i) {
      keepPace(i);
      if (SetFromAnyThread(*module, id, kPrompt, prompts[i % 3]) != FF_SUCCESS) fault("setting the prompt failed");
    }
  };
  const auto reader = [&] {
    for (int i = 0; i < kSets + 1; ++i) {
      const std::string text = TextFromAnyThread(*module, id, myWords);
      if (std::find(std::begin(words), std::end(words), text) == std::end(words)) fault("My Words read as: " + text);
      if (TextFromAnyThread(*module, id, kAiRead).empty()) fault("AI Read read empty");
      ++readRounds;
    }
  };
  EXPECT_EQ(RenderWhile(*instance, {wordsWriter, promptWriter, reader}), 0);
  EXPECT_TRUE(faults.empty()) << faults.size()
                              << " faults, the first: " << (faults.empty() ? std::string() : faults.front());
  // The last words and the last prompt set are the ones read.
  auto reference = NewInstance();
  ASSERT_EQ(reference->SetText(myWords, words[(kSets - 1) % 3].c_str()), FF_SUCCESS);
  ASSERT_EQ(reference->SetText(kPrompt, prompts[(kSets - 1) % 3].c_str()), FF_SUCCESS);
  EXPECT_EQ(instance->GetText(kAiRead), reference->GetText(kAiRead));
}

TEST_F(QuelvoTest, TwoInstancesDrawOnTwoThreadsWithContextsOfTheirOwn) {
  const char* prompts[] = {"zoom đập theo nhịp", "xoay qua lại theo nhịp"};
  std::vector<std::string> readBacks(2), expected(2);
  std::vector<int> failures(2, 0);
  std::vector<std::vector<std::string>> violations(2);
  auto player = [&](int which) {
    GlContext context;  // current on this thread
    if (!context.Ok()) {
      failures[which] = -1;
      return;
    }
    Module own(QUELVO_MODULE_PATH);
    own.Initialise();
    {
      Instance instance(own, 48, 32);
      const Picture card = Picture::TestCard(48, 32);
      failures[which] += instance.SetText(kPrompt, prompts[which]) != FF_SUCCESS;
      for (int frame = 0; frame < 60; ++frame) {
        failures[which] += instance.SetBeatInfo(120.0f, (frame % 30) / 30.0f) != FF_SUCCESS;
        failures[which] += instance.ProcessFrame(card) != FF_SUCCESS;
      }
      readBacks[which] = instance.GetText(kAiRead);
    }
    violations[which] = own.ContractViolations();
  };
  std::thread first(player, 0), second(player, 1);
  first.join();
  second.join();
  SharedContext().MakeCurrent();
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(prompts[which]);
    EXPECT_EQ(failures[which], 0);
    EXPECT_EQ(violations[which], std::vector<std::string>{});
    auto reference = NewInstance();
    ASSERT_EQ(reference->SetText(kPrompt, prompts[which]), FF_SUCCESS);
    EXPECT_EQ(readBacks[which], reference->GetText(kAiRead)) << "each instance kept its own prompt";
  }
}

TEST_F(QuelvoTest, AnInstanceRemovedWhileAnotherThreadCallsItFailsThoseCallsCleanly) {
  for (int round = 0; round < 20; ++round) {
    auto instance = NewInstance();
    void* id = instance->Id();
    std::atomic<bool> started{false};
    std::atomic<int> oddAnswers{0};
    // Calls whose answers hold no pointer into the instance: the characters of a text read from
    // an instance that is being removed are the host's own risk.
    std::thread caller([&] {
      for (int i = 0; i < 400; ++i) {
        const uint32_t set = SetFromAnyThread(*module, id, kLanguage, static_cast<float>(i % 3));
        oddAnswers += set != FF_SUCCESS && set != FF_FAIL;
        const float mix = FloatFromAnyThread(*module, id, kMix);
        oddAnswers += mix != 1.0f && module->CallCode(FF_GET_PARAMETER, kMix, id) != FF_FAIL;
        const uint32_t beat = BeatInfoFromAnyThread(*module, id, 120.0f, 0.5f);
        oddAnswers += beat != FF_SUCCESS && beat != FF_FAIL;
        started = true;
      }
    });
    while (!started.load()) std::this_thread::yield();
    EXPECT_EQ(instance->Deinstantiate(), FF_SUCCESS);
    caller.join();
    EXPECT_EQ(oddAnswers.load(), 0);
    EXPECT_EQ(module->CallCode(FF_GET_PARAMETER, kAiRead, id), FF_FAIL) << "a removed instance answers nothing";
  }
}

}  // namespace
}  // namespace quelvo::testhost
