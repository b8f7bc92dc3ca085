/*
 * Runs the command-line commands on a PluginSession. Read, info and presets open a small session
 * and print what the plug-in reports. Render sets the prompt or preset and the controls, feeds
 * beat and optional audio information before every frame, and writes frames or a contact sheet
 * into staging, which is committed at the end. SIGINT and SIGTERM only set a flag; a check before
 * each frame throws Interrupted, so a render stops between frames. Each command ends by printing
 * the plug-in's log lines and GL-state warnings.
 */
#include "commands.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "audio_feed.h"
#include "beat_counter.h"
#include "contact_sheet.h"
#include "describe/program_json.h"
#include "motion_card.h"
#include "output_target.h"
#include "plugin_session.h"
#include "progress_bar.h"
#include "prompt/parse_prompt.h"
#include "resample.h"
#include "user_error.h"

namespace quelvo::cli {

namespace {

// Any size will do for reading: nothing is drawn.
constexpr int kReadWidth = 64;
constexpr int kReadHeight = 36;
// Applies to every output except a contact sheet, as checked in RunRender.
constexpr long kMaxFrames = 20000;
// The host's beat information advances at most a beat between two readings, so the plug-in's
// bar counter sees every bar go by however far apart the frames are.
constexpr double kMaxBeatStep = 1.0;

// volatile sig_atomic_t lets the signal handler write the flag and lets the frame loop read it
// again each time.
volatile std::sig_atomic_t interrupted = 0;

// Only sets the flag; the render notices it before its next frame.
void OnInterrupt(int) { interrupted = 1; }

void ThrowIfInterrupted() {
  if (interrupted != 0) throw Interrupted();
}

// Lowercases the text and drops its spaces, so "Neon Rain" and "neonrain" compare equal.
std::string Folded(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// Preset number (from 1) from a number or a name (any case, spaces ignored).
int ResolvePreset(const std::string& typed, const std::vector<std::string>& names) {
  // Only an all-digit string of up to three characters within 1..size counts as a number, so "007"
  // is preset 7. The length limit keeps stoi in range. Anything else falls through to the name
  // match.
  const bool digits =
      !typed.empty() && std::all_of(typed.begin(), typed.end(), [](unsigned char c) { return std::isdigit(c); });
  if (digits && typed.size() <= 3) {
    const int n = std::stoi(typed);
    if (n >= 1 && n <= static_cast<int>(names.size())) return n;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    // When two names fold alike, the first one wins.
    if (Folded(names[i]) == Folded(typed)) return static_cast<int>(i) + 1;
  }
  throw UserError("unknown preset '" + typed + "': give 1 to " + std::to_string(names.size()) +
                  " or a name that quelvo presets lists");
}

testhost::Picture LoadInput(const Options& options) {
  // Without an input file, the frames are drawn over a generated motion card at the output size.
  if (options.input.empty()) return MotionCard(options.width, options.height);
  testhost::Picture picture;
  std::string why;
  if (!testhost::ReadPng(options.input, picture, why)) {
    throw UserError("cannot read picture '" + options.input + "': " + why);
  }
  return CoverResize(picture, options.width, options.height);
}

// Feeds the host's beat information (tempo and bar phase) up to a beat, as a host playing at
// that tempo would have sent it.
class BeatFeed {
 public:
  // With `audio`, the track's spectrum is fed too, the track starting at beat 0.
  BeatFeed(PluginSession& session, double bpm, AudioFeed* audio = nullptr)
      : session_(session), bpm_(static_cast<float>(bpm)), audio_(audio) {}

  // After the first call, the skipped beats are sent one step at a time: going from 0 to 2.5 sends
  // 1, then 2, then 2.5. The first call, or a move backward, sends only the target beat.
  void AdvanceTo(double beat) {
    if (fed_) {
      for (double b = last_ + kMaxBeatStep; b < beat; b += kMaxBeatStep) Send(b);
    }
    Send(beat);
    // The audio gets the beat as seconds: beat 6 at 120 bpm is 3 s.
    if (audio_ != nullptr) audio_->Feed(beat * 60.0 / bpm_);
    fed_ = true;
  }

 private:
  void Send(double beat) {
    // The phase is the position within a 4-beat bar: beat 5 gives 0.25, and beat 4 gives 0.
    const double phase = std::fmod(beat / 4.0, 1.0);
    session_.Effect().SetBeatInfo(bpm_, static_cast<float>(phase));
    last_ = beat;
  }

  PluginSession& session_;
  float bpm_;
  AudioFeed* audio_;
  // Stays false until the first AdvanceTo, so the first beat is sent without filling in steps from
  // 0.
  bool fed_ = false;
  double last_ = 0.0;
};

testhost::Picture DrawFrame(PluginSession& session, BeatFeed& feed, const testhost::Picture& input, double beat,
                            bool beatCounter) {
  ThrowIfInterrupted();
  feed.AdvanceTo(beat);
  // Any result other than FF_SUCCESS ends the whole render, with the beat named in the message.
  if (session.Effect().ProcessFrame(input) != FF_SUCCESS) {
    throw std::runtime_error("the plug-in failed to draw the frame at " + BeatLabel(beat));
  }
  testhost::Picture frame = session.Effect().ReadOutput();
  // The counter goes onto the picture read back from the plug-in, after the effect, so the plug-in
  // never receives it as input.
  if (beatCounter) DrawBeatCounter(frame, beat);
  return frame;
}

// What the frames became, for the closing line.
std::string WrittenAs(OutputKind kind, long frames) {
  const std::string count = std::to_string(frames) + " frames";
  switch (kind) {
    case OutputKind::Video:
      return count + " as video";
    case OutputKind::Animation:
      return count + " as a looping animation";
    default:
      return count;
  }
}

const char* TypeName(uint32_t type) {
  switch (type) {
    case FF_TYPE_BOOLEAN:
      return "on/off";
    case FF_TYPE_EVENT:
      return "button";
    case FF_TYPE_STANDARD:
      return "slider";
    case FF_TYPE_OPTION:
      return "menu";
    case FF_TYPE_TEXT:
      return "text";
    case FF_TYPE_BUFFER:
      return "buffer";
    default:
      return "other";
  }
}

// What the plug-in said in the host log, and any GL state it left changed (a host would
// misdraw after such a call), on stderr.
void ReportPluginMessages(const PluginSession& session) {
  for (const std::string& line : session.LogLines())
    std::fprintf(stderr, "quelvo: the plug-in logged: %s\n", line.c_str());
  for (const std::string& rule : session.ContractViolations()) {
    std::fprintf(stderr, "quelvo: warning: the plug-in left GL state changed: %s\n", rule.c_str());
  }
}

// The "My Words" text of --words, as its bytes; empty without the option.
std::string ReadWordsFile(const Options& options) {
  if (options.wordsFile.empty()) return {};
  // The file is read as raw bytes. A failure to open it or a hard read error becomes a UserError.
  // An empty file gives the same empty text as leaving the option out.
  std::ifstream file(options.wordsFile, std::ios::binary);
  if (!file) throw UserError("cannot read the --words file '" + options.wordsFile + "'");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) throw UserError("cannot read the --words file '" + options.wordsFile + "'");
  return text;
}

void WritePngOrThrow(const testhost::Picture& picture, const std::filesystem::path& path) {
  if (!testhost::WritePng(picture, path.string())) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void InstallInterruptHandler() {
  // Ctrl-C and a termination request both set the same flag.
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
}

int RunRead(const Options& options) {
  // The words file is read before the paths split, so a bad --words path fails even with --json.
  const std::string words = ReadWordsFile(options);
  if (options.json) {
    // With --json, the prompt is parsed here without loading the plug-in.
    std::fputs(ProgramJson(ParsePrompt(options.text, CompileMyWords(words))).c_str(), stdout);
    return kExitOk;
  }
  // Reading draws nothing, so the session uses the small fixed size.
  PluginSession session(FindModule(options.modulePath), kReadWidth, kReadHeight);
  session.Set("AI Read Language", static_cast<float>(options.language));
  // My Words goes in before Prompt, and AI Read is read back only after both are set.
  if (!words.empty()) session.SetText("My Words", words);
  session.SetText("Prompt", options.text);
  std::printf("%s\n", session.Text("AI Read").c_str());
  ReportPluginMessages(session);
  return kExitOk;
}

int RunInfo(const Options& options) {
  const std::string modulePath = FindModule(options.modulePath);
  PluginSession session(modulePath, kReadWidth, kReadHeight);
  testhost::Module& module = session.Host();
  const PluginInfoStruct* info = module.Info();
  const PluginExtendedInfoStruct* extended = module.ExtendedInfo();
  if (info == nullptr || extended == nullptr) throw std::runtime_error("the plug-in gives no information");
  std::printf("Module      %s\nHost        headless, %s\n", modulePath.c_str(), session.ContextDescription().c_str());
  // %.16s and %.4s bound the output to the fixed-size name and id fields, which need no
  // terminating null.
  std::printf("Plug-in     %.16s (id %.4s), %s, FFGL API %u.%u, version %u.%u\n", info->PluginName,
              info->PluginUniqueID, info->PluginType == FF_EFFECT ? "effect" : "not an effect", info->APIMajorVersion,
              info->APIMinorVersion, extended->PluginMajorVersion, extended->PluginMinorVersion);
  std::printf("About       %s\nDescription %s\n", extended->About, extended->Description);
  std::printf("Inputs      %u to %u, host time %s, texture origin %s\n", module.Capability(FF_CAP_MINIMUM_INPUT_FRAMES),
              module.Capability(FF_CAP_MAXIMUM_INPUT_FRAMES),
              module.Capability(FF_CAP_SET_TIME) ? "accepted" : "ignored",
              module.Capability(FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION) ? "top-left" : "bottom-left");
  std::printf("\nParameters\n");
  for (const testhost::ParameterInfo& p : session.Parameters()) {
    std::printf("%3u  %-17s %-7s ", p.index, p.name.c_str(), TypeName(p.type));
    // Text parameters show only their default string and skip any range and elements.
    if (p.type == FF_TYPE_TEXT) {
      std::printf("default \"%s\"\n", p.defaultText.c_str());
      continue;
    }
    std::printf("default %g", static_cast<double>(p.defaultValue));
    if (p.hasRange) std::printf(", range %g to %g", static_cast<double>(p.rangeMin), static_cast<double>(p.rangeMax));
    std::printf("\n");
    // A buffer's elements are its bins: the audio spectrum the host writes.
    if (p.type == FF_TYPE_BUFFER) {
      std::printf("     %zu bins%s\n", p.elements.size(),
                  p.usage == FF_USAGE_FFT ? " of the host's audio spectrum" : "");
      continue;
    }
    // The Preset menu is what `quelvo presets` lists.
    if (p.elements.empty() || p.name == "Preset") continue;
    std::printf("     ");
    for (std::size_t e = 0; e < p.elements.size(); ++e) {
      std::printf("%s%g = %s", e ? ", " : "", static_cast<double>(p.elements[e].second), p.elements[e].first.c_str());
    }
    std::printf("\n");
  }
  ReportPluginMessages(session);
  return kExitOk;
}

int RunPresets(const Options& options) {
  PluginSession session(FindModule(options.modulePath), kReadWidth, kReadHeight);
  session.Set("AI Read Language", static_cast<float>(options.language));
  const std::vector<std::string> names = session.PresetNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Presets are chosen by number from 1, and Prompt and AI Read are read back after each choice.
    session.Set("Preset", static_cast<float>(i + 1));
    std::printf("%2zu  %s\n    prompt:  %s\n    AI Read: %s\n", i + 1, names[i].c_str(), session.Text("Prompt").c_str(),
                session.Text("AI Read").c_str());
  }
  ReportPluginMessages(session);
  return kExitOk;
}

int RunRender(const Options& options) {
  // The output, the input picture and the words file are all checked before the plug-in loads, so
  // bad arguments fail early.
  const OutputTarget target = PlanOutput(options.out);
  const testhost::Picture input = LoadInput(options);
  const std::string words = ReadWordsFile(options);
  // At 30 fps and 120 bpm a beat lasts 15 frames, so 8 beats make 120 frames; the count is never
  // below 1.
  const double framesPerBeat = options.fps * 60.0 / options.bpm;
  const long frameCount = std::max(1L, std::lround(options.beats * framesPerBeat));
  if (target.kind != OutputKind::ContactSheet && frameCount > kMaxFrames) {
    throw UserError(std::to_string(frameCount) + " frames is too many (at most " + std::to_string(kMaxFrames) +
                    "); lower --beats or --fps");
  }

  PluginSession session(FindModule(options.modulePath), options.width, options.height);
  std::string what;
  if (!words.empty()) session.SetText("My Words", words);
  if (options.hasPrompt) {
    session.SetText("Prompt", options.prompt);
    what = "\"" + options.prompt + "\"";
  } else {
    const std::vector<std::string> names = session.PresetNames();
    // ResolvePreset throws for an unknown preset, so preset - 1 always indexes names in range.
    const int preset = ResolvePreset(options.preset, names);
    session.Set("Preset", static_cast<float>(preset));
    what = "preset " + std::to_string(preset) + " \"" + names[static_cast<std::size_t>(preset - 1)] + "\" (" +
           session.Text("Prompt") + ")";
  }
  // The tempo comes from the beat information fed below, as from a host.
  session.Set("Sync", 0.0f);
  session.Set("Intensity %", options.intensity);
  session.Set("Edges", static_cast<float>(options.edges));
  session.Set("Mix", options.mix);

  // The track is declared before the feed so that it outlives the AudioFeed that holds a reference
  // to it. Both stay empty without --audio.
  std::optional<AudioTrack> track;
  std::optional<AudioFeed> audio;
  if (!options.audio.empty()) {
    track = ReadAudioTrack(options.audio);
    audio.emplace(session, *track);
  }

  // Every frame goes into the staging folder, and Commit below runs only after all of them are
  // written.
  Staging staging(target);
  // The feed keeps references to session and audio, which are both declared above it and so
  // outlive it.
  BeatFeed feed(session, options.bpm, audio ? &*audio : nullptr);
  // The progress bar shows only when the run isn't quiet and stderr is a terminal.
  const bool showProgress = !options.quiet && ::isatty(STDERR_FILENO) != 0;
  std::string written;
  if (target.kind == OutputKind::ContactSheet && audio) {
    // The music is heard frame by frame: every frame is played, and the sheet shows those at
    // its beats.
    const std::vector<double> beats = SheetBeats(options.beats);
    ProgressBar progress("rendering", static_cast<int>(frameCount), showProgress);
    std::vector<SheetTile> tiles;
    // Every frame is drawn so that the beat and audio are fed without gaps. The loop stops once
    // each of the sheet's beats has a tile.
    for (long i = 0; i < frameCount && tiles.size() < beats.size(); ++i) {
      const double beat = static_cast<double>(i) / framesPerBeat;
      const testhost::Picture frame = DrawFrame(session, feed, input, beat, options.beatCounter);
      // A frame becomes the next tile once its beat reaches that tile's beat, with 1e-9 allowed
      // for rounding. At 15 frames a beat, the tile for beat 0.25 is frame 4, at beat 0.2667.
      if (beat + 1e-9 >= beats[tiles.size()]) tiles.push_back({frame, beat});
      progress.Update(static_cast<int>(i + 1));
    }
    WritePngOrThrow(ContactSheet(tiles), staging.Folder() / kStagedSheet);
    written = "contact sheet of " + std::to_string(tiles.size()) + " frames";
  } else if (target.kind == OutputKind::ContactSheet) {
    const std::vector<double> beats = SheetBeats(options.beats);
    ProgressBar progress("rendering", static_cast<int>(beats.size()), showProgress);
    std::vector<SheetTile> tiles;
    // Without audio, only the sheet's beats are drawn, and BeatFeed fills in whole beats between
    // them.
    for (const double beat : beats) {
      tiles.push_back({DrawFrame(session, feed, input, beat, options.beatCounter), beat});
      progress.Update(static_cast<int>(tiles.size()));
    }
    WritePngOrThrow(ContactSheet(tiles), staging.Folder() / kStagedSheet);
    written = "contact sheet of " + std::to_string(tiles.size()) + " frames";
  } else {
    ProgressBar progress("rendering", static_cast<int>(frameCount), showProgress);
    for (long i = 0; i < frameCount; ++i) {
      const double beat = static_cast<double>(i) / framesPerBeat;
      const testhost::Picture frame = DrawFrame(session, feed, input, beat, options.beatCounter);
      // Each frame is written as soon as it is drawn, named by its index.
      WritePngOrThrow(frame, staging.Folder() / Staging::FrameName(static_cast<int>(i)));
      progress.Update(static_cast<int>(i + 1));
    }
    written = WrittenAs(target.kind, frameCount);
  }
  staging.Commit(options.fps, options.audio);

  // AI Read is read after rendering, when every setting is in place.
  std::printf("%s\nAI Read: %s\nwrote %s to %s\n", what.c_str(), session.Text("AI Read").c_str(), written.c_str(),
              target.path.string().c_str());
  ReportPluginMessages(session);
  return kExitOk;
}

}  // namespace quelvo::cli
