#include "tests/support/memo_twin.h"

#include <QApplication>
#include <QScrollBar>

namespace {

QString KeyName(int key, Qt::KeyboardModifiers modifiers) {
  return QKeySequence(QKeyCombination(modifiers, Qt::Key(key))).toString();
}

QString Visible(QString text) {
  text.replace(u'\n', QStringLiteral("\\n"))
      .replace(QChar::LineSeparator, QStringLiteral("\\u2028"));
  return text.size() > 40 ? text.left(40) + QStringLiteral("…(%1)").arg(text.size()) : text;
}

// Where two texts part, with a little of each from there.
QString FirstDifference(const QString& box, const QString& stock) {
  qsizetype i = 0;
  while (i < box.size() && i < stock.size() && box[i] == stock[i]) ++i;
  return QStringLiteral("text differs at %1 of %2/%3: box \"%4\", stock \"%5\"")
      .arg(i)
      .arg(box.size())
      .arg(stock.size())
      .arg(Visible(box.mid(i, 20)), Visible(stock.mid(i, 20)));
}

}  // namespace

QString MemoEvent::Describe() const {
  switch (kind) {
    case Key:
      return KeyName(key, modifiers) +
             (text.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(Visible(text))) +
             (repeat > 1 ? QStringLiteral("×%1").arg(repeat) : QString());
    case InputMethod:
      return QStringLiteral("input method \"%1\"").arg(text);
    case Composing:
      return QStringLiteral("input method composing, then \"%1\"").arg(text);
    case StillComposing:
      return QStringLiteral("input method composing");
    case Drag:
      return QStringLiteral("drag from %1,%2 to %3,%4")
          .arg(at.x())
          .arg(at.y())
          .arg(to.x())
          .arg(to.y());
    case MenuItem:
      return QStringLiteral("menu item %1").arg(text);
    case Click:
      return QStringLiteral("%1click at %2,%3")
          .arg(modifiers ? QStringLiteral("Shift+") : QString())
          .arg(at.x())
          .arg(at.y());
    case Clipboard:
      return QStringLiteral("clipboard \"%1\"").arg(Visible(text));
    case Wheel:
      return QStringLiteral("wheel %1×%2").arg(QChar(key > 0 ? u'↓' : u'↑')).arg(repeat);
    case ScrollBarClick:
      return QStringLiteral("scroll bar click at %1,%2").arg(at.x()).arg(at.y());
  }
  return QString();
}

MemoEvent Key(int key, Qt::KeyboardModifiers modifiers, int repeat) {
  MemoEvent event;
  event.key = key;
  event.modifiers = modifiers;
  event.repeat = repeat;
  return event;
}

MemoEvent Typed(QChar c) {
  MemoEvent event = Key(c == u' ' ? Qt::Key_Space : Qt::Key_A);
  event.text = QString(c);
  return event;
}

MemoTwin::MemoTwin(NativeMemo* box, const QString& memo) : m_box(box) {
  m_box->SetText(memo.toStdString());
  m_stock.setFont(m_box->font());
  m_stock.document()->setDefaultFont(m_box->document()->defaultFont());
  m_stock.setLineWrapMode(m_box->lineWrapMode());
  m_stock.setVerticalScrollBarPolicy(m_box->verticalScrollBarPolicy());
  m_stock.setHorizontalScrollBarPolicy(m_box->horizontalScrollBarPolicy());
  m_stock.setFrameStyle(m_box->frameStyle());
  m_stock.setTabChangesFocus(true);
  m_stock.resize(m_box->size());
  m_stock.setPlainText(memo);
  m_stock.show();
  QVERIFY(QTest::qWaitForWindowExposed(&m_stock));
  m_box->window()->activateWindow();
  m_box->setFocus(Qt::MouseFocusReason);
  QCOMPARE(m_stock.viewport()->size(), m_box->viewport()->size());
}

void MemoTwin::Send(QWidget* widget, const MemoEvent& event) {
  auto* edit = qobject_cast<QPlainTextEdit*>(widget);
  switch (event.kind) {
    case MemoEvent::Key:
      for (int i = 0; i < event.repeat; ++i) {
        QKeyEvent press(QEvent::KeyPress, event.key, event.modifiers, event.text);
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, event.key, event.modifiers, event.text);
        QCoreApplication::sendEvent(widget, &release);
      }
      break;
    case MemoEvent::InputMethod: {
      QInputMethodEvent commit;
      commit.setCommitString(event.text);
      QCoreApplication::sendEvent(widget, &commit);
      break;
    }
    case MemoEvent::Composing:
    case MemoEvent::StillComposing:
      // An input method shows what it composes in place, then commits it or takes it back;
      // keys go to the input method meanwhile.
      for (const QString& composing : {QStringLiteral("に"), QStringLiteral("にほ")}) {
        QInputMethodEvent shown(composing, {});
        QCoreApplication::sendEvent(widget, &shown);
      }
      if (event.kind == MemoEvent::Composing) {
        QInputMethodEvent done;
        done.setCommitString(event.text);
        QCoreApplication::sendEvent(widget, &done);
      }
      break;
    case MemoEvent::Click:
      QTest::mouseClick(edit->viewport(), Qt::LeftButton, event.modifiers, event.at);
      break;
    case MemoEvent::Drag:
      QTest::mousePress(edit->viewport(), Qt::LeftButton, event.modifiers, event.at);
      QTest::mouseMove(edit->viewport(), (event.at + event.to) / 2);
      QTest::mouseMove(edit->viewport(), event.to);
      QTest::mouseRelease(edit->viewport(), Qt::LeftButton, event.modifiers, event.to);
      break;
    case MemoEvent::MenuItem: {
      // The offscreen platform warns that a popup cannot grab the keyboard; nothing to see.
      static QtMessageHandler shown = nullptr;
      shown = qInstallMessageHandler(
          [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!message.startsWith(QLatin1String("This plugin does not support")))
              shown(type, context, message);
          });
      QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(2, 2),
                             edit->mapToGlobal(QPoint(2, 2)));
      QCoreApplication::sendEvent(edit, &open);
      qInstallMessageHandler(shown);
      QWidget* popup = QApplication::activePopupWidget();
      QVERIFY(popup);
      const auto items = popup->findChildren<QAction*>(event.text);
      QVERIFY2(!items.isEmpty(), qPrintable(event.text));
      popup->close();
      if (items.front()->isEnabled()) items.front()->trigger();
      break;
    }
    case MemoEvent::Clipboard:
      break;
    case MemoEvent::Wheel:
      for (int i = 0; i < event.repeat; ++i) {
        const QPoint at = edit->viewport()->rect().center();
        QWheelEvent wheel(at, edit->viewport()->mapToGlobal(at), QPoint(),
                          QPoint(0, event.key > 0 ? -120 : 120), Qt::NoButton, event.modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(edit->viewport(), &wheel);
      }
      break;
    case MemoEvent::ScrollBarClick: {
      QScrollBar* bar = edit->verticalScrollBar();
      QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() + event.at.x(), event.at.y()));
      break;
    }
  }
}

void MemoTwin::Apply(const MemoEvent& event) {
  // Each box finds on the clipboard what it last put there, or what another program did.
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (event.kind == MemoEvent::Clipboard) {
    m_boxClipboard = m_stockClipboard = event.text;
    return;
  }
  const bool cuts = MayDifferByCuts();
  clipboard->setText(m_boxClipboard);
  Send(m_box, event);
  m_boxClipboard = clipboard->text();
  clipboard->setText(m_stockClipboard);
  Send(&m_stock, event);
  m_stockClipboard = clipboard->text();
  const bool apart = m_box->verticalScrollBar()->value() != m_stock.verticalScrollBar()->value();
  m_viewsApart = apart && (cuts || BoxHasCuts());
}

int MemoTwin::Shown(int position) const {
  return int(memo_blocks::ShownText(*m_box->document(), 0, position).size());
}

QString MemoTwin::Difference() const {
  const QString box = m_box->ShownText(), stock = m_stock.toPlainText();
  if (box != stock) return FirstDifference(box, stock);
  const QTextCursor b = m_box->textCursor(), s = m_stock.textCursor();
  if (Shown(b.position()) != s.position() || Shown(b.anchor()) != s.anchor()) {
    return QStringLiteral("caret %1 anchor %2 where stock has %3 and %4")
        .arg(Shown(b.position()))
        .arg(Shown(b.anchor()))
        .arg(s.position())
        .arg(s.anchor());
  }
  const QTextDocument *bd = m_box->document(), *sd = m_stock.document();
  if (bd->isUndoAvailable() != sd->isUndoAvailable() ||
      bd->isRedoAvailable() != sd->isRedoAvailable()) {
    return QStringLiteral("undo/redo available %1/%2 where stock has %3/%4")
        .arg(bd->isUndoAvailable())
        .arg(bd->isRedoAvailable())
        .arg(sd->isUndoAvailable())
        .arg(sd->isRedoAvailable());
  }
  // The toolkit counts lines it has not laid out as one, and the box lays out fewer of a
  // wrapped line: the top lines are compared where both scroll bars span alike.
  const QScrollBar *boxBar = m_box->verticalScrollBar(), *stockBar = m_stock.verticalScrollBar();
  if (!MayDifferByCuts() && boxBar->maximum() == stockBar->maximum() &&
      boxBar->value() != stockBar->value()) {
    return QStringLiteral("top line %1 where stock has %2")
        .arg(boxBar->value())
        .arg(stockBar->value());
  }
  if (m_boxClipboard != m_stockClipboard) {
    return QStringLiteral("clipboard: ") + FirstDifference(m_boxClipboard, m_stockClipboard);
  }
  return QString();
}

QString MemoTwin::AccessibleDifference() const {
  QAccessibleTextInterface* box = QAccessible::queryAccessibleInterface(m_box)->textInterface();
  QAccessibleTextInterface* stock =
      QAccessible::queryAccessibleInterface(const_cast<QPlainTextEdit*>(&m_stock))->textInterface();
  if (!box || !stock) return QStringLiteral("no accessible text");
  const QString boxText = box->text(0, box->characterCount()),
                stockText = stock->text(0, stock->characterCount());
  if (boxText != stockText)
    return QStringLiteral("accessible ") + FirstDifference(boxText, stockText);
  if (box->cursorPosition() != stock->cursorPosition()) {
    return QStringLiteral("accessible caret %1 where stock has %2")
        .arg(box->cursorPosition())
        .arg(stock->cursorPosition());
  }
  return QString();
}

bool MemoTwin::BoxHasCuts() const {
  for (QTextBlock block = m_box->document()->firstBlock(); block.isValid(); block = block.next()) {
    if (memo_blocks::ContinuesLine(block)) return true;
  }
  return false;
}
