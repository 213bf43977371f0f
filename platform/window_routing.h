#pragma once
// What a realisation does when a window object takes a native window or lets it go: where the
// system delivers the window's messages itself, they are turned to the object's WindowProc.

#include "platform/win_api.h"

// hWnd's messages go to the window object that has just attached it.
void RouteWindowMessages(HWND hWnd);
// They no longer do: the object that owned hWnd has detached it.
void EndWindowRouting(HWND hWnd);
