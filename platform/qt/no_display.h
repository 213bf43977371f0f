#pragma once
// Start-up without a screen: when the toolkit cannot open the window system, the program says
// so in one line of its own and ends with status 1, instead of the toolkit's advice and an
// abort.

#include <QtGlobal>

// Watches the toolkit's messages while it lives. A fatal one ends the program with the line
// "NAME: no display to open the window on; ..."; the others wait and are passed on when the
// guard ends, so that a start-up that succeeds loses none of them.
class ExitWithoutDisplay {
 public:
  explicit ExitWithoutDisplay(const char* programPath);
  ~ExitWithoutDisplay();
  ExitWithoutDisplay(const ExitWithoutDisplay&) = delete;
  ExitWithoutDisplay& operator=(const ExitWithoutDisplay&) = delete;

 private:
  QtMessageHandler m_previous;
};
