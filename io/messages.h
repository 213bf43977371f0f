#pragma once
// What the program says when a file command fails, in the window and on the command line.

inline constexpr const char* kReadOpenFailed = "読み込みファイルのオープンに失敗しました。";
inline constexpr const char* kWriteCreateFailed = "書き込みファイルの作成に失敗しました。";
inline constexpr const char* kWriteFailed = "書き込み中にエラーが発生しました。ファイルは保存されていません（元のファイルは変更されていません）。";
inline constexpr const char* kExportCreateFailed = "出力ファイルの作成に失敗しました。";
inline constexpr const char* kExportWriteFailed = "出力中にエラーが発生しました。ファイルは出力されていません（元のファイルは変更されていません）。";
