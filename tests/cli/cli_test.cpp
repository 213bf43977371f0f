// Runs the real tarnwick2-cli and checks its exit status, its output and the files it leaves.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/build_file.h"
#include "io/text_export.h"
#include "model/skill_build.h"
#include "model/skill_catalogue.h"
#include "platform/runtime/code_page.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Replace(std::string s, const std::string& from, const std::string& to) {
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

// Runs the program with args; its standard output and error go to files in `scratch`, and
// its temporary folder is one of its own there.
Result RunCli(const std::vector<std::string>& args, const fs::path& scratch) {
  const std::string outPath = (scratch / "stdout").string();
  const std::string errPath = (scratch / "stderr").string();
  const fs::path tmp = scratch / "tmp";
  fs::create_directory(tmp);
  std::vector<std::string> envStrings{"TMPDIR=" + tmp.string()};
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("TMPDIR=", 0) != 0) envStrings.push_back(*e);
  std::vector<char*> envp;
  for (std::string& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const int flags = O_WRONLY | O_CREAT | O_TRUNC;
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), flags, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), flags, 0644);
  std::vector<std::string> argvStrings{TW_CLI};
  argvStrings.insert(argvStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argvStrings) argv.push_back(a.data());
  argv.push_back(nullptr);

  Result r;
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, TW_CLI, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return r;
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  if (WIFEXITED(wstatus)) r.status = WEXITSTATUS(wstatus);
  r.out = ReadBytes(outPath);
  r.err = ReadBytes(errPath);
  r.tempLeftOver = !fs::is_empty(tmp);
  fs::remove(outPath);
  fs::remove(errPath);
  fs::remove_all(tmp);
  return r;
}

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "tw-cli-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
  }
  ~TempFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The bytes the window's writer gives for build.
std::string SavedBytes(const model::SkillBuild& build) {
  TempFolder folder;
  EXPECT_EQ(io::SaveBuildFile((folder.path() / "b.moe").string(), build), io::SaveResult::kOk);
  return ReadBytes(folder.path() / "b.moe");
}

// The bytes the window's export gives for build.
std::string ExportedBytes(const model::SkillBuild& build) {
  TempFolder folder;
  EXPECT_EQ(io::ExportBuildText((folder.path() / "b.txt").string(), build), io::SaveResult::kOk);
  return ReadBytes(folder.path() / "b.txt");
}

model::SkillBuild BuildWith(std::map<int, float> values) {
  model::SkillBuild build;
  for (auto [skill, v] : values) build.Value(skill) = v;
  return build;
}

// A line 1 of a build file with `value` at every file position.
std::string AllValues(const std::string& value) {
  std::string line;
  for (int i = 0; i < model::kSkillCount; ++i) line += (i ? "," : "") + value;
  return line;
}

// A line 1 of a build file: "0.0" at every file position but the ones given.
std::string Line1(const std::map<int, std::string>& atPosition) {
  std::string line;
  for (int i = 0; i < model::kSkillCount; ++i) {
    auto it = atPosition.find(i);
    line += (i ? "," : "") + (it == atPosition.end() ? std::string("0.0") : it->second);
  }
  return line;
}

const std::string kEmptyBuildFile = AllValues("0.0") + "\r\n\r\n";

// Section headers of the export in code page 932.
const std::string kBasicHeader = "\x81\x79\x8A\xEE\x96\x7B\x83\x58\x83\x4C\x83\x8B\x81\x7A\r\n";
const std::string kBattleHeader = "\x81\x79\x90\xED\x93\xAC\x83\x58\x83\x4C\x83\x8B\x81\x7A\r\n";
const std::string kCraftHeader = "\x81\x79\x90\xB6\x8E\x59\x83\x58\x83\x4C\x83\x8B\x81\x7A\r\n";
const std::string kEmptyExport = kBasicHeader + kBattleHeader + kCraftHeader + kBattleHeader;
// Only skill 1 (筋力) at 50.0.
const std::string kStrengthExport = kBasicHeader + "\t\x8B\xD8\x97\xCD\t\t\x81\x46" "50.0\r\n" +
                                    kBattleHeader + kCraftHeader + kBattleHeader;
// Skill 1 at 50.0; it is stored at file position 48.
const std::string kStrengthFile = Line1({{48, "50.0"}}) + "\r\n\r\n";

const char* kReadFailed = "読み込みファイルのオープンに失敗しました。";
const char* kWriteFailed = "書き込みファイルの作成に失敗しました。";

struct Case {
  const char* name;
  std::vector<std::string> args;              // "{dir}" stands for the case's folder
  std::map<std::string, std::string> before;  // files in the folder before the run
  int status;
  std::optional<std::string> out;             // the whole standard output, when checked
  std::vector<std::string> errHas;            // pieces standard error holds
  std::map<std::string, std::string> after;   // every file in the folder after the run
};

std::vector<Case> Cases() {
  const std::string over = AllValues("14.2") + "\r\n\r\n";
  return {
      {"version", {"--version"}, {}, 0, "Tarnwick2 Version 1.0\n", {}, {}},
      {"total of no file", {"total", "-"}, {}, 0, "0.0\t/ 850.0\n", {}, {}},
      {"total over the cap", {"total", "{dir}/a.moe"}, {{"a.moe", over}}, 0, "2.0 Over\n", {},
       {{"a.moe", over}}},
      {"export of no file", {"export", "-"}, {}, 0, kEmptyExport, {}, {}},
      {"export to stdout", {"export", "{dir}/a.moe"}, {{"a.moe", kStrengthFile}}, 0,
       kStrengthExport, {}, {{"a.moe", kStrengthFile}}},
      {"export to dash", {"export", "{dir}/a.moe", "-"}, {{"a.moe", kStrengthFile}}, 0,
       kStrengthExport, {}, {{"a.moe", kStrengthFile}}},
      {"export to file", {"export", "{dir}/a.moe", "{dir}/a.txt"}, {{"a.moe", kStrengthFile}}, 0,
       "", {}, {{"a.moe", kStrengthFile}, {"a.txt", kStrengthExport}}},
      {"export replaces a file", {"export", "-", "{dir}/a.txt"}, {{"a.txt", "old"}}, 0, "", {},
       {{"a.txt", kEmptyExport}}},
      {"convert no file", {"convert", "-", "{dir}/b.moe"}, {}, 0, "", {},
       {{"b.moe", kEmptyBuildFile}}},
      {"convert normalises a file", {"convert", "{dir}/a.moe", "{dir}/b.moe"},
       {{"a.moe", "1e2, 7x,,12.34\n"}}, 0, "", {},
       {{"a.moe", "1e2, 7x,,12.34\n"},
        {"b.moe", SavedBytes(BuildWith({{26, 100.0f}, {13, 7.0f}, {32, 12.34f}}))}}},
      {"set commits like an edit box",
       {"set", "-", "{dir}/b.moe", "筋力=100", "2=523", "攻撃回避=5000", "4=abc", "知能=-5",
        "6=12.34", "精神力=", "8=1e3", "9= 7"},
       {}, 0, "", {},
       {{"b.moe", SavedBytes(BuildWith({{1, 100.0f}, {2, 52.3f}, {3, 100.0f}, {5, -5.0f},
                                        {6, 12.34f}, {8, 100.0f}, {9, 7.0f}}))}}},
      {"set in order, onto its own file",
       {"set", "{dir}/a.moe", "{dir}/a.moe", "1=10", "60=3", "1=20"},
       {{"a.moe", kStrengthFile}}, 0, "", {},
       {{"a.moe", SavedBytes(BuildWith({{1, 20.0f}, {60, 3.0f}}))}}},
      {"presets stack", {"preset", "-", "{dir}/b.moe", "御庭番", "32849"}, {}, 0, "", {},
       {{"b.moe", SavedBytes(BuildWith({{10, 90.0f}, {25, 90.0f}, {31, 90.0f}, {37, 90.0f},
                                        {39, 90.0f}, {43, 90.0f}, {52, 90.0f}, {11, 40.0f},
                                        {14, 40.0f}}))}}},
      {"preset only raises", {"preset", "{dir}/a.moe", "{dir}/b.moe", "65535", "サムライ マスター"},
       {{"a.moe", kStrengthFile}}, 0, "", {},
       {{"a.moe", kStrengthFile},
        {"b.moe", SavedBytes(BuildWith({{1, 70.0f}, {3, 70.0f}, {7, 70.0f}, {13, 70.0f},
                                        {31, 70.0f}, {36, 40.0f}, {40, 40.0f}, {41, 70.0f}}))}}},
      {"preset without skills", {"preset", "-", "{dir}/b.moe", "人間国宝", "32813"}, {}, 0, "", {},
       {{"b.moe", kEmptyBuildFile}}},
      {"preset by the id of an unnamed title", {"preset", "-", "{dir}/b.moe", "32860"}, {}, 0, "",
       {},
       {{"b.moe", SavedBytes(BuildWith({{11, 90.0f}, {56, 90.0f}, {59, 90.0f}, {60, 90.0f}}))}}},

      {"unreadable file", {"show", "{dir}/none.moe"}, {}, 1, "",
       {kReadFailed, "{dir}/none.moe"}, {}},
      {"unreadable file writes nothing", {"convert", "{dir}/none.moe", "{dir}/b.moe"},
       {{"b.moe", "old"}}, 1, "", {kReadFailed, "{dir}/none.moe"}, {{"b.moe", "old"}}},
      {"unwritable build file", {"convert", "-", "{dir}/no/b.moe"}, {}, 1, "",
       {kWriteFailed, "{dir}/no/b.moe"}, {}},
      {"build file onto a folder", {"set", "-", "{dir}/sub", "1=5"}, {{"sub/keep", "x"}}, 1, "",
       {kWriteFailed, "{dir}/sub"}, {{"sub/keep", "x"}}},
      {"unwritable export", {"export", "-", "{dir}/no/a.txt"}, {}, 1, "",
       {kWriteFailed, "{dir}/no/a.txt"}, {}},

      {"no command", {}, {}, 2, "", {"Usage: tarnwick2-cli"}, {}},
      {"unknown command", {"list", "-"}, {}, 2, "", {"list", "Usage: tarnwick2-cli"}, {}},
      {"missing file", {"show"}, {}, 2, "", {"Usage: tarnwick2-cli"}, {}},
      {"extra argument", {"total", "-", "-"}, {}, 2, "", {"Usage: tarnwick2-cli"}, {}},
      {"set without assignments", {"set", "-", "{dir}/b.moe"}, {}, 2, "", {"Usage:"}, {}},
      {"skill out of range", {"set", "-", "{dir}/b.moe", "1=5", "61=5"}, {{"b.moe", "old"}}, 2, "",
       {"61", "Usage:"}, {{"b.moe", "old"}}},
      {"skill by export label only", {"set", "-", "{dir}/b.moe", "召喚魔法=5"}, {}, 2, "",
       {"召喚魔法"}, {}},
      {"assignment without =", {"set", "-", "{dir}/b.moe", "筋力"}, {}, 2, "", {"筋力"}, {}},
      {"unknown title after a good one", {"preset", "-", "{dir}/b.moe", "御庭番", "御庭番 "}, {}, 2,
       "", {"御庭番 ", "Usage:"}, {}},
      {"ambiguous title", {"preset", "-", "{dir}/b.moe", "（不明）"}, {}, 2, "",
       {"32859", "32860"}, {}},
      {"reset command is not a title", {"preset", "-", "{dir}/b.moe", "32781"}, {}, 2, "",
       {"32781"}, {}},
      {"build file to stdout", {"convert", "-", "-"}, {}, 2, "", {"Usage:"}, {}},
  };
}

// Every regular file under folder, by path relative to it.
std::map<std::string, std::string> FilesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), folder).string()] = ReadBytes(entry.path());
  return files;
}

TEST(Cli, Invocations) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    TempFolder folder, scratch;
    const std::string dir = folder.path().string();
    for (const auto& [name, bytes] : c.before) {
      fs::create_directories((folder.path() / name).parent_path());
      WriteBytes(folder.path() / name, bytes);
    }
    std::vector<std::string> args;
    for (const std::string& a : c.args) args.push_back(Replace(a, "{dir}", dir));

    const Result r = RunCli(args, scratch.path());
    EXPECT_EQ(r.status, c.status) << r.err;
    if (c.out) {
      EXPECT_EQ(r.out, *c.out);
    }
    for (const std::string& piece : c.errHas)
      EXPECT_NE(r.err.find(Replace(piece, "{dir}", dir)), std::string::npos) << r.err;
    if (c.status == 0) {
      EXPECT_EQ(r.err, "");
    }
    EXPECT_EQ(FilesIn(folder.path()), c.after);  // and no half-written or temporary file
    EXPECT_FALSE(r.tempLeftOver);
  }
}

TEST(Cli, HelpGoesToStandardOutput) {
  TempFolder scratch;
  const Result r = RunCli({"--help"}, scratch.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("Usage: tarnwick2-cli", 0), 0u);
  EXPECT_EQ(r.err, "");
}

TEST(Cli, ShowListsEverySkillAndTheTotal) {
  TempFolder folder, scratch;
  // File positions 0, 30 and 48 hold skills 26, 5 and 1.
  WriteBytes(folder.path() / "a.moe", Line1({{0, "12.34"}, {30, "-5"}, {48, "150"}}) + "\r\n\r\n");

  std::string expected;
  for (const model::SkillInfo& s : model::kSkills) {
    const char* value = s.number == 26  ? "12.3"
                        : s.number == 5 ? "-5.0"
                        : s.number == 1 ? "150.0"
                                        : "0.0";
    expected += std::to_string(s.number) + "\t" + s.label + "\t" + value + "\n";
  }
  expected += "157.3\t/ 850.0\n";
  const Result r = RunCli({"show", (folder.path() / "a.moe").string()}, scratch.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, expected);
  // Row 5 is labelled 知能 on screen; the screen label, not the export label, is shown.
  EXPECT_NE(r.out.find("5\t知能\t-5.0\n"), std::string::npos);
}

// The program and the window's own writer and export agree through the shared code.
TEST(Cli, RoundTripWithTheWindowsWriter) {
  model::SkillBuild build;
  for (int k = 1; k <= model::kSkillCount; ++k) build.Value(k) = static_cast<float>(k) * 1.5f;
  build.Value(38) = 150.0f;
  build.Value(26) = -5.0f;
  build.m_strMemo = rt::Utf8ToCp932("ぽこ泥 #1 メモ");
  TempFolder folder, scratch;
  const std::string in = (folder.path() / "in.moe").string();
  const std::string out = (folder.path() / "out.moe").string();
  ASSERT_EQ(io::SaveBuildFile(in, build), io::SaveResult::kOk);

  Result r = RunCli({"convert", in, out}, scratch.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBytes(out), ReadBytes(in));

  model::SkillBuild loaded;
  ASSERT_TRUE(io::LoadBuildFile(out, loaded));
  EXPECT_EQ(loaded.values, build.values);
  EXPECT_EQ(loaded.m_strMemo, build.m_strMemo);

  r = RunCli({"export", in}, scratch.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, ExportedBytes(build));
}

}  // namespace
