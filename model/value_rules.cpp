#include "model/value_rules.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "runtime/c_number.h"

namespace model {

float ReadValueText(std::string_view text) {
  if (text.empty()) return 0.0f;
  return StoredValueOfNumber(rt::Atof(text));
}

float StoredValueOfNumber(double read) {
  if (read > FLT_MAX) return FLT_MAX;
  if (read < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(read);
}

int TruncateToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT_MAX;
  if (v <= -2147483648.0) return INT_MIN;
  return static_cast<int>(v);
}

int GaugePositionForValue(float v) {
  if (v > 100.0f) return TruncateToInt(v);
  return TruncateToInt(static_cast<double>(v) * 10.0);
}

float NormaliseCommittedValue(float v) {
  if (v > 100.0f && v <= 1000.0f) return static_cast<float>(static_cast<double>(v) * 0.1);
  if (v > 1000.0f) return 100.0f;
  return v;
}

int GaugeLevelForColumn(int x) {
  const int q = x / 10;
  const int r = x % 10;
  if (r == 0) return x * 10;
  if (r <= 5) return q * 100 + 50;
  return (q + 1) * 100;
}

std::string FormatValue(float v) { return rt::FormatTenths(static_cast<double>(v)); }

}  // namespace model
