#pragma once
// The value a skill's edit box stores when it loses the focus, from the text it holds.

#include <string_view>

namespace model {

// The text read as the edit box reads it, then normalised as a committed value: "523"
// gives 52.3, "5000" gives 100.0, "abc" gives 0.0, "-5" stays -5.0.
float CommittedValueFromText(std::string_view editText);

}  // namespace model
