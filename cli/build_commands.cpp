// The commands that read one build and show, export or save it.

#include <vector>

#include "cli/build_json.h"
#include "cli/cli_arguments.h"
#include "cli/commands.h"
#include "io/build_file.h"
#include "io/text_export.h"
#include "model/committed_value.h"
#include "model/point_total.h"
#include "model/title_presets.h"
#include "model/value_rules.h"
#include "runtime/text_mode.h"

namespace cli {
namespace {

// By the window's writer, or its bytes to standard output.
int Save(const std::string& path, const model::SkillBuild& build, const Streams& s) {
  if (path != kStandardStream) {
    return ReportSaved(io::SaveBuildFile(path, build), kBuildFileMessages, path, s)
               ? kExitOk
               : kExitFileError;
  }
  const std::string text = io::FormatBuildText(build);
  if (!io::FitsBuildFile(text)) {
    FileError(s, kStandardOutputName, kOutputFailed, rt::SaveStatus::TooLarge());
    return kExitFileError;
  }
  const std::string bytes = rt::ToTextMode(text);
  s.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return kExitOk;
}

// The export's form from the options: code page 932 unless asked otherwise, and CR LF in
// code page 932, LF in UTF-8 unless --eol says which.
io::ExportForm ExportFormOf(const CommandLine& line) {
  io::ExportForm form;
  if (line.Has(kEncodingOption) && line.options.at(kEncodingOption) == kUtf8) {
    form.encoding = io::TextEncoding::kUtf8;
  }
  form.crlf = line.Has(kEolOption) ? line.options.at(kEolOption) == kCrLf
                                   : form.encoding == io::TextEncoding::kCp932;
  return form;
}

}  // namespace

// The build a new window holds.
int New(const CommandLine& line, const Streams& s) {
  const std::string out(line.operands.empty() ? kStandardStream : line.operands[0]);
  return Save(out, model::SkillBuild{}, s);
}

int Show(const CommandLine& line, const Streams& s) {
  model::SkillBuild build;
  if (!LoadBuild(line.operands[0], build, s)) return kExitFileError;
  if (line.Has(kJsonOption)) {
    s.out << BuildJson(build);
    return kExitOk;
  }
  for (const model::SkillInfo& skill : model::kSkills) {
    s.out << skill.number << '\t' << skill.label << '\t'
          << model::FormatValue(build.Value(skill.number)) << '\n';
  }
  s.out << model::FormatTotalText(build) << '\n';
  return kExitOk;
}

int Total(const CommandLine& line, const Streams& s) {
  model::SkillBuild build;
  if (!LoadBuild(line.operands[0], build, s)) return kExitFileError;
  s.out << model::FormatTotalText(build) << '\n';
  return kExitOk;
}

// To a file by the window's safe save, or straight to standard output.
int Export(const CommandLine& line, const Streams& s) {
  model::SkillBuild build;
  if (!LoadBuild(line.operands[0], build, s)) return kExitFileError;
  const io::ExportForm form = ExportFormOf(line);
  if (line.operands.size() > 1 && line.operands[1] != kStandardStream) {
    const std::string& path = line.operands[1];
    return ReportSaved(io::ExportBuildText(path, build, form), kExportMessages, path, s)
               ? kExitOk
               : kExitFileError;
  }
  for (const std::string& piece : io::ExportPieces(build, form)) {
    s.out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
  }
  return kExitOk;
}

int Convert(const CommandLine& line, const Streams& s) {
  model::SkillBuild build;
  if (!LoadBuild(line.operands[0], build, s)) return kExitFileError;
  return Save(line.operands[1], build, s);
}

// Every assignment is checked before the build is read, so a wrong one writes nothing.
int Set(const CommandLine& line, const Streams& s) {
  std::vector<SkillAssignment> assignments;
  for (std::size_t i = 2; i < line.operands.size(); ++i) {
    std::string error;
    auto assignment = ParseSkillAssignment(line.operands[i], error);
    if (!assignment) return UsageError(s, error);
    assignments.push_back(std::move(*assignment));
  }
  model::SkillBuild build;
  if (!LoadBuild(line.operands[0], build, s)) return kExitFileError;
  for (const SkillAssignment& assignment : assignments) {
    build.Value(assignment.skill) = model::CommittedValueFromText(assignment.text);
  }
  return Save(line.operands[1], build, s);
}

int Preset(const CommandLine& line, const Streams& s) {
  std::vector<model::TitleRef> titles;
  for (std::size_t i = 2; i < line.operands.size(); ++i) {
    std::string error;
    auto title = ParseTitle(line.operands[i], error);
    if (!title) return UsageError(s, error);
    titles.push_back(*title);
  }
  model::SkillBuild build;
  if (!LoadBuild(line.operands[0], build, s)) return kExitFileError;
  for (const model::TitleRef& title : titles) {
    model::ApplyTitlePreset(*title.family, title.Level(), build);
  }
  return Save(line.operands[1], build, s);
}

}  // namespace cli
