// The built program started where no display can be opened: one line in the program's words
// on standard error and status 1, not the toolkit's advice and an abort.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

struct Outcome {
  int status;
  std::string err;
};

// Runs the program with DISPLAY set to `display` (unset when empty) and QT_QPA_PLATFORM to
// `platform` (unset when none), in a session without Wayland.
Outcome RunProgram(const std::string& display, const std::optional<std::string>& platform) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {-1, "pipe failed"};
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    dup2(pipeFds[1], STDERR_FILENO);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("XDG_SESSION_TYPE");
    if (display.empty()) unsetenv("DISPLAY"); else setenv("DISPLAY", display.c_str(), 1);
    if (platform) setenv("QT_QPA_PLATFORM", platform->c_str(), 1); else unsetenv("QT_QPA_PLATFORM");
    execl(TW_PROGRAM, TW_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);
  std::string err;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) err.append(buffer, static_cast<std::size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), err};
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
