#pragma once

#include <filesystem>
#include <string>

namespace quelvo::cli {

enum class OutputKind { Folder, ContactSheet, Video };

// Where a render goes, decided from the --out path before anything is drawn.
struct OutputTarget {
  OutputKind kind = OutputKind::Folder;
  std::filesystem::path path;
  std::string videoFormat;  // "mp4" or "gif" for a video
  std::string ffmpeg;       // full path of ffmpeg for a video
};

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
  // and renames its result to the output. Throws std::runtime_error when ffmpeg fails.
  void Commit(double fps);

 private:
  OutputTarget target_;
  std::filesystem::path folder_;
};

// The staged name of a contact sheet inside the staging folder.
inline constexpr const char* kStagedSheet = "sheet.png";

}  // namespace quelvo::cli
