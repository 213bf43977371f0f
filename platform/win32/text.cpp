#include "platform/win32/text.h"

#include "runtime/windows/wide_text.h"

std::wstring WideText(const std::string& text) {
  std::wstring wide;
  // Text that is no UTF-8 never reaches a window: the program's own texts are UTF-8.
  return rt::Utf8ToWide(text, wide) ? wide : std::wstring();
}

std::string ProgramText(const wchar_t* text, std::size_t length) {
  return rt::WideToUtf8({text, length});
}

std::string ProgramText(const std::wstring& text) { return rt::WideToUtf8(text); }
