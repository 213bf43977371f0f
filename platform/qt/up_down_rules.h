#pragma once
// What the platform's up-down control makes of its buddy's text and of a held arrow.

#include <optional>
#include <string>

// The position that the buddy's text gives: a whole decimal number (an optional minus sign
// and digits, nothing else) within lower..upper. Any other text gives none, and the control keeps
// the position it has.
std::optional<int> BuddyPosition(const std::string& text, int lower, int upper);

// The step of a held arrow after it has been held for `heldMs` milliseconds: the control's
// default acceleration, one unit at first, five after two seconds, twenty after five.
int HeldArrowIncrement(int heldMs);
