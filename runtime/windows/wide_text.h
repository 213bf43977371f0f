#pragma once
// The program's text as Windows' own UTF-16 and back, for file names and the command line.
// A Windows name may hold a lone surrogate, which no UTF-16 to UTF-8 conversion keeps; here
// it becomes the three bytes its code gives, and back, so that every name comes through.

#include <string>
#include <string_view>

namespace rt {

// UTF-8 (and lone surrogates in its three-byte form) to UTF-16. False for bytes that are no
// such character: a name made of them cannot stand for any Windows file.
bool Utf8ToWide(std::string_view utf8, std::wstring& wide);

// UTF-16 to UTF-8, each lone surrogate in its three-byte form.
std::string WideToUtf8(std::wstring_view wide);

}  // namespace rt
