// The tool in pipes: "-" reads a build from standard input and writes a build file or an
// export to standard output, by the same rules and limit as files; "new" is the empty build.

#include <gtest/gtest.h>

#include <thread>

#include "cli_support.h"

namespace {

using namespace cli_test;

struct PipeCase {
  const char* name;
  std::vector<std::string> args;  // "{dir}" stands for the case's folder
  Surroundings around;            // "{dir}" in stdinPath too
  int status;
  std::string out;
  std::string err{};                           // the whole of standard error
  std::map<std::string, std::string> after{};  // every file in the folder after the run
};

// A build file of LF line ends whose memo is a line break after another: within the size
// limit as it is read, beyond it once each LF is written as CR LF.
std::string GrowsBeyondTheLimit() {
  std::string file = AllValues("1.0") + "\n";
  while (file.size() + 2 < io::kMaxBuildFileSize) file += "a\n";
  return file;
}

std::string OfSize(std::size_t size) {
  std::string file = kStrengthFile + "memo";
  file.resize(size, 'm');
  return file;
}

std::vector<PipeCase> PipeCases() {
  const std::map<std::string, std::string> a = {{"a.moe", kStrengthFile}};
  const auto readFailed = [](const std::string& reason) {
    return std::string("tarnwick2-cli: standard input: ") + kReadFailed + " (" + reason + ")\n";
  };
  const std::string tooLarge = "a build file holds at most 4 MiB";
  const std::string grows = GrowsBeyondTheLimit();
  // clang-format off
  return {
      {"total of a piped build", {"total", "-"}, {.input = kStrengthFile}, 0, "50.0\t/ 850.0\n"},
      {"LF line ends from a pipe", {"total", "-"}, {.input = Replace(kOtherFile, "\r\n", "\n")}, 0,
       "79.8\t/ 850.0\n"},
      {"empty input is an empty build", {"export", "-"}, {.input = ""}, 0, kEmptyExport},
      {"export of a piped build", {"export", "-"}, {.input = kStrengthFile}, 0, kStrengthExport},
      {"export to standard output by -", {"export", "-", "-"}, {.input = kStrengthFile}, 0,
       kStrengthExport},
      {"convert from a pipe to standard output", {"convert", "-", "-"},
       {.input = "1e2, 7x,,12.34\n"}, 0,
       SavedBytes(BuildWith({{26, 100.0f}, {13, 7.0f}, {32, 12.34f}}))},
      {"set from a file to standard output", {"set", "{dir}/a.moe", "-", "2=20"}, {}, 0,
       SavedBytes(BuildWith({{1, 50.0f}, {2, 20.0f}})), "", a},
      {"preset from a pipe to a file", {"preset", "-", "{dir}/b.moe", "32860"},
       {.input = kStrengthFile}, 0, "", "",
       {{"b.moe", SavedBytes(BuildWith({{1, 50.0f}, {11, 90.0f}, {56, 90.0f}, {59, 90.0f},
                                        {60, 90.0f}}))}}},
      {"input that does not block", {"total", "-"},
       {.input = kStrengthFile, .nonBlockingInput = true}, 0, "50.0\t/ 850.0\n"},
      {"a redirected file", {"total", "-"}, {.stdinPath = "{dir}/a.moe"}, 0, "50.0\t/ 850.0\n", "",
       a},
      {"standard input read once by diff", {"diff", "-", "-"}, {.input = kOtherFile}, 0, ""},
      {"standard input against a file", {"diff", "{dir}/a.moe", "-"}, {.input = kOtherFile}, 1,
       kStrengthVsOther, "", a},
      {"input of the largest size", {"total", "-"}, {.input = OfSize(io::kMaxBuildFileSize)}, 0,
       "50.0\t/ 850.0\n"},
      {"input beyond the largest size", {"total", "-"},
       {.input = OfSize(io::kMaxBuildFileSize + 1)}, 1, "", readFailed(tooLarge)},
      {"a folder as standard input", {"total", "-"}, {.stdinPath = "{dir}"}, 1, "",
       readFailed("Is a directory")},
      {"closed standard input", {"total", "-"}, {.stdinPath = ""}, 1, "",
       readFailed("Bad file descriptor")},

      {"new to standard output", {"new"}, {}, 0, kEmptyBuildFile},
      {"new to -", {"new", "-"}, {}, 0, kEmptyBuildFile},
      {"new replaces a file", {"new", "{dir}/a.moe"}, {}, 0, "", "", {{"a.moe", kEmptyBuildFile}}},

      // What could not be read back is not written, to a file or to standard output.
      {"a build too large for standard output", {"convert", "-", "-"}, {.input = grows}, 1, "",
       "tarnwick2-cli: standard output: write failed (" + tooLarge + ")\n"},
      {"a build too large for its file", {"convert", "-", "{dir}/a.moe"}, {.input = grows}, 1, "",
       "tarnwick2-cli: {dir}/a.moe: " + std::string(kWriteFailed) + " (" + tooLarge + ")\n", a},
  };
  // clang-format on
}

TEST(CliPipes, DashIsStandardInputAndOutput) {
  for (PipeCase& c : PipeCases()) {
    SCOPED_TRACE(c.name);
    TempFolder folder, scratch;
    const std::string dir = folder.path().string();
    WriteBytes(folder.path() / "a.moe", kStrengthFile);
    if (!c.after.contains("a.moe")) c.after["a.moe"] = kStrengthFile;
    std::vector<std::string> args;
    for (const std::string& word : c.args) args.push_back(Replace(word, "{dir}", dir));
    c.around.stdinPath = Replace(c.around.stdinPath, "{dir}", dir);

    const Result r = RunCli(args, scratch.path(), c.around);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, Replace(c.err, "{dir}", dir));
    EXPECT_EQ(FilesIn(folder.path()), c.after);
    EXPECT_FALSE(r.tempLeftOver);
  }
}

struct Stage {
  int status = -1;
  std::string err;
};

// Runs the command lines as the stages of a shell pipeline: `input` goes to the first one's
// standard input through a pipe, each one's output to the next one's input, and the last
// one's output comes back through a pipe.
std::vector<Stage> RunPipeline(const std::vector<std::vector<std::string>>& lines,
                               const std::string& input, const fs::path& scratch,
                               std::string& out) {
  std::vector<std::string> envStrings = EnvironmentWithTmp(scratch);
  std::vector<char*> envp = Pointers(envStrings);
  int first[2];
  if (pipe2(first, O_CLOEXEC) != 0) return {};
  int previous = first[0];
  std::vector<pid_t> pids;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int next[2];
    if (pipe2(next, O_CLOEXEC) != 0) return {};
    const std::string errPath = (scratch / ("stderr" + std::to_string(i))).string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, previous, 0);
    posix_spawn_file_actions_adddup2(&actions, next[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<std::string> argvStrings{TW_CLI};
    argvStrings.insert(argvStrings.end(), lines[i].begin(), lines[i].end());
    std::vector<char*> argv = Pointers(argvStrings);
    pid_t pid = -1;
    if (posix_spawn(&pid, TW_CLI, &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    pids.push_back(pid);
    close(previous);
    close(next[1]);
    previous = next[0];
  }
  std::thread feeder(FeedAndClose, first[1], std::string_view(input));
  out.clear();
  char buffer[4096];
  for (ssize_t n; (n = read(previous, buffer, sizeof buffer)) > 0;)
    out.append(buffer, static_cast<std::size_t>(n));
  close(previous);
  feeder.join();
  std::vector<Stage> stages;
  for (std::size_t i = 0; i < pids.size(); ++i) {
    int wstatus = 0;
    Stage stage;
    if (pids[i] > 0 && waitpid(pids[i], &wstatus, 0) == pids[i] && WIFEXITED(wstatus)) {
      stage.status = WEXITSTATUS(wstatus);
    }
    stage.err = ReadBytes(scratch / ("stderr" + std::to_string(i)));
    stages.push_back(stage);
  }
  return stages;
}

TEST(CliPipes, APipelineOfCommands) {
  TempFolder scratch;
  std::string out;
  // cat a.moe | tarnwick2-cli set - - 2=20 | tarnwick2-cli preset - - 32860 | tarnwick2-cli total -
  std::vector<Stage> stages =
      RunPipeline({{"set", "-", "-", "2=20"}, {"preset", "-", "-", "32860"}, {"total", "-"}},
                  kStrengthFile, scratch.path(), out);
  ASSERT_EQ(stages.size(), 3u);
  for (const Stage& stage : stages) {
    EXPECT_EQ(stage.status, 0) << stage.err;
    EXPECT_EQ(stage.err, "");
  }
  EXPECT_EQ(out, "430.0\t/ 850.0\n");

  // tarnwick2-cli new | tarnwick2-cli export --encoding utf-8 -
  stages = RunPipeline({{"new"}, {"export", "--encoding", "utf-8", "-"}}, "", scratch.path(), out);
  ASSERT_EQ(stages.size(), 2u);
  EXPECT_EQ(stages[0].status, 0) << stages[0].err;
  EXPECT_EQ(stages[1].status, 0) << stages[1].err;
  EXPECT_EQ(out, kEmptyExportUtf8);
}

}  // namespace
