#pragma once
// What stands behind the interface's opaque handles here: a window handle is its widget, a
// menu handle its popup, an icon handle the loaded icon and a drop handle the dropped files.
// A handle is made from the QWidget itself (never from a class derived from it by several
// bases), so that the same widget always gives the same handle.

#include "platform/win_api.h"

class QIcon;
class QMenu;
class QWidget;
struct DropFiles;

inline HWND HwndOf(QWidget* widget) { return reinterpret_cast<HWND>(widget); }
inline QWidget* WidgetOf(HWND hWnd) { return reinterpret_cast<QWidget*>(hWnd); }

inline HMENU HmenuOf(QMenu* menu) { return reinterpret_cast<HMENU>(menu); }
inline QMenu* MenuOf(HMENU hMenu) { return reinterpret_cast<QMenu*>(hMenu); }

inline HICON HiconOf(QIcon* icon) { return reinterpret_cast<HICON>(icon); }
inline QIcon* IconOf(HICON hIcon) { return reinterpret_cast<QIcon*>(hIcon); }

inline HDROP HdropOf(DropFiles* files) { return reinterpret_cast<HDROP>(files); }
inline DropFiles* DropFilesOf(HDROP hDrop) { return reinterpret_cast<DropFiles*>(hDrop); }
