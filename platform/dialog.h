#pragma once
// A dialog built from a dialog template: its controls, its data exchange, its message
// filter and its modal run.

#include <memory>
#include <string>
#include <vector>

#include "platform/cwnd.h"

class CDataExchange;

class CDialog : public CWnd {
 public:
  explicit CDialog(int templateId, CWnd* parent = nullptr);
  ~CDialog() override;

  // Runs the dialog until it ends; returns the result it ended with.
  INT_PTR DoModal();
  // Creates and shows the dialog without a modal run of its own (the caller's event loop
  // drives it); DestroyWindow ends it.
  BOOL Create();
  void DestroyWindow();
  void EndDialog(int result);
  int Result() const { return m_result; }

  // The message filter: sees every queued message for the dialog and its controls
  // before it is dispatched. TRUE means the message is finished.
  virtual BOOL PreTranslateMessage(MSG* msg);

  // Commits the box that has the focus, as if it lost the focus; the focus stays.
  void CommitFocusedBox();

 protected:
  virtual BOOL OnInitDialog();
  virtual void DoDataExchange(CDataExchange* pDX);
  virtual void OnOK();
  virtual void OnCancel();
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL UpdateData(BOOL saveAndValidate);

 private:
  void Realise();
  void Teardown();
  int m_templateId;
  int m_result = 0;
  std::vector<std::unique_ptr<CWnd>> m_plainWindows;  // controls without a member of their own
};

// Binding of dialog members to controls.
class CDataExchange {
 public:
  CDataExchange(CDialog* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
  CDialog* m_pDlgWnd;
  BOOL m_bSaveAndValidate;
};

void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
void DDX_Text(CDataExchange* pDX, int id, float& value);
void DDX_Text(CDataExchange* pDX, int id, std::string& value);
