// A window object stands for a native window by subclassing it: the window's messages reach
// WindowProc, and the default processing is the rest of the window's subclass chain.

#include "platform/cwnd.h"

#include "platform/win32/sdk.h"
#include "platform/win32/text.h"
#include "platform/window_routing.h"

namespace {
constexpr UINT_PTR kSubclassId = 1;

LRESULT CALLBACK SubclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR) {
  CWnd* wnd = CWnd::FromHandle(hWnd);
  if (!wnd) return DefSubclassProc(hWnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    wnd->Detach();
    return DefSubclassProc(hWnd, message, wParam, lParam);
  }
  return wnd->WindowProc(message, wParam, lParam);
}
}  // namespace

void RouteWindowMessages(HWND hWnd) { SetWindowSubclass(hWnd, SubclassProc, kSubclassId, 0); }

void EndWindowRouting(HWND hWnd) { RemoveWindowSubclass(hWnd, SubclassProc, kSubclassId); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return m_hWnd ? ::SendMessageW(m_hWnd, message, wParam, lParam) : 0;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return m_hWnd ? ::PostMessageW(m_hWnd, message, wParam, lParam) : FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return m_hWnd ? DefSubclassProc(m_hWnd, message, wParam, lParam) : 0;
}

void CWnd::SetWindowText(const std::string& text) {
  if (m_hWnd) ::SetWindowTextW(m_hWnd, WideText(text).c_str());
}

std::string CWnd::GetWindowText() const {
  if (!m_hWnd) return {};
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(m_hWnd)) + 1, L'\0');
  const int n = ::GetWindowTextW(m_hWnd, text.data(), static_cast<int>(text.size()));
  return ProgramText(text.data(), static_cast<std::size_t>(n > 0 ? n : 0));
}

int CWnd::GetDlgCtrlID() const { return m_hWnd ? ::GetDlgCtrlID(m_hWnd) : 0; }

CWnd* CWnd::GetDlgItem(int id) const {
  // The window code asks any of the dialog's windows for a control of the dialog.
  HWND dialog = m_hWnd ? ::GetAncestor(m_hWnd, GA_ROOT) : nullptr;
  HWND item = dialog ? ::GetDlgItem(dialog, id) : nullptr;
  return item ? FromHandle(item) : nullptr;
}

CWnd* CWnd::SetFocus() {
  HWND previous = m_hWnd ? ::SetFocus(m_hWnd) : ::GetFocus();
  return previous ? FromHandle(previous) : nullptr;
}

CWnd* CWnd::GetParent() const {
  for (HWND p = m_hWnd ? ::GetParent(m_hWnd) : nullptr; p; p = ::GetParent(p)) {
    if (CWnd* wnd = FromHandle(p)) return wnd;
  }
  return nullptr;
}

void CWnd::ClientToScreen(POINT* point) const {
  if (m_hWnd) ::ClientToScreen(m_hWnd, point);
}
