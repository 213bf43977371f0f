#include "io/text_export.h"

#include <cerrno>
#include <new>

#include "runtime/c_number.h"
#include "runtime/code_page.h"
#include "runtime/safe_save_file.h"
#include "runtime/text_mode.h"

namespace io {

namespace {

// A tab, the export label, its tabs, the full-width colon and the value.
std::string LineFormat(const model::SkillInfo& skill) {
  const std::string tabs(static_cast<std::size_t>(skill.exportTabs), '\t');
  return "\t" + std::string(skill.exportLabel) + tabs + "：%.1f\n";
}

// The listing is written in pieces, each ending after one of these skills. A piece opens with
// its first skill's export section when that differs from the section before it.
constexpr int kPieceEnds[] = {9, 19, 29, 39, 49, 60};
static_assert(model::EndsTakeEverySkill(kPieceEnds), "the listing's pieces take every skill");

constexpr const char* kMemoBlockFormat = "\n【メモ】\n\t%s\n";

// printf with the one conversion a format holds, done by the program's own rules: the C
// library's "%.1f" rounds ties to even and follows the process locale's decimal point. The
// format's own text is UTF-8 here and goes out in the file's code page; what appendValue
// adds is already in that code page (ASCII numbers, the memo as the record holds it).
void AppendFormatted(std::string& out, std::string_view format, std::string_view conversion,
                     const auto& appendValue) {
  const std::size_t at = format.find(conversion);
  out += rt::Utf8ToCp932(format.substr(0, at));
  appendValue(out);
  out += rt::Utf8ToCp932(format.substr(at + conversion.size()));
}

}  // namespace

const std::array<std::string, model::kSkillCount> kExportLineFormats = [] {
  std::array<std::string, model::kSkillCount> formats;
  for (const model::SkillInfo& skill : model::kSkills) {
    formats[static_cast<std::size_t>(skill.number - 1)] = LineFormat(skill);
  }
  return formats;
}();

std::vector<std::string> FormatExportPieces(const model::SkillBuild& build) {
  std::vector<std::string> pieces;
  int skill = 1;
  const char* section = "";
  for (const int pieceEnd : kPieceEnds) {
    std::string piece;
    if (std::string_view(model::Skill(skill).exportSection) != section) {
      section = model::Skill(skill).exportSection;
      piece = rt::Utf8ToCp932(std::string(section) + "\n");
    }
    for (; skill <= pieceEnd; ++skill) {
      const float value = build.Value(skill);
      if (!(value > 0.0f)) continue;  // 0.0, negative values and NaN get no line
      AppendFormatted(piece, kExportLineFormats[static_cast<std::size_t>(skill - 1)], "%.1f",
                      [&](std::string& out) { rt::AppendTenths(out, static_cast<double>(value)); });
    }
    if (!piece.empty()) pieces.push_back(std::move(piece));  // an empty flush writes nothing
  }
  if (!build.m_strMemo.empty()) {
    std::string block;
    AppendFormatted(block, kMemoBlockFormat, "%s",
                    [&](std::string& out) { out += build.m_strMemo; });
    pieces.push_back(std::move(block));
  }
  return pieces;
}

std::vector<std::string> ExportPieces(const model::SkillBuild& build, ExportForm form) {
  std::vector<std::string> pieces = FormatExportPieces(build);
  for (std::string& piece : pieces) {
    if (form.encoding == TextEncoding::kUtf8) piece = rt::Cp932ToUtf8(piece);
    if (form.crlf) piece = rt::ToTextMode(piece);
  }
  return pieces;
}

namespace {

// The pieces are already the file's bytes, so they go to the safe save as they are.
SaveResult WriteExport(const std::string& path, const model::SkillBuild& build, ExportForm form) {
  rt::SafeSaveFile file;
  if (const rt::SaveStatus opened = file.Open(path); !opened) {
    return {SaveResult::kCannotCreate, opened};
  }
  for (const std::string& piece : ExportPieces(build, form)) {
    if (const rt::SaveStatus written = file.Write(piece); !written) {
      return SaveResult::WriteFailure(written);
    }
  }
  if (const rt::SaveStatus committed = file.Commit(); !committed) {
    return SaveResult::WriteFailure(committed);
  }
  return {};
}

}  // namespace

SaveResult ExportBuildText(const std::string& path, const model::SkillBuild& build,
                           ExportForm form) {
  try {
    return WriteExport(path, build, form);
  } catch (const std::bad_alloc&) {
    // No memory for the listing; the old file stays as it was.
    return {SaveResult::kWriteFailed, rt::SaveStatus::SystemError(ENOMEM)};
  }
}

}  // namespace io
