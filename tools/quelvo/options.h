#pragma once

#include <string>
#include <vector>

#include "program/edge_choice.h"

namespace quelvo::cli {

enum class Command { Help, Info, Read, Presets, Render };

// Everything the command line asked for, checked for form and range (whether a preset name or
// an input picture exists is found out later).
struct Options {
  Command command = Command::Help;
  std::string modulePath;  // --module; empty = look in the usual places
  int language = 0;        // "AI Read Language": 0 vi, 1 en, 2 plain
  bool json = false;       // read --json
  std::string text;        // read: the prompt
  std::string wordsFile;   // --words: a "My Words" text file for read and render; empty = none

  // render
  bool hasPrompt = false;
  std::string prompt;
  std::string preset;  // preset number (from 1) or a preset name, as typed
  std::string input;   // picture file; empty = the built-in test card
  double bpm = 128.0;
  double beats = 8.0;
  // Frames, sheets and videos are 640x360 at 30 frames a second unless --size and --fps say
  // otherwise; a .gif or .apng animation is 320x180 at 15, small enough to share.
  double fps = 30.0;
  int width = 640;
  int height = 360;
  float intensity = 100.0f;
  EdgeChoice edges = EdgeChoice::Auto;
  float mix = 1.0f;
  std::string out;
  bool beatCounter = false;  // the bar.beat number drawn on every frame
  std::string audio;         // --audio: a track played into the "Audio" parameter; empty = none
  bool quiet = false;
};

// Reads argv; throws UserError with a one-line message for anything malformed.
Options ParseOptions(const std::vector<std::string>& args);

// The help text of `quelvo --help`.
std::string UsageText();

}  // namespace quelvo::cli
