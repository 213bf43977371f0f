#pragma once
// Icons as the window code holds them: an opaque handle.

#include "platform/win_api.h"

// The icon resource `id`, loaded once and kept for the life of the program.
HICON AfxLoadIcon(int id);
// Icon `id` as the icon of every window that sets none of its own; without an application
// object, nothing.
void UseAsApplicationIcon(int id);
