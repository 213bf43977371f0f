#pragma once
// What screen readers learn of the native controls that Qt does not know: the words of a
// static text, the position of a progress bar and of an up-down control, each under the
// control's own name.

class QAccessibleInterface;
class QObject;
class QString;

// The accessibility factory for the native controls; none for every other object.
QAccessibleInterface* NativeControlAccessible(const QString& className, QObject* object);
