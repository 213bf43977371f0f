// Numbers in a build file beyond the float range are stored as the largest finite float of
// their sign: the total stays a number, and a save followed by a load gives the same build.

#include <gtest/gtest.h>

#include <cfloat>

#include "io/build_file.h"
#include "io_test_support.h"
#include "model/point_total.h"

namespace {

const std::string kMax = "340282346638528859811704183484516925440.0";  // FLT_MAX as "%.1f"

TEST(ValueRange, ValuesBeyondTheFloatRangeAreStoredAsTheLargestFloat) {
  struct Case {
    const char* line1;
    float first, second;
    std::string total;
  };
  const Case cases[] = {
      {"1e39,-1e39", FLT_MAX, -FLT_MAX, "0.0\t/ 850.0"},
      {"1e39", FLT_MAX, 0.0f, kMax + " Over"},  // the excess over 850 is lost in the rounding
      {"-1e39", -FLT_MAX, 0.0f, "-" + kMax + "\t/ 850.0"},
      {"3.4028235e38,1", FLT_MAX, 1.0f, kMax + " Over"},  // rounds to the largest float
      {"1e308,-3.5e38", FLT_MAX, -FLT_MAX, "0.0\t/ 850.0"},
      {"1e400,-1e400", FLT_MAX, -FLT_MAX, "0.0\t/ 850.0"},  // atof gives an infinity
      {"3.4e38,1e-50", 3.4e38f, 0.0f, "339999995214436424907732413799364296704.0 Over"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line1);
    ScratchFolder folder;
    const std::string path = folder.Path("a.moe");
    WriteBytes(path, std::string(c.line1) + "\r\n\r\n");
    model::SkillBuild build;
    ASSERT_TRUE(io::LoadBuildFile(path, build));
    EXPECT_EQ(build.Value(model::SkillAtFilePosition(0).number), c.first);
    EXPECT_EQ(build.Value(model::SkillAtFilePosition(1).number), c.second);
    EXPECT_EQ(model::FormatTotalText(build), c.total);

    ASSERT_EQ(io::SaveBuildFile(path, build), io::SaveResult::kOk);
    model::SkillBuild again;
    again.values.fill(9.0f);
    ASSERT_TRUE(io::LoadBuildFile(path, again));
    EXPECT_EQ(again.values, build.values);
  }
}

}  // namespace
