#pragma once
// The program's message loop: each queued message passes the message filter of its dialog,
// then the dialog's own keyboard handling (Tab, arrows, mnemonics), before it is dispatched.

#include "platform/win32/sdk.h"

void DispatchThroughDialog(MSG& msg);
// Runs the loop until `done` says so or the loop is told to quit (WM_QUIT is kept for the
// outer loop).
template <typename Done>
void RunMessageLoop(Done done) {
  MSG msg;
  while (!done()) {
    const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (got < 0) return;
    DispatchThroughDialog(msg);
  }
}
