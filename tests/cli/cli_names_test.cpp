// The names the tool lists are the names it takes, and its man page covers every command.

#include <gtest/gtest.h>

#include "cli_support.h"

namespace {

using namespace cli_test;

TEST(Cli, ListSkillsGivesTheNamesSetTakes) {
  TempFolder folder, scratch;
  const Result r = RunCli({"list", "skills"}, scratch.path());
  ASSERT_EQ(r.status, 0);
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 60u);
  EXPECT_EQ(lines[0], "1\t筋力");
  EXPECT_EQ(lines[4], "5\t知能");  // screen labels, not the export's
  EXPECT_EQ(lines[37], "38\t牙");
  EXPECT_EQ(lines[48], "49\t召還魔法");
  EXPECT_EQ(lines[59], "60\tダンス");

  // Every listed label, given to set, reaches the skill of the listed number.
  const std::string out = (folder.path() / "b.moe").string();
  std::vector<std::string> args{"set", "-", out};
  for (const std::string& line : lines) {
    const std::size_t tab = line.find('\t');
    args.push_back(line.substr(tab + 1) + "=" + line.substr(0, tab));
  }
  ASSERT_EQ(RunCli(args, scratch.path()).status, 0);
  model::SkillBuild build;
  ASSERT_TRUE(io::LoadBuildFile(out, build));
  for (int k = 1; k <= model::kSkillCount; ++k) EXPECT_EQ(build.Value(k), static_cast<float>(k));
}

TEST(Cli, ListTitlesGivesTheTitlesPresetTakesInMenuOrder) {
  TempFolder folder, scratch;
  const Result r = RunCli({"list", "titles"}, scratch.path());
  ASSERT_EQ(r.status, 0);
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 78u);
  EXPECT_EQ(lines[0], "65535\tウォーリア\t40.0\tウォーリア系");
  EXPECT_EQ(lines[2], "32783\tナイト\t90.0\tウォーリア系");
  EXPECT_EQ(lines[3], "32784\tアルケミスト\t40.0\tアルケミスト系");
  EXPECT_EQ(lines[30], "32813\tグレイトクリエイター\t40.0\tグレイトクリエイター系");
  EXPECT_EQ(lines[39], "32825\tマインビショップ\t40.0\tマインビショップ系");  // popup 2
  EXPECT_EQ(lines[73], "32859\t（不明）\t70.0\t新人アイドル系");
  EXPECT_EQ(lines[77], "32863\tアビゲイル\t90.0\tハウスキーパー系");

  // preset takes every listed id, and every listed text that names one title.
  std::vector<std::string> byId{"preset", "-", (folder.path() / "a.moe").string()};
  std::vector<std::string> byText{"preset", "-", (folder.path() / "b.moe").string()};
  for (const std::string& line : lines) {
    const std::size_t tab = line.find('\t');
    byId.push_back(line.substr(0, tab));
    const std::string text = line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1);
    if (text != "（不明）") byText.push_back(text);
  }
  EXPECT_EQ(RunCli(byId, scratch.path()).status, 0);
  EXPECT_EQ(RunCli(byText, scratch.path()).status, 0);
}

// Each command and option of the usage text has its place in the man page.
TEST(Cli, ManPageDescribesEveryCommandAndOption) {
  TempFolder scratch;
  const std::string help = RunCli({"--help"}, scratch.path()).out;
  const std::string page = ReadBytes(TW_CLI_MAN_PAGE);
  std::vector<std::string> commands;
  for (const std::string& line : Lines(help)) {
    if (line.size() > 2 && line.starts_with("  ") && line[2] >= 'a' && line[2] <= 'z')
      commands.push_back(line.substr(2, line.find(' ', 2) - 2));
  }
  EXPECT_GE(commands.size(), 8u);
  for (const std::string& command : commands) {
    bool described = false;
    for (const char* macro : {"\n.B ", "\n.BI "})
      for (const char* after : {" ", "\n"})
        described = described || page.find(macro + command + after) != std::string::npos;
    EXPECT_TRUE(described) << command;
  }
  for (std::size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at + 2)) {
    std::size_t end = at + 2;
    while (end < help.size() && std::islower(static_cast<unsigned char>(help[end]))) ++end;
    if (end == at + 2) continue;  // "--" alone
    const std::string option = Replace(help.substr(at, end - at), "-", "\\-");
    EXPECT_NE(page.find(option), std::string::npos) << help.substr(at, end - at);
  }
}

// The two pages are one release's: the date in their title lines is the same.
TEST(Cli, BothManPagesCarryOneDate) {
  const auto dateOf = [](const char* page) {
    const std::string title = Lines(ReadBytes(page)).at(0);  // .TH NAME 1 DATE ...
    std::istringstream words(title);
    std::string macro, name, section, date;
    words >> macro >> name >> section >> date;
    EXPECT_EQ(macro, ".TH") << page;
    return date;
  };
  EXPECT_EQ(dateOf(TW_CLI_MAN_PAGE), dateOf(TW_WINDOW_MAN_PAGE));
}

}  // namespace
