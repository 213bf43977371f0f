// The system's message box and common file dialogs.

#include "platform/modal.h"

#include <vector>

#include "platform/system_modals.h"
#include "platform/win32/sdk.h"
#include "platform/win32/text.h"
#include "platform/win_app.h"

namespace {

HWND OwnerWindow(CWnd* owner) {
  return owner && owner->GetSafeHwnd() ? ::GetAncestor(owner->GetSafeHwnd(), GA_ROOT)
                                       : ::GetActiveWindow();
}

// "text|pattern|...||" as the dialog takes it: each "|" a terminating zero.
std::wstring FilterOf(const std::string& filter) {
  std::wstring wide = WideText(filter);
  for (wchar_t& c : wide) {
    if (c == L'|') c = L'\0';
  }
  return wide;
}

class Win32ModalServices : public ModalServices {
 public:
  int MessageBox(CWnd* owner, const std::string& text, const std::string& caption,
                 UINT type) override {
    return ::MessageBoxW(OwnerWindow(owner), WideText(text).c_str(), WideText(caption).c_str(),
                         type);
  }

  bool FileDialog(CWnd* owner, const FileDialogRequest& request, std::string& path) override {
    // Room for the longest name the system's file calls take.
    std::vector<wchar_t> file(32768, L'\0');
    const std::wstring filter = FilterOf(request.filter);
    const std::string ext = !request.defaultExt.empty() && request.defaultExt[0] == '.'
                                ? request.defaultExt.substr(1)
                                : request.defaultExt;
    const std::wstring defaultExt = WideText(ext);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = OwnerWindow(owner);
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
    ofn.Flags = request.flags | OFN_EXPLORER;
    const BOOL chosen = request.open ? ::GetOpenFileNameW(&ofn) : ::GetSaveFileNameW(&ofn);
    if (!chosen) return false;
    path = ProgramText(file.data(), ::wcslen(file.data()));
    return true;
  }
};

}  // namespace

ModalServices& SystemModalServices() {
  static Win32ModalServices real;
  return real;
}

// The box that has the focus sees its loss as the modal window takes the focus, as with any
// other window, and gets it back when the modal window closes.
int AfxMessageBox(const std::string& text, UINT type, UINT) {
  return GetModalServices().MessageBox(CWnd::FromHandle(::GetActiveWindow()), text, AfxGetAppName(),
                                       type);
}

INT_PTR CFileDialog::DoModal() {
  return GetModalServices().FileDialog(m_parent, m_request, m_path) ? IDOK : IDCANCEL;
}
