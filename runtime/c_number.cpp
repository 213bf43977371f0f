#include "runtime/c_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace rt {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Scans the number after the white space; returns its end, or `begin` when there is none.
std::size_t ScanNumber(std::string_view s, std::size_t begin) {
  std::size_t i = begin;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) { ++i; ++digits; }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) { ++i; ++digits; }
  }
  if (digits == 0) return begin;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && IsDigit(s[j])) {
      while (j < s.size() && IsDigit(s[j])) ++j;
      i = j;
    }
  }
  return i;
}

// Whether a number that from_chars found out of range is too large (rather than too small):
// the decimal exponent of its first significant digit tells, as both limits are far from 1.
bool IsTooLarge(std::string_view token) {
  // Digits before the point from the first significant one, or minus the zeros after it.
  long long lead = 0;
  bool significant = false, point = false;
  std::size_t i = token[0] == '+' || token[0] == '-' ? 1 : 0;
  for (; i < token.size() && (IsDigit(token[i]) || token[i] == '.'); ++i) {
    if (token[i] == '.') {
      point = true;
    } else if (!significant && token[i] != '0') {
      significant = true;
      if (!point) lead = 1;
    } else if (significant && !point) {
      ++lead;
    } else if (!significant && point) {
      --lead;
    }
  }
  long long exponent = 0;
  if (i < token.size()) {  // the exponent, kept within a range that decides the question
    const bool negative = token[i + 1] == '-';
    for (i += token[i + 1] == '+' || negative ? 2 : 1; i < token.size(); ++i)
      exponent = std::min(exponent * 10 + (token[i] - '0'), 1000000000LL);
    if (negative) exponent = -exponent;
  }
  return lead + exponent > 0;
}

}  // namespace

std::size_t NumberPrefixLength(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && IsSpace(text[start])) ++start;
  std::size_t end = ScanNumber(text, start);
  return end == start ? 0 : end;
}

double Atof(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && IsSpace(text[start])) ++start;
  std::size_t end = ScanNumber(text, start);
  if (end == start) return 0.0;
  // The token is already known to be a plain decimal number, which from_chars reads correctly
  // rounded and without the process locale, the same on every system.
  const std::string_view token = text.substr(start, end - start);
  const char* const first = token.data() + (token[0] == '+' ? 1 : 0);
  double value = 0.0;
  const auto read = std::from_chars(first, token.data() + token.size(), value);
  if (read.ec != std::errc::result_out_of_range) return value;
  // Out of range the C runtime gives HUGE_VAL of the number's sign, or zero of its sign.
  const double magnitude = IsTooLarge(token) ? std::numeric_limits<double>::infinity() : 0.0;
  return token[0] == '-' ? -magnitude : magnitude;
}

void AppendTenths(std::string& out, double value) {
  if (std::isnan(value)) {
    out += std::signbit(value) ? "-nan" : "nan";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-inf" : "inf";
    return;
  }
  // A tie between two tenths is x = (2k + 1) / 20. A double holds such a value only when
  // 5 divides 2k + 1, that is x = m / 4 with m odd (x ends in .25 or .75): 4x is exact and an
  // odd integer, which needs |x| < 2^51. Such values are rounded away from zero, to
  // ceil(10 |x|) = (5m + 1) / 2 tenths; all others have one nearest tenth.
  const double quarters = value * 4.0;
  if (std::fabs(quarters) < 9007199254740992.0 && std::trunc(quarters) == quarters &&
      std::fmod(quarters, 2.0) != 0.0) {
    const auto m = static_cast<std::uint64_t>(std::fabs(quarters));
    const std::uint64_t tenths = (5 * m + 1) / 2;
    if (value < 0) out += '-';
    out += std::to_string(tenths / 10);
    out += '.';
    out += static_cast<char>('0' + tenths % 10);
    return;
  }
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
  out.append(buffer, result.ptr);
}

std::string FormatTenths(double value) {
  std::string text;
  AppendTenths(text, value);
  return text;
}

}  // namespace rt
