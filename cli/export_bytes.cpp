#include "cli/export_bytes.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "io/text_export.h"

namespace cli {

namespace fs = std::filesystem;

std::optional<std::string> ExportBytes(const model::SkillBuild& build, std::string& failedPath) {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "tarnwick2-cli-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    failedPath = pattern;
    return std::nullopt;
  }
  const fs::path folder = pattern;
  const fs::path file = folder / "export.txt";

  std::optional<std::string> bytes;
  if (io::ExportBuildText(file.string(), build) == io::SaveResult::kOk) {
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.good() || in.eof()) bytes = std::move(text);
  }
  if (!bytes) failedPath = file.string();
  fs::remove_all(folder, ec);
  return bytes;
}

}  // namespace cli
