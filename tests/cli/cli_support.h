#pragma once
// Running the real tarnwick2-cli in a folder of its own, and the bytes the window's own writer
// and export give to compare its files with.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "io/build_file.h"
#include "io/text_export.h"
#include "model/skill_build.h"
#include "model/skill_catalogue.h"
#include "runtime/code_page.h"
#include "tests/support/file_names.h"
#include "tests/support/run_program.h"

namespace cli_test {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string Replace(std::string s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

struct Result {
  int status = -1;
  std::string out;
  std::string err;
  bool tempLeftOver = false;  // something stayed behind in the program's temporary folder
};

// Where the program's standard output goes (a file in `scratch` when empty), its temporary
// folder (a fresh one in `scratch` when empty), and what its standard input is: `input`
// through a pipe when given, else the file stdinPath, closed when that is empty.
struct Surroundings {
  std::string stdoutPath{};
  fs::path tmp{};
  std::optional<std::string> input{};
  std::string stdinPath = "/dev/null";
  // The input's pipe set not to block, and fed only once the program has had time to find
  // it empty, as a pipe from a program that set it so would be.
  bool nonBlockingInput = false;
};

// Runs the program with args; its standard output and error go to files in `scratch`, and
// its temporary folder is one of its own there.
inline Result RunCli(const std::vector<std::string>& args, const fs::path& scratch,
              const Surroundings& around = {}) {
  const bool ownOut = around.stdoutPath.empty();
  const std::string outPath = ownOut ? NameText(scratch / "stdout") : around.stdoutPath;
  const std::string errPath = NameText(scratch / "stderr");
  const bool ownTmp = around.tmp.empty();
  const fs::path tmp = ownTmp ? scratch / "tmp" : around.tmp;
  if (ownTmp) fs::create_directory(tmp);
  std::vector<std::string> argv{TW_CLI};
  argv.insert(argv.end(), args.begin(), args.end());
  Result r;
#ifdef _WIN32
  // The tests of standard input run on POSIX only: here it is this process's.
  r.status = RunProgram(argv, outPath, errPath, NameText(tmp));
#else
  const ProgramInput input{around.input, around.stdinPath, around.nonBlockingInput};
  r.status = RunProgram(argv, outPath, errPath, NameText(tmp), &input);
#endif
  if (ownOut) r.out = ReadBytes(NamePath(outPath));
  r.err = ReadBytes(NamePath(errPath));
  r.tempLeftOver = !fs::is_empty(tmp);
  if (ownOut) fs::remove(NamePath(outPath));
  fs::remove(NamePath(errPath));
  if (ownTmp) fs::remove_all(tmp);
  return r;
}

#ifndef _WIN32
struct LimitedRun {
  bool exited = false;  // ended by itself, not by a signal
  int status = -1;      // its exit status, or minus the signal that ended it
  std::string out;
  std::string err;
};

// Limits on the process, as ulimit sets them.
struct ProcessLimits {
  rlim_t fileSize = RLIM_INFINITY;      // ulimit -f
  rlim_t addressSpace = RLIM_INFINITY;  // ulimit -v
};

// Runs the program with args in `folder` under limits, its standard input /dev/null and its
// output in files there. An alarm ends a run that waits, so that a program blocked on a pipe
// fails the test instead of hanging the suite.
inline LimitedRun RunLimited(const std::vector<std::string>& args, const fs::path& folder,
                             ProcessLimits limits = {}) {
  const std::string outPath = (folder / "stdout").string();
  const std::string errPath = (folder / "stderr").string();
  const pid_t child = fork();
  if (child == 0) {
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || null < 0 || dup2(null, 0) < 0 || dup2(out, 1) < 0 ||
        dup2(err, 2) < 0 || chdir(folder.c_str()) != 0)
      _exit(126);
    for (const auto& [resource, bytes] :
         {std::pair{RLIMIT_FSIZE, limits.fileSize}, std::pair{RLIMIT_AS, limits.addressSpace}}) {
      const rlimit limit{bytes, bytes};
      if (bytes != RLIM_INFINITY && setrlimit(resource, &limit) != 0) _exit(126);
    }
    alarm(20);
    std::vector<char*> argv{const_cast<char*>(TW_CLI)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(TW_CLI, argv.data());
    _exit(127);
  }
  int wstatus = 0;
  waitpid(child, &wstatus, 0);
  LimitedRun r;
  r.exited = WIFEXITED(wstatus);
  r.status = r.exited ? WEXITSTATUS(wstatus) : -WTERMSIG(wstatus);
  r.out = ReadBytes(outPath);
  r.err = ReadBytes(errPath);
  fs::remove(outPath);
  fs::remove(errPath);
  return r;
}
#endif

class TempFolder {
 public:
  TempFolder() {
    std::random_device random;
    for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
      const fs::path path = fs::temp_directory_path() / ("tw-cli-test-" + std::to_string(random()));
      if (fs::create_directory(path)) m_path = path;
    }
    if (m_path.empty()) throw std::runtime_error("cannot create a temporary folder");
  }
  ~TempFolder() { fs::remove_all(m_path); }
  const fs::path& path() const { return m_path; }

 private:
  fs::path m_path;
};

// The bytes the window's writer gives for build.
inline std::string SavedBytes(const model::SkillBuild& build) {
  TempFolder folder;
  EXPECT_EQ(io::SaveBuildFile((folder.path() / "b.moe").string(), build), io::SaveResult::kOk);
  return ReadBytes(folder.path() / "b.moe");
}

// The bytes the window's export gives for build.
inline std::string ExportedBytes(const model::SkillBuild& build) {
  TempFolder folder;
  EXPECT_EQ(io::ExportBuildText((folder.path() / "b.txt").string(), build), io::SaveResult::kOk);
  return ReadBytes(folder.path() / "b.txt");
}

inline model::SkillBuild BuildWith(std::map<int, float> values) {
  model::SkillBuild build;
  for (auto [skill, v] : values) build.Value(skill) = v;
  return build;
}

// A line 1 of a build file with `value` at every file position.
inline std::string AllValues(const std::string& value) {
  std::string line;
  for (int i = 0; i < model::kSkillCount; ++i) line += (i ? "," : "") + value;
  return line;
}

// A line 1 of a build file: "0.0" at every file position but the ones given.
inline std::string Line1(const std::map<int, std::string>& atPosition) {
  std::string line;
  for (int i = 0; i < model::kSkillCount; ++i) {
    auto it = atPosition.find(i);
    line += (i ? "," : "") + (it == atPosition.end() ? std::string("0.0") : it->second);
  }
  return line;
}

inline const std::string kEmptyBuildFile = AllValues("0.0") + "\r\n\r\n";

// Section headers of the export in code page 932.
inline const std::string kBasicHeader = "\x81\x79\x8A\xEE\x96\x7B\x83\x58\x83\x4C\x83\x8B\x81\x7A\r\n";
inline const std::string kBattleHeader = "\x81\x79\x90\xED\x93\xAC\x83\x58\x83\x4C\x83\x8B\x81\x7A\r\n";
inline const std::string kCraftHeader = "\x81\x79\x90\xB6\x8E\x59\x83\x58\x83\x4C\x83\x8B\x81\x7A\r\n";
inline const std::string kEmptyExport = kBasicHeader + kBattleHeader + kCraftHeader + kBattleHeader;
// Only skill 1 (筋力) at 50.0.
inline const std::string kStrengthExport = kBasicHeader + "\t\x8B\xD8\x97\xCD\t\t\x81\x46" "50.0\r\n" +
                                    kBattleHeader + kCraftHeader + kBattleHeader;
// Skill 1 at 50.0; it is stored at file position 48.
inline const std::string kStrengthFile = Line1({{48, "50.0"}}) + "\r\n\r\n";

// The window's messages, byte for byte.
inline const char* kReadFailed = "読み込みファイルのオープンに失敗しました。";
inline const char* kWriteCreateFailed = "書き込みファイルの作成に失敗しました。";
inline const char* kWriteFailed =
    "書き込み中にエラーが発生しました。ファイルは保存されていません（元のファイルは変更されていません）。";
inline const char* kExportCreateFailed = "出力ファイルの作成に失敗しました。";
inline const char* kExportWriteFailed =
    "出力中にエラーが発生しました。ファイルは出力されていません（元のファイルは変更されていません）。";
inline const char* kTryHelp = "; try 'tarnwick2-cli --help'\n";

// The same listings in UTF-8.
inline const std::string kEmptyExportUtf8 = "【基本スキル】\n【戦闘スキル】\n【生産スキル】\n【戦闘スキル】\n";
inline const std::string kStrengthExportUtf8 =
    "【基本スキル】\n\t筋力\t\t：50.0\n【戦闘スキル】\n【生産スキル】\n【戦闘スキル】\n";

// A second build beside kStrengthFile: skill 1 at 62.5, skill 26 (position 0) at 12.34,
// skill 38 (position 59) at 5.0, and a memo.
inline const std::string kOtherFile =
    Line1({{0, "12.34"}, {48, "62.5"}, {59, "5"}}) + "\r\n" + rt::Utf8ToCp932("メモ") + "\r\n";
inline const std::string kStrengthVsOther =
    "1\t筋力\t50.0\t62.5\t+12.5\n"
    "26\t装飾細工\t0.0\t12.3\t+12.3\n"
    "38\t牙\t0.0\t5.0\t+5.0\n"
    "total A\t50.0\t/ 850.0\n"
    "total B\t79.8\t/ 850.0\n"
    "memo differs\n";

// Every regular file under folder, by path relative to it.
inline std::map<std::string, std::string> FilesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), folder).generic_string()] = ReadBytes(entry.path());
  return files;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace cli_test
