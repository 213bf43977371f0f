#pragma once
// Files dropped on a window of the program from the X server's side, as a file manager of the
// desktop drops them: the host's drag source (xdnd_drop.c) offers their names to the window
// under a screen point, and wine hands them to that window as WM_DROPFILES.

#include <windows.h>

#include <string>
#include <vector>

enum class DropOutcome { kDropped, kRefused, kNoTarget, kNoAnswer, kNoDragSource };

// Drops `files` (Windows paths on wine's drive Z:) at `screen` and waits for the drag to end.
DropOutcome DropFilesAt(POINT screen, const std::vector<std::wstring>& files);
