// The reader followed by the writer: whatever loads saves and loads again, and after one
// round the record and the file no longer change.

#include <filesystem>

#include "fuzz_support.h"
#include "io/build_file.h"

namespace {

// A folder of its own for the saved files, in memory where the system offers it.
const std::string& SaveFolder() {
  // Never destroyed, so that it is still there for the clean-up at exit.
  static const std::string* folder = [] {
    std::string pattern = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/tw-fuzz-XXXXXX";
    FUZZ_REQUIRE(mkdtemp(pattern.data()) != nullptr);
    std::atexit([] {
      std::error_code error;
      std::filesystem::remove_all(SaveFolder(), error);
    });
    return new std::string(pattern);
  }();
  return *folder;
}

std::string ReadFile(const std::string& path) {
  std::string bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, got);
    std::fclose(f);
  }
  return bytes;
}

bool SameRecord(const model::SkillBuild& a, const model::SkillBuild& b) {
  for (int skill = 1; skill <= model::kSkillCount; ++skill) {
    if (!fuzz::Same(a.Value(skill), b.Value(skill))) return false;
  }
  return a.m_strMemo == b.m_strMemo;
}

// Saves build and loads the file again, into two builds of different values: the file must
// reach every one of them.
model::SkillBuild SaveAndLoad(const model::SkillBuild& build, std::string& file) {
  const std::string path = SaveFolder() + "/b.moe";
  FUZZ_REQUIRE(io::SaveBuildFile(path, build) == io::SaveResult::kOk);
  file = ReadFile(path);
  model::SkillBuild loaded, other;
  other.values.fill(1.0f);
  FUZZ_REQUIRE(io::LoadBuildFile(path, loaded));
  FUZZ_REQUIRE(io::LoadBuildFile(path, other));
  FUZZ_REQUIRE(SameRecord(loaded, other));
  return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  model::SkillBuild first;
  FUZZ_REQUIRE(io::LoadBuildFile(fuzz::FileWith(fuzz::Bytes(data, size)), first));

  std::string file1, file2, file3;
  const model::SkillBuild second = SaveAndLoad(first, file1);
  const model::SkillBuild third = SaveAndLoad(second, file2);
  SaveAndLoad(third, file3);

  // The memo comes back exactly; a value comes back as its one-decimal text reads.
  FUZZ_REQUIRE(second.m_strMemo == first.m_strMemo);
  // One round on, nothing changes any more.
  FUZZ_REQUIRE(SameRecord(third, second));
  FUZZ_REQUIRE(file3 == file2);

  // The file the writer wrote: 60 values and 59 commas on line 1, CR LF line ends.
  const std::size_t lineEnd = file1.find("\r\n");
  FUZZ_REQUIRE(lineEnd != std::string::npos);
  std::size_t commas = 0;
  for (std::size_t i = 0; i < lineEnd; ++i) commas += file1[i] == ',';
  FUZZ_REQUIRE(commas == model::kSkillCount - 1);
  FUZZ_REQUIRE(file1.size() >= lineEnd + 4 && file1.compare(file1.size() - 2, 2, "\r\n") == 0);
  return 0;
}
