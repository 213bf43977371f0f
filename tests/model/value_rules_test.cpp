// Gauge and spin positions of a value, the level of a gauge press, and how a committed
// value is normalised, at the edges of their ranges.

#include "model/value_rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kFloatMax = std::numeric_limits<float>::max();

TEST(ValueRules, GaugeLevelCountsOnePointPerColumnRoundedUpToFive) {
  struct Case {
    int column, level;
  } cases[] = {
      {0, 0},     {1, 50},    {3, 50},    {5, 50},     {6, 100},    {10, 100},   {11, 150},
      {15, 150},  {16, 200},  {37, 400},  {95, 950},   {96, 1000},  {99, 1000},  {100, 1000},
      {101, 1050}, {105, 1050}, {106, 1100},
  };
  for (const Case& c : cases) EXPECT_EQ(model::GaugeLevelForColumn(c.column), c.level) << c.column;
}

TEST(ValueRules, GaugeFollowsTextAsTenthsAboveOneHundredAndScaledBelow) {
  struct Case {
    float value;
    int position;
  } cases[] = {
      {0.0f, 0},         {0.7f, 6},        {12.34f, 123},     {12.25f, 122},     {52.3f, 522},
      {99.99f, 999},     {100.0f, 1000},   {100.5f, 100},     {523.0f, 523},     {1000.5f, 1000},
      {5000.0f, 5000},   {-5.0f, -50},     {-0.05f, 0},       {3e9f, INT_MAX},   {-3e9f, INT_MIN},
      {2.2e8f, 220000000}, {-2.2e8f, INT_MIN}, {kFloatMax, INT_MAX}, {-kFloatMax, INT_MIN},
      {kInf, INT_MAX},   {-kInf, INT_MIN}, {kNaN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(model::GaugePositionForValue(c.value), c.position) << c.value;
}

TEST(ValueRules, TruncationGoesTowardZeroAndSaturatesAtTheIntRange) {
  const double kDoubleInf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    int whole;
  } cases[] = {
      {2.9, 2},
      {-2.9, -2},
      {-0.5, 0},
      {2147483646.9, 2147483646},
      {2147483647.0, INT_MAX},
      {2147483648.0, INT_MAX},
      {-2147483647.9, -2147483647},
      {-2147483648.0, INT_MIN},
      {-2147483648.9, INT_MIN},
      {-2147483649.0, INT_MIN},
      {1e300, INT_MAX},
      {-1e300, INT_MIN},
      {kDoubleInf, INT_MAX},
      {-kDoubleInf, INT_MIN},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(model::TruncateToInt(c.value), c.whole) << c.value;
}

// The text side is covered with CommittedValueFromText; these are the values no text reads as.
TEST(ValueRules, NormalisationAtTheBoundsAndBeyondTheFloatRange) {
  const float justAbove100 = std::nextafter(100.0f, 200.0f);
  const float justAbove1000 = std::nextafter(1000.0f, 2000.0f);
  EXPECT_EQ(model::NormaliseCommittedValue(100.0f), 100.0f);
  EXPECT_EQ(model::NormaliseCommittedValue(justAbove100), static_cast<float>(static_cast<double>(justAbove100) * 0.1));
  EXPECT_EQ(model::NormaliseCommittedValue(1000.0f), 100.0f);
  EXPECT_EQ(model::NormaliseCommittedValue(justAbove1000), 100.0f);
  EXPECT_EQ(model::NormaliseCommittedValue(kInf), 100.0f);
  EXPECT_EQ(model::NormaliseCommittedValue(-kFloatMax), -kFloatMax);
  EXPECT_EQ(model::NormaliseCommittedValue(-kInf), -kInf);
  EXPECT_TRUE(std::isnan(model::NormaliseCommittedValue(kNaN)));
}

}  // namespace
