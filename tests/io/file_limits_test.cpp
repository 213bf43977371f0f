// What the reader refuses: anything but a regular file (without ever waiting on it), a file
// above kMaxBuildFileSize, a file that grows past it while it is read, and a load that runs
// out of memory. Each gives the read failure and leaves the build as it was. The writer
// refuses a build that would not load again.

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <new>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "io/build_file.h"
#include "io_test_support.h"
#include "runtime/stdio_file.h"

namespace {

constexpr float kBefore = 5.0f;

model::SkillBuild Before() {
  model::SkillBuild build;
  build.values.fill(kBefore);
  build.m_strMemo = "old memo";
  return build;
}

bool Unchanged(const model::SkillBuild& build) {
  const model::SkillBuild before = Before();
  return build.values == before.values && build.m_strMemo == before.m_strMemo;
}

// A file of size bytes: a value line, then a memo of 'm' up to the size.
void WriteSized(const std::string& path, std::size_t size) {
  std::string bytes = "7.5\r\n";
  bytes.resize(size, 'm');
  WriteBytes(path, bytes);
}

// Loads path in a child that an alarm ends if the load waits: a reader that blocks on a
// pipe shows as a failure here instead of a test that never ends. True when the load
// returned false and left the build as it was.
bool RefusedWithoutWaiting(const std::string& path) {
  const pid_t child = fork();
  if (child == 0) {
    alarm(10);
    model::SkillBuild build = Before();
    const bool loaded = io::LoadBuildFile(path, build);
    _exit(!loaded && Unchanged(build) ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(FileLimits, OnlyARegularFileIsRead) {
  ScratchFolder folder;
  ASSERT_EQ(mkfifo(folder.Path("pipe.moe").c_str(), 0644), 0);
  std::filesystem::create_directory(folder.Path("folder.moe"));
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = folder.Path("socket.moe");
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  socketPath.copy(address.sun_path, socketPath.size());
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  for (const std::string& path : {folder.Path("pipe.moe"), folder.Path("folder.moe"), socketPath,
                                 std::string("/dev/zero"), std::string("/dev/null"), std::string("/dev/urandom")}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(RefusedWithoutWaiting(path));
  }
  close(listener);

  // A pipe with a writer that has something to say is refused all the same.
  const int writer = open(folder.Path("pipe.moe").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(write(writer, "1.0\r\n", 5), 5);
  EXPECT_TRUE(RefusedWithoutWaiting(folder.Path("pipe.moe")));
  close(writer);
}

TEST(FileLimits, AFileAboveTheLimitIsNotRead) {
  EXPECT_EQ(io::kMaxBuildFileSize, 4194304u);
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    bool loads;
  };
  const Case cases[] = {
      {"exactly the limit", [](const std::string& p) { WriteSized(p, io::kMaxBuildFileSize); }, true},
      {"one byte more", [](const std::string& p) { WriteSized(p, io::kMaxBuildFileSize + 1); }, false},
      {"a sparse file of 50 GB",
       [](const std::string& p) {
         WriteSized(p, 100);
         ASSERT_EQ(truncate(p.c_str(), 50ll << 30), 0);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string path = folder.Path("a.moe");
    c.make(path);
    model::SkillBuild build = Before();
    EXPECT_EQ(io::LoadBuildFile(path, build), c.loads);
    if (c.loads) {
      EXPECT_EQ(build.Value(model::SkillAtFilePosition(0).number), 7.5f);
      EXPECT_EQ(build.m_strMemo.size(), io::kMaxBuildFileSize - 5);
    } else {
      EXPECT_TRUE(Unchanged(build));
    }
  }
}

// The writer keeps to the same limit, so every build it writes loads again: a memo that
// would carry the file past it is not written, and the old file stays.
TEST(FileLimits, ABuildAboveTheLimitIsNotWritten) {
  constexpr std::size_t kEmptyBuildBytes = 243;  // line 1 of 0.0s and two line ends
  struct Case {
    std::size_t fileBytes;
    io::SaveResult::Kind result;
  } cases[] = {
      {io::kMaxBuildFileSize, io::SaveResult::kOk},
      {io::kMaxBuildFileSize + 1, io::SaveResult::kWriteFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileBytes);
    ScratchFolder folder;
    const std::string path = folder.Path("a.moe");
    WriteBytes(path, "old");
    model::SkillBuild build;
    build.m_strMemo.assign(c.fileBytes - kEmptyBuildBytes, 'm');
    EXPECT_EQ(io::SaveBuildFile(path, build), c.result);
    if (c.result == io::SaveResult::kOk) {
      model::SkillBuild loaded;
      ASSERT_TRUE(io::LoadBuildFile(path, loaded));
      EXPECT_EQ(loaded.m_strMemo, build.m_strMemo);
    } else {
      EXPECT_EQ(ReadBytes(path), "old");
      EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.moe"});
    }
  }
}

// Stand-ins for the read call: one that makes the file grow by g_growth bytes after the size
// was checked, counting what it gives; one that finds no memory.
std::string g_growingPath;
std::size_t g_growth = 0;
std::size_t g_bytesGiven = 0;
ssize_t ReadWhileTheFileGrows(int fd, void* data, std::size_t size) {
  if (g_bytesGiven == 0) {
    const int appender = open(g_growingPath.c_str(), O_WRONLY | O_APPEND);
    const std::string more(g_growth, 'g');
    if (appender < 0 || write(appender, more.data(), more.size()) != static_cast<ssize_t>(more.size())) _exit(2);
    close(appender);
  }
  const ssize_t got = read(fd, data, size);
  if (got > 0) g_bytesGiven += static_cast<std::size_t>(got);
  return got;
}
ssize_t ReadWithoutMemory(int, void*, std::size_t) { throw std::bad_alloc(); }

struct ReadCallRestorer {
  ~ReadCallRestorer() { rt::g_readCall = rt::kSystemReadCall; }
};

TEST(FileLimits, AFileThatGrowsPastTheLimitWhileReadFails) {
  ScratchFolder folder;
  g_growingPath = folder.Path("a.moe");
  WriteSized(g_growingPath, io::kMaxBuildFileSize - 100);
  g_growth = 1 << 20;
  g_bytesGiven = 0;
  ReadCallRestorer restorer;
  rt::g_readCall = ReadWhileTheFileGrows;
  model::SkillBuild build = Before();
  EXPECT_FALSE(io::LoadBuildFile(g_growingPath, build));
  EXPECT_TRUE(Unchanged(build));
  EXPECT_EQ(g_bytesGiven, io::kMaxBuildFileSize + 1) << "reads stop one byte past the limit";
}

// Within the limit, what the file gained after it was opened is read too.
TEST(FileLimits, AFileThatGrowsWithinTheLimitWhileReadIsReadWhole) {
  ScratchFolder folder;
  g_growingPath = folder.Path("a.moe");
  WriteSized(g_growingPath, 1000);
  g_growth = 300000;
  g_bytesGiven = 0;
  ReadCallRestorer restorer;
  rt::g_readCall = ReadWhileTheFileGrows;
  model::SkillBuild build = Before();
  ASSERT_TRUE(io::LoadBuildFile(g_growingPath, build));
  EXPECT_EQ(build.m_strMemo, std::string(1000 - 5, 'm') + std::string(g_growth, 'g'));
}

TEST(FileLimits, RunningOutOfMemoryIsAFailedRead) {
  ScratchFolder folder;
  WriteSized(folder.Path("a.moe"), 1000);
  ReadCallRestorer restorer;
  rt::g_readCall = ReadWithoutMemory;
  model::SkillBuild build = Before();
  EXPECT_FALSE(io::LoadBuildFile(folder.Path("a.moe"), build));
  EXPECT_TRUE(Unchanged(build));
}

}  // namespace
