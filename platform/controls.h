#pragma once
// Control classes for the spin and progress controls of a dialog.

#include "platform/cwnd.h"

class CSpinButtonCtrl : public CWnd {
 public:
  void SetRange(int lower, int upper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(static_cast<unsigned>(upper), static_cast<unsigned>(lower))); }
  int SetPos(int pos) { return static_cast<int>(SendMessage(UDM_SETPOS, 0, MAKELPARAM(static_cast<unsigned>(pos), 0))); }
};

class CProgressCtrl : public CWnd {
 public:
  int GetPos() { return static_cast<int>(SendMessage(PBM_GETPOS, 0, 0)); }
  int SetPos(int pos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(pos), 0)); }
};
