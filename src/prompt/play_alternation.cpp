#include "prompt/play_alternation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "prompt/parse_prompt.h"

namespace quelvo {
namespace {

constexpr float kBarBeats = 4.0f;
constexpr std::uint16_t kBeatsOneAndThree = 0x0101;
constexpr std::uint16_t kBeatsTwoAndFour = 0x1010;

bool Near(float a, float b) { return std::fabs(a - b) < 0.001f; }

// Hits on every beat and nothing more: the pair can split the bar's beats between them.
bool OnEveryBeat(const MotionAction& action) {
  return action.sync && action.mask == 0 && !(action.syncSeconds > 0.0f) && Near(action.speed, 1.0f) &&
         (action.syncBeats <= 0.0f || Near(action.syncBeats, 1.0f));
}

// The period every action was given together ("every 2 bars"), or 0 when they differ or none was.
float SharedPeriod(const std::vector<MotionAction>& actions) {
  const float first = actions.front().syncBeats;
  const bool shared = std::all_of(actions.begin(), actions.end(),
                                  [&](const MotionAction& action) { return Near(action.syncBeats, first); });
  return shared && first > 1.0f ? first : 0.0f;
}

}  // namespace

bool CanAlternate(const MotionProgram& program) {
  if (program.steps.size() != 1) return false;
  const std::size_t actions = program.steps.front().actions.size();
  return actions >= 2 && actions <= kMaxSteps;
}

void PlayAlternation(MotionProgram& program) {
  if (!CanAlternate(program)) return;
  std::vector<MotionAction> actions = program.steps.front().actions;

  if (actions.size() == 2 && std::all_of(actions.begin(), actions.end(), OnEveryBeat)) {
    program.steps.front().actions[0].mask = kBeatsOneAndThree;
    program.steps.front().actions[1].mask = kBeatsTwoAndFour;
    return;
  }

  // The shared period is the length of each turn, no longer a beat the actions keep inside it.
  const float period = SharedPeriod(actions);
  if (period > 0.0f) {
    for (MotionAction& action : actions) {
      action.syncBeats = 0.0f;
      action.sync = false;
    }
  }
  const MotionStep shape = program.steps.front();
  program.steps.clear();
  for (const MotionAction& action : actions) {
    MotionStep turn = shape;
    turn.beats = period > 0.0f ? period : kBarBeats;
    turn.actions.assign(1, action);
    program.steps.push_back(std::move(turn));
  }
}

}  // namespace quelvo
