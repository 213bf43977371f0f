#pragma once
// A skill's gauge: shows the level in tenths of a point and sets it when clicked.

#include "platform/controls.h"

// Posted by a clicked gauge to its window: wParam the skill number, lParam the clicked position.
inline constexpr UINT WM_GAUGE_SET = WM_USER + 7;

class CSkillGauge : public CProgressCtrl {
 public:
  void SetIndex(int skill) { m_nIndex = skill; }
  int GetIndex() const { return m_nIndex; }
  void OnLButtonDown(UINT flags, POINT point);

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  int m_nIndex = 0;
};
