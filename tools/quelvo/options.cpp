/*
 * Turns the program's arguments into an Options value, throwing UserError with a one-line message
 * for anything wrong. ParseOptions walks them with ArgReader. The first bare word chooses the
 * command, and each command-specific option is accepted only after that command has been seen, so
 * those options must follow it; --module, --help and "--" are accepted anywhere. Later bare words
 * are collected and checked per command once the walk ends, and the final switch also fills in the
 * smaller defaults for animations.
 */
#include "options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <span>
#include <string_view>

#include "output_target.h"
#include "program/name_table.h"
#include "prompt/presets.h"
#include "user_error.h"

namespace quelvo::cli {

namespace {

// The index found here is stored as Options::language, so the order must stay 0 vi, 1 en, 2 plain.
constexpr std::string_view kLanguageNames[] = {"vi", "en", "plain"};
constexpr int kMinSide = 8;
constexpr int kMaxSide = 4096;
constexpr int kAnimationWidth = 320;
constexpr int kAnimationHeight = 180;
constexpr double kAnimationFps = 15.0;

// std::from_chars must consume the whole text; it skips no whitespace and accepts no leading '+'.
// Empty text, trailing junk, infinities, NaN and values outside [lo, hi] all fail. Example: --bpm
// 12x stops at 'x' and reports "expected a number from 20 to 400".
double ParseNumber(std::string_view option, const std::string& text, double lo, double hi) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || value < lo || value > hi) {
    char range[64];
    // %g keeps bounds short, e.g. "0.25 to 1024".
    std::snprintf(range, sizeof range, "%g to %g", lo, hi);
    throw UserError("bad " + std::string(option) + " '" + text + "': expected a number from " + range);
  }
  return value;
}

// The error lists every accepted name joined by '|', e.g. "expected vi|en|plain".
int ParseChoice(std::string_view option, const std::string& text, std::span<const std::string_view> names) {
  if (const auto index = IndexOfName(names, text)) return *index;
  std::string choices;
  for (const std::string_view name : names) choices += (choices.empty() ? "" : "|") + std::string(name);
  throw UserError("bad " + std::string(option) + " '" + text + "': expected " + choices);
}

// Splits at the first lowercase 'x'; both sides must be whole integers within kMinSide to
// kMaxSide. "640x360" passes. "640X360", "x360" and "64x4097" all fail, and so does "640x360x2",
// because parsing stops at the second 'x'. width and height are assigned only on success.
void ParseSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  int w = 0, h = 0;
  bool ok = x != std::string::npos;
  if (ok) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto a = std::from_chars(begin, begin + x, w);
    const auto b = std::from_chars(begin + x + 1, end, h);
    ok = x > 0 && a.ec == std::errc() && a.ptr == begin + x && b.ec == std::errc() && b.ptr == end && w >= kMinSide &&
         w <= kMaxSide && h >= kMinSide && h <= kMaxSide;
  }
  if (!ok) {
    throw UserError("bad --size '" + text + "': expected WIDTHxHEIGHT like 640x360, " + std::to_string(kMinSide) +
                    " to " + std::to_string(kMaxSide) + " pixels a side");
  }
  width = w;
  height = h;
}

// Walks the arguments; options take their value as the next argument or after '='.
class ArgReader {
 public:
  // Holds a reference, so the vector must outlive the reader.
  explicit ArgReader(const std::vector<std::string>& args) : args_(args) {}

  bool Done() const { return next_ >= args_.size(); }
  // Only valid while Done() is false.
  const std::string& Peek() const { return args_[next_]; }

  // The next argument; an option written --name=value is split here.
  std::string TakeWord() {
    // Only words starting with "--" are split, so prompt words such as "boom=zoom" stay whole. An
    // empty value ("--prompt=") still counts as given.
    std::string word = args_[next_++];
    const std::size_t eq = word.find('=');
    if (word.rfind("--", 0) == 0 && eq != std::string::npos) {
      pending_ = word.substr(eq + 1);
      hasPending_ = true;
      word.resize(eq);
    }
    return word;
  }

  // A value split off by TakeWord wins. Otherwise the next argument is taken even if it starts
  // with '-', so "--prompt -zoom" works.
  std::string TakeValue(const std::string& option) {
    if (hasPending_) {
      hasPending_ = false;
      return pending_;
    }
    if (Done()) throw UserError(option + " needs a value");
    return args_[next_++];
  }

  // Rejects a value written with '=' on a flag, e.g. "--json=1".
  void NoValue(const std::string& option) {
    if (hasPending_) throw UserError(option + " takes no value");
  }

 private:
  const std::vector<std::string>& args_;
  std::size_t next_ = 0;
  std::string pending_;
  bool hasPending_ = false;
};

Command CommandNamed(const std::string& word) {
  if (word == "info") return Command::Info;
  if (word == "read") return Command::Read;
  if (word == "presets") return Command::Presets;
  if (word == "render") return Command::Render;
  if (word == "help") return Command::Help;
  throw UserError("unknown command '" + word +
                  "'; the commands are info, read, presets and render (see quelvo --help)");
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  ArgReader reader(args);
  bool haveCommand = false;
  std::string commandWord;
  std::vector<std::string> words;
  bool sizeGiven = false;
  bool fpsGiven = false;
  bool onlyWords = false;  // after "--" everything is prompt text
  while (!reader.Done()) {
    // A bare word is anything empty, not starting with '-', or a lone "-". After "--" every
    // argument counts as one.
    if (onlyWords || reader.Peek().empty() || reader.Peek()[0] != '-' || reader.Peek() == "-") {
      std::string word = reader.TakeWord();
      // Words after "--" never become the command. So "quelvo -- render" leaves the command as
      // Help and ends in "no command given".
      if (!haveCommand && !onlyWords) {
        options.command = CommandNamed(word);
        commandWord = word;
        haveCommand = true;
      } else {
        words.push_back(std::move(word));
      }
      continue;
    }
    const std::string option = reader.TakeWord();
    // The command known so far. An option placed before its command falls through to the
    // unknown-option error, e.g. "quelvo --json read x".
    const Command c = options.command;
    if (option == "--") {
      onlyWords = true;
    } else if (option == "-h" || option == "--help") {
      reader.NoValue(option);
      options.command = Command::Help;
      return options;
    } else if (option == "--module") {
      options.modulePath = reader.TakeValue(option);
    } else if (option == "--lang" && (c == Command::Read || c == Command::Presets)) {
      options.language = ParseChoice(option, reader.TakeValue(option), kLanguageNames);
    } else if (option == "--json" && c == Command::Read) {
      reader.NoValue(option);
      options.json = true;
    } else if (option == "--words" && (c == Command::Read || c == Command::Render)) {
      options.wordsFile = reader.TakeValue(option);
      // Catches "--words=" and an empty quoted argument, which TakeValue would otherwise accept.
      if (options.wordsFile.empty()) throw UserError("--words needs a text file of definitions (boom = zoom đập mạnh)");
    } else if (option == "--prompt" && c == Command::Render) {
      options.prompt = reader.TakeValue(option);
      options.hasPrompt = true;
    } else if (option == "--preset" && c == Command::Render) {
      options.preset = reader.TakeValue(option);
      // The preset is kept as typed; whether it names a real preset is checked later.
      if (options.preset.empty())
        throw UserError("--preset needs a number from 1 to " + std::to_string(kPresetCount) + " or a preset name");
    } else if (option == "--input" && c == Command::Render) {
      options.input = reader.TakeValue(option);
    } else if (option == "--bpm" && c == Command::Render) {
      options.bpm = ParseNumber(option, reader.TakeValue(option), 20, 400);
    } else if (option == "--beats" && c == Command::Render) {
      options.beats = ParseNumber(option, reader.TakeValue(option), 0.25, 1024);
    } else if (option == "--fps" && c == Command::Render) {
      options.fps = ParseNumber(option, reader.TakeValue(option), 1, 240);
      fpsGiven = true;
    } else if (option == "--size" && c == Command::Render) {
      ParseSize(reader.TakeValue(option), options.width, options.height);
      sizeGiven = true;
    } else if (option == "--intensity" && c == Command::Render) {
      // Range-checked as a double first, then narrowed.
      options.intensity = static_cast<float>(ParseNumber(option, reader.TakeValue(option), 0, 200));
    } else if (option == "--edges" && c == Command::Render) {
      // The index is cast straight to EdgeChoice, so kEdgeChoiceNames must list names in the
      // enum's order.
      options.edges = static_cast<EdgeChoice>(ParseChoice(option, reader.TakeValue(option), kEdgeChoiceNames));
    } else if (option == "--mix" && c == Command::Render) {
      options.mix = static_cast<float>(ParseNumber(option, reader.TakeValue(option), 0, 1));
    } else if (option == "--out" && c == Command::Render) {
      options.out = reader.TakeValue(option);
    } else if (option == "--audio" && c == Command::Render) {
      options.audio = reader.TakeValue(option);
      if (options.audio.empty()) throw UserError("--audio needs a sound file (WAV, FLAC, OGG or MP3)");
    } else if (option == "--beat-counter" && c == Command::Render) {
      reader.NoValue(option);
      options.beatCounter = true;
    } else if (option == "--quiet" && c == Command::Render) {
      reader.NoValue(option);
      options.quiet = true;
    } else {
      throw UserError("unknown option '" + option + "'" + (haveCommand ? "" : " before the command") +
                      " (see quelvo --help)");
    }
  }

  switch (options.command) {
    case Command::Help:
      // Help without a command word means only options (such as --module) were given. An explicit
      // "help" word passes, and any words after it are ignored.
      if (!haveCommand) throw UserError("no command given; try quelvo --help");
      break;
    case Command::Read:
      // Words are joined with single spaces, so "quelvo read zoom on beat" reads the same as the
      // quoted prompt.
      for (const std::string& w : words) options.text += (options.text.empty() ? "" : " ") + w;
      if (words.empty()) throw UserError("read needs a prompt, for example: quelvo read \"zoom on beat\"");
      break;
    case Command::Info:
    case Command::Presets:
      if (!words.empty()) throw UserError(commandWord + " takes no words ('" + words.front() + "')");
      break;
    case Command::Render:
      if (!words.empty())
        throw UserError("unexpected '" + words.front() + "' (put the prompt after --prompt, in quotes)");
      // True when both or neither are given. An empty --prompt "" still counts as given.
      if (options.hasPrompt == !options.preset.empty())
        throw UserError("render needs exactly one of --prompt TEXT and --preset N");
      if (options.out.empty())
        throw UserError(
            "render needs --out PATH (a folder, a .png contact sheet, a .gif or .apng animation or a .mp4)");
      // Unknown extensions and folders give nullopt, which never equals Animation. A choice that
      // was given is kept: "out.gif --fps 30" stays at 30 fps but becomes 320x180.
      if (FileKind(options.out) == OutputKind::Animation) {
        if (!sizeGiven) {
          options.width = kAnimationWidth;
          options.height = kAnimationHeight;
        }
        if (!fpsGiven) options.fps = kAnimationFps;
      }
      break;
  }
  return options;
}

// The usage text counts the presets.
static_assert(kPresetCount == 30);

std::string UsageText() {
  return R"(quelvo - try Quelvo prompts and presets without a host

  quelvo info
      Print what a host sees: the plug-in's information and its parameters.
  quelvo read [--lang vi|en|plain] [--words FILE] PROMPT
      Print the "AI Read" text the plug-in shows for PROMPT.
  quelvo read --json [--words FILE] PROMPT
      Print the motion program read from PROMPT as JSON.
  quelvo presets [--lang vi|en|plain]
      List the 30 presets with their prompts and AI Read texts.
  quelvo render (--prompt TEXT | --preset N|NAME) --out PATH [options]
      Play the effect over some beats and write the frames:
        PATH a folder     one PNG per frame (frame_00000.png, ...)
        PATH ending .png  a contact sheet: up to 32 frames a quarter beat or more
                          apart, labelled with their beat
        PATH ending .gif  a looping animation (one palette of 255 colours)
        PATH ending .apng a looping animated PNG in full colour
        PATH ending .mp4  a video, made with ffmpeg
      --input IMAGE       a PNG picture to play on (default: a built-in test card)
      --bpm 128           tempo fed to the plug-in as a host does
      --beats 8           how many beats to play
      --fps 30            frames per second (15 for .gif and .apng)
      --size 640x360      frame size in pixels (320x180 for .gif and .apng)
      --intensity 100     the "Intensity %" parameter, 0 to 200
      --edges auto        auto|fill|mirror|repeat|transparent
      --mix 1             the "Mix" parameter, 0 (dry) to 1 (full effect)
      --words FILE        the "My Words" parameter from a UTF-8 text file (also for read):
                          definitions one per line or separated by ";", each
                          "phrase = prompt text", e.g. "boom = zoom đập mạnh theo kick"
      --audio TRACK       play a WAV, FLAC, OGG or MP3 file into the "Audio" parameter
                          as a host does, so prompts that follow the music hear it;
                          a .mp4 carries it as its sound
      --beat-counter      draw the bar.beat number in the bottom-right corner
      --quiet             no progress bar

  --module PATH   the plug-in module to drive (default: the one built or installed
                  with this tool, or $QUELVO_MODULE)
Exit codes: 0 done, 1 failure inside the plug-in or OpenGL, 2 a mistake in the command.
)";
}

}  // namespace quelvo::cli
