// Start-up to the first painted frame, and the peak memory until then, of the real program
// against the bare reference window: both started as fresh processes, in turns.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ctime>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "bench_table.h"
#include "hostile_memos.h"
#include "tests/support/scratch_folder.h"

extern char** environ;

namespace {

struct Start {
  bool ok = false;
  double milliseconds = 0;  // from the spawn to the end of the first painted frame
  double peakMegabytes = 0;
};

long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The environment with QT_QPA_PLATFORM (and DISPLAY, when given) set for the child.
std::vector<std::string> ChildEnvironment(const std::string& platform, const char* display) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*e, "DISPLAY=", 8) != 0) env.emplace_back(*e);
  }
  env.push_back("QT_QPA_PLATFORM=" + platform);
  if (display) env.push_back(std::string("DISPLAY=") + display);
  return env;
}

// Starts `program`, with `file` as its command line's build file when given.
Start StartOnce(const char* program, const std::vector<std::string>& env, const char* file = nullptr) {
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  // Qt's start-up notes (no runtime folder and the like) would only clutter the table.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(program), const_cast<char*>(file), nullptr};

  const long long started = MonotonicNanoseconds();
  pid_t child;
  const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return {};
  }
  std::string output;
  char buffer[256];
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) != 0;) {
    if (got > 0) output.append(buffer, static_cast<std::size_t>(got));
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);

  Start start;
  const std::size_t at = output.find("first-frame ");
  if (at == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return start;
  start.ok = true;
  start.milliseconds = static_cast<double>(std::atoll(output.c_str() + at + 12) - started) / 1e6;
  start.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
  return start;
}

void StartUp(benchmark::State& state, const char* platform, const char* figure) {
  const char* display = nullptr;
  if (std::strcmp(platform, "xcb") == 0) {
    display = std::getenv("TW_BENCH_X_DISPLAY");
    if (!display || !*display) {
      state.SkipWithError("TW_BENCH_X_DISPLAY names no X server (./bench.sh starts Xvfb)");
      return;
    }
  }
  const std::vector<std::string> env = ChildEnvironment(platform, display);
  // One start of each first, so that both find their libraries and fonts in the caches.
  if (!StartOnce(TW_PLANNER_FIRST_FRAME, env).ok || !StartOnce(TW_REFERENCE_FIRST_FRAME, env).ok) {
    state.SkipWithError("a program did not report its first frame");
    return;
  }
  std::vector<double> plannerMs, referenceMs, plannerMb, referenceMb, timeRatios, memoryRatios;
  bool plannerFirst = true;
  for (auto _ : state) {
    // A pair of starts, the order switching each time, so that neither gains from going
    // second. The ratio is taken within the pair: both ran under the same load.
    Start pair[2];
    for (int turn = 0; turn < 2; ++turn) {
      const bool planner = (turn == 0) == plannerFirst;
      Start& s = pair[planner ? 0 : 1];
      s = StartOnce(planner ? TW_PLANNER_FIRST_FRAME : TW_REFERENCE_FIRST_FRAME, env);
      if (!s.ok) {
        state.SkipWithError("a program did not report its first frame");
        return;
      }
    }
    plannerFirst = !plannerFirst;
    plannerMs.push_back(pair[0].milliseconds);
    referenceMs.push_back(pair[1].milliseconds);
    plannerMb.push_back(pair[0].peakMegabytes);
    referenceMb.push_back(pair[1].peakMegabytes);
    timeRatios.push_back(pair[0].milliseconds / pair[1].milliseconds);
    memoryRatios.push_back(pair[0].peakMegabytes / pair[1].peakMegabytes);
  }
  const double ms = Median(plannerMs), refMs = Median(referenceMs), timeRatio = Median(timeRatios);
  const double mb = Median(plannerMb), refMb = Median(referenceMb), memoryRatio = Median(memoryRatios);
  state.counters["planner_ms"] = ms;
  state.counters["reference_ms"] = refMs;
  state.counters["planner_MB"] = mb;
  state.counters["reference_MB"] = refMb;
  AddTableRow({std::string("Start-up to first painted frame, ") + figure, Fixed(ms, 1) + " ms",
               Fixed(refMs, 1) + " ms, bare Qt window", timeRatio, "<= 1.10", timeRatio <= 1.10});
  AddTableRow({std::string("Peak memory to first frame, ") + figure, Fixed(mb, 1) + " MB",
               Fixed(refMb, 1) + " MB, bare Qt window", memoryRatio, "<= 1.10", memoryRatio <= 1.10});
}

constexpr int kStarts = 21;

// Medians of the program's starts with `file` and with an empty build, in pairs as above.
struct PairedStarts {
  bool ok = false;
  double ms = 0, emptyMs = 0, ratio = 0;
};

PairedStarts StartWithAndWithout(const std::vector<std::string>& env, const std::string& file, const std::string& empty,
                                 int pairs) {
  std::vector<double> withFile, withEmpty, ratios;
  for (int i = 0; i < pairs; ++i) {
    Start pair[2];
    for (int turn = 0; turn < 2; ++turn) {
      const bool loaded = (turn == 0) == (i % 2 == 0);
      pair[loaded ? 0 : 1] = StartOnce(TW_PLANNER_FIRST_FRAME, env, (loaded ? file : empty).c_str());
    }
    if (!pair[0].ok || !pair[1].ok) return {};
    withFile.push_back(pair[0].milliseconds);
    withEmpty.push_back(pair[1].milliseconds);
    ratios.push_back(pair[0].milliseconds / pair[1].milliseconds);
  }
  return {true, Median(withFile), Median(withEmpty), Median(ratios)};
}

// Start-up with a large build against start-up with an empty one, on the offscreen platform:
// a memo of 1 MB in short lines, and the hostile memos as large as a build file holds them.
void StartUpWithBuild(benchmark::State& state) {
  ScratchFolder folder;
  const std::string empty = folder.Path("empty.moe"), oneMb = folder.Path("one_mb.moe");
  WriteMemoBuild(empty, "", 0);
  WriteMemoBuild(oneMb, "A memo line of short words, 1.5 points here and 2.0 there.\r\r\n", 1u << 20);
  const std::vector<std::string> env = ChildEnvironment("offscreen", nullptr);
  if (!StartOnce(TW_PLANNER_FIRST_FRAME, env, oneMb.c_str()).ok) {
    state.SkipWithError("the program did not report its first frame");
    return;
  }
  for (auto _ : state) {
    const PairedStarts one = StartWithAndWithout(env, oneMb, empty, kStarts);
    if (!one.ok) {
      state.SkipWithError("the program did not report its first frame");
      return;
    }
    AddTableRow({"Start-up to first frame with a 1 MB memo of short lines", Fixed(one.ms, 1) + " ms",
                 Fixed(one.emptyMs, 1) + " ms, empty build", one.ratio, "<= 1.30", one.ratio <= 1.30});
    for (const HostileMemo& memo : kHostileMemos) {
      const std::string file = folder.Path("hostile.moe");
      WriteMemoBuild(file, memo.piece, kLargestMemoBytes);
      const PairedStarts hostile = StartWithAndWithout(env, file, empty, 5);
      if (!hostile.ok) {
        state.SkipWithError("the program did not report its first frame");
        return;
      }
      AddTableRow({std::string("Start-up to first frame with a 4 MB memo, ") + memo.name, Fixed(hostile.ms, 0) + " ms",
                   Fixed(hostile.emptyMs, 1) + " ms, empty build", hostile.ratio, "<= 2000 ms", hostile.ms <= 2000});
    }
  }
}

BENCHMARK_CAPTURE(StartUp, offscreen, "offscreen", "offscreen")->Iterations(kStarts)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUp, xvfb, "xcb", "Xvfb")->Iterations(kStarts)->Unit(benchmark::kMillisecond);
BENCHMARK(StartUpWithBuild)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
