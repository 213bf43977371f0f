// The text export, from any record (any 60 floats, NaN and infinities included, and any
// memo bytes) to the listing's pieces.

#include "fuzz_support.h"
#include "io/text_export.h"
#include "runtime/c_number.h"
#include "runtime/code_page.h"

namespace {

// printf's "%.1f" in the "C" locale, with a value exactly halfway between two tenths taken
// away from zero: one step further from zero makes the C library round it that way.
std::string ReferenceTenths(float value) {
  double v = value;
  const double quarters = v * 4.0;
  if (std::fabs(v) < 1e15 && std::trunc(quarters) == quarters && std::fmod(quarters, 2.0) != 0.0) {
    v = std::nextafter(v, v < 0 ? -HUGE_VAL : HUGE_VAL);
  }
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.1f", v);
  return buffer;
}

std::string Line(int skill, float value) {
  std::string format = io::kExportLineFormats[static_cast<std::size_t>(skill - 1)];
  const std::size_t at = format.find("%.1f");
  return format.replace(at, 4, ReferenceTenths(value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  model::SkillBuild build;
  const std::size_t valueBytes = sizeof(float) * model::kSkillCount;
  if (size < valueBytes) return 0;
  std::memcpy(build.values.data(), data, valueBytes);
  build.m_strMemo.assign(reinterpret_cast<const char*>(data) + valueBytes, size - valueBytes);

  const std::vector<std::string> pieces = io::FormatExportPieces(build);
  std::string listing;
  for (const std::string& piece : pieces) {
    FUZZ_REQUIRE(!piece.empty());
    listing += piece;
  }

  // The expected listing, from the rules: four headers, a line for each value above 0.0 in
  // skill order, the memo block when there is a memo. The fixed texts go out in the file's
  // code page, the memo's bytes as they stand.
  std::string expected;
  const struct {
    const char* header;
    int first, last;
  } sections[] = {{"【基本スキル】\n", 1, 9}, {"【戦闘スキル】\n", 10, 19}, {"【生産スキル】\n", 20, 29}, {"【戦闘スキル】\n", 30, 60}};
  for (const auto& section : sections) {
    expected += rt::Utf8ToCp932(section.header);
    for (int skill = section.first; skill <= section.last; ++skill) {
      if (build.Value(skill) > 0.0f) expected += rt::Utf8ToCp932(Line(skill, build.Value(skill)));
    }
  }
  if (!build.m_strMemo.empty()) expected += rt::Utf8ToCp932("\n【メモ】\n\t") + build.m_strMemo + "\n";
  FUZZ_REQUIRE(listing == expected);

  // The memo as the memo box shows it: valid UTF-8 whatever the bytes, and held again
  // unchanged, so that the box's text settles at once.
  const std::string shown = rt::Cp932ToUtf8(build.m_strMemo);
  FUZZ_REQUIRE(fuzz::IsUtf8(shown));
  FUZZ_REQUIRE(rt::ReplaceNonCp932Characters(shown) == shown);
  bool representable = false;
  rt::Utf8ToCp932(shown, &representable);
  FUZZ_REQUIRE(representable);
  // The same bytes taken as text entering the box: what the box keeps is valid UTF-8 and the
  // code page holds it again unchanged.
  const std::string held = rt::ReplaceNonCp932Characters(build.m_strMemo);
  FUZZ_REQUIRE(fuzz::IsUtf8(held));
  FUZZ_REQUIRE(rt::ReplaceNonCp932Characters(held) == held);
  rt::Utf8ToCp932(held, &representable);
  FUZZ_REQUIRE(representable);
  return 0;
}
