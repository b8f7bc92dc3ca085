/*
 * Builds each Quelvo instance, registers its parameters with the host, handles the host's
 * parameter reads and writes, and sets up and tears down its GPU objects. The constructor fills
 * every value from the parameter table, then registers the parameters, then applies the default
 * prompt. Float writes are routed by each row's setter rule, and text writes by parameter index.
 * Prompt, read-back and My Words text is read under programLock. InitGL sets glReady only after
 * the quad, shaders and sampler exist, and DeInitGL clears it before releasing them.
 */
#include "plugin/quelvo.h"

#include <cmath>

#include "plugin/process_clock.h"
#include "prompt/presets.h"
#include "render/pass_through.h"

namespace quelvo {

// programWords copies myWords, which is declared before it in the class, so both start on the same
// non-null words.
Quelvo::Quelvo() : myWords(std::make_shared<const MyWords>()), programWords(myWords) {
  for (uint32_t i = 0; i < kParameterCount; ++i) values[i].store(ParameterTable()[i].defaultValue);
  SetMinInputs(1);
  SetMaxInputs(1);
  RegisterParameters();
  // evenIfUnchanged is true, so the default prompt is read even though no prompt has been
  // requested yet.
  ApplyPrompt(ParameterTable()[kParamPrompt].defaultText, true);
}

Quelvo::~Quelvo() = default;

void Quelvo::RegisterParameters() {
  const auto table = ParameterTable();
  for (uint32_t i = 0; i < table.size(); ++i) {
    const ParameterRow& p = table[i];
    const std::string label(p.label);
    if (p.type == FF_TYPE_TEXT) {
      SetTextParamInfo(i, label.c_str(), std::string(p.defaultText).c_str());
      continue;
    }
    if (p.type == FF_TYPE_BUFFER) {
      SetBufferParamInfo(i, label.c_str(), p.bufferElements, p.usage);
      continue;
    }
    if (p.type != FF_TYPE_OPTION) {
      SetParamInfo(i, label.c_str(), p.type, p.defaultValue);
      if (p.announcesRange) SetParamRange(i, p.rangeMin, p.rangeMax);
      continue;
    }
    const bool isPreset = p.rule == SetterRule::Preset;
    // A preset row holds its own elements followed by every preset. For example, 1 own element and
    // 30 presets give 31 elements and a range of 0 to 30.
    const auto elementCount = static_cast<uint32_t>(p.elements.size() + (isPreset ? Presets().size() : 0));
    SetOptionParamInfo(i, label.c_str(), elementCount, p.defaultValue);
    uint32_t element = 0;
    for (const OptionElement& e : p.elements) SetParamElementInfo(i, element++, std::string(e.name).c_str(), e.value);
    if (isPreset) {
      for (const PresetEntry& preset : Presets()) {
        // Each preset's value is its position. SetPreset maps value n to presets[n-1], so the
        // first preset lines up with 1 when the row has exactly one own element.
        SetParamElementInfo(i, element, std::string(preset.name).c_str(), static_cast<float>(element));
        ++element;
      }
    }
    // Option values run from the first element's value to the last's.
    SetParamRange(i, 0.0f, static_cast<float>(elementCount - 1));
  }
}

FFResult Quelvo::SetFloatParameter(uint32_t index, float value) {
  // A NaN or infinite value, or an index past the table, is rejected before the row is looked up.
  if (!std::isfinite(value) || index >= kParameterCount) return FF_FAIL;
  const ParameterRow& row = ParameterTable()[index];
  switch (row.rule) {
    case SetterRule::Text:
    case SetterRule::Buffer:
      return FF_FAIL;
    case SetterRule::Preset:
      SetPreset(value);
      return FF_SUCCESS;
    case SetterRule::Restart:
      // exchange stores the new value and returns the old one. A restart is requested only when
      // RestartRises accepts that old-to-new change.
      if (RestartRises(values[index].exchange(value), value)) frameClock.RequestRestart();
      return FF_SUCCESS;
    default:
      values[index].store(ApplySetterRule(row, value));
      // The read-back text depends on the language, so a new language rebuilds it.
      if (index == kParamLanguage) RefreshReadBack();
      return FF_SUCCESS;
  }
}

void Quelvo::SetPreset(float value) {
  const float nearest = std::round(value);
  const auto presets = Presets();
  // For example, 2.4 rounds to 2 and applies presets[1], while anything below 0.5 rounds to 0 and
  // applies nothing.
  if (nearest >= 1.0f && nearest <= static_cast<float>(presets.size())) {
    ApplyPrompt(presets[static_cast<size_t>(nearest) - 1].prompt, true);
    RaiseParamEvent(kParamPrompt);
  }
  // Whatever was chosen, the parameter drops back to 0 and the host is told, so a preset acts as a
  // one-shot pick.
  values[kParamPreset].store(0.0f);
  RaiseParamEvent(kParamPreset);
}

FFResult Quelvo::SetTextParameter(uint32_t index, const char* value) {
  // A null pointer counts as empty text.
  const std::string_view text = value != nullptr ? std::string_view(value) : std::string_view();
  if (index == kParamPrompt) {
    ApplyPrompt(text, false);
    return FF_SUCCESS;
  }
  if (index == kParamMyWords) {
    ApplyMyWords(text);
    return FF_SUCCESS;
  }
  if (index == kParamAiRead) {
    // The read-back text is the effect's own; a host writing it is told to read it again.
    bool differs;
    {
      std::lock_guard<std::mutex> lock(programLock);
      differs = text != readBack.Text();
    }
    // Writing the read-back text never changes it, and the call reports success either way.
    if (differs) RaiseParamEvent(kParamAiRead);
    return FF_SUCCESS;
  }
  return FF_FAIL;
}

float Quelvo::GetFloatParameter(uint32_t index) {
  if (index >= kParameterCount) return 0.0f;
  const SetterRule rule = ParameterTable()[index].rule;
  // Text and buffer rows have no float value and read as 0.
  if (rule == SetterRule::Text || rule == SetterRule::Buffer) return 0.0f;
  return values[index].load();
}

char* Quelvo::GetTextParameter(uint32_t index) {
  // The host gets the value's own immutable copy: no buffer shared between readers.
  static char noText[1] = "";
  std::lock_guard<std::mutex> lock(programLock);
  if (index == kParamPrompt) return prompt.Characters();
  if (index == kParamAiRead) return readBack.Characters();
  if (index == kParamMyWords) return myWordsText.Characters();
  // An unknown index gets an empty string, never a null pointer.
  return noText;
}

double Quelvo::Now() const { return testTimeLine != nullptr ? testTimeLine->load() : ProcessClockSeconds(); }

FFResult Quelvo::SetBeatInfo(float bpm, float barPhase) {
  frameClock.OnBeatInfo(bpm, barPhase, Now());
  return FF_SUCCESS;
}

FFResult Quelvo::InitGL(const FFGLViewportStruct* viewport) {
  if (viewport == nullptr) return FF_FAIL;
  // Each failure path calls DeInitGL so that anything already acquired is released.
  if (!quad.Initialise()) {
    DeInitGL();
    return FF_FAIL;
  }
  shaders = AcquireSharedShaderSet();
  if (shaders == nullptr) {
    DeInitGL();
    return FF_FAIL;
  }
  inputSampler = CreateInputSampler();
  frameClock.ResetFrameTime();
  // glReady is set last, so ProcessOpenGL draws only once all GPU objects exist.
  glReady.store(true);
  return CFFGLPlugin::InitGL(viewport);
}

FFResult Quelvo::DeInitGL() {
  // Runs after a failed InitGL and again at removal: every release below is safe to repeat.
  glReady.store(false);
  ReleaseSharedShaderSet(shaders);
  shaders = nullptr;
  quad.Release();
  // A sampler of 0 means none was created.
  if (inputSampler != 0) gl.DeleteSamplers(1, &inputSampler);
  inputSampler = 0;
  ReleaseLowRes(lowRes);
  probe.Release();
  return FF_SUCCESS;
}

}  // namespace quelvo
