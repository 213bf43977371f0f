// Recovery copies on Windows: kept in the user's local application data, shared with no one
// while a save holds them, found at start once a killed save has left them.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "runtime/recovery_copy.h"
#include "tests/support/save_status_printer.h"
#include "tests/support/scratch_folder.h"

namespace {

// The test program's own scratch folder (tests/support/windows/scratch_local_app_data.cpp).
std::filesystem::path Folder() { return NamePath(rt::RecoveryFolder()); }

TEST(WindowsRecoveryCopy, LivesInTheLocalApplicationData) {
  wchar_t local[MAX_PATH];
  ASSERT_NE(GetEnvironmentVariableW(L"LOCALAPPDATA", local, MAX_PATH), 0u);
  EXPECT_EQ(Folder(), std::filesystem::path(local) / "tarnwick2");
  // Without a full path to go by there is none, and a save in place does not begin.
  SetEnvironmentVariableW(L"LOCALAPPDATA", L"relative\\folder");
  EXPECT_EQ(rt::RecoveryFolder(), "");
  rt::RecoveryCopy copy;
  EXPECT_EQ(copy.Keep("a.moe", "old"), rt::SaveStatus::SystemError(ENOENT));
  SetEnvironmentVariableW(L"LOCALAPPDATA", local);
}

TEST(WindowsRecoveryCopy, IsHiddenFromTheStartWhileHeldAndFoundOnceLeft) {
  std::string left;
  {
    rt::RecoveryCopy copy;
    ASSERT_EQ(copy.Keep("mage.moe", "old\r\nbytes"), rt::SaveStatus());
    left = copy.Path();
    EXPECT_EQ(NamePath(left).parent_path(), Folder());
    EXPECT_TRUE(std::regex_match(NameText(NamePath(left).filename()),
                                 std::regex(R"(mage\.[A-Za-z0-9]{8}\.moe)")))
        << left;
    EXPECT_EQ(rt::FindRecoveryCopies(), std::vector<std::string>{});
    // Another save's copy goes when its write is through.
    rt::RecoveryCopy other;
    ASSERT_EQ(other.Keep("日本語.moe", "other"), rt::SaveStatus());
    EXPECT_TRUE(std::filesystem::exists(NamePath(other.Path())));
    other.Remove();
    EXPECT_EQ(other.Path(), "");
  }
  // Ended without Remove, as a killed save: the copy stays, whole, and the start names it.
  EXPECT_EQ(rt::FindRecoveryCopies(), std::vector<std::string>{left});
  EXPECT_EQ(ReadBytes(left), "old\r\nbytes");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Folder()))
    names.push_back(NameText(entry.path()));
  EXPECT_EQ(names, std::vector<std::string>{left}) << "no temporary file is left";
  std::filesystem::remove(NamePath(left));
}

}  // namespace
