#pragma once
// Text mode's rules: the program's LF line ends go out as CR LF, and CR LF comes back as LF.
// Every writer of text (files, the export's bytes, standard output) goes through ToTextMode,
// every reader of a text file through FromTextMode.

#include <string>
#include <string_view>

namespace rt {

// text with each LF written as CR LF; every other byte, a lone CR included, as it stands.
std::string ToTextMode(std::string_view text);

// disk with each CR LF read as LF; a CR that no LF follows is an ordinary character. Done in
// the bytes given, which a reader moves in.
std::string FromTextMode(std::string disk);

}  // namespace rt
