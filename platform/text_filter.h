#pragma once
// What an edit box can take: characters the build file's code page cannot hold are
// replaced by "?" as they enter, so the box never shows what the file would lose.

#include <QString>

QString KeepStorableText(const QString& text);
