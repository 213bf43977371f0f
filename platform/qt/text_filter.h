#pragma once
// What an edit box can take: characters the build file's code page cannot hold are
// replaced by "?" as they enter, so the box never shows what the file would lose.

#include <QString>

class QMimeData;

QString KeepStorableText(const QString& text);

// Whether pasting or dropping `data` brings any text. A clipboard that holds nothing (a fresh
// session, or the program that copied has ended) gives data without a single format, which
// the toolkit's own plain-text box cannot take without crashing.
bool HoldsPastableText(const QMimeData* data);
