#pragma once
// The program's UTF-8 text as the system's UTF-16 and back, for window texts and names.

#include <string>

#include "platform/win32/sdk.h"

std::wstring WideText(const std::string& text);
std::string ProgramText(const wchar_t* text, std::size_t length);
std::string ProgramText(const std::wstring& text);
