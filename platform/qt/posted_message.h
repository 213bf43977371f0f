#pragma once
// A message in the event queue, as PostMessage leaves it there.

#include <QEvent>

#include "platform/win_api.h"

class PostedMessageEvent : public QEvent {
 public:
  PostedMessageEvent(UINT message, WPARAM wParam, LPARAM lParam)
      : QEvent(EventType()), m_message(message), m_wParam(wParam), m_lParam(lParam) {}

  static QEvent::Type EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }

  UINT message() const { return m_message; }
  WPARAM wParam() const { return m_wParam; }
  LPARAM lParam() const { return m_lParam; }

 private:
  UINT m_message;
  WPARAM m_wParam;
  LPARAM m_lParam;
};
