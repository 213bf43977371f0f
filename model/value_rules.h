#pragma once
// How a skill value is read from text, committed, and turned into gauge and spin positions.

#include <string>
#include <string_view>

namespace model {

// The value an edit box's text stands for: empty text is 0.0, otherwise atof stored as
// StoredValueOfNumber gives it.
float ReadValueText(std::string_view text);

// The value a number read from a build file or a box is stored as: rounded to float, a
// magnitude beyond the largest finite float stored as that float of its sign, so that no text
// brings an infinity that the total would turn into "nan" and a save would write as text
// that reads back as 0.0.
float StoredValueOfNumber(double read);

// Gauge position (tenths of a point) while the text stands for v: a number above 100 is
// already taken as tenths, anything else is scaled by ten. Truncated toward zero.
int GaugePositionForValue(float v);

// The value a box stores when it loses the focus: 100 < v <= 1000 is read as tenths,
// above 1000 becomes 100.0; anything else stays as read, negatives included.
float NormaliseCommittedValue(float v);

// The whole part of v toward zero, saturated to the int range (NaN gives 0), so that no
// value a build file can bring reaches an undefined conversion.
int TruncateToInt(double v);

// The gauge level of a press at pixel column x: one point per pixel, rounded up to 5.0.
int GaugeLevelForColumn(int x);

// The edit text of a value: "%.1f".
std::string FormatValue(float v);

}  // namespace model
