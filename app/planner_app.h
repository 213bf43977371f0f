#pragma once
// The application object: keeps the command line's build file and runs the main window.

#include "platform/win_app.h"

class CPlannerApp : public CWinApp {
 public:
  CPlannerApp();
  BOOL InitInstance() override;
  int ExitInstance() override;
};
