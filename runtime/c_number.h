#pragma once
// The C runtime's number rules for value texts, independent of the process locale.

#include <string>
#include <string_view>

namespace rt {

// atof in the "C" locale: after optional white space, the longest leading decimal number
// (sign, digits with an optional point, optional exponent) is read; anything else gives 0.0.
// Hexadecimal forms, inf, infinity and nan are not numbers here.
double Atof(std::string_view text);

// Length of the leading white space and number that Atof reads; 0 when there is none.
std::size_t NumberPrefixLength(std::string_view text);

// printf's "%.1f" of the value, with a value exactly halfway between two tenths rounded
// away from zero (12.25 gives "12.3", -0.25 gives "-0.3").
std::string FormatTenths(double value);

// The same text appended to out, for building long lines without temporaries.
void AppendTenths(std::string& out, double value);

}  // namespace rt
