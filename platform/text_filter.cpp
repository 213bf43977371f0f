#include "platform/text_filter.h"

#include "runtime/code_page.h"

QString KeepStorableText(const QString& text) {
  return QString::fromStdString(rt::ReplaceNonCp932Characters(text.toStdString()));
}
