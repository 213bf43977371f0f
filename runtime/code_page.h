#pragma once
// Conversion between the program's UTF-8 text and the files' code page 932 (the Windows
// Japanese code page: Shift_JIS with its vendor extensions, so that "～" is 0x81 0x60).

#include <string>
#include <string_view>

namespace rt {

// UTF-8 to code page 932. Each character that code page 932 cannot hold, and each byte that
// is not part of a valid UTF-8 character, becomes "?"; the tag characters (U+E0000 to
// U+E007F, which only mark up the character before them) are left out. When representable
// is given it is set to whether nothing had to be replaced.
std::string Utf8ToCp932(std::string_view utf8, bool* representable = nullptr);

// Code page 932 to UTF-8. Never stops early: each byte that does not start a valid character
// becomes "?" and the conversion goes on with the next byte.
std::string Cp932ToUtf8(std::string_view cp932);

// The text as a code page 932 file gives it back: characters it cannot hold become "?", and
// the few characters it stores under another one's code come back as that one (for example
// "〜" U+301C as "～" U+FF5E). What an edit box shows after this is what a file can hold.
std::string ReplaceNonCp932Characters(std::string_view utf8);

}  // namespace rt
