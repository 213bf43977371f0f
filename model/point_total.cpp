#include "model/point_total.h"

#include <span>

#include "runtime/c_number.h"

namespace model {
namespace {
// Rounding of each addition depends on the order, so the order is part of the result.
constexpr int kAdditionOrder[] = {
    48, 38, 41, 54, 37, 57, 44, 24, 11, 49, 1,  21, 31, 55, 36, 9,  27, 14, 45, 47,
    25, 39, 33, 59, 56, 7,  43, 5,  12, 40, 46, 4,  52, 17, 58, 30, 18, 34, 16, 10,
    51, 2,  6,  42, 3,  15, 19, 50, 53, 60, 28, 20, 8,  23, 22, 35, 32, 29, 13, 26};
static_assert(HoldsEachSkillOnce(kAdditionOrder, 1), "the total adds every skill once");
}  // namespace

double BuildTotal(const SkillBuild& build) {
  double total = build.Value(kAdditionOrder[0]);
  for (const int skill : std::span(kAdditionOrder).subspan(1)) total += build.Value(skill);
  return total;
}

std::string FormatTotalText(const SkillBuild& build) {
  const double total = BuildTotal(build);
  if (total > kPointCap) return rt::FormatTenths(total - kPointCap) + " Over";
  return rt::FormatTenths(total) + "\t/ 850.0";
}

}  // namespace model
