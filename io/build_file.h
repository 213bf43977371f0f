#pragma once
// The ".moe" build file: line 1 holds the 60 values as "%.1f" joined by "," in file-position
// order, the rest holds the memo. Code page 932 with CR LF line ends on disk.

#include <cstddef>
#include <string>
#include <string_view>

#include "io/file_result.h"
#include "model/skill_build.h"

namespace io {

// The largest build file that is read: far above any real build (a few hundred bytes and its
// memo), small enough for the window to stay responsive. A larger file is not read at all.
inline constexpr std::size_t kMaxBuildFileSize = 4u << 20;  // 4 MiB

// The file's bytes before text-mode writing: code page 932 with LF line ends. The memo goes in
// as the record holds it.
std::string FormatBuildText(const model::SkillBuild& build);

// Reads the text of a build file (LF line ends after text-mode reading) into build; the memo
// is taken byte for byte, still in the file's code page. Positions line 1 does not reach keep
// their values.
void ParseBuildText(std::string_view fileText, model::SkillBuild& build);

// Writes build to path without ever leaving a half-written file behind. A build whose file
// would hold more than kMaxBuildFileSize bytes is not written (kWriteFailed, TooLarge).
SaveResult SaveBuildFile(const std::string& path, const model::SkillBuild& build);

// Reads path into build. False when the file cannot be opened or read, is no regular file,
// holds more than kMaxBuildFileSize bytes, or memory runs out; build is then unchanged.
bool LoadBuildFile(const std::string& path, model::SkillBuild& build);

}  // namespace io
