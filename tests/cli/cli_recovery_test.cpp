// The tool says at once where the old build of a killed in-place save waits.

#include <gtest/gtest.h>

#include "cli_support.h"
#include "io/messages.h"
#include "runtime/recovery_copy.h"

namespace {

using namespace cli_test;

TEST(CliRecovery, EachCommandNamesTheCopiesKilledSavesLeft) {
  TempFolder folder;
  // The test program's own scratch folder, which the tool takes over with the environment.
  const fs::path copies = NamePath(rt::RecoveryFolder());
  fs::create_directories(copies);
  const std::string copy = NameText(copies / "a.Xy12Ab34.moe");
  WriteBytes(NamePath(copy), "old\r\n");
  const Result r = RunCli({"total", "-"}, folder.path());
  fs::remove(NamePath(copy));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, std::string("tarnwick2-cli: ") + io::WithPath(kRecoveryCopyFound, copy) + "\n");
  EXPECT_EQ(r.out, "0.0\t/ 850.0\n");
  EXPECT_EQ(RunCli({"total", "-"}, folder.path()).err, "");
}

}  // namespace
