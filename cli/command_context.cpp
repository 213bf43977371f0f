#include "cli/command_context.h"

#include "io/build_file.h"
#include "io/messages.h"

namespace cli {

const SaveMessages kBuildFileMessages = {kWriteCreateFailed, kWriteFailed};
const SaveMessages kExportMessages = {kExportCreateFailed, kExportWriteFailed};

int UsageError(const Streams& s, const std::string& what) {
  s.err << kProgram << ": " << what << "; try '" << kProgram << " --help'\n";
  return kExitUsage;
}

void FileError(const Streams& s, const std::string& path, const char* message) {
  s.err << kProgram << ": " << path << ": " << message << "\n";
}

bool LoadBuild(const std::string& path, model::SkillBuild& build, const Streams& s) {
  if (path == "-") return true;
  if (io::LoadBuildFile(path, build)) return true;
  FileError(s, path, kReadOpenFailed);
  return false;
}

bool ReportSaved(io::SaveResult result, const SaveMessages& messages, const std::string& path,
                 const Streams& s) {
  switch (result.kind) {
    case io::SaveResult::kOk:
      return true;
    case io::SaveResult::kCannotCreate:
      FileError(s, path, messages.cannotCreate);
      return false;
    case io::SaveResult::kWriteFailed:
      FileError(s, path, messages.writeFailed);
      return false;
  }
  return false;
}

}  // namespace cli
