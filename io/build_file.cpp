#include "io/build_file.h"

#include "platform/runtime/c_number.h"
#include "platform/runtime/code_page.h"
#include "platform/runtime/stdio_file.h"

namespace io {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Line 1: each field is read with atof from where the previous comma (and the white space
// after it) ended; position n takes the n-th field. Fields past the last position are read
// and dropped, so reading stops there. An index walks the line, so the work stays linear in
// the line's length however many fields it holds.
void ParseValueLine(std::string_view line, model::SkillBuild& build) {
  std::size_t at = 0;
  for (int position = 0; at < line.size() && position < model::kSkillCount; ++position) {
    const double value = rt::Atof(line.substr(at));
    build.Value(model::SkillAtFilePosition(position).number) = static_cast<float>(value);
    const std::size_t comma = line.find(',', at);
    if (comma == std::string_view::npos) break;
    at = comma + 1;
    while (at < line.size() && IsSpace(line[at])) ++at;
  }
}

}  // namespace

std::string FormatBuildText(const model::SkillBuild& build) {
  std::string text;
  text.reserve(8 * model::kSkillCount + build.m_strMemo.size() + 2);
  for (int position = 0; position < model::kSkillCount; ++position) {
    if (position > 0) text += ',';
    const int skill = model::SkillAtFilePosition(position).number;
    rt::AppendTenths(text, static_cast<double>(build.Value(skill)));
  }
  text += '\n';
  text += build.m_strMemo;
  text += '\n';
  return text;
}

void ParseBuildText(std::string_view fileText, model::SkillBuild& build) {
  const std::size_t lineEnd = fileText.find('\n');
  ParseValueLine(fileText.substr(0, lineEnd), build);
  // The memo is everything after line 1 but the last line end: the writer puts the memo's
  // own line breaks into the file too, and they come back this way. No line 2, no memo.
  std::string_view memo;
  if (lineEnd != std::string_view::npos) {
    memo = fileText.substr(lineEnd + 1);
    if (!memo.empty() && memo.back() == '\n') memo.remove_suffix(1);
  }
  build.m_strMemo = rt::Cp932ToUtf8(memo);
}

SaveResult SaveBuildFile(const std::string& path, const model::SkillBuild& build) {
  rt::CStdioFile file;
  if (!file.Open(path, rt::CStdioFile::modeCreate | rt::CStdioFile::modeWrite |
                           rt::CStdioFile::typeText)) {
    return SaveResult::kCannotCreate;
  }
  // Characters the code page cannot hold are written as "?", as
  // rt::ReplaceNonCp932Characters shows them beforehand.
  if (!file.WriteString(rt::Utf8ToCp932(FormatBuildText(build))) || !file.Close()) {
    return SaveResult::kWriteFailed;
  }
  return SaveResult::kOk;
}

bool LoadBuildFile(const std::string& path, model::SkillBuild& build) {
  rt::CStdioFile file;
  if (!file.Open(path, rt::CStdioFile::modeRead | rt::CStdioFile::typeText)) return false;
  // The whole file is read before anything changes, so a read error leaves the build as it was.
  std::string text;
  if (!file.ReadRest(text)) return false;
  file.Close();
  ParseBuildText(text, build);
  return true;
}

}  // namespace io
