#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "runtime/c_number.h"
#include "tests/support/process_locale.h"

namespace {

TEST(ProcessLocale, IsTheOneTheRunAsksFor) { ExpectLocaleTheRunAsksFor(); }

constexpr double kInf = std::numeric_limits<double>::infinity();

struct AtofCase {
  const char* text;
  double value;
  std::size_t prefixLength;  // what NumberPrefixLength reports for the same text
};

const AtofCase kAtofCases[] = {
    {"12.5", 12.5, 4},
    {"-3.25", -3.25, 5},
    {"+7", 7.0, 2},
    {".5", 0.5, 2},
    {"5.", 5.0, 2},
    {"007", 7.0, 3},
    {"12.34", 12.34, 5},
    {"0.1000000000000000055511151231257827", 0.1, 36},
    {"1e2", 100.0, 3},
    {"1E+2", 100.0, 4},
    {"2.5e-1", 0.25, 6},
    {"1e", 1.0, 1},
    {"1e+", 1.0, 1},
    {"1.5e3x", 1500.0, 5},
    {"12abc", 12.0, 2},
    {"1,5", 1.0, 1},
    {"1..2", 1.0, 2},
    {"1.2.3", 1.2, 3},
    {" 3 4", 3.0, 2},
    {" \t\n\v\f\r42", 42.0, 8},
    {"\xC2\xA0" "5", 0.0, 0},  // a no-break space is not white space in the "C" locale
    {"0x10", 0.0, 1},          // the "0" is a number, the "x10" is not
    {"inf", 0.0, 0},
    {"-inf", 0.0, 0},
    {"infinity", 0.0, 0},
    {"nan", 0.0, 0},
    {"NAN(123)", 0.0, 0},
    {"５２", 0.0, 0},  // full-width digits
    {"", 0.0, 0},
    {"   ", 0.0, 0},
    {"-", 0.0, 0},
    {".", 0.0, 0},
    {"-.", 0.0, 0},
    {"e5", 0.0, 0},
    {"1e400", kInf, 5},
    {"-1e400", -kInf, 6},
    {"1e-400", 0.0, 6},
    // Out of range, too large or too small by where the first significant digit stands.
    {"0.01e311", kInf, 8},
    {"0.0001e312", 1e308, 10},
    {"12345e-329", 0.0, 10},
    {"1000e-326", 1e-323, 9},
    {"-000.0000001e-317", -0.0, 17},
    {"1e99999999999999999999", kInf, 22},
    {"1e-99999999999999999999", 0.0, 23},
};

TEST(Atof, ReadsTheLongestLeadingDecimalNumber) {
  for (const AtofCase& c : kAtofCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(rt::Atof(c.text), c.value);
    EXPECT_EQ(rt::NumberPrefixLength(c.text), c.prefixLength);
  }
}

TEST(Atof, TellsTooLargeFromTooSmallByTheDigitsAlone) {
  EXPECT_EQ(rt::Atof("1" + std::string(400, '0')), kInf);
  EXPECT_EQ(rt::Atof("-0." + std::string(400, '0') + "1e5"), 0.0);
  EXPECT_EQ(rt::Atof("0." + std::string(300, '0') + "1e700"), kInf);
}

TEST(Atof, KeepsTheSignOfZero) {
  EXPECT_TRUE(std::signbit(rt::Atof("  -0")));
  EXPECT_TRUE(std::signbit(rt::Atof("-0.0e5")));
  EXPECT_TRUE(std::signbit(rt::Atof("-1e-400")));
  EXPECT_FALSE(std::signbit(rt::Atof("0")));
}

struct TenthsCase {
  double value;
  const char* text;
};

const TenthsCase kTenthsCases[] = {
    // Exact ties are rounded away from zero.
    {12.25, "12.3"},
    {-0.25, "-0.3"},
    {0.25, "0.3"},
    {0.75, "0.8"},
    {-12.75, "-12.8"},
    // Decimal ties that a double cannot hold round to the side the binary value lies on.
    {0.15, "0.1"},
    {0.45, "0.5"},
    {12.35, "12.3"},
    {-12.65, "-12.7"},
    // Values stored in single precision and widened.
    {static_cast<double>(0.05f), "0.1"},
    {static_cast<double>(12.35f), "12.4"},
    {static_cast<double>(50.05f), "50.0"},
    {static_cast<double>(99.95f), "99.9"},
    {static_cast<double>(99.99f), "100.0"},
    {static_cast<double>(14.2f), "14.2"},
    // Zero and values that print as zero keep their sign.
    {0.0, "0.0"},
    {-0.0, "-0.0"},
    {0.04, "0.0"},
    {-0.04, "-0.0"},
    {5e-324, "0.0"},
    {-5e-324, "-0.0"},
    // Large magnitudes: the exact binary value in full, ties still away from zero.
    {1e20, "100000000000000000000.0"},
    {1e23, "99999999999999991611392.0"},
    {281474976710656.25, "281474976710656.3"},
    {562949953421312.25, "562949953421312.3"},
    {-1125899906842624.25, "-1125899906842624.3"},
    {2251799813685246.25, "2251799813685246.3"},
    {2251799813685248.5, "2251799813685248.5"},
    {4503599627370497.0, "4503599627370497.0"},
    // What the C library prints for numbers beyond the float range a file can bring.
    {kInf, "inf"},
    {-kInf, "-inf"},
    {std::numeric_limits<double>::quiet_NaN(), "nan"},
    {-std::numeric_limits<double>::quiet_NaN(), "-nan"},
};

TEST(FormatTenths, PrintsOneDecimalWithTiesAwayFromZero) {
  for (const TenthsCase& c : kTenthsCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(rt::FormatTenths(c.value), c.text);
  }
}

TEST(AppendTenths, AppendsToWhatIsThere) {
  std::string text = "x=";
  rt::AppendTenths(text, 1.25);
  EXPECT_EQ(text, "x=1.3");
}

}  // namespace
