#include "cli/command_context.h"

#include "io/build_file.h"
#include "io/messages.h"

namespace cli {

const SaveMessages kBuildFileMessages = {kWriteCreateFailed, kWriteFailed};
const SaveMessages kExportMessages = {kExportCreateFailed, kExportWriteFailed};

std::string TooLargeReason() {
  return "a build file holds at most " + std::to_string(io::kMaxBuildFileSize >> 20) + " MiB";
}

int UsageError(const Streams& s, const std::string& what) {
  s.err << kProgram << ": " << what << "; try '" << kProgram << " --help'\n";
  return kExitUsage;
}

void FileError(const Streams& s, const std::string& path, const char* message, const char* reason) {
  s.err << kProgram << ": " << path << ": " << message;
  if (reason != nullptr) s.err << " (" << reason << ")";
  s.err << "\n";
}

bool LoadBuild(const std::string& path, model::SkillBuild& build, const Streams& s) {
  if (path == kStandardStream) {
    if (io::LoadBuildFromStandardInput(build)) return true;
    FileError(s, kStandardInputName, kReadOpenFailed);
    return false;
  }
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
