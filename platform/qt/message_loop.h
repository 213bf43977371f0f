#pragma once
// The platform's message loop: Qt's event loop with the dialogs' message filters in it.

#include <QApplication>
#include <memory>

// The application every window of the program runs in. Its event delivery hands each key
// press, left-button press and posted message for a dialog or its controls to that
// dialog's PreTranslateMessage before dispatching it.
std::unique_ptr<QApplication> CreatePlatformApplication(int& argc, char** argv);
