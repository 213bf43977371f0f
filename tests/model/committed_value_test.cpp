#include "model/committed_value.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

TEST(CommittedValue, TextIsReadThenNormalised) {
  struct Case {
    const char* text;
    float expected;
  } cases[] = {
      {"", 0.0f},          {"abc", 0.0f},       {"nan", 0.0f},     {"12abc", 12.0f},
      {"  7", 7.0f},       {"1,5", 1.0f},       {"-5", -5.0f},     {"100", 100.0f},
      {"12.34", 12.34f},   {"523", 52.3f},      {"100.5", 10.05f}, {"1000", 100.0f},
      {"1000.5", 100.0f},  {"1e3", 100.0f},     {"5000", 100.0f},  {"５２", 0.0f},
      // Beyond the float range a number is the largest float of its sign, never an infinity.
      {"1e39", 100.0f},    {"-1e39", -FLT_MAX}, {"-1e400", -FLT_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(model::CommittedValueFromText(c.text), c.expected) << c.text;
}

}  // namespace
