// A new prompt becomes the instance's program: read outside the lock, swapped in under it with
// a crossfade from the old program, then described in the "AI Read" text. New "My Words" are
// compiled outside the lock and read the current prompt again.
#include <utility>

#include "describe/describe_reading.h"
#include "plugin/quelvo.h"
#include "prompt/parse_prompt.h"

namespace quelvo {

void Quelvo::ApplyPrompt(std::string_view text, bool evenIfUnchanged) {
  // Only the first 4000 bytes count: a host re-sending the same long prompt every frame must
  // not read it again and restart the crossfade each time.
  const std::string_view kept = text.substr(0, kPromptByteLimit);
  PromptReading reading;
  {
    // Compared with the latest request rather than the installed prompt, so that a text set
    // while another one is still being read is not lost.
    std::lock_guard<std::mutex> lock(programLock);
    if (!evenIfUnchanged && kept == requestedPrompt) return;
    requestedPrompt.assign(kept);
    reading = BeginReading();
  }
  FinishReading(std::move(reading), false);
}

void Quelvo::ApplyMyWords(std::string_view text) {
  uint64_t ticket = 0;
  {
    std::lock_guard<std::mutex> lock(programLock);
    if (text == requestedMyWords) return;
    requestedMyWords.assign(text);
    ticket = ++myWordsTicket;
  }
  auto compiled = std::make_shared<const MyWords>(CompileMyWords(text));
  std::string stored(text);
  PromptReading reading;
  {
    std::lock_guard<std::mutex> lock(programLock);
    // Later words were set while these compiled: those are the VJ's last word.
    if (ticket != myWordsTicket) return;
    myWordsText.Publish(std::move(stored));
    myWords = std::move(compiled);
    reading = BeginReading();
  }
  FinishReading(std::move(reading), true);
}

Quelvo::PromptReading Quelvo::BeginReading() { return {requestedPrompt, myWords, ++applyTicket}; }

void Quelvo::FinishReading(PromptReading reading, bool keepSameProgram) {
  MotionProgram program = ParsePrompt(reading.text, *reading.words);
  {
    std::lock_guard<std::mutex> lock(programLock);
    // A later reading began while this one was read: that one has the user's last word.
    if (reading.ticket != applyTicket) return;
    prompt.Publish(std::move(reading.text));
    if (!keepSameProgram || program != programs.currentProgram)
      InstallProgram(programs, std::move(program), CrossfadeAllowed());
    programWords = std::move(reading.words);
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
    const MyWordsView words{programWords->meanings, programWords->unused, programWords->unusedCount};
    text = DescribeReading(programs.currentProgram, words, language, kReadBackByteLimit);
    changed = readBack.Publish(std::move(text));
  }
  if (changed) RaiseParamEvent(kParamAiRead);
}

}  // namespace quelvo
