#include "model/point_total.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

struct TotalCase {
  const char* name;
  std::function<void(model::SkillBuild&)> fill;
  const char* label;
};

void Set(model::SkillBuild& b, int first, int last, float v) {
  for (int k = first; k <= last; ++k) b.Value(k) = v;
}

}  // namespace

TEST(PointTotal, LabelFormsAroundTheCap) {
  const TotalCase cases[] = {
      {"empty", [](auto&) {}, "0.0\t/ 850.0"},
      {"exactly the cap", [](auto& b) { Set(b, 1, 8, 100.0f); b.Value(9) = 50.0f; }, "850.0\t/ 850.0"},
      {"a tenth over", [](auto& b) { Set(b, 1, 8, 100.0f); b.Value(9) = 50.1f; }, "0.1 Over"},
      // 49.9f + 0.1f in single precision add up to a hair above 850.
      {"float rounding over", [](auto& b) { Set(b, 1, 8, 100.0f); b.Value(9) = 49.9f; b.Value(10) = 0.1f; }, "0.0 Over"},
      {"fifty over", [](auto& b) { Set(b, 1, 9, 100.0f); }, "50.0 Over"},
      {"all at 14.2", [](auto& b) { Set(b, 1, 60, 14.2f); }, "2.0 Over"},
      {"a negative value", [](auto& b) { b.Value(3) = -5.0f; }, "-5.0\t/ 850.0"},
      {"two values of 50.05", [](auto& b) { b.Value(1) = 50.05f; b.Value(2) = 50.05f; }, "100.1\t/ 850.0"},
      {"not a number", [](auto& b) { b.Value(1) = std::nanf(""); }, "nan\t/ 850.0"},
  };
  for (const TotalCase& c : cases) {
    model::SkillBuild build;
    c.fill(build);
    EXPECT_EQ(model::FormatTotalText(build), c.label) << c.name;
  }
}

TEST(PointTotal, AddsInTheGamesOrder) {
  // 1e17 + 1 - 1e17 depends on the order. The game adds skill 48 first, then skill 60 (whose
  // 1 is lost in 1e17), skill 26 last: 0. Skill-number order would add 26, 48, then 60: 1.
  model::SkillBuild build;
  build.Value(48) = 1e17f;
  build.Value(60) = 1.0f;
  build.Value(26) = -1e17f;
  EXPECT_EQ(model::BuildTotal(build), 0.0);
}
