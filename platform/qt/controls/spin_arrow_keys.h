#pragma once
// The Up and Down arrow keys in a spin's buddy box step the spin.

#include <QObject>
#include <functional>
#include <utility>

class SpinArrowKeys : public QObject {
  Q_OBJECT
 public:
  // `step` takes +1 for Up and -1 for Down.
  SpinArrowKeys(std::function<void(int)> step, QObject* parent)
      : QObject(parent), m_step(std::move(step)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(int)> m_step;
};
