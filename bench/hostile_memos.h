#pragma once
// The memos that cost the window most, as large as a build file can hold them: one line
// without a blank, many short lines, Japanese text in one line, and lines of control
// characters, which the box shows as boxes it finds no font for.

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
    {"Japanese in one line",
     "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x81\x83\x82\x81\x42"},  // 日本語のメモ。
    {"NUL bytes", std::string(1, '\0')},
    // Every control character but the line breaks, and DEL.
    {"control characters",
     "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0b\x0c\x0e\x0f\x10\x11\x12\x13\x14\x15\x16"
     "\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f\x7f"},
};

// About the largest memo a build file can hold: the size limit less line 1 and a margin.
constexpr std::size_t kLargestMemoBytes = io::kMaxBuildFileSize - 1024;

// A build of zeros whose memo is `piece` repeated to about `memoBytes`.
inline void WriteMemoBuild(const std::string& path, const std::string& piece,
                           std::size_t memoBytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (int i = 0; i < 60; ++i) out << (i ? ",0.0" : "0.0");
  out << "\r\n";
  for (std::size_t written = 0; !piece.empty() && written + piece.size() <= memoBytes;
       written += piece.size())
    out << piece;
  out << "\r\n";
}
