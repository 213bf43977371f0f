// The steps of a held spin arrow over the time it is held.

#include <gtest/gtest.h>

#include "platform/qt/up_down_rules.h"

TEST(HeldArrowIncrement, GrowsAfterTwoAndAfterFiveSeconds) {
  const struct {
    int heldMs, increment;
  } cases[] = {{0, 1}, {500, 1}, {1999, 1}, {2000, 5}, {4999, 5}, {5000, 20}, {60000, 20}};
  for (const auto& c : cases) EXPECT_EQ(HeldArrowIncrement(c.heldMs), c.increment) << c.heldMs << " ms";
}
