#pragma once
// The window's file texts: the failure messages it shares with the command line, and the
// filters of its file dialogs.

#include "io/messages.h"

inline constexpr const char* kBuildFileFilter = "MoEスキル構成ファイル(*.moe)|*.moe|すべてのファイル(*.*)|*.*||";
inline constexpr const char* kExportFileFilter =
    "MoEスキル構成ファイル（テキスト形式）(*.txt)|*.txt|すべてのファイル(*.*)|*.*||";
