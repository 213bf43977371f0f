#pragma once
// Icons as the window code holds them: an opaque handle.

using HICON = const void*;

// The icon resource `id`, loaded once and kept for the life of the program.
HICON AfxLoadIcon(int id);
