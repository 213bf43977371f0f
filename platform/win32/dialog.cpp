// A dialog made by the system from an in-memory template: the system lays it out in dialog
// units of its font and runs Tab and the focus; a modal dialog runs the program's message
// loop, so that its message filter sees every queued message before dispatch.

#include "platform/dialog.h"

#include <string>

#include "platform/icon_handle.h"
#include "platform/win32/dialog_template.h"
#include "platform/win32/icon.h"
#include "platform/win32/label_fit.h"
#include "platform/win32/menu_build.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/sdk.h"
#include "platform/win32/value_box_fit.h"

namespace {
// Set on a dialog's window once it is ended; the modal loop stops at it.
constexpr const wchar_t* kEndedProperty = L"Tarnwick2.Ended";

// The window object handles every message through its subclass; the dialog procedure leaves
// everything to the system's dialog manager.
INT_PTR CALLBACK DialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The menu bar takes its room from the window, not from the client area the template gives.
void SetMenuBarKeepingClient(HWND dialog, HMENU bar) {
  RECT client;
  ::GetClientRect(dialog, &client);
  ::SetMenu(dialog, bar);
  const auto style = static_cast<DWORD>(::GetWindowLongPtrW(dialog, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrW(dialog, GWL_EXSTYLE));
  ::AdjustWindowRectEx(&client, style, TRUE, exStyle);
  ::SetWindowPos(dialog, nullptr, 0, 0, client.right - client.left, client.bottom - client.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CentreInWorkArea(HWND dialog) {
  RECT area, frame;
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  ::GetWindowRect(dialog, &frame);
  const int x = area.left + ((area.right - area.left) - (frame.right - frame.left)) / 2;
  const int y = area.top + ((area.bottom - area.top) - (frame.bottom - frame.top)) / 2;
  ::SetWindowPos(dialog, nullptr, x > area.left ? x : area.left, y > area.top ? y : area.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CALLBACK DetachChild(HWND child, LPARAM) {
  if (CWnd* wnd = CWnd::FromHandle(child); wnd && wnd->GetSafeHwnd() == child) wnd->Detach();
  return TRUE;
}
}  // namespace

void CDialog::Realise() {
  const DialogTemplate* t = resources::FindDialog(m_templateId);
  if (!t) return;
  const std::vector<DWORD> bytes = BuildDialogTemplate(*t);
  // The window that is active now owns the dialog, as the main window owns the About box.
  HWND owner = ::GetActiveWindow();
  HWND hWnd = ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr),
                                           reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), owner,
                                           DialogProc, 0);
  if (!hWnd) return;
  Attach(hWnd);
  if (t->menuId) SetMenuBarKeepingClient(hWnd, CreateMenuBar(t->menuId));
  for (const ControlTemplate& c : t->controls) {
    HWND item = c.id < 0 ? nullptr : ::GetDlgItem(hWnd, c.id);
    if (c.kind == ControlKind::kIcon && !item) {
      // An icon control without an id is still the one of its kind in the template's order.
      for (HWND w = ::GetWindow(hWnd, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
        if ((::GetWindowLongPtrW(w, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) item = w;
      }
    }
    if (c.kind == ControlKind::kIcon && item) {
      ::SendMessageW(item, STM_SETICON, reinterpret_cast<WPARAM>(AfxLoadIcon(std::stoi(c.text))),
                     0);
    }
    if (c.id < 0 || !item) continue;
    auto plain = std::make_unique<CWnd>();
    plain->Attach(item);
    m_plainWindows.push_back(std::move(plain));
  }
  const BOOL focusFirst = OnInitDialog();
  KeepLabelsWhole(hWnd);
  KeepValueBoxesWhole(hWnd);
  // A dialog that gave itself no icon in OnInitDialog shows the program's in its caption.
  if (HICON icon = ApplicationIcon(); icon && !::SendMessageW(hWnd, WM_GETICON, ICON_BIG, 0)) {
    ::SendMessageW(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    ::SendMessageW(hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  }
  // One icon set for both sizes gives the caption its own small image rather than a shrunk one.
  const auto small = reinterpret_cast<HICON>(::SendMessageW(hWnd, WM_GETICON, ICON_SMALL, 0));
  if (HICON image = SmallImageOf(small); image != small)
    ::SendMessageW(hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(image));
  CentreInWorkArea(hWnd);
  ::ShowWindow(hWnd, SW_SHOW);
  if (!focusFirst) return;
  for (const ControlTemplate& c : t->controls) {
    HWND item = c.id < 0 ? nullptr : ::GetDlgItem(hWnd, c.id);
    if ((c.style & WS_TABSTOP) && item) {
      // As the dialog manager gives the focus: an edit box's text is selected with it.
      ::SendMessageW(hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item), TRUE);
      break;
    }
  }
}

void CDialog::Teardown() {
  if (!m_hWnd) return;
  ::EnumChildWindows(m_hWnd, DetachChild, 0);
  m_plainWindows.clear();
  HWND hWnd = Detach();
  ::RemovePropW(hWnd, kEndedProperty);
  ::DestroyWindow(hWnd);
}

INT_PTR CDialog::DoModal() {
  Realise();
  HWND hWnd = m_hWnd;
  if (!hWnd) return -1;
  HWND owner = ::GetWindow(hWnd, GW_OWNER);
  if (owner) ::EnableWindow(owner, FALSE);
  RunMessageLoop([hWnd] { return !::IsWindow(hWnd) || ::GetPropW(hWnd, kEndedProperty); });
  // The owner takes the activation back before the dialog goes.
  if (owner) {
    ::EnableWindow(owner, TRUE);
    ::SetActiveWindow(owner);
  }
  Teardown();
  return m_result;
}

BOOL CDialog::Create() {
  Realise();
  return m_hWnd ? TRUE : FALSE;
}

void CDialog::EndDialog(int result) {
  m_result = result;
  if (!m_hWnd) return;
  ::SetPropW(m_hWnd, kEndedProperty, reinterpret_cast<HANDLE>(1));
  ::PostMessageW(m_hWnd, WM_NULL, 0, 0);  // wakes the modal loop
}

void CDialog::CommitFocusedBox() {
  HWND focus = ::GetFocus();
  if (!m_hWnd || !focus || ::GetParent(focus) != m_hWnd) return;
  wchar_t className[16] = {};
  ::GetClassNameW(focus, className, 16);
  if (::lstrcmpiW(className, WC_EDITW) != 0) return;
  ::SendMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(focus), EN_KILLFOCUS),
                 reinterpret_cast<LPARAM>(focus));
}
