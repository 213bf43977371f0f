#include "cli/cli_commands.h"

#include <limits>
#include <string_view>
#include <vector>

#include "cli/cli_arguments.h"
#include "cli/export_bytes.h"
#include "cli/usage_text.h"
#include "io/build_file.h"
#include "io/text_export.h"
#include "model/committed_value.h"
#include "model/point_total.h"
#include "model/skill_build.h"
#include "model/title_presets.h"
#include "model/value_rules.h"
#include "version.h"

namespace cli {
namespace {

constexpr const char* kProgram = "tarnwick2-cli";
constexpr const char* kReadFailed = "読み込みファイルのオープンに失敗しました。";
constexpr const char* kWriteFailed = "書き込みファイルの作成に失敗しました。";
constexpr std::string_view kNoFile = "-";

struct Streams {
  std::ostream& out;
  std::ostream& err;
};

using Args = std::span<const std::string>;

int UsageError(const Streams& s, const std::string& what) {
  s.err << kProgram << ": " << what << "\n\n" << kUsageText;
  return kExitUsage;
}

int FileError(const Streams& s, const std::string& path, const char* message) {
  s.err << kProgram << ": " << path << ": " << message << "\n";
  return kExitFileError;
}

// A build starts as a new window holds it and is then read by the window's reader; "-"
// stands for no file.
bool Load(const std::string& path, model::SkillBuild& build, const Streams& s) {
  if (path == kNoFile) return true;
  if (io::LoadBuildFile(path, build)) return true;
  FileError(s, path, kReadFailed);
  return false;
}

int Save(const std::string& path, const model::SkillBuild& build, const Streams& s) {
  if (io::SaveBuildFile(path, build) != io::SaveResult::kOk) {
    return FileError(s, path, kWriteFailed);
  }
  return kExitOk;
}

int Show(Args a, const Streams& s) {
  model::SkillBuild build;
  if (!Load(a[0], build, s)) return kExitFileError;
  for (const model::SkillInfo& skill : model::kSkills) {
    s.out << skill.number << '\t' << skill.label << '\t'
          << model::FormatValue(build.Value(skill.number)) << '\n';
  }
  s.out << model::FormatTotalText(build) << '\n';
  return kExitOk;
}

int Total(Args a, const Streams& s) {
  model::SkillBuild build;
  if (!Load(a[0], build, s)) return kExitFileError;
  s.out << model::FormatTotalText(build) << '\n';
  return kExitOk;
}

int Export(Args a, const Streams& s) {
  model::SkillBuild build;
  if (!Load(a[0], build, s)) return kExitFileError;
  if (a.size() > 1 && a[1] != kNoFile) {
    if (io::ExportBuildText(a[1], build) != io::SaveResult::kOk) {
      return FileError(s, a[1], kWriteFailed);
    }
    return kExitOk;
  }
  std::string failedPath;
  const std::optional<std::string> bytes = ExportBytes(build, failedPath);
  if (!bytes) return FileError(s, failedPath, kWriteFailed);
  s.out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
  return kExitOk;
}

int Convert(Args a, const Streams& s) {
  model::SkillBuild build;
  if (!Load(a[0], build, s)) return kExitFileError;
  return Save(a[1], build, s);
}

int Set(Args a, const Streams& s) {
  std::vector<SkillAssignment> assignments;
  for (const std::string& arg : a.subspan(2)) {
    std::string error;
    auto assignment = ParseSkillAssignment(arg, error);
    if (!assignment) return UsageError(s, error);
    assignments.push_back(std::move(*assignment));
  }
  model::SkillBuild build;
  if (!Load(a[0], build, s)) return kExitFileError;
  for (const SkillAssignment& assignment : assignments) {
    build.Value(assignment.skill) = model::CommittedValueFromText(assignment.text);
  }
  return Save(a[1], build, s);
}

int Preset(Args a, const Streams& s) {
  std::vector<model::TitleRef> titles;
  for (const std::string& arg : a.subspan(2)) {
    std::string error;
    auto title = ParseTitle(arg, error);
    if (!title) return UsageError(s, error);
    titles.push_back(*title);
  }
  model::SkillBuild build;
  if (!Load(a[0], build, s)) return kExitFileError;
  for (const model::TitleRef& title : titles) {
    model::ApplyTitlePreset(*title.family, title.Level(), build);
  }
  return Save(a[1], build, s);
}

struct Command {
  std::string_view name;
  std::size_t minArgs;
  std::size_t maxArgs;
  bool savesBuild;  // its second argument is the build file it writes
  int (*run)(Args, const Streams&);
};

constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();

constexpr Command kCommands[] = {
    {"show", 1, 1, false, Show},       {"total", 1, 1, false, Total},
    {"export", 1, 2, false, Export},   {"convert", 2, 2, true, Convert},
    {"set", 3, kAny, true, Set},       {"preset", 3, kAny, true, Preset},
};

}  // namespace

int Run(Args args, std::ostream& out, std::ostream& err) {
  const Streams s{out, err};
  if (args.empty()) return UsageError(s, "no command given");
  const std::string& name = args[0];
  if (args.size() == 1 && name == "--help") {
    out << kUsageText;
    return kExitOk;
  }
  if (args.size() == 1 && name == "--version") {
    out << kVersionText << '\n';
    return kExitOk;
  }
  for (const Command& command : kCommands) {
    if (name != command.name) continue;
    const Args rest = args.subspan(1);
    if (rest.size() < command.minArgs || rest.size() > command.maxArgs) {
      return UsageError(s, "wrong number of arguments for " + name);
    }
    // A build file goes to a named file only; "-" would make a file of that name.
    if (command.savesBuild && rest[1] == kNoFile) {
      return UsageError(s, name + " saves a build file: OUT cannot be \"-\"");
    }
    return command.run(rest, s);
  }
  return UsageError(s, "unknown command: " + name);
}

}  // namespace cli
