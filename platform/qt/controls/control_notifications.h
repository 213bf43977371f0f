#pragma once
// What a control tells others: its dialog, by notification messages, and screen readers.

#include "platform/win_api.h"

class QWidget;

// Sends a notification to the dialog that holds `control`: WM_COMMAND(id, code).
void NotifyParent(QWidget* control, UINT code);

// Tells screen readers, when one listens, that a control's value changed.
void NotifyValueChange(QWidget* control, int value);
