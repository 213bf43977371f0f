// The build file reader's throughput on the largest files it reads (4 MiB) against a plain
// memchr line scan of the same bytes, which is as fast as the bytes can be looked at. The
// reader is written to read like its rules rather than to race the scan: the figure is
// shown for reference, with no target.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_table.h"
#include "io/build_file.h"
#include "runtime/code_page.h"
#include "tests/support/scratch_folder.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kFileBytes = io::kMaxBuildFileSize - 4096;  // room for line 1 of the memo file

// Lines of a memo a player might keep, Japanese with numbers, as the record holds them: in
// the file's code page, with the memo box's CR LF.
std::string LargeMemo() {
  const std::string line = rt::Utf8ToCp932("今日の狩り：刀剣100.0 盾90.0 攻撃回避70.0、次は裁縫を上げる予定。ｶﾀｶﾅ混じり\r\n");
  const std::size_t lineOnDisk = line.size() + 1;  // the break becomes CR CR LF
  std::string memo;
  memo.reserve((kFileBytes / lineOnDisk + 1) * line.size());
  while (memo.size() / line.size() * lineOnDisk < kFileBytes) memo += line;
  return memo;
}

// A first line of "100.0," fields up to the size, then an empty memo.
std::string LargeLineOne() {
  std::string bytes;
  bytes.reserve(kFileBytes + 8);
  while (bytes.size() < kFileBytes) bytes += "100.0,";
  bytes += "100.0\r\n\r\n";
  return bytes;
}

// Counts the lines of the file the way the fastest plain reader would: read() into one
// buffer, memchr for each line end.
std::size_t MemchrLineScan(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  static std::vector<char> buffer(64 * 1024);
  std::size_t lines = 0;
  for (ssize_t got; (got = read(fd, buffer.data(), buffer.size())) > 0;) {
    const char* p = buffer.data();
    const char* end = p + got;
    while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))))) {
      ++lines;
      ++p;
    }
  }
  close(fd);
  return lines;
}

void Reader(benchmark::State& state, const char* kind) {
  ScratchFolder folder;
  const std::string path = folder.Path("large.moe");
  const bool memoFile = std::strcmp(kind, "memo") == 0;
  if (memoFile) {
    model::SkillBuild build;
    build.values.fill(50.0f);
    build.m_strMemo = LargeMemo();
    if (io::SaveBuildFile(path, build) != io::SaveResult::kOk) {
      state.SkipWithError("cannot write the large file");
      return;
    }
  } else {
    std::ofstream(path, std::ios::binary) << LargeLineOne();
  }
  const double megabytes = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  MemchrLineScan(path);  // both start from the page cache
  if (model::SkillBuild probe; !io::LoadBuildFile(path, probe)) {
    state.SkipWithError("the large file does not load");
    return;
  }

  // The reader and the scan in turns; the ratio is taken within each pair.
  std::vector<double> ours, scan, ratios;
  for (auto _ : state) {
    {
      model::SkillBuild build;
      const Clock::time_point a = Clock::now();
      benchmark::DoNotOptimize(io::LoadBuildFile(path, build));
      const Clock::time_point b = Clock::now();
      ours.push_back(megabytes / std::chrono::duration<double>(b - a).count());
    }
    const Clock::time_point c = Clock::now();
    benchmark::DoNotOptimize(MemchrLineScan(path));
    const Clock::time_point d = Clock::now();
    scan.push_back(megabytes / std::chrono::duration<double>(d - c).count());
    ratios.push_back(ours.back() / scan.back());
  }
  const double mbs = Median(ours), scanMbs = Median(scan), ratio = Median(ratios);
  state.counters["reader_MBps"] = mbs;
  state.counters["memchr_MBps"] = scanMbs;
  AddTableRow({std::string("Reader throughput, 4 MiB ") + (memoFile ? "memo" : "line 1"), Fixed(mbs, 0) + " MB/s",
               Fixed(scanMbs, 0) + " MB/s, memchr line scan", ratio, "", true});
}

BENCHMARK_CAPTURE(Reader, memo, "memo")->Iterations(61)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Reader, line_one, "line one")->Iterations(61)->Unit(benchmark::kMillisecond);

}  // namespace
