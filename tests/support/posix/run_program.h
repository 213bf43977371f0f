#pragma once
// Starting a program on POSIX (see tests/support/run_program.h).

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

// What the program's standard input is: `bytes` through a pipe when given, else the file
// path, closed when that is empty.
struct ProgramInput {
  std::optional<std::string> bytes{};
  std::string path = "/dev/null";
  // The pipe set not to block, and fed only once the program has had time to find it empty,
  // as a pipe from a program that set it so would be.
  bool nonBlocking = false;
};

// Writes bytes to fd and closes it; a reader that stops early ends the writing.
inline void FeedAndClose(int fd, std::string_view bytes) {
  signal(SIGPIPE, SIG_IGN);
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  close(fd);
}

inline std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// This process's environment, with TMPDIR set to temporaryFolder.
inline std::vector<std::string> EnvironmentWithTmp(const std::string& temporaryFolder) {
  std::vector<std::string> env{"TMPDIR=" + temporaryFolder};
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("TMPDIR=", 0) != 0) env.push_back(*e);
  return env;
}

// Without input, the program's standard input is this process's.
inline int RunProgram(std::vector<std::string> args, const std::string& stdoutPath,
                      const std::string& stderrPath, const std::string& temporaryFolder,
                      const ProgramInput* input = nullptr) {
  std::vector<std::string> envStrings = EnvironmentWithTmp(temporaryFolder);
  std::vector<char*> envp = Pointers(envStrings);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int inputPipe[2] = {-1, -1};
  if (input != nullptr && input->bytes) {
    if (pipe2(inputPipe, O_CLOEXEC | (input->nonBlocking ? O_NONBLOCK : 0)) != 0) {
      posix_spawn_file_actions_destroy(&actions);
      return -1;
    }
    posix_spawn_file_actions_adddup2(&actions, inputPipe[0], 0);
  } else if (input != nullptr && input->path.empty()) {
    posix_spawn_file_actions_addclose(&actions, 0);
  } else if (input != nullptr) {
    posix_spawn_file_actions_addopen(&actions, 0, input->path.c_str(), O_RDONLY, 0);
  }
  const int flags = O_WRONLY | O_CREAT | O_TRUNC;
  posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), flags, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), flags, 0644);
  std::vector<char*> argv = Pointers(args);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (inputPipe[0] >= 0) {
    close(inputPipe[0]);
    if (spawned == 0 && input->nonBlocking) {
      fcntl(inputPipe[1], F_SETFL, fcntl(inputPipe[1], F_GETFL) & ~O_NONBLOCK);
      usleep(200 * 1000);
    }
    if (spawned == 0)
      FeedAndClose(inputPipe[1], *input->bytes);
    else
      close(inputPipe[1]);
  }
  if (spawned != 0) return -1;
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
}
