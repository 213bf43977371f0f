#pragma once
// Small event filters that give edit boxes the focus behaviour of the platform's controls.

#include <QObject>

// Raises EN_KILLFOCUS when the box loses the focus. An opening menu takes the focus only
// for as long as it is open, so that focus-out is not a loss of the focus.
class KillFocusNotifier : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // The box's text was just committed; the next focus-out need not commit it again.
  static void MarkCommitted(QObject* box);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

class NativeSpin;

// The Up and Down arrow keys in a spin's buddy step the spin.
class SpinArrowKeys : public QObject {
  Q_OBJECT
 public:
  SpinArrowKeys(NativeSpin* spin, QObject* parent) : QObject(parent), m_spin(spin) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  NativeSpin* m_spin;
};
