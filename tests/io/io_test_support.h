#pragma once
// Builds and files shared by the build file and export tests.

#include <ostream>
#include <string>

#include "io/file_result.h"
#include "model/skill_build.h"
#include "runtime/code_page.h"
#include "tests/support/save_status_printer.h"
#include "tests/support/scratch_folder.h"

inline std::string TestData(const std::string& name) { return std::string(TW_TEST_DATA) + "/" + name; }

// The build that tests/data/sample_build.moe and sample_export.txt hold: skill k at 1.5 k,
// except a tie that the file rounds (skill 3), a value that prints as 0.0 (skill 7), a
// negative value (skill 10), one above 100 (skill 11) and a zero (skill 12); a memo of two
// lines with characters of the code page's vendor rows and half-width katakana.
inline model::SkillBuild SampleBuild() {
  model::SkillBuild build;
  for (int skill = 1; skill <= model::kSkillCount; ++skill) build.Value(skill) = 1.5f * skill;
  build.Value(3) = 12.25f;
  build.Value(7) = 0.04f;
  build.Value(10) = -5.0f;
  build.Value(11) = 150.0f;
  build.Value(12) = 0.0f;
  build.m_strMemo = rt::Utf8ToCp932("一行目～①髙ｱｶﾞ\r\n二行目");
  return build;
}

namespace io {

inline void PrintTo(const SaveResult& result, std::ostream* out) {
  constexpr const char* kKinds[] = {"ok", "cannot create", "write failed"};
  *out << kKinds[result.kind] << ", ";
  rt::PrintTo(result.reason, out);
}

}  // namespace io
