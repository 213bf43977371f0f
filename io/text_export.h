#pragma once
// The readable listing of a build: four section headers, a line for each skill above 0.0,
// then the memo block when the memo is not empty.

#include <array>
#include <string>
#include <vector>

#include "io/file_result.h"
#include "model/skill_build.h"

namespace io {

// One printf format per skill, in skill-number order (UTF-8), made from the catalogue.
extern const std::array<std::string, model::kSkillCount> kExportLineFormats;

// The listing as the pieces it is written in, each already the file's bytes (code page 932,
// LF line ends before text-mode writing): the six flushes of the skill lines (a flush with
// nothing to write gives no piece), then the memo block, holding the memo as it stands, when
// there is one.
std::vector<std::string> FormatExportPieces(const model::SkillBuild& build);

// How the listing goes out. The window's form is code page 932 with CR LF.
enum class TextEncoding { kCp932, kUtf8 };
struct ExportForm {
  TextEncoding encoding = TextEncoding::kCp932;
  bool crlf = true;  // text mode, each LF as CR LF; else the line ends as the text holds them
};

// The listing's pieces as bytes in form: the window's export is ExportPieces(build), and any
// other form is that export with its code page and then its CR LF converted.
std::vector<std::string> ExportPieces(const model::SkillBuild& build, ExportForm form = {});

// Writes the listing to path by the same safe-save rules as a build file; when memory runs
// out, nothing is written (kWriteFailed, ENOMEM).
SaveResult ExportBuildText(const std::string& path, const model::SkillBuild& build,
                           ExportForm form = {});

}  // namespace io
