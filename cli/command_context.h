#pragma once
// What every command of tarnwick2-cli works with: its streams, its words, and the way it
// reads builds and reports a file that failed.

#include <ostream>
#include <string>

#include "cli/command_line.h"
#include "io/file_result.h"
#include "model/skill_build.h"
#include "runtime/save_status.h"

namespace cli {

inline constexpr const char* kProgram = "tarnwick2-cli";

inline constexpr int kExitOk = 0;
inline constexpr int kExitFileError = 1;  // a file could not be read or written
inline constexpr int kExitUsage = 2;      // wrong usage, unknown skill or title
// diff answers like diff and cmp: 0 the same, 1 different, 2 trouble (usage or a file).
inline constexpr int kExitDiffer = 1;
inline constexpr int kExitTrouble = 2;

struct Streams {
  std::ostream& out;
  std::ostream& err;
};

// Prints one line naming the problem and where to find help; returns the usage status.
int UsageError(const Streams& s, const std::string& what);

// Where the tool's messages name standard input and output, and what it says when its output
// cannot be given.
inline constexpr const char* kStandardInputName = "standard input";
inline constexpr const char* kStandardOutputName = "standard output";
inline constexpr const char* kOutputFailed = "write failed";

// Prints "tarnwick2-cli: PATH: MESSAGE" with the window's message for the failure, followed by
// " (REASON)" when a reason is known: the system's words for its error, or the tool's own.
void FileError(const Streams& s, const std::string& path, const char* message,
               rt::SaveStatus reason = {});

// A build starts as a new window holds it and is then read by the window's reader, from
// standard input for kStandardStream. False, with the window's read failure reported, when
// it cannot be read.
bool LoadBuild(const std::string& path, model::SkillBuild& build, const Streams& s);

// The window's messages for a failed save of a build file and of an export.
struct SaveMessages {
  const char* cannotCreate;
  const char* writeFailed;
  const char* notPutBack;  // "%s" names the recovery copy
};
extern const SaveMessages kBuildFileMessages;
extern const SaveMessages kExportMessages;

// True when result is kOk; else the matching message is reported for path.
bool ReportSaved(io::SaveResult result, const SaveMessages& messages, const std::string& path,
                 const Streams& s);

}  // namespace cli
