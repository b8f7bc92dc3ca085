/*
 * Decides what --out names and puts the rendered frames there through a staging folder. PlanOutput
 * classifies the path by a trailing slash, its extension or an existing folder. It also finds
 * ffmpeg for videos and checks the parent folder is writable, so mistakes surface before any
 * rendering. Staging makes a hidden temporary folder beside the target; frames go there under
 * FrameName's names, and the target is not touched until Commit moves or converts them into place.
 * The destructor deletes the staging folder and whatever is still in it.
 */
#include "output_target.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "apng_writer.h"
#include "gif_writer.h"
#include "user_error.h"

// The current environment, passed to posix_spawn so ffmpeg sees the same PATH and variables.
extern char** environ;

namespace quelvo::cli {

namespace fs = std::filesystem;

namespace {

using AnimationWriter = void (*)(const FrameSequence&, double, const fs::path&);

// `write` is set only for animation types, and Commit calls it only for OutputKind::Animation.
struct FileType {
  std::string_view extension;
  OutputKind kind;
  AnimationWriter write = nullptr;
};

// Matched against lowercased extensions, so ".GIF" and ".Mp4" count.
constexpr FileType kFileTypes[] = {
    {".png", OutputKind::ContactSheet},
    {".mp4", OutputKind::Video},
    {".gif", OutputKind::Animation, &WriteGif},
    {".apng", OutputKind::Animation, &WriteApng},
};

// path::extension keeps the dot: "clip.MP4" gives ".mp4", and "frames" gives "".
std::string LowerExtension(const fs::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

// The first executable called `name` in the folders of $PATH; empty if none.
std::string FindOnPath(const std::string& name) {
  // An unset PATH searches nothing and returns empty.
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "";
  std::size_t start = 0;
  // Runs while start <= size so the last segment is tried, and a trailing ':' yields one more,
  // empty, segment. Example "/usr/bin:/bin" tries /usr/bin/ffmpeg, then /bin/ffmpeg. Empty
  // segments are skipped.
  while (start <= folders.size()) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::string folder = folders.substr(start, end - start);
    if (!folder.empty()) {
      const std::string candidate = folder + "/" + name;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    start = end + 1;
  }
  return {};
}

void RunFfmpeg(const std::string& ffmpeg, std::vector<std::string> args) {
  // The full path goes first as argv[0], then flags that silence the banner and logs, leave stdin
  // alone and overwrite output.
  args.insert(args.begin(), {ffmpeg, "-hide_banner", "-loglevel", "error", "-nostdin", "-y"});
  std::vector<char*> argv;
  // argv points into the strings of `args`, which must stay alive and unchanged until the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, ffmpeg.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("cannot start " + ffmpeg);
  }
  int status = 0;
  // A signal can cut the wait short with EINTR; only then is it retried.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("lost track of ffmpeg");
  }
  // Covers both a non-zero exit and death by a signal.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("ffmpeg could not make the video");
}

const FileType* FileTypeOf(const fs::path& path) {
  const std::string ext = LowerExtension(path);
  for (const FileType& type : kFileTypes) {
    if (type.extension == ext) return &type;
  }
  return nullptr;
}

// The frames staged so far, frame_00000.png on, read back one at a time.
FrameSequence StagedFrames(const fs::path& folder) {
  FrameSequence frames;
  while (fs::exists(folder / Staging::FrameName(frames.count))) ++frames.count;
  // Captures the folder by value and reads each frame from disk on every call. A writer that
  // passes over the frames twice reads every file twice, and an unreadable file throws.
  frames.at = [folder](int index) {
    testhost::Picture picture;
    std::string why;
    const fs::path file = folder / Staging::FrameName(index);
    if (!testhost::ReadPng(file.string(), picture, why)) throw std::runtime_error("cannot read back " + file.string());
    return picture;
  };
  return frames;
}

}  // namespace

std::optional<OutputKind> FileKind(const fs::path& path) {
  if (const FileType* type = FileTypeOf(path)) return type->kind;
  return std::nullopt;
}

OutputTarget PlanOutput(const std::string& out) {
  OutputTarget target;
  if (out.empty()) throw UserError("--out needs a path");
  std::string trimmed = out;
  // A trailing slash forces a folder even for "out.gif/". The size > 1 guard keeps "/" itself
  // intact.
  const bool folderNamed = trimmed.size() > 1 && trimmed.back() == '/';
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  target.path = fs::path(trimmed);
  const std::string ext = LowerExtension(target.path);
  const FileType* type = FileTypeOf(target.path);
  std::error_code error;
  if (folderNamed) {
    target.kind = OutputKind::Folder;
  } else if (type != nullptr) {
    target.kind = type->kind;
    // The extension without its dot ("gif", "apng", "mp4" or "png") names the staged file and
    // ffmpeg's format.
    target.format = ext.substr(1);
  } else if (ext.empty() || fs::is_directory(target.path, error)) {
    target.kind = OutputKind::Folder;
  } else {
    throw UserError("cannot write '" + out +
                    "': give a folder, a .png contact sheet, a .gif or .apng animation or a .mp4");
  }
  if (target.kind == OutputKind::Video) {
    target.ffmpeg = FindOnPath("ffmpeg");
    if (target.ffmpeg.empty()) {
      throw UserError("writing " + ext +
                      " needs ffmpeg, which is not installed (sudo apt-get install ffmpeg); "
                      "or write a .gif or .apng animation, PNG frames to a folder or a .png contact sheet");
    }
  }

  if (target.kind == OutputKind::Folder) {
    // An existing folder is fine, since frames are moved into it; an existing file is not.
    if (fs::exists(target.path, error) && !fs::is_directory(target.path, error)) {
      throw UserError("'" + out + "' is a file, not a folder for the frames");
    }
  } else if (fs::is_directory(target.path, error)) {
    throw UserError("'" + out + "' is a folder; give a file name ending in " + ext);
  }
  // A bare file name lives in the current folder.
  const fs::path parent = target.path.parent_path().empty() ? fs::path(".") : target.path.parent_path();
  if (!fs::is_directory(parent, error)) throw UserError("folder '" + parent.string() + "' does not exist");
  // Checked now so a long render does not fail only at the end.
  if (::access(parent.c_str(), W_OK) != 0) throw UserError("cannot write in folder '" + parent.string() + "'");
  return target;
}

Staging::Staging(const OutputTarget& target) : target_(target) {
  const fs::path parent = target.path.parent_path().empty() ? fs::path(".") : target.path.parent_path();
  // The staging folder sits in the target's own folder, so the final fs::rename stays within one
  // filesystem. The leading '.' hides it, and mkdtemp replaces XXXXXX in place.
  std::string pattern = (parent / (".quelvo-" + target.path.filename().string() + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw UserError("cannot write in folder '" + parent.string() + "'");
  }
  folder_ = pattern;
}

Staging::~Staging() {
  std::error_code error;
  // The error_code overload keeps the destructor from throwing; nothing is removed if construction
  // never set folder_.
  if (!folder_.empty()) fs::remove_all(folder_, error);
}

std::string Staging::FrameName(int index) {
  char name[32];
  // Five-digit padding matches the "frame_%05d.png" pattern given to ffmpeg. Example: index 42
  // gives frame_00042.png.
  std::snprintf(name, sizeof name, "frame_%05d.png", index);
  return name;
}

void Staging::Commit(double fps, const std::string& soundtrack) {
  switch (target_.kind) {
    case OutputKind::ContactSheet:
      fs::rename(folder_ / kStagedSheet, target_.path);
      break;
    case OutputKind::Folder:
      // Succeeds without change when the folder already exists.
      fs::create_directory(target_.path);
      for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
        fs::rename(entry.path(), target_.path / entry.path().filename());
      }
      break;
    case OutputKind::Animation: {
      // The animation is written inside the staging folder and renamed afterwards, so the target
      // appears complete or not at all.
      const fs::path made = folder_ / ("animation." + target_.format);
      // FileTypeOf cannot be null here: an Animation kind only comes from a table entry that has a
      // writer.
      FileTypeOf(target_.path)->write(StagedFrames(folder_), fps, made);
      fs::rename(made, target_.path);
      break;
    }
    case OutputKind::Video: {
      const fs::path made = folder_ / ("video." + target_.format);
      char rate[32];
      // %g writes 30 as "30" and 29.97 as "29.97".
      std::snprintf(rate, sizeof rate, "%g", fps);
      // ffmpeg reads the numbered frames in order from frame_00000.png.
      std::vector<std::string> args = {"-framerate", rate, "-i", (folder_ / "frame_%05d.png").string()};
      if (!soundtrack.empty()) {
        // The track from its start, for as long as the frames last.
        args.insert(args.end(), {"-i", soundtrack, "-map", "0:v:0", "-map", "1:a:0", "-c:a", "aac", "-shortest"});
      }
      // Most players want even sizes and 4:2:0 colour.
      args.insert(args.end(), {"-vf", "scale=trunc(iw/2)*2:trunc(ih/2)*2,format=yuv420p", "-movflags", "+faststart",
                               "-f", target_.format, made.string()});
      RunFfmpeg(target_.ffmpeg, args);
      fs::rename(made, target_.path);
      break;
    }
  }
}

}  // namespace quelvo::cli
