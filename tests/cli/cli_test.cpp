// Runs the real tarnwick2-cli and checks its exit status, its output and the files it leaves:
// a table of invocations, the help, show, and the round trip with the window's writer.

#include <gtest/gtest.h>

#include "cli_support.h"

namespace {

using namespace cli_test;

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

      // The window's message, then the system's reason.
      {"unreadable file", {"show", "{dir}/none.moe"}, {}, 1, "",
       {"{dir}/none.moe: " + std::string(kReadFailed) + " (No such file or directory)\n"}, {}},
      {"unreadable file writes nothing", {"convert", "{dir}/none.moe", "{dir}/b.moe"},
       {{"b.moe", "old"}}, 1, "", {kReadFailed, "{dir}/none.moe"}, {{"b.moe", "old"}}},
      {"a folder to read", {"total", "{dir}/sub"}, {{"sub/keep", "x"}}, 1, "",
       {"{dir}/sub: " + std::string(kReadFailed) + " (Is a directory)\n"}, {{"sub/keep", "x"}}},
      {"unwritable build file", {"convert", "-", "{dir}/no/b.moe"}, {}, 1, "",
       {"{dir}/no/b.moe: " + std::string(kWriteCreateFailed) + " (No such file or directory)\n"},
       {}},
      {"build file onto a folder", {"set", "-", "{dir}/sub", "1=5"}, {{"sub/keep", "x"}}, 1, "",
       {"{dir}/sub: " + std::string(kWriteCreateFailed) + " (Is a directory)\n"},
       {{"sub/keep", "x"}}},
      {"unwritable export", {"export", "-", "{dir}/no/a.txt"}, {}, 1, "",
       {"{dir}/no/a.txt: " + std::string(kExportCreateFailed) + " (No such file or directory)\n"},
       {}},
      {"export onto a folder", {"export", "-", "{dir}/sub", "--encoding", "utf-8"},
       {{"sub/keep", "x"}}, 1, "",
       {"{dir}/sub: " + std::string(kExportCreateFailed) + " (Is a directory)\n"},
       {{"sub/keep", "x"}}},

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
      {"new with two files", {"new", "{dir}/a.moe", "{dir}/b.moe"}, {}, 2, "", {"new"}, {}, true},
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
  };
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
      {"-h"}, {"help"}, {"show", "-h"}, {"diff", "-", "--help"}, {"set", "-", "x.moe", "-h", "1=5"}};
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
