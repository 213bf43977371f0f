#include "platform/win32/message_loop.h"

#include "platform/dialog.h"

void DispatchThroughDialog(MSG& msg) {
  HWND root = msg.hwnd ? ::GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  if (auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(root))) {
    if (dialog->PreTranslateMessage(&msg)) return;
    if (::IsDialogMessageW(root, &msg)) return;
  }
  ::TranslateMessage(&msg);
  ::DispatchMessageW(&msg);
}
