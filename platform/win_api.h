#pragma once
// The basic types, handles, message numbers and flags that the program's window code speaks,
// by the desktop platform's own names and values: on Windows from the system's headers,
// elsewhere from this layer's definitions of the same names. Window, menu, icon and drop
// handles are opaque; only a realisation of the platform knows what stands behind them.

#if defined(_WIN32)
#include "platform/win32/sdk.h"
#else
#include "platform/own/win_types.h"
#endif

// The low four bits of a system command are the system's own; the command is the rest.
inline constexpr UINT SC_COMMAND_MASK = 0xFFF0;
