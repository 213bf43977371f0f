#pragma once
// The yardstick for the planner's window: a bare Qt window with the same 60 rows (label,
// line edit, spin box, progress bar) in plain stock widgets, a total label, a memo and a
// menu bar, placed by fixed geometry and with no behaviour behind it.

#include <QWidget>
#include <array>

#include "model/skill_catalogue.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QSpinBox;

class ReferenceWindow : public QWidget {
 public:
  ReferenceWindow();

  // Shows one value in a row as a window would after reading a file: the text, the spin's
  // whole part and the bar's tenths.
  void ShowValue(int row, float value);
  void SetTotal(const QString& text);
  void SetMemo(const QString& text);

 private:
  struct Row {
    QLabel* label;
    QLineEdit* edit;
    QSpinBox* spin;
    QProgressBar* bar;
  };
  std::array<Row, model::kSkillCount> m_rows{};
  QLabel* m_total;
  QPlainTextEdit* m_memo;
};
