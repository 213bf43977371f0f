// The benchmarks in one run, then the one table of ratios. The window benchmarks run in this
// process on the offscreen platform; the start-up benchmark starts fresh processes.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "bench_table.h"
#include "platform/qt/message_loop.h"
#include "res/resource.h"

namespace {

// Reports progress on standard error only, so that standard output holds just the table.
class ProgressReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      std::fprintf(stderr, "%s: %s\n", run.benchmark_name().c_str(),
                   run.error_occurred ? run.error_message.c_str() : "done");
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // A runtime folder of the process's own, so that Qt has nothing to warn about.
  std::string runtime = "/tmp/tw-bench-runtime-" + std::to_string(getuid());
  mkdir(runtime.c_str(), 0700);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 0);
  benchmark::Initialize(&argc, argv);
  auto app = CreatePlatformApplication(argc, argv);
  RegisterResources();
  ProgressReporter progress;
  benchmark::RunSpecifiedBenchmarks(&progress);
  PrintTable();
  benchmark::Shutdown();
  return 0;
}
