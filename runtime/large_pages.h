#pragma once
// Large buffers that are filled once from start to end (a whole file read, its converted
// text) fill far faster in the system's large pages: one fault per 2 MB instead of per 4 KB.

#include <string>

namespace rt {

// Asks the system to back the reserved storage of text with large pages where it can.
// Only a hint: small strings and systems without large pages are left as they are.
void AskForLargePages(std::string& text);

}  // namespace rt
