// The build file and the export are written in place where the folder does not let them be
// replaced, and when the file has a second name: every name then shows the new contents.

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/as_nobody.h"
#include "io/build_file.h"
#include "io/text_export.h"
#include "io_test_support.h"

namespace {

const std::string kOld = "old\r\n";

// Each writer with the file that tests/data holds for the sample build.
struct Writer {
  const char* name;
  io::SaveResult (*write)(const std::string&, const model::SkillBuild&);
  const char* expected;
};
const Writer kWriters[] = {
    {"build file", io::SaveBuildFile, "sample_build.moe"},
    {"export", [](const std::string& path, const model::SkillBuild& build) { return io::ExportBuildText(path, build); },
     "sample_export.txt"},
};

TEST(InPlaceSave, EveryNameOfAFileSeesTheNewContents) {
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    ScratchFolder folder;
    WriteBytes(folder.Path("a"), kOld);
    ASSERT_EQ(link(folder.Path("a").c_str(), folder.Path("b").c_str()), 0);
    ASSERT_EQ(w.write(folder.Path("a"), SampleBuild()), io::SaveResult::kOk);
    EXPECT_EQ(ReadBytes(folder.Path("a")), ReadBytes(TestData(w.expected)));
    EXPECT_EQ(ReadBytes(folder.Path("b")), ReadBytes(TestData(w.expected)));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a", "b"}));
  }
}

TEST(InPlaceSave, AWritableFileInAFolderNobodyCannotWriteSaves) {
  if (geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as user nobody";
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    ScratchFolder folder;
    ASSERT_EQ(chmod(folder.Root().c_str(), 0755), 0);  // nobody may look but not write
    const std::string path = folder.Path("a");
    WriteBytes(path, kOld);
    ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
    EXPECT_TRUE(AsNobody([&] { return w.write(path, SampleBuild()) == io::SaveResult::kOk; }));
    EXPECT_EQ(ReadBytes(path), ReadBytes(TestData(w.expected)));
    // A new file cannot be made there.
    EXPECT_TRUE(AsNobody([&] { return w.write(folder.Path("new"), SampleBuild()) == io::SaveResult::kCannotCreate; }));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a"});
  }
}

}  // namespace
