// Runs the real tarnwick2-cli and checks its exit status, its output and the files it leaves.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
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
#include "../runtime/small_tmpfs.h"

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

// Where the program's standard output goes (a file in `scratch` when empty) and its
// temporary folder (a fresh one in `scratch` when empty).
struct Surroundings {
  std::string stdoutPath;
  fs::path tmp;
};

// Runs the program with args; its standard output and error go to files in `scratch`, and
// its temporary folder is one of its own there.
Result RunCli(const std::vector<std::string>& args, const fs::path& scratch,
              const Surroundings& around = {}) {
  const bool ownOut = around.stdoutPath.empty();
  const std::string outPath = ownOut ? (scratch / "stdout").string() : around.stdoutPath;
  const std::string errPath = (scratch / "stderr").string();
  const bool ownTmp = around.tmp.empty();
  const fs::path tmp = ownTmp ? scratch / "tmp" : around.tmp;
  if (ownTmp) fs::create_directory(tmp);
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
  if (ownOut) r.out = ReadBytes(outPath);
  r.err = ReadBytes(errPath);
  r.tempLeftOver = !fs::is_empty(tmp);
  if (ownOut) fs::remove(outPath);
  fs::remove(errPath);
  if (ownTmp) fs::remove_all(tmp);
  return r;
}

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "tw-cli-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    m_path = pattern;
  }
  ~TempFolder() { fs::remove_all(m_path); }
  const fs::path& path() const { return m_path; }

 private:
  fs::path m_path;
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

// The window's messages, byte for byte.
const char* kReadFailed = "読み込みファイルのオープンに失敗しました。";
const char* kWriteCreateFailed = "書き込みファイルの作成に失敗しました。";
const char* kWriteFailed =
    "書き込み中にエラーが発生しました。ファイルは保存されていません（元のファイルは変更されていません）。";
const char* kExportCreateFailed = "出力ファイルの作成に失敗しました。";
const char* kExportWriteFailed =
    "出力中にエラーが発生しました。ファイルは出力されていません（元のファイルは変更されていません）。";
const char* kTryHelp = "; try 'tarnwick2-cli --help'\n";

// The same listings in UTF-8.
const std::string kEmptyExportUtf8 = "【基本スキル】\n【戦闘スキル】\n【生産スキル】\n【戦闘スキル】\n";
const std::string kStrengthExportUtf8 =
    "【基本スキル】\n\t筋力\t\t：50.0\n【戦闘スキル】\n【生産スキル】\n【戦闘スキル】\n";

// A second build beside kStrengthFile: skill 1 at 62.5, skill 26 (position 0) at 12.34,
// skill 38 (position 59) at 5.0, and a memo.
const std::string kOtherFile =
    Line1({{0, "12.34"}, {48, "62.5"}, {59, "5"}}) + "\r\n" + rt::Utf8ToCp932("メモ") + "\r\n";
const std::string kStrengthVsOther =
    "1\t筋力\t50.0\t62.5\t+12.5\n"
    "26\t装飾細工\t0.0\t12.3\t+12.3\n"
    "38\t牙\t0.0\t5.0\t+5.0\n"
    "total A\t50.0\t/ 850.0\n"
    "total B\t79.8\t/ 850.0\n"
    "memo differs\n";

struct Case {
  const char* name;
  std::vector<std::string> args;              // "{dir}" stands for the case's folder
  std::map<std::string, std::string> before;  // files in the folder before the run
  int status;
  std::optional<std::string> out;             // the whole standard output, when checked
  std::vector<std::string> errHas;            // pieces standard error holds
  std::map<std::string, std::string> after;   // every file in the folder after the run
  bool usage = false;  // standard error is the one line of a usage error
};

std::vector<Case> Cases() {
  const std::string over = AllValues("14.2") + "\r\n\r\n";
  const std::map<std::string, std::string> both = {{"a.moe", kStrengthFile},
                                                   {"b.moe", kOtherFile}};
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
      {"export in UTF-8 has LF", {"export", "--encoding", "utf-8", "{dir}/a.moe"},
       {{"a.moe", kStrengthFile}}, 0, kStrengthExportUtf8, {}, {{"a.moe", kStrengthFile}}},
      {"export in UTF-8 with CR LF", {"export", "--encoding=UTF-8", "--eol", "crlf", "-"}, {}, 0,
       Replace(kEmptyExportUtf8, "\n", "\r\n"), {}, {}},
      {"export in code page 932 with LF", {"export", "-", "--eol=lf", "--encoding", "cp932"}, {},
       0, Replace(kEmptyExport, "\r\n", "\n"), {}, {}},
      {"export in UTF-8 to a file", {"export", "{dir}/a.moe", "{dir}/a.txt", "--encoding", "utf-8"},
       {{"a.moe", kStrengthFile}}, 0, "", {},
       {{"a.moe", kStrengthFile}, {"a.txt", kStrengthExportUtf8}}},
      {"options end at --", {"show", "--", "--json"}, {}, 1, "", {kReadFailed, "--json"}, {}},

      {"diff of equal builds", {"diff", "{dir}/a.moe", "{dir}/b.moe"},
       {{"a.moe", kStrengthFile}, {"b.moe", Line1({{48, "50"}}) + "\n"}}, 0, "", {},
       {{"a.moe", kStrengthFile}, {"b.moe", Line1({{48, "50"}}) + "\n"}}},
      {"diff of no file with itself", {"diff", "-", "-"}, {}, 0, "", {}, {}},
      {"diff of -0.0 and 0.0", {"diff", "-", "{dir}/z.moe"}, {{"z.moe", "-0\n"}}, 0, "", {},
       {{"z.moe", "-0\n"}}},
      {"diff of two builds", {"diff", "{dir}/a.moe", "{dir}/b.moe"}, both, 1, kStrengthVsOther,
       {}, both},
      {"diff the other way", {"diff", "{dir}/b.moe", "{dir}/a.moe"}, both, 1,
       "1\t筋力\t62.5\t50.0\t-12.5\n26\t装飾細工\t12.3\t0.0\t-12.3\n38\t牙\t5.0\t0.0\t-5.0\n"
       "total A\t79.8\t/ 850.0\ntotal B\t50.0\t/ 850.0\nmemo differs\n",
       {}, both},
      // The stored values differ although both print as 12.3.
      {"diff below a tenth", {"diff", "{dir}/a.moe", "{dir}/b.moe"},
       {{"a.moe", Line1({{0, "12.34"}})}, {"b.moe", Line1({{0, "12.3"}})}}, 1,
       "26\t装飾細工\t12.3\t12.3\t-0.0\ntotal A\t12.3\t/ 850.0\ntotal B\t12.3\t/ 850.0\n", {},
       {{"a.moe", Line1({{0, "12.34"}})}, {"b.moe", Line1({{0, "12.3"}})}}},
      {"diff of the memo only", {"diff", "-", "{dir}/m.moe"}, {{"m.moe", "\nx"}}, 1,
       "total A\t0.0\t/ 850.0\ntotal B\t0.0\t/ 850.0\nmemo differs\n", {}, {{"m.moe", "\nx"}}},
      {"diff of an unreadable file", {"diff", "{dir}/a.moe", "{dir}/none.moe"},
       {{"a.moe", kStrengthFile}}, 2, "", {kReadFailed, "{dir}/none.moe"},
       {{"a.moe", kStrengthFile}}},
      {"diff of one file", {"diff", "-"}, {}, 2, "", {"diff"}, {}, true},
      {"diff with an export option", {"diff", "--eol", "lf", "-", "-"}, {}, 2, "", {"--eol"}, {},
       true},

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
       {kWriteCreateFailed, "{dir}/no/b.moe"}, {}},
      {"build file onto a folder", {"set", "-", "{dir}/sub", "1=5"}, {{"sub/keep", "x"}}, 1, "",
       {kWriteCreateFailed, "{dir}/sub"}, {{"sub/keep", "x"}}},
      {"unwritable export", {"export", "-", "{dir}/no/a.txt"}, {}, 1, "",
       {kExportCreateFailed, "{dir}/no/a.txt"}, {}},
      {"export onto a folder", {"export", "-", "{dir}/sub", "--encoding", "utf-8"},
       {{"sub/keep", "x"}}, 1, "", {kExportCreateFailed, "{dir}/sub"}, {{"sub/keep", "x"}}},

      {"no command", {}, {}, 2, "", {"no command"}, {}, true},
      {"unknown command", {"frobnicate", "-"}, {}, 2, "", {"frobnicate"}, {}, true},
      {"unknown option before the command", {"--json", "show", "-"}, {}, 2, "", {"--json"}, {},
       true},
      {"missing file", {"show"}, {}, 2, "", {"show"}, {}, true},
      {"extra argument", {"total", "-", "-"}, {}, 2, "", {"total"}, {}, true},
      {"version with an argument", {"--version", "x"}, {}, 2, "", {"--version"}, {}, true},
      {"unknown option", {"show", "-x", "-"}, {}, 2, "", {"-x"}, {}, true},
      {"flag with a value", {"show", "--json=yes", "-"}, {}, 2, "", {"--json"}, {}, true},
      {"unknown encoding", {"export", "--encoding", "latin1", "-"}, {}, 2, "",
       {"latin1", "cp932", "utf-8"}, {}, true},
      {"line end without its value", {"export", "-", "--eol"}, {}, 2, "", {"--eol"}, {}, true},
      {"json is not an export option", {"export", "--json", "-"}, {}, 2, "", {"--json"}, {}, true},
      {"list of nothing", {"list"}, {}, 2, "", {"list"}, {}, true},
      {"list of something else", {"list", "families"}, {}, 2, "", {"families"}, {}, true},
      {"set without assignments", {"set", "-", "{dir}/b.moe"}, {}, 2, "", {"set"}, {}, true},
      {"skill out of range", {"set", "-", "{dir}/b.moe", "1=5", "61=5"}, {{"b.moe", "old"}}, 2, "",
       {"61"}, {{"b.moe", "old"}}, true},
      {"skill by export label only", {"set", "-", "{dir}/b.moe", "召喚魔法=5"}, {}, 2, "",
       {"召喚魔法"}, {}, true},
      {"assignment without =", {"set", "-", "{dir}/b.moe", "筋力"}, {}, 2, "", {"筋力"}, {}, true},
      {"unknown title after a good one", {"preset", "-", "{dir}/b.moe", "御庭番", "御庭番 "}, {}, 2,
       "", {"御庭番 "}, {}, true},
      {"ambiguous title", {"preset", "-", "{dir}/b.moe", "（不明）"}, {}, 2, "",
       {"32859", "32860"}, {}, true},
      {"reset command is not a title", {"preset", "-", "{dir}/b.moe", "32781"}, {}, 2, "",
       {"32781"}, {}, true},
      {"build file to stdout", {"convert", "-", "-"}, {}, 2, "", {"OUT"}, {}, true},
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
    if (c.usage) {  // one line: the program, the problem, where help is
      EXPECT_EQ(r.err.rfind("tarnwick2-cli: ", 0), 0u) << r.err;
      EXPECT_TRUE(r.err.ends_with(kTryHelp)) << r.err;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    EXPECT_EQ(FilesIn(folder.path()), c.after);  // and no half-written or temporary file
    EXPECT_FALSE(r.tempLeftOver);
  }
}

TEST(Cli, HelpGoesToStandardOutput) {
  TempFolder scratch;
  const Result help = RunCli({"--help"}, scratch.path());
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: tarnwick2-cli", 0), 0u);
  EXPECT_EQ(help.err, "");
  const std::vector<std::vector<std::string>> sameHelp = {
      {"-h"}, {"show", "-h"}, {"diff", "-", "--help"}, {"set", "-", "x.moe", "-h", "1=5"}};
  for (const auto& args : sameHelp) {
    SCOPED_TRACE(args.front());
    const Result r = RunCli(args, scratch.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, help.out);
    EXPECT_EQ(r.err, "");
  }
  EXPECT_FALSE(fs::exists("x.moe"));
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
  const std::string windows = ExportedBytes(build);
  EXPECT_EQ(r.out, windows);

  // The UTF-8 export is the window's export converted, its line ends as chosen.
  const std::string utf8 = rt::Cp932ToUtf8(windows);
  r = RunCli({"export", "--encoding", "utf-8", "--eol", "crlf", in}, scratch.path());
  EXPECT_EQ(r.out, utf8);
  r = RunCli({"export", "--encoding", "utf-8", in}, scratch.path());
  EXPECT_EQ(r.out, Replace(utf8, "\r\n", "\n"));
}

}  // namespace

namespace {

using nlohmann::json;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Cli, ShowJson) {
  TempFolder folder, scratch;
  // Skill 26 at position 0 holds 12.34, skill 5 at position 30 holds -5; 1e39 is beyond
  // single precision and skill 1 (position 48) holds infinity.
  WriteBytes(folder.path() / "a.moe",
             Line1({{0, "12.34"}, {30, "-5"}}) + "\r\n" + rt::Utf8ToCp932("ぽこ泥 #1") + "\r\n");
  WriteBytes(folder.path() / "inf.moe", Line1({{48, "1e39"}}) + "\r\n");

  Result r = RunCli({"show", "--json", (folder.path() / "a.moe").string()}, scratch.path());
  ASSERT_EQ(r.status, 0) << r.err;
  json j = json::parse(r.out);
  ASSERT_EQ(j["skills"].size(), 60u);
  for (int k = 1; k <= model::kSkillCount; ++k) {
    EXPECT_EQ(j["skills"][k - 1]["number"], k);
    EXPECT_EQ(j["skills"][k - 1]["label"], model::Skill(k).label);
  }
  EXPECT_EQ(j["skills"][25], json({{"number", 26}, {"label", "装飾細工"}, {"value", 12.34},
                                   {"text", "12.3"}}));
  EXPECT_EQ(j["skills"][4]["value"], -5.0);
  EXPECT_EQ(j["skills"][4]["text"], "-5.0");
  EXPECT_EQ(j["skills"][0]["value"], 0.0);
  EXPECT_EQ(j["skills"][0]["text"], "0.0");
  EXPECT_EQ(j["memo"], "ぽこ泥 #1");
  EXPECT_EQ(j["total"]["value"], static_cast<double>(12.34f) - 5.0);
  EXPECT_EQ(j["total"]["text"], "7.3\t/ 850.0");

  // A number beyond the float range is stored as the largest float, so JSON always has a number.
  r = RunCli({"show", "--json", (folder.path() / "inf.moe").string()}, scratch.path());
  ASSERT_EQ(r.status, 0) << r.err;
  j = json::parse(r.out);
  EXPECT_EQ(static_cast<float>(j["skills"][0]["value"].get<double>()), std::numeric_limits<float>::max());
  EXPECT_EQ(j["skills"][0]["text"], "340282346638528859811704183484516925440.0");
  EXPECT_EQ(j["total"]["text"], "340282346638528859811704183484516925440.0 Over");
  EXPECT_EQ(j["memo"], "");
}

TEST(Cli, DiffJson) {
  TempFolder folder, scratch;
  const std::string a = (folder.path() / "a.moe").string();
  const std::string b = (folder.path() / "b.moe").string();
  WriteBytes(a, kStrengthFile);
  WriteBytes(b, kOtherFile);

  Result r = RunCli({"diff", "--json", a, b}, scratch.path());
  EXPECT_EQ(r.status, 1) << r.err;
  json j = json::parse(r.out);
  EXPECT_EQ(j["equal"], false);
  ASSERT_EQ(j["skills"].size(), 3u);
  EXPECT_EQ(j["skills"][0], json({{"number", 1},
                                  {"label", "筋力"},
                                  {"a", {{"value", 50.0}, {"text", "50.0"}}},
                                  {"b", {{"value", 62.5}, {"text", "62.5"}}},
                                  {"difference", {{"value", 12.5}, {"text", "+12.5"}}}}));
  EXPECT_EQ(j["skills"][1]["number"], 26);
  EXPECT_EQ(j["skills"][1]["b"]["value"], 12.34);
  EXPECT_EQ(j["skills"][1]["difference"]["text"], "+12.3");
  EXPECT_EQ(j["skills"][2]["number"], 38);
  EXPECT_EQ(j["total"]["a"]["text"], "50.0\t/ 850.0");
  EXPECT_EQ(j["total"]["b"]["text"], "79.8\t/ 850.0");
  EXPECT_EQ(j["memo"], json({{"differs", true}, {"a", ""}, {"b", "メモ"}}));

  r = RunCli({"diff", a, "--json", a}, scratch.path());
  EXPECT_EQ(r.status, 0) << r.err;
  j = json::parse(r.out);
  EXPECT_EQ(j["equal"], true);
  EXPECT_EQ(j["skills"], json::array());
  EXPECT_EQ(j["memo"]["differs"], false);
}

TEST(Cli, ListSkillsGivesTheNamesSetTakes) {
  TempFolder folder, scratch;
  const Result r = RunCli({"list", "skills"}, scratch.path());
  ASSERT_EQ(r.status, 0);
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 60u);
  EXPECT_EQ(lines[0], "1\t筋力");
  EXPECT_EQ(lines[4], "5\t知能");  // screen labels, not the export's
  EXPECT_EQ(lines[37], "38\t牙");
  EXPECT_EQ(lines[48], "49\t召還魔法");
  EXPECT_EQ(lines[59], "60\tダンス");

  // Every listed label, given to set, reaches the skill of the listed number.
  const std::string out = (folder.path() / "b.moe").string();
  std::vector<std::string> args{"set", "-", out};
  for (const std::string& line : lines) {
    const std::size_t tab = line.find('\t');
    args.push_back(line.substr(tab + 1) + "=" + line.substr(0, tab));
  }
  ASSERT_EQ(RunCli(args, scratch.path()).status, 0);
  model::SkillBuild build;
  ASSERT_TRUE(io::LoadBuildFile(out, build));
  for (int k = 1; k <= model::kSkillCount; ++k) EXPECT_EQ(build.Value(k), static_cast<float>(k));
}

TEST(Cli, ListTitlesGivesTheTitlesPresetTakesInMenuOrder) {
  TempFolder folder, scratch;
  const Result r = RunCli({"list", "titles"}, scratch.path());
  ASSERT_EQ(r.status, 0);
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 78u);
  EXPECT_EQ(lines[0], "65535\tウォーリア\t40.0\tウォーリア系");
  EXPECT_EQ(lines[2], "32783\tナイト\t90.0\tウォーリア系");
  EXPECT_EQ(lines[3], "32784\tアルケミスト\t40.0\tアルケミスト系");
  EXPECT_EQ(lines[30], "32813\tグレイトクリエイター\t40.0\tグレイトクリエイター系");
  EXPECT_EQ(lines[39], "32825\tマインビショップ\t40.0\tマインビショップ系");  // popup 2
  EXPECT_EQ(lines[73], "32859\t（不明）\t70.0\t新人アイドル系");
  EXPECT_EQ(lines[77], "32863\tアビゲイル\t90.0\tハウスキーパー系");

  // preset takes every listed id, and every listed text that names one title.
  std::vector<std::string> byId{"preset", "-", (folder.path() / "a.moe").string()};
  std::vector<std::string> byText{"preset", "-", (folder.path() / "b.moe").string()};
  for (const std::string& line : lines) {
    const std::size_t tab = line.find('\t');
    byId.push_back(line.substr(0, tab));
    const std::string text = line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1);
    if (text != "（不明）") byText.push_back(text);
  }
  EXPECT_EQ(RunCli(byId, scratch.path()).status, 0);
  EXPECT_EQ(RunCli(byText, scratch.path()).status, 0);
}

// Standard output that cannot take the bytes: the failure is reported, with the trouble
// status diff uses.
TEST(Cli, StandardOutputThatCannotBeWritten) {
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  const Case cases[] = {
      {{"export", "-"}, 1},
      {{"show", "--json", "-"}, 1},
      {{"list", "titles"}, 1},
      {{"--help"}, 1},
      {{"diff", "-", "{dir}/m.moe"}, 2},
  };
  TempFolder folder, scratch;
  WriteBytes(folder.path() / "m.moe", "\nmemo");
  for (const Case& c : cases) {
    std::vector<std::string> args;
    for (const std::string& a : c.args) args.push_back(Replace(a, "{dir}", folder.path().string()));
    SCOPED_TRACE(args.front());
    const Result r = RunCli(args, scratch.path(), {.stdoutPath = "/dev/full"});
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, "tarnwick2-cli: standard output: write failed\n");
  }
}

// A disk that fills up once the file is created: the window's write-error messages, the old
// files as they were. Standard output needs no room on the disk.
TEST(Cli, FullDisk) {
  TempFolder scratch;
  const fs::path disk = scratch.path() / "disk";
  fs::create_directory(disk);
  SmallTmpfs tmpfs(disk.string(), 64 * 1024);
  if (!tmpfs.Mounted()) GTEST_SKIP() << tmpfs.Why();
  WriteBytes(disk / "a.moe", "old");
  WriteBytes(disk / "a.txt", "old");
  fs::create_directory(disk / "tmp");
  ASSERT_TRUE(SmallTmpfs::FillUp((disk / "filler").string()));

  struct Case {
    std::vector<std::string> args;
    std::string path;  // the file it fails to write
    std::string message;
  };
  const std::string moe = (disk / "a.moe").string();
  const std::string txt = (disk / "a.txt").string();
  const Case cases[] = {
      {{"convert", "-", moe}, moe, kWriteFailed},
      {{"set", "-", moe, "1=5"}, moe, kWriteFailed},
      {{"export", "-", txt}, txt, kExportWriteFailed},
      {{"export", "--encoding", "utf-8", "-", txt}, txt, kExportWriteFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + c.args.back());
    const Result r = RunCli(c.args, scratch.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "tarnwick2-cli: " + c.path + ": " + c.message + "\n");
  }
  EXPECT_EQ(ReadBytes(disk / "a.moe"), "old");
  EXPECT_EQ(ReadBytes(disk / "a.txt"), "old");

  const Result r = RunCli({"export", "-"}, scratch.path(), {.tmp = disk / "tmp"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kEmptyExport);
}

// Each command and option of the usage text has its place in the man page.
TEST(Cli, ManPageDescribesEveryCommandAndOption) {
  TempFolder scratch;
  const std::string help = RunCli({"--help"}, scratch.path()).out;
  const std::string page = ReadBytes(TW_CLI_MAN_PAGE);
  std::vector<std::string> commands;
  for (const std::string& line : Lines(help)) {
    if (line.size() > 2 && line.starts_with("  ") && line[2] >= 'a' && line[2] <= 'z')
      commands.push_back(line.substr(2, line.find(' ', 2) - 2));
  }
  EXPECT_GE(commands.size(), 8u);
  for (const std::string& command : commands) {
    bool described = false;
    for (const char* macro : {"\n.B ", "\n.BI "})
      for (const char* after : {" ", "\n"})
        described = described || page.find(macro + command + after) != std::string::npos;
    EXPECT_TRUE(described) << command;
  }
  for (std::size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at + 2)) {
    std::size_t end = at + 2;
    while (end < help.size() && std::islower(static_cast<unsigned char>(help[end]))) ++end;
    if (end == at + 2) continue;  // "--" alone
    const std::string option = Replace(help.substr(at, end - at), "-", "\\-");
    EXPECT_NE(page.find(option), std::string::npos) << help.substr(at, end - at);
  }
}

}  // namespace
