#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quelvo::cli {

// Frames in a folder, one contact sheet, a video made by ffmpeg, or a looping animation (GIF
// or animated PNG) the tool writes itself.
enum class OutputKind { Folder, ContactSheet, Video, Animation };

// Where a render goes, decided from the --out path before anything is drawn.
struct OutputTarget {
  OutputKind kind = OutputKind::Folder;
  std::filesystem::path path;
  std::string format;  // a video's or an animation's file type: "mp4", "gif", "apng"
  std::string ffmpeg;  // full path of ffmpeg for a video
};

// The kind of file a path ending in .png, .gif, .apng or .mp4 (any case) names; none for others.
std::optional<OutputKind> FileKind(const std::filesystem::path& path);

// Checks that the output can be written: its folder exists, a folder output is not a file, a
// video has ffmpeg on PATH. Throws UserError otherwise.
OutputTarget PlanOutput(const std::string& out);

// A hidden scratch folder beside the output where everything is written first. Commit moves
// the finished result into place with renames; without a commit the folder and all in it are
// removed, so an interrupted or failed render leaves nothing half-written behind.
class Staging {
 public:
  explicit Staging(const OutputTarget& target);
  ~Staging();
  Staging(const Staging&) = delete;
  Staging& operator=(const Staging&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }
  // The file name frame i is written under: frame_00000.png, ...
  static std::string FrameName(int index);

  // Folder: moves the frames into the output folder (created if needed, same-named frames
  // replaced). ContactSheet: renames sheet.png to the output. Video: runs ffmpeg over the frames
  // and renames its result to the output, with `soundtrack` (a sound file, or empty for none)
  // as its sound. Animation: writes the frames as one looping file and renames it to the output.
  // Throws std::runtime_error when ffmpeg or writing fails.
  void Commit(double fps, const std::string& soundtrack = "");

 private:
  OutputTarget target_;
  std::filesystem::path folder_;
};

// The staged name of a contact sheet inside the staging folder.
inline constexpr const char* kStagedSheet = "sheet.png";

}  // namespace quelvo::cli
