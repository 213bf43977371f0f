#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win_app.h"
#include "tests/support/scratch_folder.h"

TEST(CommandLine, FirstArgumentThatIsNotAFlagIsTheFile) {
  struct Case {
    std::vector<std::string> args;
    std::string file;
  } cases[] = {
      {{}, ""},
      {{"a.moe"}, "a.moe"},
      {{"builds/a.moe"}, "builds/a.moe"},            // relative paths stay relative
      {{"/home/me/my builds/a.moe"}, "/home/me/my builds/a.moe"},  // "/" begins a path here
      {{"first.moe", "second.moe"}, "first.moe"},
      {{"-x", "a.moe"}, "a.moe"},
      {{"-p", "-", "b.txt"}, "b.txt"},  // any extension is read as a build file
      {{"-only", "-flags"}, ""},
      {{"", "b.moe"}, ""},  // an empty argument is not a flag: it is the file name
      {{"-x", "", "b.moe"}, ""},
  };
  for (const Case& c : cases) {
    CCommandLineInfo info;
    ParseArguments(c.args, info);
    EXPECT_EQ(info.m_strFileName, c.file) << testing::PrintToString(c.args);
  }
}

namespace {

// Records what the started program sees of its command line, and ends at once.
class RecordingApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    CCommandLineInfo info;
    ParseCommandLine(info);
    file = info.m_strFileName;
    toolkitArguments = QCoreApplication::arguments().size();
    platform = QGuiApplication::platformName().toStdString();
    return FALSE;
  }
  std::string file, platform;
  qsizetype toolkitArguments = -1;
};

}  // namespace

// The whole start-up: arguments that the toolkit would take for its own options (and abort
// on, for "-platform") are the program's, and bytes that are no UTF-8 reach the file name as
// they were given.
TEST(CommandLine, StartUpKeepsEveryArgumentForTheProgram) {
  struct Case {
    std::vector<std::string> args;
    std::string file;
  } cases[] = {
      {{"-style", "a.moe"}, "a.moe"},
      {{"-platform", "a.moe"}, "a.moe"},
      {{"-platform", "xcb", "a.moe"}, "xcb"},
      {{"-reverse", "-display", ":1", "b.moe"}, ":1"},
      {{"\x83\x65\x83\x58\x83\x67.moe"}, "\x83\x65\x83\x58\x83\x67.moe"},
      {{"my builds/\x83\x65 \x83\x58.moe"}, "my builds/\x83\x65 \x83\x58.moe"},
      {{"", "b.moe"}, ""},
  };
  // The environment still chooses the toolkit's platform.
  ASSERT_EQ(setenv("QT_QPA_PLATFORM", "offscreen", 1), 0);
  for (const Case& c : cases) {
    std::vector<std::string> strings{"tarnwick2"};
    strings.insert(strings.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    for (std::string& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);
    RecordingApp app;
    AfxWinMain(static_cast<int>(strings.size()), argv.data());
    EXPECT_EQ(app.file, c.file) << testing::PrintToString(c.args);
    EXPECT_EQ(app.toolkitArguments, 1) << testing::PrintToString(c.args);
    EXPECT_EQ(app.platform, "offscreen");
  }
}

TEST(ApplicationName, IsTheExecutableFileNameWithoutItsLastExtension) {
  struct Case {
    const char* path;
    const char* name;
  } cases[] = {
      {"/usr/bin/tarnwick2", "tarnwick2"},
      {"/opt/t/tarnwick2.x86_64", "tarnwick2"},
      {"/opt/t/tarnwick2.1.0.x86_64", "tarnwick2.1.0"},
      {"/opt/t.d/tarnwick2", "tarnwick2"},  // a dot in a folder is no extension
      {"tarnwick2.exe", "tarnwick2"},
      {"/usr/bin/tarnwick2 (deleted)", "tarnwick2"},  // replaced by an update while it runs
      {"/usr/bin/tarnwick2.x86_64 (deleted)", "tarnwick2"},
  };
  for (const Case& c : cases) EXPECT_EQ(AppNameOfExecutable(c.path), c.name) << c.path;
}

// A started copy and a link to it: the caption is the copy's own file name, whatever name
// the process was started by. The test runs its own executable in a mode that only tells
// the name.
TEST(ApplicationName, ComesFromTheFileTheProcessRuns) {
  if (std::getenv("TW_TELL_APP_NAME")) {
    std::printf("app name: [%s]\n", AfxGetAppName().c_str());
    return;
  }
  ScratchFolder folder;
  const std::string copy = folder.Path("tarnwick2.x86_64");
  std::filesystem::copy_file("/proc/self/exe", copy);
  std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
  std::filesystem::create_symlink(copy, folder.Path("planner-link.sh"));
  for (const std::string name : {"tarnwick2.x86_64", "planner-link.sh"}) {
    const std::string command = "cd '" + folder.Root().string() + "' && TW_TELL_APP_NAME=1 ./" + name +
                                " --gtest_filter=ApplicationName.ComesFromTheFileTheProcessRuns";
    FILE* child = popen(command.c_str(), "r");
    ASSERT_TRUE(child);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, child)) output += buffer;
    EXPECT_EQ(pclose(child), 0) << name;
    EXPECT_NE(output.find("app name: [tarnwick2]\n"), std::string::npos) << name << ":\n" << output;
  }
}
