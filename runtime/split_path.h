#pragma once
// The extension of a path, as the C runtime's path splitting gives it.

#include <string>
#include <string_view>

namespace rt {

// The part of the file name (after the last "/") from its last "." on, dot included;
// empty when the name has no dot.
std::string SplitPathExtension(std::string_view path);

}  // namespace rt
