#pragma once
// The memos that cost the window most, as large as a build file can hold them: one line
// without a blank, many short lines, and Japanese text in one line.

#include <cstddef>
#include <fstream>
#include <string>

#include "io/build_file.h"

struct HostileMemo {
  const char* name;
  std::string piece;  // repeated to the memo's size, in the file's code page
};

inline const HostileMemo kHostileMemos[] = {
    {"one line without blanks", "x"},
    {"short lines", "short line\r\r\n"},
    {"Japanese in one line", "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x81\x83\x82\x81\x42"},  // 日本語のメモ。
};

// About the largest memo a build file can hold: the size limit less line 1 and a margin.
constexpr std::size_t kLargestMemoBytes = io::kMaxBuildFileSize - 1024;

// A build of zeros whose memo is `piece` repeated to about `memoBytes`.
inline void WriteMemoBuild(const std::string& path, const std::string& piece, std::size_t memoBytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (int i = 0; i < 60; ++i) out << (i ? ",0.0" : "0.0");
  out << "\r\n";
  for (std::size_t written = 0; !piece.empty() && written + piece.size() <= memoBytes; written += piece.size()) out << piece;
  out << "\r\n";
}
