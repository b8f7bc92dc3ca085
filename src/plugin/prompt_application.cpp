// A new prompt becomes the instance's program: read outside the lock, swapped in under it with
// a crossfade from the old program, then described in the "AI Read" text.
#include <utility>

#include "describe/describe_program.h"
#include "plugin/quelvo.h"
#include "prompt/parse_prompt.h"

namespace quelvo {

void Quelvo::ApplyPrompt(std::string_view text, bool evenIfUnchanged) {
  // Only the first 4000 bytes count: a host re-sending the same long prompt every frame must
  // not read it again and restart the crossfade each time.
  const std::string_view kept = text.substr(0, kPromptByteLimit);
  uint64_t ticket = 0;
  {
    // Compared with the latest request rather than the installed prompt, so that a text set
    // while another one is still being read is not lost.
    std::lock_guard<std::mutex> lock(programLock);
    if (!evenIfUnchanged && kept == requestedPrompt) return;
    requestedPrompt.assign(kept);
    ticket = ++applyTicket;
  }
  MotionProgram program = ParsePrompt(kept);
  std::string stored(kept);
  {
    std::lock_guard<std::mutex> lock(programLock);
    // A later prompt began while this one was read: that one is the user's last word.
    if (ticket != applyTicket) return;
    prompt.Publish(std::move(stored));
    InstallProgram(programs, std::move(program), CrossfadeAllowed());
  }
  RefreshReadBack();
}

bool Quelvo::CrossfadeAllowed() const { return glReady.load() && framesRendered.load() != 0; }

void Quelvo::RefreshReadBack() {
  std::string text;
  bool changed = false;
  {
    // Described and stored in one hold, so that of two refreshes racing the later one always
    // leaves the text of the newest program in the newest language.
    std::lock_guard<std::mutex> lock(programLock);
    const auto language = static_cast<Language>(static_cast<int>(values[kParamLanguage].load()));
    text = DescribeProgram(programs.currentProgram, language, kReadBackByteLimit);
    changed = readBack.Publish(std::move(text));
  }
  if (changed) RaiseParamEvent(kParamAiRead);
}

}  // namespace quelvo
