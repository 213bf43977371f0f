#include "platform/win32/label_fit.h"

#include <algorithm>
#include <string>

namespace {
constexpr UINT_PTR kLabelFitId = 0x4C46;  // "LF"
constexpr const wchar_t* kBoxWidthProperty = L"Tarnwick2.BoxWidth";

int TextWidth(HWND label) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(label)) + 1, L'\0');
  const int length = ::GetWindowTextW(label, text.data(), static_cast<int>(text.size()));
  if (length <= 0) return 0;
  HDC dc = ::GetDC(label);
  HGDIOBJ old =
      ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(label, WM_GETFONT, 0, 0)));
  // Measured as the static draws its text, on one line.
  const auto style = static_cast<DWORD>(::GetWindowLongPtrW(label, GWL_STYLE));
  UINT format = DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS;
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  RECT r{0, 0, 0, 0};
  ::DrawTextW(dc, text.c_str(), length, &r, format);
  // A last glyph may reach past its advance.
  ABC abc{};
  if (::GetCharABCWidthsW(dc, text[static_cast<std::size_t>(length - 1)],
                          text[static_cast<std::size_t>(length - 1)], &abc))
    r.right += std::max(0, -abc.abcC);
  ::SelectObject(dc, old);
  ::ReleaseDC(label, dc);
  return r.right - r.left;
}

void Fit(HWND label) {
  const int box = static_cast<int>(reinterpret_cast<INT_PTR>(::GetPropW(label, kBoxWidthProperty)));
  RECT frame;
  ::GetWindowRect(label, &frame);
  HWND parent = ::GetParent(label);
  POINT origin{frame.left, frame.top};
  ::ScreenToClient(parent, &origin);
  RECT room;
  ::GetClientRect(parent, &room);
  int wanted = std::max(box, TextWidth(label));
  wanted = std::min(wanted, std::max(box, static_cast<int>(room.right - origin.x)));
  if (wanted == frame.right - frame.left) return;
  ::SetWindowPos(label, nullptr, 0, 0, wanted, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ::InvalidateRect(label, nullptr, TRUE);
}

LRESULT CALLBACK LabelProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR) {
  if (message == WM_NCDESTROY) {
    ::RemovePropW(label, kBoxWidthProperty);
    ::RemoveWindowSubclass(label, LabelProc, kLabelFitId);
    return ::DefSubclassProc(label, message, wParam, lParam);
  }
  const LRESULT result = ::DefSubclassProc(label, message, wParam, lParam);
  if (message == WM_SETTEXT || message == WM_SETFONT) Fit(label);
  return result;
}
BOOL CALLBACK TakeLabel(HWND label, LPARAM lParam) {
  wchar_t className[16] = {};
  ::GetClassNameW(label, className, 16);
  const auto type = static_cast<DWORD>(::GetWindowLongPtrW(label, GWL_STYLE)) & SS_TYPEMASK;
  if (::GetParent(label) != reinterpret_cast<HWND>(lParam) ||
      ::lstrcmpiW(className, WC_STATICW) != 0 || (type != SS_LEFT && type != SS_LEFTNOWORDWRAP))
    return TRUE;
  RECT frame;
  ::GetWindowRect(label, &frame);
  ::SetPropW(label, kBoxWidthProperty,
             reinterpret_cast<HANDLE>(static_cast<INT_PTR>(frame.right - frame.left)));
  ::SetWindowSubclass(label, LabelProc, kLabelFitId, 0);
  Fit(label);
  return TRUE;
}
}  // namespace

void KeepLabelsWhole(HWND dialog) {
  ::EnumChildWindows(dialog, TakeLabel, reinterpret_cast<LPARAM>(dialog));
}
