#include "runtime/program_start.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <cstdio>

#include <shellapi.h>  // after windows.h, which it needs

#include "runtime/windows/wide_text.h"

namespace rt {

// argv holds the arguments in the system's ANSI code page, where a name that code page does
// not hold has already become "?": the UTF-16 command line keeps every character.
std::vector<std::string> ProgramArguments(int, char**) {
  std::vector<std::string> args;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return args;
  for (int i = 1; i < count; ++i) args.push_back(WideToUtf8(wide[i]));
  LocalFree(wide);
  return args;
}

void KeepStandardStreamsBinary() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace rt
