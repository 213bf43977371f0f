#pragma once
// What the program says when a file command fails, in the window and on the command line.

#include <string>

inline constexpr const char* kReadOpenFailed = "読み込みファイルのオープンに失敗しました。";
inline constexpr const char* kWriteCreateFailed = "書き込みファイルの作成に失敗しました。";
inline constexpr const char* kWriteFailed = "書き込み中にエラーが発生しました。ファイルは保存されていません（元のファイルは変更されていません）。";
inline constexpr const char* kExportCreateFailed = "出力ファイルの作成に失敗しました。";
inline constexpr const char* kExportWriteFailed = "出力中にエラーが発生しました。ファイルは出力されていません（元のファイルは変更されていません）。";

// Writing in place failed and the old bytes could not be put back: %s is the recovery copy
// that holds them. Each text stays on one line, as the texts above, to be found whole.
// clang-format off
inline constexpr const char* kWriteNotPutBack = "書き込み中にエラーが発生しました。ファイルは保存されていません（元のファイルを復元できませんでした。元の内容は %s に保存されています）。";
inline constexpr const char* kExportNotPutBack = "出力中にエラーが発生しました。ファイルは出力されていません（元のファイルを復元できませんでした。元の内容は %s に保存されています）。";

// Said at start for each recovery copy that a killed save left (%s).
inline constexpr const char* kRecoveryCopyFound = "前回の保存が中断されました。元のファイルの内容は %s に保存されています。";
// clang-format on

namespace io {

// text with its "%s" replaced by path.
inline std::string WithPath(const char* text, const std::string& path) {
  std::string message(text);
  const std::size_t at = message.find("%s");
  return at == std::string::npos ? message : message.replace(at, 2, path);
}

}  // namespace io
