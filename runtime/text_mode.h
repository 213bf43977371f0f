#pragma once
// Text mode's rule for writing: the program's LF line ends go out as CR LF. Every writer of
// text (files, the export's bytes, standard output) goes through this one function.

#include <string>
#include <string_view>

namespace rt {

// text with each LF written as CR LF; every other byte, a lone CR included, as it stands.
std::string ToTextMode(std::string_view text);

}  // namespace rt
