#pragma once
// A write beyond the process's file size limit (ulimit -f) is a failed write, not the end
// of the program: without this the system ends the process with SIGXFSZ, with no message and
// the user's work lost. Called once at start by each program.

namespace rt {

void IgnoreFileSizeSignal();

}  // namespace rt
