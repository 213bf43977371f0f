#pragma once
// Message boxes and file dialogs. They run behind a small interface so that tests can
// answer them; the real ones are the platform's own.

#include <string>

#include "platform/cwnd.h"

struct FileDialogRequest {
  bool open;              // open dialog (true) or save dialog (false)
  std::string defaultExt; // ".moe": added when the chosen name has no extension
  DWORD flags;            // OFN_ flags
  std::string filter;     // "text|pattern|text|pattern||"
};

class ModalServices {
 public:
  virtual ~ModalServices() = default;
  // Returns IDOK, IDYES or IDNO as the user answered.
  virtual int MessageBox(CWnd* owner, const std::string& text, const std::string& caption, UINT type) = 0;
  // True with the chosen file's full path when the user confirmed a file. The path is empty
  // when the dialog cannot name the chosen file in the bytes of its name.
  virtual bool FileDialog(CWnd* owner, const FileDialogRequest& request, std::string& path) = 0;
};

// The services in use; the real ones unless a test installed its own (nullptr restores them).
ModalServices& GetModalServices();
void SetModalServices(ModalServices* services);

int AfxMessageBox(const std::string& text, UINT type = MB_OK, UINT helpId = 0);

class CFileDialog {
 public:
  CFileDialog(BOOL openFileDialog, const char* defaultExt, const char* fileName, DWORD flags, const char* filter,
              CWnd* parent);
  INT_PTR DoModal();
  std::string GetPathName() const { return m_path; }

 private:
  FileDialogRequest m_request;
  CWnd* m_parent;
  std::string m_path;
};
