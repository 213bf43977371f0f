// The JSON forms of show and diff, read back with a JSON parser.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli_support.h"

namespace {

using namespace cli_test;

using nlohmann::json;


TEST(Cli, ShowJson) {
  TempFolder folder, scratch;
  // Skill 26 at position 0 holds 12.34, skill 5 at position 30 holds -5; 1e39 is beyond
  // single precision and skill 1 (position 48) holds infinity.
  WriteBytes(folder.path() / "a.moe",
             Line1({{0, "12.34"}, {30, "-5"}}) + "\r\n" + rt::Utf8ToCp932("ぽこ泥 #1") + "\r\n");
  WriteBytes(folder.path() / "inf.moe", Line1({{48, "1e39"}}) + "\r\n");

  Result r = RunCli({"show", "--json", (folder.path() / "a.moe").string()}, scratch.path());
  ASSERT_EQ(r.status, 0) << r.err;
  json j = json::parse(r.out);
  ASSERT_EQ(j["skills"].size(), 60u);
  for (int k = 1; k <= model::kSkillCount; ++k) {
    EXPECT_EQ(j["skills"][k - 1]["number"], k);
    EXPECT_EQ(j["skills"][k - 1]["label"], model::Skill(k).label);
  }
  EXPECT_EQ(j["skills"][25], json({{"number", 26}, {"label", "装飾細工"}, {"value", 12.34},
                                   {"text", "12.3"}}));
  EXPECT_EQ(j["skills"][4]["value"], -5.0);
  EXPECT_EQ(j["skills"][4]["text"], "-5.0");
  EXPECT_EQ(j["skills"][0]["value"], 0.0);
  EXPECT_EQ(j["skills"][0]["text"], "0.0");
  EXPECT_EQ(j["memo"], "ぽこ泥 #1");
  EXPECT_EQ(j["total"]["value"], static_cast<double>(12.34f) - 5.0);
  EXPECT_EQ(j["total"]["text"], "7.3\t/ 850.0");

  // A number beyond the float range is stored as the largest float, so JSON always has a number.
  r = RunCli({"show", "--json", (folder.path() / "inf.moe").string()}, scratch.path());
  ASSERT_EQ(r.status, 0) << r.err;
  j = json::parse(r.out);
  EXPECT_EQ(static_cast<float>(j["skills"][0]["value"].get<double>()), std::numeric_limits<float>::max());
  EXPECT_EQ(j["skills"][0]["text"], "340282346638528859811704183484516925440.0");
  EXPECT_EQ(j["total"]["text"], "340282346638528859811704183484516925440.0 Over");
  EXPECT_EQ(j["memo"], "");
}

TEST(Cli, DiffJson) {
  TempFolder folder, scratch;
  const std::string a = (folder.path() / "a.moe").string();
  const std::string b = (folder.path() / "b.moe").string();
  WriteBytes(a, kStrengthFile);
  WriteBytes(b, kOtherFile);

  Result r = RunCli({"diff", "--json", a, b}, scratch.path());
  EXPECT_EQ(r.status, 1) << r.err;
  json j = json::parse(r.out);
  EXPECT_EQ(j["equal"], false);
  ASSERT_EQ(j["skills"].size(), 3u);
  EXPECT_EQ(j["skills"][0], json({{"number", 1},
                                  {"label", "筋力"},
                                  {"a", {{"value", 50.0}, {"text", "50.0"}}},
                                  {"b", {{"value", 62.5}, {"text", "62.5"}}},
                                  {"difference", {{"value", 12.5}, {"text", "+12.5"}}}}));
  EXPECT_EQ(j["skills"][1]["number"], 26);
  EXPECT_EQ(j["skills"][1]["b"]["value"], 12.34);
  EXPECT_EQ(j["skills"][1]["difference"]["text"], "+12.3");
  EXPECT_EQ(j["skills"][2]["number"], 38);
  EXPECT_EQ(j["total"]["a"]["text"], "50.0\t/ 850.0");
  EXPECT_EQ(j["total"]["b"]["text"], "79.8\t/ 850.0");
  EXPECT_EQ(j["memo"], json({{"differs", true}, {"a", ""}, {"b", "メモ"}}));

  r = RunCli({"diff", a, "--json", a}, scratch.path());
  EXPECT_EQ(r.status, 0) << r.err;
  j = json::parse(r.out);
  EXPECT_EQ(j["equal"], true);
  EXPECT_EQ(j["skills"], json::array());
  EXPECT_EQ(j["memo"]["differs"], false);
}


}  // namespace
