#pragma once

// The built quelvo tool (and the scripts around it) run as a user runs them, against the built
// module, in a test folder of their own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace quelvo::cli {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline std::string Slurp(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A stand-in for ffmpeg in a folder of its own: writes the arguments it got into the file named
// last, or fails.
inline std::string FakeFfmpeg(const fs::path& folder, bool works) {
  fs::create_directories(folder);
  const fs::path script = folder / "ffmpeg";
  std::ofstream(script) << "#!/bin/sh\n" << (works ? "for last; do :; done\necho \"$@\" > \"$last\"\n" : "exit 1\n");
  fs::permissions(script, fs::perms::owner_all);
  return folder.string();
}

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("quelvo_cli_test_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the tool in the test folder; `path` replaces $PATH when given.
  RunResult Run(std::vector<std::string> args, const char* path = nullptr) {
    args.insert(args.begin(), QUELVO_CLI_PATH);
    return RunProgram(std::move(args), path);
  }

  // Runs any program (argv[0] a full path) the same way.
  RunResult RunProgram(std::vector<std::string> args, const char* path = nullptr) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"QUELVO_MODULE=" QUELVO_MODULE_PATH};
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      if (entry.rfind("QUELVO_MODULE=", 0) == 0 || (path != nullptr && entry.rfind("PATH=", 0) == 0)) continue;
      env.push_back(entry);
    }
    if (path != nullptr) env.push_back(std::string("PATH=") + path);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string outPath = (dir / ".stdout").string();
    const std::string errPath = (dir / ".stderr").string();
    posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The tool runs in the test folder: relative output paths land there.
    posix_spawn_file_actions_addchdir_np(&files, dir.c_str());
    RunResult result;
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return result;
    int status = 0;
    waitpid(child, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = Slurp(outPath);
    result.err = Slurp(errPath);
    fs::remove(outPath);
    fs::remove(errPath);
    return result;
  }

  // What the tool left in the test folder.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir;
};

}  // namespace quelvo::cli
