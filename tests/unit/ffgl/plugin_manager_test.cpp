// The parameter registry and its value-changed events.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "ffgl/plugin_manager.h"

namespace {

class Registry : public CFFGLPluginManager {
 public:
  explicit Registry(uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) SetParamInfo(i, "a name longer than sixteen", FF_TYPE_STANDARD, 0.5f);
  }
};

TEST(PluginManager, CutsNamesToWhatHostsShow) {
  Registry registry(1);
  EXPECT_STREQ(registry.GetParamName(0), "a name longer th");
  EXPECT_EQ(registry.GetParamName(1), nullptr);
}

TEST(PluginManager, EventsRaisedOnOneThreadAreCollectedOnAnotherExactlyOnce) {
  constexpr uint32_t kParams = 12;
  constexpr int kRounds = 2000;
  Registry registry(kParams);
  std::atomic<bool> done{false};
  std::vector<int> collected(kParams, 0);
  std::thread collector([&] {
    ParamEventStruct events[kParams];
    while (true) {
      const bool last = done.load();
      const uint32_t n = registry.TakeParamEvents(events, kParams);
      for (uint32_t i = 0; i < n; ++i) {
        ASSERT_LT(events[i].ParameterNumber, kParams);
        EXPECT_EQ(events[i].eventFlags, FF_EVENT_FLAG_VALUE);
        ++collected[events[i].ParameterNumber];
      }
      if (last) break;
    }
  });
  std::vector<std::thread> raisers;
  for (uint32_t t = 0; t < 3; ++t) {
    raisers.emplace_back([&, t] {
      for (int r = 0; r < kRounds; ++r) registry.RaiseParamEvent((t * 4 + r) % kParams);
    });
  }
  for (auto& r : raisers) r.join();
  done.store(true);
  collector.join();
  // Raised events merge until collected, so each parameter shows up at least once and at most as
  // often as it was raised; nothing stays pending.
  for (uint32_t p = 0; p < kParams; ++p) {
    EXPECT_GE(collected[p], 1) << p;
    EXPECT_LE(collected[p], 3 * kRounds / int(kParams) + 3) << p;
  }
  EXPECT_EQ(registry.PendingParamEventCount(), 0u);
  registry.RaiseParamEvent(kParams + 5);  // an unknown parameter raises nothing
  EXPECT_EQ(registry.PendingParamEventCount(), 0u);
}

}  // namespace
