#include <gtest/gtest.h>

#include <vector>

#include "runtime/stdio_file.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr unsigned kRead = rt::CStdioFile::modeRead | rt::CStdioFile::typeText;
constexpr unsigned kWrite =
    rt::CStdioFile::modeCreate | rt::CStdioFile::modeWrite | rt::CStdioFile::typeText;

std::vector<std::string> ReadLines(const std::string& path) {
  rt::CStdioFile file;
  EXPECT_TRUE(file.Open(path, kRead));
  std::vector<std::string> lines;
  std::string line;
  while (file.ReadString(line)) lines.push_back(line);
  EXPECT_EQ(line, "");  // no line left gives the empty string
  EXPECT_FALSE(file.ReadFailed());
  return lines;
}

TEST(CStdioFile, WritesEachLfAsCrLf) {
  ScratchFolder folder;
  rt::CStdioFile file;
  ASSERT_TRUE(file.Open(folder.Path("a.txt"), kWrite));
  ASSERT_TRUE(file.WriteString("one\ntwo\r\n"));
  ASSERT_TRUE(file.WriteString("\nlast"));
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(ReadBytes(folder.Path("a.txt")), "one\r\ntwo\r\r\n\r\nlast");
}

struct LinesCase {
  std::string disk;
  std::vector<std::string> lines;
};

TEST(CStdioFile, ReadsLinesInTextMode) {
  const std::string longLine(64 * 1024 - 1, 'x');  // its CR ends the first read chunk
  const LinesCase cases[] = {
      {"", {}},
      {"\r\n", {""}},
      {"a\r\nb\nc", {"a", "b", "c"}},
      {"a\rb\r\n", {"a\rb"}},        // a lone CR is an ordinary character
      {"a\r\r\n", {"a\r"}},          // what a memo line break becomes on disk
      {"end\r", {"end\r"}},          // no LF follows, so the CR stays
      {"\n\n", {"", ""}},
      {longLine + "\r\nnext", {longLine, "next"}},
  };
  ScratchFolder folder;
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.disk.substr(0, 20)));
    WriteBytes(folder.Path("f"), c.disk);
    EXPECT_EQ(ReadLines(folder.Path("f")), c.lines);
  }
}

TEST(CStdioFile, ReadsTheRestAfterALine) {
  ScratchFolder folder;
  WriteBytes(folder.Path("f"), "line 1\r\nrest\r\r\nmore\r\n\r");
  rt::CStdioFile file;
  ASSERT_TRUE(file.Open(folder.Path("f"), kRead));
  std::string text;
  ASSERT_TRUE(file.ReadString(text));
  EXPECT_EQ(text, "line 1");
  ASSERT_TRUE(file.ReadRest(text));
  EXPECT_EQ(text, "rest\r\nmore\n\r");
  ASSERT_TRUE(file.ReadRest(text));
  EXPECT_EQ(text, "");
}

// Text mode as a plain loop: CR LF becomes LF, every other CR stays.
std::string TextModeOf(const std::string& disk) {
  std::string text;
  for (std::size_t i = 0; i < disk.size(); ++i) {
    if (!(disk[i] == '\r' && i + 1 < disk.size() && disk[i + 1] == '\n')) text += disk[i];
  }
  return text;
}

TEST(CStdioFile, ReadsTheRestInTextModeAcrossItsReadChunks) {
  // The file is read in chunks of 64 KiB: a CR as the last byte of a chunk must wait for the
  // next one to know whether an LF follows.
  const std::string filler(64 * 1024 - 1, 'x');
  std::vector<std::string> disks = {filler + "\r\ny", filler + "\ry", filler + "\r", filler + "\r\r\n",
                                    filler + "x\r\n", "\r" + filler + "\r\n\r"};
  std::string mixed;
  for (unsigned i = 0; mixed.size() < 300000; ++i) mixed += (i % 7 == 0) ? "\r" : (i % 5 == 0) ? "\n" : "ab\r\n";
  disks.push_back(mixed);
  ScratchFolder folder;
  for (const std::string& disk : disks) {
    WriteBytes(folder.Path("f"), disk);
    rt::CStdioFile file;
    ASSERT_TRUE(file.Open(folder.Path("f"), kRead));
    std::string text;
    ASSERT_TRUE(file.ReadRest(text));
    EXPECT_TRUE(text == TextModeOf(disk)) << "a file of " << disk.size() << " bytes";
  }
}

TEST(CStdioFile, DoesNotOpenWhatIsNoFileToRead) {
  ScratchFolder folder;
  rt::CStdioFile file;
  EXPECT_FALSE(file.Open(folder.Path("missing.moe"), kRead));
  std::filesystem::create_directory(folder.Path("x.moe"));
  EXPECT_FALSE(file.Open(folder.Path("x.moe"), kRead));
}

TEST(CStdioFile, WritesNothingUntilClosed) {
  ScratchFolder folder;
  WriteBytes(folder.Path("a.txt"), "old");
  {
    rt::CStdioFile file;
    ASSERT_TRUE(file.Open(folder.Path("a.txt"), kWrite));
    ASSERT_TRUE(file.WriteString("new\n"));
    EXPECT_EQ(ReadBytes(folder.Path("a.txt")), "old");
  }  // dropped without Close
  EXPECT_EQ(ReadBytes(folder.Path("a.txt")), "old");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.txt"});
}

}  // namespace
