#pragma once
// A window as the program's window code sees it: addressed by control id, spoken to with
// messages, and open to subclassing by the program's own control classes.

#include <string>

#include "platform/win_api.h"

class CWnd {
 public:
  CWnd() = default;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
  virtual ~CWnd();

  // The native window this object stands for, or nullptr before it is attached.
  HWND GetSafeHwnd() const { return m_hWnd; }
  // The permanent window object of a native window, or nullptr when it has none.
  static CWnd* FromHandle(HWND hWnd);

  // Makes this object the window's permanent owner: its messages reach WindowProc.
  void Attach(HWND hWnd);
  HWND Detach();

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Queues the message; the message filter of the window's dialog sees it before dispatch.
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Default processing of the message being handled.
  LRESULT Default();

  void SetWindowText(const std::string& text);
  std::string GetWindowText() const;
  int GetDlgCtrlID() const;
  CWnd* GetDlgItem(int id) const;
  void SetDlgItemText(int id, const std::string& text);
  CWnd* SetFocus();
  CWnd* GetParent() const;
  void ClientToScreen(POINT* point) const;

  // Entry of every message sent, posted or raised by the window.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  // The message map of a derived class; TRUE when it handled the message.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

  HWND m_hWnd = nullptr;

 private:
  MSG m_current{};
};
