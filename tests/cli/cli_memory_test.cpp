// The tool when memory runs out: under a limit on its address space, each command on a build
// of the largest size either does its work or says what failed in one line and ends with its
// failure status; a file it writes is then the new one or the old one, never a part.

#include <gtest/gtest.h>

#include "cli_support.h"

namespace {

using namespace cli_test;

constexpr rlim_t kMiB = 1024 * 1024;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// The smallest limit, in whole MiB, under which the program starts and prints its version:
// below it the loader fails before any code of the program runs.
rlim_t StartingLimit(const fs::path& folder) {
  for (rlim_t mib = 1; mib <= 256; ++mib) {
    const LimitedRun r = RunLimited({"--version"}, folder, {.addressSpace = mib * kMiB});
    if (r.exited && r.status == 0) return mib * kMiB;
  }
  return 0;
}

// A build file of nearly the largest size the reader takes: every value set, and a memo of
// Japanese text with a few line breaks, so that every step from the read to the output has
// megabytes to convert.
std::string LargestBuildFile() {
  std::string japanese;
  for (int i = 0; i < 2000; ++i) japanese += "魔";
  const std::string block =
      rt::Utf8ToCp932(std::string(3 * 1024, 'a') + "ぽこ泥のメモ\r\n" + japanese);
  std::string memo;
  while (memo.size() + block.size() + 1024 < io::kMaxBuildFileSize) memo += block;
  return AllValues("55.5") + "\r\n" + memo + "\r\n";
}

TEST(CliMemory, EveryCommandReportsALackOfMemoryAndKeepsTheOldFile) {
  if (kAddressSanitizer) {
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit leaves";
  }
  TempFolder folder;
  WriteBytes(folder.path() / "a.moe", LargestBuildFile());
  WriteBytes(folder.path() / "b.moe", kStrengthFile + "memo\r\n");
  const rlim_t start = StartingLimit(folder.path());
  ASSERT_NE(start, 0u);
  const rlim_t enough = start + 48 * kMiB;  // more than any command needs for this build

  const std::string readFailed = std::string("tarnwick2-cli: a.moe: ") + kReadFailed;
  const std::string noOutput = "tarnwick2-cli: standard output: write failed";
  struct Case {
    std::vector<std::string> args;
    std::string written;                // the file it writes, else it prints
    int failure;                        // its status when it fails
    std::vector<std::string> messages;  // what it may say then, before the reason
  };
  const std::string notSaved = std::string("tarnwick2-cli: out: ") + kWriteFailed;
  const std::string notExported = std::string("tarnwick2-cli: out: ") + kExportWriteFailed;
  const Case cases[] = {
      {{"convert", "a.moe", "out"}, "out", 1, {readFailed, notSaved}},
      {{"set", "a.moe", "out", "1=12.5", "60=99"}, "out", 1, {readFailed, notSaved}},
      {{"export", "a.moe", "out"}, "out", 1, {readFailed, notExported}},
      {{"export", "--encoding", "utf-8", "a.moe", "out"}, "out", 1, {readFailed, notExported}},
      {{"export", "--encoding", "utf-8", "a.moe"}, "", 1, {readFailed, noOutput}},
      {{"show", "--json", "a.moe"}, "", 1, {readFailed, noOutput}},
      {{"diff", "--json", "a.moe", "b.moe"}, "", 2, {readFailed, noOutput}},
  };
  for (const Case& c : cases) {
    const std::string trace = c.args[0] + " " + c.args[1] + " " + c.args[2];
    SCOPED_TRACE(trace);
    const fs::path written = folder.path() / (c.written.empty() ? "none" : c.written);
    const LimitedRun free = RunLimited(c.args, folder.path());
    ASSERT_EQ(free.status, c.args[0] == "diff" ? 1 : 0) << free.err;
    const std::string expected = c.written.empty() ? free.out : ReadBytes(written);
    ASSERT_GT(expected.size(), 1u << 20);

    int failures = 0;
    for (rlim_t limit = start; limit <= enough; limit += 3 * kMiB) {
      SCOPED_TRACE(std::to_string(limit / kMiB) + " MiB");
      WriteBytes(written, "old");
      const LimitedRun r = RunLimited(c.args, folder.path(), {.addressSpace = limit});
      if (!r.exited) {
        ADD_FAILURE() << "ended by signal " << -r.status << "\n" << r.err;
        continue;
      }
      if (r.status == free.status) {
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(c.written.empty() ? r.out : ReadBytes(written), expected);
        continue;
      }
      ++failures;
      EXPECT_EQ(r.status, c.failure);
      const auto said = [&](const std::string& m) {
        return r.err == m + " (Cannot allocate memory)\n";
      };
      EXPECT_TRUE(std::ranges::any_of(c.messages, said)) << r.err;
      EXPECT_EQ(ReadBytes(written), "old");
    }
    // The limits reach from where nothing can be done to where everything can.
    EXPECT_GT(failures, 0);
    const LimitedRun top = RunLimited(c.args, folder.path(), {.addressSpace = enough});
    EXPECT_EQ(top.status, free.status) << top.err;
  }
}

}  // namespace
