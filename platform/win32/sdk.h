#pragma once
// The Win32 names of the window code from the system's own headers. Every source of the
// program sees them with the same settings, so that a name the headers map to its wide form
// (SendMessage, MessageBox, DragQueryFile) is the same name in each of them.

#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif

#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>
