// The built program started where no display can be opened: one line in the program's words
// on standard error and status 1, not the toolkit's advice and an abort; --help and --version
// are answered there, since they open no window.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Outcome {
  int status;
  std::string err;
  std::string out;
};

std::string ReadToEnd(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  return text;
}

// Runs the program with args, DISPLAY set to `display` (unset when empty) and
// QT_QPA_PLATFORM to `platform` (unset when none), in a session without Wayland.
Outcome RunProgram(const std::string& display, const std::optional<std::string>& platform,
                   const std::vector<std::string>& args = {}) {
  int errFds[2], outFds[2];
  if (pipe(errFds) != 0 || pipe(outFds) != 0) return {-1, "pipe failed", ""};
  const pid_t pid = fork();
  if (pid == 0) {
    close(errFds[0]);
    close(outFds[0]);
    dup2(errFds[1], STDERR_FILENO);
    dup2(outFds[1], STDOUT_FILENO);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("XDG_SESSION_TYPE");
    if (display.empty()) unsetenv("DISPLAY"); else setenv("DISPLAY", display.c_str(), 1);
    if (platform) setenv("QT_QPA_PLATFORM", platform->c_str(), 1); else unsetenv("QT_QPA_PLATFORM");
    std::vector<char*> argv{const_cast<char*>(TW_PROGRAM)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(TW_PROGRAM, argv.data());
    _exit(127);
  }
  close(errFds[1]);
  close(outFds[1]);
  // Both texts are short, far below what a pipe holds, so one is read after the other.
  const std::string out = ReadToEnd(outFds[0]);
  const std::string err = ReadToEnd(errFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), err, out};
}

}  // namespace

TEST(StartWithoutDisplay, SaysSoInOneLineAndEndsWithStatusOne) {
  const struct {
    const char* name;
    std::string display;
    std::optional<std::string> platform;
  } cases[] = {
      {"no DISPLAY, xcb asked for", "", "xcb"},
      {"no DISPLAY, no platform asked for", "", std::nullopt},
      {"a display nobody serves", ":4711", "xcb"},
  };
  for (const auto& c : cases) {
    const Outcome run = RunProgram(c.display, c.platform);
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.err,
              "tarnwick2: no display to open the window on; to run without one, set QT_QPA_PLATFORM=offscreen\n")
        << c.name;
  }
}

TEST(StartWithoutDisplay, HelpAndVersionAnswerWithoutAWindow) {
  const std::string usage = RunProgram("", std::nullopt, {"--help"}).out;
  EXPECT_TRUE(usage.starts_with("Usage: tarnwick2 [FILE]\n")) << usage;
  EXPECT_NE(usage.find("--version"), std::string::npos) << usage;
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"--help"}, usage},
      {{"build.moe", "--help"}, usage},  // wherever it stands
      {{"--version"}, "Tarnwick2 Version 1.0\n"},
      {{"-x", "--version", "--help"}, "Tarnwick2 Version 1.0\n"},  // the first one answers
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Outcome run = RunProgram("", "xcb", c.args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }

  // The man page has each argument of the usage text, and the status of a start without a
  // display.
  std::ifstream in(TW_WINDOW_MAN_PAGE);
  const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  for (std::size_t at = usage.find("--"); at != std::string::npos; at = usage.find("--", at + 2)) {
    std::size_t end = at + 2;
    while (end < usage.size() && std::islower(static_cast<unsigned char>(usage[end]))) ++end;
    const std::string word = usage.substr(at + 2, end - at - 2);
    EXPECT_NE(page.find("\n.B \\-\\-" + word + "\n"), std::string::npos) << word;
  }
  const std::size_t status = page.find("\n.SH EXIT STATUS\n");
  ASSERT_NE(status, std::string::npos);
  EXPECT_NE(page.find("QT_QPA_PLATFORM=offscreen", status), std::string::npos);
}
