// Hostile build files loaded at two sizes, 512 KiB and the largest a build file may be
// (4 MiB): the time per megabyte at the larger size against the smaller shows whether
// loading stays linear in the file's size. Eight times the bytes at the same rate per byte;
// work that grows with the square of the size would show eight times the rate.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "bench_table.h"
#include "io/build_file.h"
#include "tests/support/scratch_folder.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kLargeBytes = io::kMaxBuildFileSize - 4096;  // room for a head and a tail
constexpr std::size_t kSmallBytes = kLargeBytes / 8;
constexpr double kMb = 1024.0 * 1024.0;

// A file made of a head, a body repeated to `bytes`, and a tail.
struct Kind {
  const char* name;
  std::string head, body, tail;
};

const Kind kKinds[] = {
    {"line 1 of values", "", "1.5,", "\r\n\r\n"},
    {"line 1 of one number", "0.", "0", "7,5\r\n"},
    {"line 1 of white space", "1,", " ", "2\r\n"},
    {"line 1 of commas", "", ",", "5\r\n"},
    {"memo in code page 932", "1.0\r\n", "\x93\xfa\x96\x7b\x8c\xea abc\r\r\n", ""},
    {"NUL bytes", "1.0\r\n", std::string(1, '\0'), ""},
    {"lone CRs", "1.0\r\n", "a\r", ""},
    {"invalid code page 932", "1.0\r\n", "\x81\xFF\x80", ""},
};

void WriteFile(const std::string& path, const Kind& kind, std::size_t bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << kind.head;
  std::string block;
  while (block.size() < (1u << 20)) block += kind.body;
  for (std::size_t written = 0; written < bytes; written += block.size()) {
    out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), bytes - written)));
  }
  out << kind.tail;
}

// The median of several loads; a negative time when the file did not load.
double MillisecondsToLoad(const std::string& path) {
  std::vector<double> times;
  for (int i = 0; i < 15; ++i) {
    model::SkillBuild build;
    const Clock::time_point a = Clock::now();
    const bool loaded = io::LoadBuildFile(path, build);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - a).count());
    if (!loaded) return -1.0;
  }
  return Median(times);
}

void HostileLinearity(benchmark::State& state, const Kind* kind) {
  ScratchFolder folder;
  const std::string small = folder.Path("small.moe"), large = folder.Path("large.moe");
  WriteFile(small, *kind, kSmallBytes);
  WriteFile(large, *kind, kLargeBytes);
  double smallMs = 0, largeMs = 0;
  for (auto _ : state) {
    smallMs = MillisecondsToLoad(small);
    largeMs = MillisecondsToLoad(large);
  }
  if (smallMs < 0 || largeMs < 0) {
    state.SkipWithError("a file did not load");
    return;
  }
  const double perMbSmall = smallMs / (kSmallBytes / kMb), perMbLarge = largeMs / (kLargeBytes / kMb);
  state.counters["ms_per_MB_small"] = perMbSmall;
  state.counters["ms_per_MB_large"] = perMbLarge;
  AddTableRow({std::string("Hostile file, ") + kind->name + ": load time per MB at 4 MiB",
               Fixed(perMbLarge, 2) + " ms/MB", Fixed(perMbSmall, 2) + " ms/MB at 512 KiB", perMbLarge / perMbSmall,
               "<= 1.50", perMbLarge / perMbSmall <= 1.5});
}

[[maybe_unused]] const bool kRegistered = [] {
  for (const Kind& kind : kKinds) {
    benchmark::RegisterBenchmark((std::string("HostileLinearity/") + kind.name).c_str(), HostileLinearity, &kind)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
