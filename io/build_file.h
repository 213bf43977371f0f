#pragma once
// The ".moe" build file: line 1 holds the 60 values as "%.1f" joined by "," in file-position
// order, the rest holds the memo. Code page 932 with CR LF line ends on disk.

#include <cstddef>
#include <string>
#include <string_view>

#include "io/file_result.h"
#include "model/skill_build.h"
#include "runtime/save_status.h"

namespace io {

// The largest build file that is read: far above any real build (a few hundred bytes and its
// memo), small enough for the window to stay responsive. A larger file is not read at all.
inline constexpr std::size_t kMaxBuildFileSize = 4u << 20;  // 4 MiB

// The file's bytes before text-mode writing: code page 932 with LF line ends. The memo goes in
// as the record holds it.
std::string FormatBuildText(const model::SkillBuild& build);

// Whether text from FormatBuildText makes a file of at most kMaxBuildFileSize bytes once each
// LF is written as CR LF. A build whose file would be larger is written nowhere.
bool FitsBuildFile(std::string_view text);

// Reads the text of a build file (LF line ends after text-mode reading) into build; the memo
// is taken byte for byte, still in the file's code page. Positions line 1 does not reach keep
// their values.
void ParseBuildText(std::string_view fileText, model::SkillBuild& build);

// Writes build to path without ever leaving a half-written file behind. A build whose file
// would hold more than kMaxBuildFileSize bytes (kWriteFailed, TooLarge), or that memory runs
// out for (kWriteFailed, ENOMEM), is not written.
SaveResult SaveBuildFile(const std::string& path, const model::SkillBuild& build);

// Reads path into build. False when the file cannot be opened or read (the system's error),
// is a folder (EISDIR) or no regular file (NotRegularFile), holds more than
// kMaxBuildFileSize bytes (TooLarge), or memory runs out (ENOMEM); build is then unchanged,
// and the reason goes to *reason when one is given.
bool LoadBuildFile(const std::string& path, model::SkillBuild& build,
                   rt::SaveStatus* reason = nullptr);

// Reads the process's standard input to its end into build, by the same rules and limit as
// a file: empty input is an empty file. False, and build unchanged, when it cannot be read.
bool LoadBuildFromStandardInput(model::SkillBuild& build, rt::SaveStatus* reason = nullptr);

}  // namespace io
