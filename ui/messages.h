#pragma once
// What the window says when a file command fails.

inline constexpr const char* kReadOpenFailed = "読み込みファイルのオープンに失敗しました。";
inline constexpr const char* kWriteCreateFailed = "書き込みファイルの作成に失敗しました。";
inline constexpr const char* kWriteFailed = "書き込み中にエラーが発生しました。ファイルは保存されていません（元のファイルは変更されていません）。";
inline constexpr const char* kExportCreateFailed = "出力ファイルの作成に失敗しました。";
inline constexpr const char* kExportWriteFailed = "出力中にエラーが発生しました。ファイルは出力されていません（元のファイルは変更されていません）。";

inline constexpr const char* kBuildFileFilter = "MoEスキル構成ファイル(*.moe)|*.moe|すべてのファイル(*.*)|*.*||";
inline constexpr const char* kExportFileFilter =
    "MoEスキル構成ファイル（テキスト形式）(*.txt)|*.txt|すべてのファイル(*.*)|*.*||";
