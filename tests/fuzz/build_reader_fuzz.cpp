// The build file reader, from the bytes of a file to the record and the memo.

#include <array>
#include <cfloat>
#include <cmath>

#include "fuzz_support.h"
#include "io/build_file.h"
#include "runtime/code_page.h"

namespace {

constexpr float kBeforeA = 1.0f;
constexpr float kBeforeB = 2.0f;

// Line 1 read by the rule as it is written down: atof of what is left of the line, then
// everything up to and including the first comma and the white space after it is dropped.
// Only the first 60 values are kept.
std::array<double, model::kSkillCount> ReferenceValues(std::string_view line, int& count) {
  std::array<double, model::kSkillCount> values{};
  std::string work(line);
  for (count = 0; !work.empty() && count < model::kSkillCount; ++count) {
    values[static_cast<std::size_t>(count)] = fuzz::ReferenceAtof(work);
    const std::size_t comma = work.find(',');
    if (comma == std::string::npos) {
      work.clear();
    } else {
      work.erase(0, comma + 1);
      std::size_t blanks = 0;
      while (blanks < work.size() && fuzz::IsCSpace(work[blanks])) ++blanks;
      work.erase(0, blanks);
    }
  }
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view disk = fuzz::Bytes(data, size);
  const std::string path = fuzz::FileWith(disk);

  // The same file loaded into two different builds: the values it reaches are the same in
  // both, the others keep what each build held.
  model::SkillBuild a, b;
  a.values.fill(kBeforeA);
  b.values.fill(kBeforeB);
  a.m_strMemo = "old memo a";
  b.m_strMemo = "old memo b";
  FUZZ_REQUIRE(io::LoadBuildFile(path, a));
  FUZZ_REQUIRE(io::LoadBuildFile(path, b));

  const std::string text = fuzz::TextMode(disk);
  const std::size_t lineEnd = text.find('\n');
  int count = 0;
  const auto expected = ReferenceValues(std::string_view(text).substr(0, lineEnd), count);
  for (int position = 0; position < model::kSkillCount; ++position) {
    const int skill = model::SkillAtFilePosition(position).number;
    if (position < count) {
      // A number beyond the float range is stored as the largest float of its sign.
      const double read = expected[static_cast<std::size_t>(position)];
      const float value = fuzz::ReferenceStored(read);
      FUZZ_REQUIRE(std::isfinite(a.Value(skill)));
      FUZZ_REQUIRE(fuzz::Same(a.Value(skill), value));
      FUZZ_REQUIRE(fuzz::Same(b.Value(skill), value));
    } else {
      FUZZ_REQUIRE(a.Value(skill) == kBeforeA && b.Value(skill) == kBeforeB);
    }
  }

  // The memo: everything after line 1 but its last line end, byte for byte whatever the
  // bytes. The memo box shows it as UTF-8 holding only characters that a build file can
  // hold again, so what the box gives back is what it shows.
  FUZZ_REQUIRE(a.m_strMemo == b.m_strMemo);
  std::string memoBytes;
  if (lineEnd != std::string::npos) {
    memoBytes = text.substr(lineEnd + 1);
    if (!memoBytes.empty() && memoBytes.back() == '\n') memoBytes.pop_back();
  }
  FUZZ_REQUIRE(a.m_strMemo == memoBytes);
  const std::string shown = rt::Cp932ToUtf8(a.m_strMemo);
  FUZZ_REQUIRE(fuzz::IsUtf8(shown));
  bool representable = false;
  const std::string given = rt::Utf8ToCp932(shown, &representable);
  FUZZ_REQUIRE(representable);
  FUZZ_REQUIRE(rt::Cp932ToUtf8(given) == shown);

  // The reader of the program's own text gives the same record as the file reader.
  model::SkillBuild c;
  c.values.fill(kBeforeA);
  io::ParseBuildText(text, c);
  FUZZ_REQUIRE(c.m_strMemo == a.m_strMemo);
  for (int skill = 1; skill <= model::kSkillCount; ++skill) FUZZ_REQUIRE(fuzz::Same(c.Value(skill), a.Value(skill)));
  return 0;
}
