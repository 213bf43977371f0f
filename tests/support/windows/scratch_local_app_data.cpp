// Every Windows test program keeps the user's local application data out of reach: before
// main, LOCALAPPDATA points at a scratch folder of its own, so that the recovery copies of
// in-place saves, and the start's look for them, never meet the user's own. The folder goes
// when the program ends. A program a test starts (the tool, the test program again as another
// program) takes the folder over with the environment.

#include <windows.h>

#include <filesystem>
#include <random>
#include <string>

namespace {

constexpr wchar_t kMarker[] = L"TW_SCRATCH_LOCAL_APP_DATA";

class ScratchLocalAppData {
 public:
  ScratchLocalAppData() {
    if (GetEnvironmentVariableW(kMarker, nullptr, 0) != 0) return;  // the starter's
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    std::random_device random;
    for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
      const std::filesystem::path path = base / ("tw-local-" + std::to_string(random()));
      if (std::filesystem::create_directory(path, error)) m_path = path;
    }
    if (m_path.empty()) return;
    SetEnvironmentVariableW(L"LOCALAPPDATA", m_path.c_str());
    SetEnvironmentVariableW(kMarker, m_path.c_str());
  }
  ~ScratchLocalAppData() {
    std::error_code error;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, error);
  }

 private:
  std::filesystem::path m_path;
};

const ScratchLocalAppData g_scratchLocalAppData;

}  // namespace
