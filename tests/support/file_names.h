#pragma once
// File names as the program's text and as std::filesystem's paths.

#include <filesystem>
#include <string>

// The program's file names are bytes on POSIX and UTF-8 on Windows, where std::filesystem's
// narrow strings would be the ANSI code page and lose every character it lacks.
inline std::string NameText(const std::filesystem::path& path) {
#ifdef _WIN32
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
#else
  return path.string();
#endif
}

inline std::filesystem::path NamePath(const std::string& text) {
#ifdef _WIN32
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
#else
  return std::filesystem::path(text);
#endif
}
