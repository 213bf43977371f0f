#include "io/build_file.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <utility>

#include "model/value_rules.h"
#include "runtime/c_number.h"
#include "runtime/stdio_file.h"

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
    build.Value(model::SkillAtFilePosition(position).number) = model::StoredValueOfNumber(rt::Atof(line.substr(at)));
    const std::size_t comma = line.find(',', at);
    if (comma == std::string_view::npos) break;
    at = comma + 1;
    while (at < line.size() && IsSpace(line[at])) ++at;
  }
}

// The memo is everything after line 1 but the last line end: the writer puts the memo's own
// line breaks into the file too, and they come back this way. No line 2, no memo.
std::size_t MemoLength(std::string_view rest) { return rest.size() - (!rest.empty() && rest.back() == '\n' ? 1 : 0); }

}  // namespace

// The values are ASCII, so the text is already in the file's code page once the memo, which
// the record holds in that code page, is appended as it stands.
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

bool FitsBuildFile(std::string_view text) {
  const auto lineEnds = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  return text.size() + lineEnds <= kMaxBuildFileSize;
}

// The memo is kept byte for byte, so a memo that is loaded and saved again comes back
// unchanged, even with bytes that are no valid character.
void ParseBuildText(std::string_view fileText, model::SkillBuild& build) {
  const std::size_t lineEnd = fileText.find('\n');
  ParseValueLine(fileText.substr(0, lineEnd), build);
  if (lineEnd == std::string_view::npos) {
    build.m_strMemo.clear();
  } else {
    const std::string_view rest = fileText.substr(lineEnd + 1);
    build.m_strMemo.assign(rest.substr(0, MemoLength(rest)));
  }
}

namespace {

SaveResult WriteBuild(const std::string& path, const model::SkillBuild& build) {
  rt::CStdioFile file;
  rt::SaveStatus status;
  if (!file.Open(path,
                 rt::CStdioFile::modeCreate | rt::CStdioFile::modeWrite | rt::CStdioFile::typeText,
                 &status)) {
    return {SaveResult::kCannotCreate, status};
  }
  // A build that could not be loaded again is not written; the old file stays as it was.
  const std::string text = FormatBuildText(build);
  if (!FitsBuildFile(text)) return {SaveResult::kWriteFailed, rt::SaveStatus::TooLarge()};
  status = file.WriteString(text);
  if (status) status = file.Close();
  if (!status) return SaveResult::WriteFailure(status);
  return {};
}

}  // namespace

SaveResult SaveBuildFile(const std::string& path, const model::SkillBuild& build) {
  try {
    return WriteBuild(path, build);
  } catch (const std::bad_alloc&) {
    // No memory for the file's bytes; the old file stays as it was.
    return {SaveResult::kWriteFailed, rt::SaveStatus::SystemError(ENOMEM)};
  }
}

namespace {

// The whole file is read before anything of build changes, so a read error or a lack of
// memory leaves it as it was. Line 1 sets the values it reaches; the memo is always replaced.
rt::SaveStatus ReadBuild(rt::CStdioFile& file, model::SkillBuild& build) {
  if (file.GetLength() > kMaxBuildFileSize) return rt::SaveStatus::TooLarge();
  file.SetReadLimit(kMaxBuildFileSize);  // a file that grows while it is read
  std::string valueLine, rest;
  const bool hasLine = file.ReadString(valueLine);
  if (file.ReadFailed() || (hasLine && !file.ReadRest(rest))) return file.ReadStatus();
  file.Close();

  model::SkillBuild loaded;
  loaded.values = build.values;
  ParseValueLine(valueLine, loaded);
  rest.resize(MemoLength(rest));
  loaded.m_strMemo = std::move(rest);
  build = std::move(loaded);
  return {};
}

// Opens file by open(file, &reason), then reads it.
bool Load(const auto& open, model::SkillBuild& build, rt::SaveStatus* reason) {
  rt::SaveStatus status;
  try {
    rt::CStdioFile file;
    if (open(file, &status)) {
      status = ReadBuild(file, build);
    } else if (status) {
      status = rt::SaveStatus::SystemError(EBADF);  // refused without a word: never a success
    }
  } catch (const std::bad_alloc&) {
    status = rt::SaveStatus::SystemError(ENOMEM);  // no memory for the file's text
  }
  if (reason != nullptr) *reason = status;
  return static_cast<bool>(status);
}

}  // namespace

bool LoadBuildFile(const std::string& path, model::SkillBuild& build, rt::SaveStatus* reason) {
  const auto open = [&](rt::CStdioFile& file, rt::SaveStatus* status) {
    return file.Open(path, rt::CStdioFile::modeRead | rt::CStdioFile::typeText, status);
  };
  return Load(open, build, reason);
}

bool LoadBuildFromStandardInput(model::SkillBuild& build, rt::SaveStatus* reason) {
  const auto open = [](rt::CStdioFile& file, rt::SaveStatus* status) {
    return file.OpenStandardInput(status);
  };
  return Load(open, build, reason);
}

}  // namespace io
