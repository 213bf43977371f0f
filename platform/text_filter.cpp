#include "platform/text_filter.h"

QString KeepStorableText(const QString& text) { return text; }
