#include "platform/qt/text_filter.h"

#include <QMimeData>

#include "runtime/code_page.h"

QString KeepStorableText(const QString& text) {
  return QString::fromStdString(rt::ReplaceNonCp932Characters(text.toStdString()));
}

bool HoldsPastableText(const QMimeData* data) { return data && data->hasText() && !data->text().isEmpty(); }
