#include "platform/win32/value_box_fit.h"

#include <map>
#include <string>

namespace {
constexpr UINT_PTR kValueBoxFitId = 0x5646;  // "VF"
constexpr const wchar_t* kMarginsProperty = L"Tarnwick2.Margins";
constexpr int kMostCondensed = 70;  // per cent of the font's own width

bool IsOneLineEdit(HWND window) {
  wchar_t className[16] = {};
  ::GetClassNameW(window, className, 16);
  return ::lstrcmpiW(className, WC_EDITW) == 0 &&
         !(::GetWindowLongPtrW(window, GWL_STYLE) & ES_MULTILINE);
}

// The dialog's font drawn at a narrower average character width, made once for the run.
HFONT CondensedFont(HFONT base, int width) {
  static std::map<std::pair<HFONT, int>, HFONT> made;
  HFONT& font = made[{base, width}];
  if (!font) {
    LOGFONTW face{};
    ::GetObjectW(base, sizeof face, &face);
    face.lfWidth = width;
    font = ::CreateFontIndirectW(&face);
  }
  return font;
}

int TextWidth(HDC dc, HFONT font, const std::wstring& text) {
  ::SelectObject(dc, font);
  SIZE size{};
  ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// The widest of the dialog's font and its condensed forms in which `text` fits `room`; none
// when even the most condensed does not.
HFONT FittingFont(HWND box, HFONT base, const std::wstring& text, int room) {
  HDC dc = ::GetDC(box);
  HGDIOBJ old = ::SelectObject(dc, base);
  HFONT chosen = base;
  const int natural = TextWidth(dc, base, text);
  if (natural > room) {
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    chosen = nullptr;
    for (int width = metrics.tmAveCharWidth - 1; width > 0 && !chosen; --width) {
      HFONT condensed = CondensedFont(base, width);
      const int shown = TextWidth(dc, condensed, text);
      if (shown * 100 < natural * kMostCondensed) break;
      if (shown <= room) chosen = condensed;
    }
  }
  ::SelectObject(dc, old);
  ::ReleaseDC(box, dc);
  return chosen;
}

void Fit(HWND dialog, HWND box) {
  const auto margins = static_cast<DWORD>(
      reinterpret_cast<UINT_PTR>(::GetPropW(box, kMarginsProperty)) & 0xFFFFFFFFu);
  RECT client;
  ::GetClientRect(box, &client);
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(box)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(::GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
  const auto base = reinterpret_cast<HFONT>(::SendMessageW(dialog, WM_GETFONT, 0, 0));
  // The room between the margins the box has in the dialog's font, less the caret's pixel;
  // a text that fits no condensed form there ("-100.0") may take the margins too.
  DWORD shownMargins = margins;
  HFONT font = FittingFont(box, base, text, client.right - LOWORD(margins) - HIWORD(margins) - 1);
  if (!font) {
    shownMargins = 0;
    font = FittingFont(box, base, text, client.right - 1);
  }
  if (!font) shownMargins = margins, font = base;
  if (font == reinterpret_cast<HFONT>(::SendMessageW(box, WM_GETFONT, 0, 0)) &&
      shownMargins == static_cast<DWORD>(::SendMessageW(box, EM_GETMARGINS, 0, 0)))
    return;
  ::SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // A new font gives the box the margins of that font: it keeps those of the dialog's.
  ::SendMessageW(box, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, shownMargins);
  // The text is laid out again from its start, not scrolled as it was in the wider font.
  DWORD start = 0, end = 0;
  ::SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  ::SendMessageW(box, EM_SETSEL, 0, 0);
  ::SendMessageW(box, EM_SETSEL, start, end);
  ::InvalidateRect(box, nullptr, TRUE);
}

BOOL CALLBACK LeaveBox(HWND child, LPARAM) {
  ::RemovePropW(child, kMarginsProperty);
  return TRUE;
}

LRESULT CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR) {
  if (message == WM_DESTROY) ::EnumChildWindows(dialog, LeaveBox, 0);
  if (message == WM_NCDESTROY) ::RemoveWindowSubclass(dialog, DialogProc, kValueBoxFitId);
  const LRESULT result = ::DefSubclassProc(dialog, message, wParam, lParam);
  if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && lParam) {
    HWND box = reinterpret_cast<HWND>(lParam);
    if (::GetPropW(box, kMarginsProperty)) Fit(dialog, box);
  }
  return result;
}

BOOL CALLBACK TakeBox(HWND child, LPARAM lParam) {
  if (::GetParent(child) != reinterpret_cast<HWND>(lParam) || !IsOneLineEdit(child)) return TRUE;
  // The margins the system gave the box from the dialog's font, kept with it.
  const auto margins = static_cast<DWORD>(::SendMessageW(child, EM_GETMARGINS, 0, 0));
  // A bit above them keeps the property set when both margins are 0.
  ::SetPropW(child, kMarginsProperty,
             reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(margins) | (UINT_PTR{1} << 32)));
  Fit(reinterpret_cast<HWND>(lParam), child);
  return TRUE;
}
}  // namespace

void KeepValueBoxesWhole(HWND dialog) {
  ::SetWindowSubclass(dialog, DialogProc, kValueBoxFitId, 0);
  ::EnumChildWindows(dialog, TakeBox, reinterpret_cast<LPARAM>(dialog));
}
