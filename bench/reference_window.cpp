#include "reference_window.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSpinBox>

namespace {

constexpr int kRowHeight = 16;
constexpr int kRowsPerColumn = 30;
constexpr int kColumnWidth = 262;
constexpr int kTop = 24;  // below the menu bar

}  // namespace

ReferenceWindow::ReferenceWindow() {
  setWindowTitle(QStringLiteral("Reference"));
  QFont font;
  font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
  font.setPixelSize(12);
  setFont(font);

  auto* bar = new QMenuBar(this);
  QMenu* file = bar->addMenu(QStringLiteral("ファイル(&F)"));
  for (const char* text : {"新規作成(&N)", "ファイルを開く", "名前をつけて保存", "テキスト形式で出力", "上書き保存"}) {
    file->addAction(QString::fromUtf8(text));
  }
  file->addSeparator();
  file->addAction(QStringLiteral("終了(&E)"));
  bar->addMenu(QStringLiteral("プリセット1(&P)"));
  bar->addMenu(QStringLiteral("プリセット2(&R)"));
  bar->setGeometry(0, 0, 2 * kColumnWidth, kTop - 2);

  for (int i = 0; i < model::kSkillCount; ++i) {
    const int x = (i / kRowsPerColumn) * kColumnWidth;
    const int y = kTop + (i % kRowsPerColumn) * (kRowHeight + 2);
    Row& row = m_rows[static_cast<std::size_t>(i)];
    row.bar = new QProgressBar(this);
    row.bar->setRange(0, 1000);
    row.bar->setTextVisible(false);
    row.bar->setGeometry(x + 4, y + 3, 100, kRowHeight - 6);
    row.label = new QLabel(QString::fromUtf8(model::kSkills[static_cast<std::size_t>(i)].label), this);
    row.label->setGeometry(x + 108, y, 70, kRowHeight);
    row.spin = new QSpinBox(this);
    row.spin->setRange(0, 100);
    row.spin->setGeometry(x + 180, y, 40, kRowHeight);
    row.edit = new QLineEdit(QStringLiteral("0.0"), this);
    row.edit->setAlignment(Qt::AlignRight);
    row.edit->setGeometry(x + 222, y, 36, kRowHeight);
  }
  const int bottom = kTop + kRowsPerColumn * (kRowHeight + 2);
  m_total = new QLabel(this);
  m_total->setGeometry(4, bottom + 4, 200, kRowHeight);
  m_memo = new QPlainTextEdit(this);
  m_memo->setGeometry(4, bottom + 24, 2 * kColumnWidth - 8, 64);
  resize(2 * kColumnWidth, bottom + 92);
}

void ReferenceWindow::ShowValue(int row, float value) {
  Row& r = m_rows[static_cast<std::size_t>(row)];
  r.edit->setText(QString::number(static_cast<double>(value), 'f', 1));
  r.spin->setValue(static_cast<int>(value));
  r.bar->setValue(static_cast<int>(value * 10.0f));
}

void ReferenceWindow::SetTotal(const QString& text) { m_total->setText(text); }
void ReferenceWindow::SetMemo(const QString& text) { m_memo->setPlainText(text); }
