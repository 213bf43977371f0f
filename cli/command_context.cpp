#include "cli/command_context.h"

#include <cstring>

#include "io/build_file.h"
#include "io/messages.h"

namespace cli {

const SaveMessages kBuildFileMessages = {kWriteCreateFailed, kWriteFailed, kWriteNotPutBack};
const SaveMessages kExportMessages = {kExportCreateFailed, kExportWriteFailed, kExportNotPutBack};

int UsageError(const Streams& s, const std::string& what) {
  s.err << kProgram << ": " << what << "; try '" << kProgram << " --help'\n";
  return kExitUsage;
}

void FileError(const Streams& s, const std::string& path, const char* message,
               rt::SaveStatus reason) {
  s.err << kProgram << ": " << path << ": " << message;
  switch (reason.GetKind()) {
    case rt::SaveStatus::Kind::kDone:
      break;
    case rt::SaveStatus::Kind::kSystemError:
    case rt::SaveStatus::Kind::kNotPutBack:  // the message names the copy; this is the write's
      s.err << " (" << std::strerror(reason.Error()) << ")";
      break;
    case rt::SaveStatus::Kind::kNotRegularFile:
      s.err << " (not a regular file)";
      break;
    case rt::SaveStatus::Kind::kTooLarge:
      s.err << " (a build file holds at most " << (io::kMaxBuildFileSize >> 20) << " MiB)";
      break;
  }
  s.err << "\n";
}

bool LoadBuild(const std::string& path, model::SkillBuild& build, const Streams& s) {
  rt::SaveStatus reason;
  if (path == kStandardStream) {
    if (io::LoadBuildFromStandardInput(build, &reason)) return true;
    FileError(s, kStandardInputName, kReadOpenFailed, reason);
    return false;
  }
  if (io::LoadBuildFile(path, build, &reason)) return true;
  FileError(s, path, kReadOpenFailed, reason);
  return false;
}

bool ReportSaved(io::SaveResult result, const SaveMessages& messages, const std::string& path,
                 const Streams& s) {
  switch (result.kind) {
    case io::SaveResult::kOk:
      return true;
    case io::SaveResult::kCannotCreate:
      FileError(s, path, messages.cannotCreate, result.reason);
      return false;
    case io::SaveResult::kWriteFailed:
      FileError(s, path, messages.writeFailed, result.reason);
      return false;
    case io::SaveResult::kNotPutBack:
      FileError(s, path, io::WithPath(messages.notPutBack, result.reason.RecoveryCopy()).c_str(),
                result.reason);
      return false;
  }
  return false;
}

}  // namespace cli
