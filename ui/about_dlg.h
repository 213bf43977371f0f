#pragma once
// The About box: the icon, the version and an OK button.

#include "platform/dialog.h"

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
};
