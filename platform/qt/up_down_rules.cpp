#include "platform/qt/up_down_rules.h"

#include <algorithm>
#include <charconv>

namespace {
struct Acceleration {
  int afterSeconds;
  int increment;
};
constexpr Acceleration kDefaultAcceleration[] = {{0, 1}, {2, 5}, {5, 20}};
}  // namespace

std::optional<int> BuddyPosition(const std::string& text, int lower, int upper) {
  const char* first = text.data();
  const char* last = first + text.size();
  int value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  if (value < std::min(lower, upper) || value > std::max(lower, upper)) return std::nullopt;
  return value;
}

int HeldArrowIncrement(int heldMs) {
  int increment = 1;
  for (const Acceleration& a : kDefaultAcceleration) {
    if (heldMs >= a.afterSeconds * 1000) increment = a.increment;
  }
  return increment;
}
