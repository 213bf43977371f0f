// The memo box edits as a stock plain text box does: both get the same memo and the same keys,
// clicks, drags, wheel turns, context menu items, pastes and input method text (committed, or
// composed in place first), and after every one they hold the same text, caret, selection,
// undo and redo, clipboard, view's top line and accessible text. Known cases first, then
// random runs: TW_MEMO_DIFF_EVENTS sets their length (events a memo), TW_MEMO_DIFF_SEED the
// seed.

#include "tests/support/file_test_support.h"
#include "tests/support/memo_twin.h"

#include <QRandomGenerator>
#include <QScrollBar>
#include <functional>

namespace {

using Events = QList<MemoEvent>;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier, kShift = Qt::ShiftModifier;

QString LongLine() { return QString(10000, u'x'); }
QString ShortLines() {
  QStringList lines;
  for (int i = 0; i < 3000; ++i)
    lines << QStringLiteral("L%1 w%2 z%3").arg(i, 4, 10, QLatin1Char('0')).arg(i % 10).arg(i % 7);
  return lines.join(u'\n');
}
QString Mixed() {
  return QStringLiteral("ab cd\n\n") + QString(5000, u'y') + QStringLiteral("\n\nL1 w z\n") +
         QString(3000, u'q') + QStringLiteral(" tail\n\nend");
}
QString LineAfterA() { return QStringLiteral("a\n") + QString(5000, u'x'); }
// A wrapped line short enough to share the box's block with the lines beside it.
QString Between(const QString& line) {
  return QStringLiteral("ab cd\n") + line + QStringLiteral("\nef");
}

Events Right(int n) { return {Key(Qt::Key_Home, kCtrl), Key(Qt::Key_Right, Qt::NoModifier, n)}; }
Events Type(const QString& text) {
  Events events;
  for (const QChar c : text) events << Typed(c);
  return events;
}
Events Click(QPoint at) {
  MemoEvent event;
  event.kind = MemoEvent::Click;
  event.at = at;
  return {event};
}
// Text an input method composes in place, then commits, or takes back where it is empty.
MemoEvent Composed(const QString& text) {
  MemoEvent event;
  event.kind = MemoEvent::Composing;
  event.text = text;
  return event;
}
MemoEvent ShiftClick(QPoint at) {
  MemoEvent event = Click(at).front();
  event.modifiers = kShift;
  return event;
}
// The wheel turned by notches, down where positive.
Events Wheel(int notches) {
  MemoEvent event;
  event.kind = MemoEvent::Wheel;
  event.key = notches;
  event.repeat = std::abs(notches);
  return {event};
}
// A click on the scroll bar, at a point from its top right corner.
Events ScrollBarClick(QPoint at) {
  MemoEvent event;
  event.kind = MemoEvent::ScrollBarClick;
  event.at = at;
  return {event};
}
Events Clip(const QString& text) {
  MemoEvent event;
  event.kind = MemoEvent::Clipboard;
  event.text = text;
  return {event};
}

// A shown window whose memo box, and a stock box beside it, got `memo` and then `events`.
struct Applied {
  Applied(const QString& memo, const Events& events) : twin(window.Memo(), memo) {
    for (const MemoEvent& event : events) twin.Apply(event);
  }
  PlannerWindow window;
  MemoTwin twin;
};

// What the box and the stock box do differently, for the events where both act alike.
class SetPositionWarnings {
 public:
  SetPositionWarnings() { s_count = 0, s_previous = qInstallMessageHandler(&Count); }
  ~SetPositionWarnings() { qInstallMessageHandler(s_previous); }
  int Count() const { return s_count; }

 private:
  static void Count(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QStringLiteral("QTextCursor::setPosition"))) ++s_count;
    s_previous(type, context, message);
  }
  static inline int s_count = 0;
  static inline QtMessageHandler s_previous = nullptr;
};

}  // namespace

Q_DECLARE_METATYPE(Events)

class MemoDifferentialTest : public QObject {
  Q_OBJECT

  // The first event after which the boxes differ, and how; -1 while they agree.
  // With `onlyAllowed`, events the random runs leave out where they stand are skipped.
  static std::pair<int, QString> FirstDifference(const QString& memo, const Events& events,
                                                 bool onlyAllowed = false) {
    PlannerWindow w;
    MemoTwin twin(w.Memo(), memo);
    for (int i = 0; i < events.size(); ++i) {
      if (onlyAllowed && !Allowed(events[i], twin)) continue;
      twin.Apply(events[i]);
      const QString difference = twin.Difference();
      if (!difference.isEmpty()) return {i, difference};
    }
    return {-1, QString()};
  }

  // The fewest of `events` that still part the boxes, found by leaving out runs of them.
  static Events Shortened(const QString& memo, Events events) {
    for (qsizetype chunk = events.size() / 2; chunk >= 1; chunk /= 2) {
      for (qsizetype at = 0; at + chunk <= events.size();) {
        Events fewer = events;
        fewer.remove(at, chunk);
        if (FirstDifference(memo, fewer, true).first >= 0) {
          events = fewer;
        } else {
          at += chunk;
        }
      }
    }
    return events;
  }

  // The events as code, to take a finding into the table of known cases.
  static QString AsCode(const Events& events) {
    static const char* const kKinds[] = {"Key",      "InputMethod", "Composing", "StillComposing",
                                         "Click",    "Drag",        "Wheel",     "ScrollBarClick",
                                         "MenuItem", "Clipboard"};
    static_assert(std::size(kKinds) == MemoEvent::Clipboard + 1);
    QStringList code;
    for (const MemoEvent& e : events) {
      QString text;
      for (const QChar c : e.text) {
        if (c == u'\\' || c == u'"') {
          text += u'\\' + QString(c);
        } else if (c.unicode() < 0x20 || (c.unicode() > 0x7e && c.unicode() < 0xa0)) {
          text += QStringLiteral("\\%1").arg(c.unicode(), 3, 8, QLatin1Char('0'));
        } else if (c.unicode() > 0x7e) {
          text += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
          text += c;
        }
      }
      code << QStringLiteral(
                  "MemoEvent{MemoEvent::%1, %2, Qt::KeyboardModifiers(%3), %4, "
                  "QString::fromUtf16(u\"%5\"), {%6, %7}, {%8, %9}}")
                  .arg(QLatin1String(kKinds[e.kind]))
                  .arg(e.key)
                  .arg(int(e.modifiers))
                  .arg(e.repeat)
                  .arg(text)
                  .arg(e.at.x())
                  .arg(e.at.y())
                  .arg(e.to.x())
                  .arg(e.to.y());
    }
    return QStringLiteral("Events{%1}").arg(code.join(QStringLiteral(",\n")));
  }

  static QString Described(const Events& events) {
    QStringList done;
    for (const MemoEvent& event : events) done << event.Describe();
    return done.join(u' ');
  }

  // Applies the events to both boxes; the first difference fails the test with the fewest
  // events that lead to one.
  static void Run(const QString& memo, const std::function<MemoEvent(const MemoTwin&)>& next,
                  int count) {
    Events events;
    {
      PlannerWindow w;
      MemoTwin twin(w.Memo(), memo);
      for (int i = 0; i < count; ++i) {
        events << next(twin);
        twin.Apply(events.back());
        if (!twin.Difference().isEmpty()) break;
      }
      if (twin.Difference().isEmpty()) return;
    }
    const Events fewest = Shortened(memo, events);
    const auto [at, difference] = FirstDifference(memo, fewest, true);
    if (at >= 0) qInfo().noquote() << "As a known case:" << AsCode(fewest.mid(0, at + 1));
    QVERIFY2(at < 0,
             qPrintable(
                 QStringLiteral("%1 after %2").arg(difference, Described(fewest.mid(0, at + 1)))));
  }

 private slots:
  // The cases found by trying the box against the stock one from outside.
  void knownCasesEditAsTheStockBox_data() {
    QTest::addColumn<QString>("memo");
    QTest::addColumn<Events>("events");
    QTest::addColumn<QString>("stillDiffers");  // why the box still parts from the stock box here
    const Events undo2 = {Key(Qt::Key_Z, kCtrl, 2)};
    QTest::newRow("undo after BackSpace at a block's first line")
        << ShortLines()
        << Type(QStringLiteral("T")) + Right(6171) + Events{Key(Qt::Key_Backspace)} + undo2 + undo2
        << QString();
    QTest::newRow("undo after BackSpace across a cut")
        << LongLine()
        << Right(4096) + Events{Key(Qt::Key_Backspace, {}, 2048), Key(Qt::Key_Z, kCtrl, 8)}
        << QString();
    QTest::newRow("undo after Delete across a cut")
        << LineAfterA()
        << Right(2) + Events{Key(Qt::Key_Delete, {}, 2048), Key(Qt::Key_Z, kCtrl, 4)} << QString();
    QTest::newRow("Delete of a selection to the end")
        << LineAfterA()
        << Right(2) +
               Events{Key(Qt::Key_End, kCtrl | kShift), Key(Qt::Key_Delete), Key(Qt::Key_Z, kCtrl)}
        << QString();
    QTest::newRow("typing over a selection across a cut")
        << LineAfterA()
        << Right(2) + Events{Key(Qt::Key_Right, kShift, 2100)} + Type(QStringLiteral("Q")) + undo2
        << QString();
    QTest::newRow("Ctrl+X of a selection across a cut")
        << LineAfterA()
        << Right(2) + Events{Key(Qt::Key_Right, kShift, 2100), Key(Qt::Key_X, kCtrl),
                             Key(Qt::Key_Z, kCtrl)}
        << QString();
    QTest::newRow("Delete of a selection before an empty line")
        << Mixed()
        << Right(12) +
               Events{Key(Qt::Key_Right, kShift, 2100), Key(Qt::Key_Delete), Key(Qt::Key_Z, kCtrl)}
        << QString();
    QTest::newRow("Delete up to an empty line")
        << Mixed()
        << Right(12) + Events{Key(Qt::Key_Delete, {}, 2043), Key(Qt::Key_Z, kCtrl, 3),
                              Key(Qt::Key_Y, kCtrl, 3)}
        << QString();
    QTest::newRow("Ctrl+Delete at a line's last word")
        << ShortLines() << Right(9) + Events{Key(Qt::Key_Delete, kCtrl)} << QString();
    QTest::newRow("Ctrl+BackSpace at a line's start")
        << ShortLines() << Right(12) + Events{Key(Qt::Key_Backspace, kCtrl)} << QString();
    QTest::newRow("Ctrl+Right at a line's last word")
        << ShortLines() << Right(9) + Events{Key(Qt::Key_Right, kCtrl)} + Type(QStringLiteral("Q"))
        << QString();
    QTest::newRow("typing across a cut is one undo step")
        << LongLine()
        << Events{Key(Qt::Key_End, kCtrl)} + Type(QString(300, u'b')) +
               Events{Key(Qt::Key_Z, kCtrl)}
        << QString();
    QTest::newRow("two Deletes across a cut are one undo step")
        << LongLine() << Right(2047) + Events{Key(Qt::Key_Delete, {}, 2), Key(Qt::Key_Z, kCtrl)}
        << QString();
    QTest::newRow("a paste and a letter are one undo step")
        << LongLine()
        << Clip(QStringLiteral("pasted")) + Right(5) + Events{Key(Qt::Key_V, kCtrl)} +
               Type(QStringLiteral("b")) + undo2
        << QString();
    QTest::newRow("the caret after cut, paste and undo")
        << LongLine()
        << Right(2000) +
               Events{Key(Qt::Key_Right, kShift, 943), Key(Qt::Key_X, kCtrl), Key(Qt::Key_V, kCtrl),
                      Key(Qt::Key_Z, kCtrl)} +
               Type(QStringLiteral("Q"))
        << QString();
    QTest::newRow("PageDown near a block's start")
        << ShortLines() << Right(2048) + Events{Key(Qt::Key_PageDown)} + Type(QStringLiteral("Q"))
        << QString();
    QTest::newRow("PageUp after PageDowns near a block's start")
        << ShortLines()
        << Right(2048) + Events{Key(Qt::Key_PageDown, {}, 3), Key(Qt::Key_PageUp)} +
               Type(QStringLiteral("Q"))
        << QString();
    QTest::newRow("Shift+PageDown and Shift+PageUp select by pages")
        << ShortLines()
        << Right(1000) + Events{Key(Qt::Key_PageDown, kShift, 2), Key(Qt::Key_PageUp, kShift),
                                Key(Qt::Key_X, kCtrl)}
        << QString();
    QTest::newRow("a click in the view scrolled by page keys")
        << ShortLines() << Right(2048) + Events{Key(Qt::Key_PageDown, {}, 2)} + Click({40, 50})
        << QString();
    QTest::newRow("PageDown to the end and PageUp back")
        << ShortLines()
        << Events{Key(Qt::Key_End, kCtrl), Key(Qt::Key_Up, {}, 3), Key(Qt::Key_PageDown, {}, 2),
                  Key(Qt::Key_PageUp, {}, 2)} +
               Click({60, 20})
        << QString();
    QTest::newRow("page keys in a view standing inside a wrapped line")
        << ShortLines()
        << Clip(QString(300, u'v')) + Events{Key(Qt::Key_V, kCtrl), Key(Qt::Key_PageUp, kShift, 3),
                                             Key(Qt::Key_PageDown, {}, 3)}
        << QString();
    QTest::newRow("a click in the margin above the first line")
        << ShortLines() << Right(5) + Click({30, 1}) + Type(QStringLiteral("Q")) << QString();
    QTest::newRow("a line pasted before a long one")
        << QString()
        << Clip(QString(2048, u'x') + u'\n' + QString(5000, u'y')) + Events{Key(Qt::Key_V, kCtrl)} +
               Right(2049) + Events{Key(Qt::Key_Left)} + Type(QStringLiteral("Q"))
        << QString();
    QTest::newRow("Left and BackSpace at the start after a delete past a cut")
        << LongLine()
        << Right(2100) + Events{Key(Qt::Key_Home, kCtrl | kShift), Key(Qt::Key_Delete),
                                Key(Qt::Key_Left), Key(Qt::Key_Backspace)}
        << QString();
    // Found by the random runs below.
    const auto input = [](const QString& text) {
      MemoEvent event;
      event.kind = MemoEvent::InputMethod;
      event.text = text;
      return event;
    };
    QTest::newRow("Deletes of loaded and typed letters are two undo steps")
        << QStringLiteral("ab cd\nef")
        << Events{Key(Qt::Key_End, kCtrl)} + Type(QStringLiteral("q")) +
               Events{Key(Qt::Key_Home, kCtrl), Key(Qt::Key_Delete, {}, 20), Key(Qt::Key_Z, kCtrl)}
        << QString();
    QTest::newRow("BackSpaces of a pasted letter and a loaded one are one undo step")
        << QStringLiteral("abc")
        << Clip(QStringLiteral("p")) + Events{Key(Qt::Key_End, kCtrl), Key(Qt::Key_Insert, kShift),
                                              Key(Qt::Key_Backspace, {}, 2), Key(Qt::Key_Z, kCtrl)}
        << QString();
    QTest::newRow("BackSpaces of a pasted letter and a loaded one in a long line")
        << LongLine()
        << Clip(QStringLiteral("p")) + Events{Key(Qt::Key_End, kCtrl), Key(Qt::Key_Insert, kShift),
                                              Key(Qt::Key_Backspace, {}, 2), Key(Qt::Key_Z, kCtrl)}
        << QString();
    QTest::newRow("BackSpaces of typed letters and loaded ones in a long line")
        << LongLine()
        << Events{Key(Qt::Key_End, kCtrl)} + Type(QStringLiteral("bc")) +
               Events{Key(Qt::Key_Backspace, {}, 5), Key(Qt::Key_Z, kCtrl), Key(Qt::Key_Y, kCtrl)}
        << QString();
    QTest::newRow("Deletes of input method text and typed letters")
        << ShortLines()
        << Events{Key(Qt::Key_End, kCtrl | kShift)} + Type(QStringLiteral("c")) +
               Events{Key(Qt::Key_Home), input(QStringLiteral("日本")), Key(Qt::Key_Home, kCtrl),
                      Key(Qt::Key_Delete, {}, 5), Key(Qt::Key_Z, kCtrl, 3)}
        << QString();
    QTest::newRow("input method text, a paste ending in a line break, a blank")
        << LineAfterA()
        << Clip(QStringLiteral("two words\n\n")) +
               Events{input(QStringLiteral("語")), Key(Qt::Key_Insert, kShift)} +
               Type(QStringLiteral(" ")) + Events{Key(Qt::Key_Z, kCtrl, 2)}
        << QString();
    QTest::newRow("the caret after undoing a paste of several lines")
        << QStringLiteral("ab cd\nef")
        << Clip(QStringLiteral("a\u2028b\u2029c\rd")) + Events{Key(Qt::Key_V, kCtrl)} +
               Click({136, 37}) + Events{Key(Qt::Key_Left, kShift, 3), Key(Qt::Key_Z, kCtrl, 2)}
        << QString();
    QTest::newRow("a click after a paste scrolled the view")
        << QStringLiteral("ab cd\nef")
        << Clip(QStringLiteral("two words\n\n")) +
               Events{Key(Qt::Key_Insert, kShift), Key(Qt::Key_V, kCtrl)} + Click({101, 26})
        << QString();
    QTest::newRow("a click at the top edge after a page key")
        << ShortLines() << Events{Key(Qt::Key_PageDown, kShift)} + Click({186, 0}) << QString();
    QTest::newRow("a click at a line's foot after a page key")
        << ShortLines() << Events{Key(Qt::Key_PageDown)} + Click({40, 12}) << QString();
    // Clicks at the top edge of a view a plain box's scrolls leave inside a wrapped line.
    {
      const Events wrappedPaste = Clip(QString(300, u'v'));
      const MemoEvent shiftClick = ShiftClick({87, 3}), footClick = ShiftClick({18, 29});
      QTest::newRow("a click at the top edge after pastes and Ctrl+BackSpace")
          << QStringLiteral("ab cd\nef")
          << wrappedPaste + Events{Key(Qt::Key_V, kCtrl)} + Clip(QStringLiteral("two words\n\n")) +
                 Events{Key(Qt::Key_Backspace, kCtrl), Key(Qt::Key_V, kCtrl, 2)} + Click({202, 0})
          << QString();
      QTest::newRow("a Shift+click at the top edge after undone pastes")
          << QStringLiteral("ab cd\nef")
          << wrappedPaste + Events{Key(Qt::Key_Insert, kShift), Key(Qt::Key_A, kCtrl)} +
                 Type(QStringLiteral(" ")) +
                 Events{Key(Qt::Key_Z, kCtrl, 3),      Key(Qt::Key_Insert, kShift),
                        Key(Qt::Key_Backspace, kCtrl), Key(Qt::Key_A, kCtrl),
                        Key(Qt::Key_V, kCtrl),         Key(Qt::Key_Backspace, kCtrl),
                        Key(Qt::Key_Z, kCtrl, 2),      Key(Qt::Key_V, kCtrl),
                        Key(Qt::Key_Backspace, kCtrl), shiftClick}
          << QString();
      QTest::newRow("a click after Ctrl+Home from a view scrolled by pastes and undos")
          << QStringLiteral("ab cd\nef")
          << wrappedPaste + Events{Key(Qt::Key_Delete, {}, 24),   Key(Qt::Key_V, kCtrl),
                                   Key(Qt::Key_Insert, kShift),   Key(Qt::Key_V, kCtrl),
                                   Key(Qt::Key_Z, kCtrl, 2),      Key(Qt::Key_Z, kCtrl, 2),
                                   Key(Qt::Key_Insert, kShift),   Key(Qt::Key_A, kCtrl),
                                   input(QStringLiteral("日本")), Key(Qt::Key_V, kCtrl),
                                   Key(Qt::Key_Z, kCtrl, 3),      Key(Qt::Key_Insert, kShift),
                                   Key(Qt::Key_Home, kCtrl)} +
                 Click({208, 29})
          << QString();
      // The toolkit takes a click in whole pixels once moved by its view's offset.
      QTest::newRow("a Shift+click where the box's own view keeps another rest of a pixel")
          << LongLine()
          << Events{Key(Qt::Key_A, kCtrl), Key(Qt::Key_Z, kCtrl | kShift)} + wrappedPaste +
                 Events{Key(Qt::Key_Delete),
                        Key(Qt::Key_V, kCtrl),
                        Key(Qt::Key_Z, kCtrl),
                        Key(Qt::Key_Insert, kShift),
                        Key(Qt::Key_A, kCtrl),
                        input(QStringLiteral("日本")),
                        Key(Qt::Key_Insert, kShift),
                        Key(Qt::Key_Left, {}, 2203),
                        Key(Qt::Key_Right, kShift, 2374),
                        Key(Qt::Key_Backspace),
                        Key(Qt::Key_Insert, kShift),
                        Key(Qt::Key_A, kCtrl),
                        Key(Qt::Key_Delete),
                        Key(Qt::Key_V, kCtrl)} +
                 Click({12, 14}) + Events{Key(Qt::Key_Backspace, kCtrl), footClick}
          << QString();
    }
    // The wheel and the scroll bar scroll a plain box's view by its rules too.
    {
      const Events wrapped = Clip(QString(300, u'v')) + Events{Key(Qt::Key_V, kCtrl, 3)};
      QTest::newRow("a click after the wheel turned over wrapped lines")
          << ShortLines()
          << wrapped + Events{Key(Qt::Key_Home, kCtrl)} + Wheel(2) + Click({40, 20}) + Wheel(-1) +
                 Click({60, 3})
          << QString();
      QTest::newRow("a click after pages of the scroll bar over wrapped lines")
          << ShortLines()
          << wrapped + Events{Key(Qt::Key_Home, kCtrl)} + ScrollBarClick({-8, 40}) +
                 ScrollBarClick({-8, 40}) + Click({30, 12})
          << QString();
      // Input method text has the toolkit change the formats of its block from the block's start.
      QTest::newRow("a click after input method text at the end of a memo pasted twice")
          << ShortLines()
          << Events{Key(Qt::Key_End, kCtrl), Key(Qt::Key_Home, kCtrl | kShift),
                    Key(Qt::Key_Delete, kShift), Key(Qt::Key_V, kCtrl, 2),
                    input(QStringLiteral("語"))} +
                 Click({20, 45})
          << QString();
    }
    // A pasted U+2028 is a character of its line in a plain box, which the word keys pass.
    const Events pastedSeparator =
        Clip(QStringLiteral("a\u2028b\u2029c\rd")) + Events{Key(Qt::Key_Insert, kShift)};
    QTest::newRow("Ctrl+BackSpace after a pasted U+2028")
        << QStringLiteral("ab cd\nef")
        << pastedSeparator + Events{Key(Qt::Key_Up, kShift, 2), Key(Qt::Key_Home, {}, 2),
                                    Key(Qt::Key_Backspace, kCtrl)}
        << QString();
    QTest::newRow("Ctrl+Delete before a pasted U+2028")
        << QStringLiteral("ab cd\nef")
        << pastedSeparator + Events{Key(Qt::Key_Home, kCtrl), Key(Qt::Key_Delete, kCtrl)}
        << QString();
    QTest::newRow("Ctrl+Shift+Left after a pasted U+2028")
        << QStringLiteral("ab cd\nef")
        << pastedSeparator + Right(2) + Events{Key(Qt::Key_Left, kCtrl | kShift)} << QString();
    QTest::newRow("Deletes over a pasted U+2028 are one undo step")
        << QStringLiteral("ab cd\nef")
        << pastedSeparator +
               Events{Key(Qt::Key_Home, kCtrl), Key(Qt::Key_Delete, {}, 3), Key(Qt::Key_Z, kCtrl)}
        << QString();
    QTest::newRow("undoing a paste at the start that holds a U+2028")
        << QStringLiteral("ab cd\nef")
        << Clip(QStringLiteral("x\u2028y")) + Events{Key(Qt::Key_V, kCtrl), Key(Qt::Key_Z, kCtrl)}
        << QString();
    QTest::newRow("redo of a paste that holds a U+2028")
        << QStringLiteral("ab cd\nef")
        << pastedSeparator + Events{Key(Qt::Key_Z, kCtrl), Key(Qt::Key_Z, kCtrl | kShift)}
        << QString();
    QTest::newRow("redo with nothing to redo after a paste that holds a U+2028")
        << QStringLiteral("ab cd\nef")
        << pastedSeparator + Events{Key(Qt::Key_Home, {}, 2), Key(Qt::Key_Y, kCtrl, 2)}
        << QString();
    QTest::newRow("a letter, a paste and a blank at the end are one undo step")
        << LongLine()
        << Events{Key(Qt::Key_End, kCtrl)} + Type(QStringLiteral("u")) + Clip(QString(300, u'v')) +
               Events{Key(Qt::Key_Insert, kShift)} + Type(QStringLiteral(" ")) +
               Events{Key(Qt::Key_Z, kCtrl, 2)}
        << QString();
    QTest::newRow("a click after Deletes shortened a scrolled memo")
        << QStringLiteral("ab cd\nef")
        << Clip(QStringLiteral("two words\n\n")) +
               Events{Key(Qt::Key_Insert, kShift), Key(Qt::Key_Left, {}, 2), Key(Qt::Key_V, kCtrl),
                      Key(Qt::Key_Backspace, {}, 2)} +
               Click({149, 56}) +
               Events{Key(Qt::Key_Z, kCtrl, 2), Key(Qt::Key_Insert, kShift),
                      Key(Qt::Key_Delete, {}, 634)} +
               Click({61, 32})
        << QString();
    {
      const MemoEvent shiftClick = ShiftClick({20, 3});
      QTest::newRow("a Shift+click in the top margin after edits")
          << QStringLiteral("ab cd\nef")
          << Clip(QString(300, u'v')) +
                 Events{Key(Qt::Key_Right, {}, 2219),  Key(Qt::Key_V, kCtrl),
                        Key(Qt::Key_Left, kCtrl),      Key(Qt::Key_End, kCtrl | kShift),
                        input(QStringLiteral("日本")), Key(Qt::Key_V, kCtrl),
                        Key(Qt::Key_Z, kCtrl),         Key(Qt::Key_Backspace, {}, 2)} +
                 Type(QStringLiteral("s")) +
                 Events{Key(Qt::Key_Z, kCtrl, 3),      Key(Qt::Key_Z, kCtrl | kShift),
                        Key(Qt::Key_Insert, kShift),   Key(Qt::Key_A, kCtrl),
                        input(QStringLiteral("日本")), Key(Qt::Key_V, kCtrl),
                        Key(Qt::Key_Z, kCtrl, 2),      Key(Qt::Key_Home, kCtrl)} +
                 Clip(QStringLiteral("\r\n")) +
                 Events{input(QStringLiteral("日本")), Key(Qt::Key_Right, kShift, 533)} +
                 Type(QStringLiteral("d ")) + Events{shiftClick}
          << QString();
    }
    // Found by longer random runs on other seeds.
    QTest::newRow("Shift+PageDown from the top after a paste scrolled the view")
        << QStringLiteral("ab cd\nef")
        << Clip(QStringLiteral("two words\n\n")) + Events{Key(Qt::Key_Insert, kShift),
                                                          Key(Qt::Key_Home, kCtrl),
                                                          Key(Qt::Key_PageDown, kShift)}
        << QString();
    QTest::newRow("a click in the top margin after Ctrl+Home from a scrolled view")
        << QStringLiteral("ab cd\nef")
        << Clip(QString(300, u'v')) +
               Events{Key(Qt::Key_Insert, kShift), Key(Qt::Key_Delete, {}, 182)} +
               Clip(QStringLiteral("two words\n\n")) +
               Events{Key(Qt::Key_Insert, kShift), Key(Qt::Key_Backspace, {}, 2),
                      Key(Qt::Key_Home, kCtrl)} +
               Click({157, 3})
        << QString();
    QTest::newRow("undoing a wrapped paste with End between the undos")
        << QStringLiteral("ab cd\nef")
        << Clip(QString(300, u'v')) + Events{Key(Qt::Key_Insert, kShift), Key(Qt::Key_Z, kCtrl, 3),
                                             Key(Qt::Key_End, {}, 2), Key(Qt::Key_Z, kCtrl, 3)}
        << QString();
    QTest::newRow("redo of a paste at the end of a long line")
        << LongLine()
        << Events{Key(Qt::Key_End, kCtrl)} + Clip(QString(300, u'v')) +
               Events{Key(Qt::Key_Insert, kShift), Key(Qt::Key_Z, kCtrl, 3),
                      Key(Qt::Key_Z, kCtrl | kShift)}
        << QString();
    QTest::newRow("a click after Ctrl+Shift+Home from a scrolled view")
        << ShortLines()
        << Events{Key(Qt::Key_End, kCtrl)} + Clip(QString(300, u'v')) +
               Events{Key(Qt::Key_Insert, kShift), Key(Qt::Key_Backspace), Key(Qt::Key_Z, kCtrl, 3),
                      Key(Qt::Key_Home, kCtrl | kShift)} +
               Click({161, 42})
        << QString();
    QTest::newRow("undo of Deletes over a line break and a cut")
        << Mixed()
        << Right(2) + Events{input(QStringLiteral("日本")), Key(Qt::Key_Delete, {}, 1056),
                             Key(Qt::Key_Z, kCtrl, 3)}
        << QString();
    // The context menu's items and an input method's composing.
    const auto menu = [](const char* item) {
      MemoEvent event;
      event.kind = MemoEvent::MenuItem;
      event.text = QString::fromLatin1(item);
      return event;
    };
    QTest::newRow("the menu's Undo and Redo of typing across a cut")
        << LongLine()
        << Events{Key(Qt::Key_End, kCtrl)} + Type(QString(300, u'b')) +
               Events{menu("edit-undo"), menu("edit-redo"), menu("edit-undo")}
        << QString();
    QTest::newRow("the menu's Paste, Delete and Select All")
        << ShortLines()
        << Clip(QStringLiteral("two words\n\n")) + Right(2047) +
               Events{menu("edit-paste"),  Key(Qt::Key_Left, kShift, 3),
                      menu("edit-delete"), menu("select-all"),
                      menu("edit-cut"),    menu("edit-undo")}
        << QString();
    {
      MemoEvent composed;
      composed.kind = MemoEvent::Composing;
      composed.text = QStringLiteral("日本");
      MemoEvent withdrawn = composed;
      withdrawn.text.clear();
      QTest::newRow("text composed at a cut, and composing taken back")
          << LongLine()
          << Right(2048) + Events{composed, withdrawn, Key(Qt::Key_Z, kCtrl), composed}
          << QString();
    }
    // Undo after a paste that holds a U+2028, found by runs of 5000 events.
    const Events separators = Clip(QStringLiteral("a\u2028b\u2029c\rd"));
    const Events pasteRedoTypeUndo = Events{Key(Qt::Key_V, kCtrl), Key(Qt::Key_Z, kCtrl | kShift)} +
                                     Type(QStringLiteral("g")) + Events{Key(Qt::Key_Z, kCtrl, 3)};
    QTest::newRow("a redo with nothing to redo between a paste and a letter")
        << QStringLiteral("ab cd\nef")
        << separators + Events{Key(Qt::Key_Delete, {}, 1312)} + pasteRedoTypeUndo << QString();
    QTest::newRow("a redo with nothing to redo after input method text and a paste")
        << LongLine()
        << Events{Key(Qt::Key_End, kCtrl | kShift)} + separators +
               Events{Key(Qt::Key_Delete, {}, 1312), input(QStringLiteral("日本"))} +
               pasteRedoTypeUndo
        << QString();
    QTest::newRow("a redo with nothing to redo after a memo typed over")
        << ShortLines()
        << Events{Key(Qt::Key_End, kCtrl | kShift)} + Type(QStringLiteral("j")) + separators +
               Events{Key(Qt::Key_Backspace)} + pasteRedoTypeUndo
        << QString();
    QTest::newRow("a letter after a redo of a paste")
        << QStringLiteral("ab cd\nef")
        << separators +
               Events{Key(Qt::Key_End, kCtrl), Key(Qt::Key_V, kCtrl), Key(Qt::Key_Z, kCtrl),
                      Key(Qt::Key_Z, kCtrl | kShift)} +
               Type(QStringLiteral("g")) + Events{Key(Qt::Key_Z, kCtrl)}
        << QString();
    QTest::newRow("a letter after a paste, when a later letter was undone")
        << QStringLiteral("ab cd\nef")
        << separators + Events{Key(Qt::Key_End, kCtrl), Key(Qt::Key_V, kCtrl), Key(Qt::Key_Left)} +
               Type(QStringLiteral("z")) + Events{Key(Qt::Key_Z, kCtrl), Key(Qt::Key_End, kCtrl)} +
               Type(QStringLiteral("g")) + Events{Key(Qt::Key_Z, kCtrl)}
        << QString();
    QTest::newRow("undo of a paste at the start of a line cut into blocks")
        << LongLine() + QStringLiteral("\nz")
        << Clip(QStringLiteral("x\u2028y")) + Events{Key(Qt::Key_V, kCtrl), Key(Qt::Key_Z, kCtrl)} +
               Type(QStringLiteral("Q"))
        << QString();
    QTest::newRow("BackSpaces over a pasted U+2028 whose neighbour was pasted apart")
        << QStringLiteral("ab cd\nef")
        << Events{Key(Qt::Key_A, kCtrl)} + separators +
               Events{Key(Qt::Key_Insert, kShift),   Key(Qt::Key_Left),
                      Key(Qt::Key_Backspace, {}, 2), Key(Qt::Key_Z, kCtrl),
                      input(QStringLiteral("日本")), Key(Qt::Key_Home, kCtrl),
                      Key(Qt::Key_Right, kCtrl),     input(QStringLiteral("語")),
                      Key(Qt::Key_Backspace),        Key(Qt::Key_Delete, {}, 1956),
                      Key(Qt::Key_Z, kCtrl, 3),      Key(Qt::Key_Delete, {}, 518),
                      Key(Qt::Key_Backspace, {}, 3), Key(Qt::Key_Z, kCtrl, 3)}
        << QString();
    // Text put in right after a pasted U+2028 takes on its format; its line breaks stay breaks.
    for (const Events& keys : {Events{Key(Qt::Key_Home, kCtrl), Key(Qt::Key_End)},
                               Events{Key(Qt::Key_Backspace, {}, 3), Key(Qt::Key_Z, kCtrl)}}) {
      QTest::addRow("a line break pasted right after a pasted U+2028, then %s",
                    qPrintable(keys.front().Describe()))
          << QStringLiteral("ab cd\nef")
          << separators + Events{Key(Qt::Key_V, kCtrl)} + Clip(QStringLiteral("x\ny")) + Right(2) +
                 Events{Key(Qt::Key_V, kCtrl)} + keys + Type(QStringLiteral("Q"))
          << QString();
    }
    // The break the box cuts a block with after an insertion goes into the toolkit's store
    // after the inserted text, between it and the text put in next.
    QTest::newRow("BackSpaces over a letter typed after a paste the box cut")
        << LongLine()
        << Events{Key(Qt::Key_End, kCtrl | kShift), Key(Qt::Key_Delete, kShift),
                  Key(Qt::Key_V, kCtrl)} +
               Type(QStringLiteral("v")) +
               Events{Key(Qt::Key_Backspace, {}, 3), Key(Qt::Key_Z, kCtrl, 3)}
        << QString();
    const Events twoPastes = Clip(QString(300, u'v')) +
                             Events{Key(Qt::Key_End, kCtrl), Key(Qt::Key_Insert, kShift)} +
                             Clip(QStringLiteral("p")) + Events{Key(Qt::Key_Insert, kShift)};
    QTest::newRow("BackSpaces over two pastes, the first of which the box cut")
        << LongLine() << twoPastes + Events{Key(Qt::Key_Backspace, {}, 2), Key(Qt::Key_Z, kCtrl, 3)}
        << QString();
    QTest::newRow("BackSpaces over a paste the box cut and a letter typed later")
        << LongLine()
        << twoPastes + Events{Key(Qt::Key_Backspace)} + Type(QStringLiteral("q")) +
               Events{Key(Qt::Key_Backspace, {}, 2), Key(Qt::Key_Z, kCtrl)}
        << QString();
    QTest::newRow("Deletes over two pastes, the first of which the box cut")
        << LongLine()
        << twoPastes + Events{Key(Qt::Key_Left, {}, 2), Key(Qt::Key_Delete, {}, 2),
                              Key(Qt::Key_Z, kCtrl, 2)}
        << QString();
    QTest::newRow("Deletes of input method text and a letter after the memo was cut and pasted")
        << ShortLines()
        << Events{Key(Qt::Key_End, kCtrl | kShift), Key(Qt::Key_Delete, kShift),
                  Key(Qt::Key_Insert, kShift),      Key(Qt::Key_A, kCtrl),
                  Key(Qt::Key_Delete, kCtrl),       input(QStringLiteral("語")),
                  input(QStringLiteral("日本")),    Key(Qt::Key_Backspace, {}, 2)} +
               Type(QStringLiteral("v")) +
               Events{Key(Qt::Key_Home, kCtrl), Key(Qt::Key_Delete, {}, 2), Key(Qt::Key_Z, kCtrl)}
        << QString();
    QTest::newRow("Deletes of a letter and input method text put over a paste the box cut")
        << LongLine()
        << Events{Key(Qt::Key_End, kCtrl)} + Clip(QString(300, u'v')) +
               Events{Key(Qt::Key_Insert, kShift), Key(Qt::Key_A, kCtrl),
                      input(QStringLiteral("語")), Key(Qt::Key_Home, kCtrl)} +
               Type(QStringLiteral("e")) +
               Events{Key(Qt::Key_Left, {}, 440), Key(Qt::Key_Delete, {}, 393),
                      Key(Qt::Key_Z, kCtrl)}
        << QString();
    QTest::newRow("BackSpaces over a letter typed beside a cut and the letter across it")
        << LongLine()
        << Right(1475) + Events{Key(Qt::Key_Delete, {}, 609)} + Type(QStringLiteral("m")) +
               Events{Key(Qt::Key_Backspace, {}, 2), Key(Qt::Key_Z, kCtrl, 2)}
        << QString();
    QTest::newRow("a BackSpace after a Delete beside a pasted U+2028")
        << QStringLiteral("ab cd\nef")
        << Events{Key(Qt::Key_Right, kShift, 1963)} + separators +
               Events{Key(Qt::Key_V, kCtrl),         Key(Qt::Key_Home, kShift, 2),
                      Key(Qt::Key_Delete, kShift),   Key(Qt::Key_Left),
                      Key(Qt::Key_Delete, kCtrl),    Key(Qt::Key_Backspace, {}, 3),
                      input(QStringLiteral("日本")), Key(Qt::Key_Home, kShift),
                      Key(Qt::Key_Delete, kCtrl),    Key(Qt::Key_Z, kCtrl, 3),
                      Key(Qt::Key_Home, {}, 2),      Key(Qt::Key_Delete, {}, 556),
                      Key(Qt::Key_Backspace, {}, 2), Key(Qt::Key_Z, kCtrl, 2)}
        << QString();
    QTest::newRow("Deletes and a BackSpace across a cut after an undo")
        << LongLine() << Events{Key(Qt::Key_Delete, {}, 1105), Key(Qt::Key_Z, kCtrl, 3),
                                Key(Qt::Key_Delete, {}, 1695), Key(Qt::Key_Backspace),
                                Key(Qt::Key_Delete, {}, 1860), Key(Qt::Key_Z, kCtrl, 2)}
        << QString();
    QTest::newRow("BackSpaces over input method text put in after a paste the box cut")
        << LongLine() << Events{Key(Qt::Key_A, kCtrl),         Key(Qt::Key_Insert, kCtrl),
                                Key(Qt::Key_Insert, kShift),   input(QStringLiteral("語")),
                                Key(Qt::Key_Backspace, {}, 3), Key(Qt::Key_Z, kCtrl, 2)}
        << QString();
    QTest::newRow("the caret after undoing a paste of a line the box cut")
        << LineAfterA() << Events{Key(Qt::Key_Delete),
                                  Key(Qt::Key_Right, kShift, 653),
                                  Key(Qt::Key_Delete, kShift, 346),
                                  Key(Qt::Key_Insert, kShift),
                                  Key(Qt::Key_Backspace),
                                  Key(Qt::Key_Z, kCtrl, 2)}
        << QString();
    QTest::newRow("undo of BackSpaces after typing over a paste at the start")
        << QStringLiteral("ab cd\nef")
        << separators + Events{Key(Qt::Key_V, kCtrl)} + Right(5) +
               Events{Key(Qt::Key_Left, kShift, 3)} + Type(QStringLiteral("s")) +
               Events{Key(Qt::Key_Backspace, {}, 3), Key(Qt::Key_Z, kCtrl, 2)}
        << QString();
    // Pastes at the memo's start, where the toolkit's undo leaves the caret and the toolkit
    // tells the change as the whole block: the text beside the paste keeps its marks.
    QTest::newRow("the caret after undoing a paste at the start that begins with a line break")
        << QStringLiteral("ab cd\nef")
        << Events{Key(Qt::Key_End),         Key(Qt::Key_Right, kShift, 2), Key(Qt::Key_X, kCtrl),
                  Key(Qt::Key_Home, kCtrl), Key(Qt::Key_V, kCtrl),         Key(Qt::Key_Z, kCtrl)}
        << QString();
    QTest::newRow("Ctrl+Left at a line that begins with a pasted U+2028")
        << QStringLiteral("ab cd\nef")
        << separators + Events{Key(Qt::Key_A, kCtrl),         Key(Qt::Key_Insert, kShift),
                               Key(Qt::Key_Backspace, {}, 3), Key(Qt::Key_Up, {}, 2),
                               Key(Qt::Key_Right, kShift),    Key(Qt::Key_V, kCtrl),
                               input(QStringLiteral("語")),   Key(Qt::Key_Backspace, {}, 2),
                               Key(Qt::Key_Left, kCtrl)}
        << QString();
    // Text composed and taken back changed nothing, though the toolkit tells a change.
    MemoEvent withdrawn;
    withdrawn.kind = MemoEvent::Composing;
    QTest::newRow("Deletes across a cut after text composed and taken back beside it")
        << LineAfterA()
        << Events{Key(Qt::Key_Right, {}, 2394), withdrawn, Key(Qt::Key_Home, kCtrl),
                  Key(Qt::Key_Delete, {}, 2073), Key(Qt::Key_Z, kCtrl, 3)}
        << QString();
    MemoEvent composed = withdrawn;
    composed.text = QStringLiteral("日本");
    QTest::newRow("redo of a paste over the whole memo after text composed")
        << Mixed()
        << Events{Key(Qt::Key_A, kCtrl)} + separators +
               Events{Key(Qt::Key_V, kCtrl), composed, Key(Qt::Key_Z, kCtrl, 3),
                      Key(Qt::Key_Z, kCtrl | kShift)}
        << QString();
    // A menu opened from the keyboard scrolls to the caret first, as a plain box does.
    QTest::newRow("a click after the menu's Paste over the whole of a long memo")
        << LongLine()
        << Clip(QStringLiteral("a\u2028b\u2029c\rd")) +
               Events{menu("select-all"), menu("edit-paste")} + Click({9, 15})
        << QString();
    // A letter typed at the start of the top line may wrap back onto the line above.
    QTest::newRow("Shift+PageDown after a blank typed at the start of the top line")
        << QStringLiteral("ab cd\nef")
        << Clip(QString(300, u'v')) +
               Events{Key(Qt::Key_PageDown), Key(Qt::Key_V, kCtrl), Key(Qt::Key_Left, {}, 275),
                      Key(Qt::Key_End, {}, 3)} +
               Type(QStringLiteral("o")) +
               Events{Key(Qt::Key_Right, kShift, 1153), Key(Qt::Key_X, kCtrl),
                      Key(Qt::Key_V, kCtrl)} +
               Click({206, 11}) + Events{Key(Qt::Key_Up, {}, 2)} + Type(QStringLiteral(" ")) +
               Events{Key(Qt::Key_PageDown, kShift)}
        << QString();
    // The box's tidy-up of a long paste moves lines between blocks, which the toolkit's scroll
    // range does not follow by itself.
    {
      const MemoEvent shiftClick = ShiftClick({113, 1}), shiftClickAgain = ShiftClick({106, 6});
      QTest::newRow("a click at the top after Backspaces below a long paste")
          << ShortLines() << Clip(QStringLiteral("\r\n")) + Events{Key(Qt::Key_End, kCtrl),
                                                                   Key(Qt::Key_Insert, kShift),
                                                                   Key(Qt::Key_Left, {}, 2488),
                                                                   menu("select-all"),
                                                                   Key(Qt::Key_C, kCtrl),
                                                                   shiftClick,
                                                                   Key(Qt::Key_Insert, kShift),
                                                                   Key(Qt::Key_Backspace, {}, 3),
                                                                   shiftClickAgain}
          << QString();
    }
    // The blanks that end a line of a block of short lines count as text for the caret, as
    // they do at the end of a plain box's block.
    {
      const QString blanks = QStringLiteral("ab   \ncd efghijk\nd \nwef");
      Events clicks, verticals;
      for (int x = 16; x <= 40; ++x) {
        clicks += Click({x, 8});
        clicks += Click({x, 8}).front();
        clicks.back().modifiers = kShift;
        clicks.back().at.ry() = 21;
        verticals += Events{Key(Qt::Key_Home, kCtrl)} + Click({x, 21}) +
                     Events{Key(Qt::Key_Up), Key(Qt::Key_Down, kShift, 2), Key(Qt::Key_PageUp),
                            Key(Qt::Key_PageDown, kShift)};
      }
      QTest::newRow("clicks over the blanks that end a line") << blanks << clicks << QString();
      QTest::newRow("Up, Down and the page keys to the blanks that end a line")
          << blanks << verticals << QString();
      Events drags;
      for (int x = 16; x <= 40; ++x) {
        MemoEvent drag;
        drag.kind = MemoEvent::Drag;
        drag.at = {40, 21};
        drag.to = {x, 8};
        drags << Key(Qt::Key_Home, kCtrl) << drag;
      }
      QTest::newRow("drags that end over the blanks that end a line")
          << blanks << drags << QString();
      QTest::newRow("Up after a letter typed below a line that ends in a blank")
          << QStringLiteral("d \nef")
          << Events{Key(Qt::Key_Down)} + Type(QStringLiteral("w")) + Events{Key(Qt::Key_Up)}
          << QString();
    }
    // Text an input method commits right after a pasted U+2028 takes off the mark it took on
    // from it, a command of the box's own that a redo would end at.
    for (const bool composed : {false, true}) {
      const MemoEvent committed{composed ? MemoEvent::Composing : MemoEvent::InputMethod,
                                0,
                                {},
                                1,
                                QStringLiteral("日本"),
                                {},
                                {}};
      const MemoEvent drag{MemoEvent::Drag, 0, {}, 1, QString(), {59, 49}, {167, 26}};
      QTest::newRow(composed ? "redo of composed text after a pasted U+2028"
                             : "redo of committed text after a pasted U+2028")
          << LongLine()
          << Events{menu("select-all")} + separators +
                 Events{Key(Qt::Key_Insert, kShift), drag, Key(Qt::Key_Home), committed,
                        Key(Qt::Key_Home, kCtrl | kShift)} +
                 Type(QStringLiteral("g")) +
                 Events{Key(Qt::Key_Z, kCtrl, 2), Key(Qt::Key_Z, kCtrl | kShift)}
          << QString();
    }
    // Found by a run of every kind of event, still to mend: the drag ends on the very edge of
    // two lines, a pixel above or below agrees, and every one of the events is needed.
    QTest::newRow("a drag from below the text after a long run of edits and drags")
        << QStringLiteral("ab cd\nef")
        << Events{Key(Qt::Key_Right, kCtrl), Key(Qt::Key_Right, {}, 3),
                  Key(Qt::Key_Backspace, {}, 2)} +
               separators +
               Events{Key(Qt::Key_V, kCtrl), Key(Qt::Key_V, kCtrl), Key(Qt::Key_A, kCtrl),
                      menu("edit-cut"), Key(Qt::Key_Insert, kShift)} +
               separators +
               Events{menu("select-all"),
                      menu("edit-paste"),
                      menu("edit-undo"),
                      Key(Qt::Key_Up, kShift, 2),
                      MemoEvent{MemoEvent::Drag, 0, {}, 1, QString(), {129, 18}, {68, 11}},
                      Key(Qt::Key_V, kCtrl),
                      MemoEvent{MemoEvent::Drag, 0, {}, 1, QString(), {120, 4}, {102, 18}},
                      input(QStringLiteral("語")),
                      Key(Qt::Key_Insert, kShift),
                      Key(Qt::Key_Right, {}, 1577),
                      Click({125, 26}).front(),
                      Key(Qt::Key_Backspace, kCtrl),
                      Key(Qt::Key_Right, kShift, 2286),
                      Key(Qt::Key_Backspace, {}, 2),
                      Key(Qt::Key_Left, {}, 1262),
                      Key(Qt::Key_End, kCtrl),
                      MemoEvent{MemoEvent::Drag, 0, kShift, 1, QString(), {210, 5}, {17, 4}},
                      Key(Qt::Key_PageUp, {}),
                      Key(Qt::Key_Delete, {}, 1528),
                      MemoEvent{MemoEvent::Drag, 0, {}, 1, QString(), {100, 57}, {135, 29}}}
        << QStringLiteral(
               "the rest of a pixel the view keeps puts the edge of two lines elsewhere than a "
               "plain box's");
    // The same, in short. Copied and pasted back over the whole memo, the pasted U+2028 come
    // back as line breaks; within that paste a plain box's toolkit sets its view from the line
    // counts its blocks kept from before, scrolls, and scrolls again, nested, as laying out the
    // old top block tells of a new size. The rest of a pixel follows the toolkit's own record
    // of its blocks, which the box's blocks do not show.
    QTest::newRow("a Shift+drag at the top edge after the whole memo pasted over itself")
        << QStringLiteral("ab cd\nef")
        << separators + Events{Key(Qt::Key_End),
                               menu("edit-paste"),
                               Key(Qt::Key_Up, {}, 2),
                               Key(Qt::Key_Delete, {}, 2030),
                               menu("edit-paste"),
                               menu("select-all"),
                               Key(Qt::Key_Insert, kCtrl),
                               Key(Qt::Key_Insert, kShift),
                               Key(Qt::Key_Home, kCtrl),
                               MemoEvent{MemoEvent::Drag, 0, kShift, 1, QString(), {3, 0}, {93, 3}}}
        << QStringLiteral("the toolkit scrolls twice within the paste, from line counts it kept");
    // Text being composed is laid out in the caret's line, and the toolkit keeps the caret
    // in view while it is.
    QTest::newRow("a click after composing taken back in a scrolled view")
        << Mixed()
        << Clip(QStringLiteral("two words\n\n")) +
               Events{Key(Qt::Key_Delete, {}, 1126),
                      Key(Qt::Key_V, kCtrl),
                      Key(Qt::Key_Delete, {}, 1436),
                      Key(Qt::Key_Backspace, {}, 2),
                      Key(Qt::Key_PageDown),
                      Key(Qt::Key_Left, kCtrl),
                      withdrawn} +
               Click({92, 35})
        << QString();
    // The menu's Delete took the view's top line away: a plain box keeps no rest of a pixel
    // from it, whatever scrolls next.
    const MemoEvent shiftClick = ShiftClick({50, 0});
    QTest::newRow("a click at the top edge after the menu's Delete of a scrolled memo and a wheel")
        << LongLine()
        << Clip(QStringLiteral("two words\n\n")) +
               Events{Key(Qt::Key_End, kCtrl | kShift), Key(Qt::Key_V, kCtrl),
                      Key(Qt::Key_Insert, kShift), Key(Qt::Key_A, kCtrl), menu("edit-delete")} +
               Wheel(1) + Events{menu("edit-paste"), menu("edit-paste"), shiftClick}
        << QString();
    // A deletion from the memo's start into a scrolled view, after the memo was cut and pasted
    // back: the stock box drops the rest of a pixel its view kept, the box keeps it.
    {
      MemoEvent drag;
      drag.kind = MemoEvent::Drag;
      drag.at = {112, 3};
      drag.to = {31, 39};
      QTest::newRow("a drag at the top edge after Ctrl+BackSpace over pages from the start")
          << ShortLines()
          << Click({79, 27}) + Clip(QString(300, u'v')) +
                 Events{Key(Qt::Key_V, kCtrl),        Key(Qt::Key_A, kCtrl),
                        Key(Qt::Key_Delete, kShift),  Key(Qt::Key_V, kCtrl),
                        Key(Qt::Key_Home, kCtrl),     Key(Qt::Key_PageDown, kShift, 2),
                        Key(Qt::Key_Backspace, kCtrl)} +
                 Wheel(1) + Events{drag}
          << QStringLiteral("the rest of a pixel after a deletion into a scrolled view");
    }
    // PageDown at the memo's foot leaves the top line a part of a pixel below the view's top
    // edge: a press there is above the top block, which the toolkit steps up from by the
    // height of the block it leaves, a line in a plain box and two lines in the box.
    {
      const MemoEvent composed = Composed(QStringLiteral("日本"));
      MemoEvent drag;
      drag.kind = MemoEvent::Drag;
      drag.at = {91, 0};
      drag.to = {26, 11};
      QTest::newRow("a drag from the top edge where the top line stands a part of a pixel down")
          << QStringLiteral("ab cd\nef")
          << Clip(QString(300, u'v')) +
                 Events{Key(Qt::Key_V, kCtrl), Key(Qt::Key_Backspace, kCtrl)} +
                 Clip(QStringLiteral("two words\n\n")) +
                 Events{Key(Qt::Key_End, {}, 2),
                        Key(Qt::Key_Delete, {}, 2),
                        menu("select-all"),
                        composed,
                        Key(Qt::Key_Insert, kShift),
                        input(QStringLiteral("日本")),
                        input(QStringLiteral("語")),
                        Key(Qt::Key_PageUp),
                        Key(Qt::Key_Delete, {}, 8),
                        menu("edit-paste"),
                        Key(Qt::Key_PageDown, {}, 2),
                        Key(Qt::Key_Insert, kShift),
                        drag}
          << QString();
    }
    // A drag that ends there steps up by blocks as well.
    {
      MemoEvent drag;
      drag.kind = MemoEvent::Drag;
      drag.modifiers = kShift;
      drag.at = {45, 38};
      drag.to = {192, 0};
      QTest::newRow("a drag with Shift to the top edge of a view scrolled into a wrapped line")
          << QStringLiteral("ab cd\nef")
          << Clip(QString(300, u'v')) +
                 Events{Key(Qt::Key_V, kCtrl), Key(Qt::Key_Z, kCtrl, 3), menu("select-all")} +
                 Type(QStringLiteral(" ")) + Clip(QStringLiteral("x\ny")) +
                 Events{Key(Qt::Key_V, kCtrl)} + Clip(QString(300, u'v')) +
                 Events{Key(Qt::Key_Left, {}, 2082), Key(Qt::Key_V, kCtrl),
                        Key(Qt::Key_End, kCtrl)} +
                 separators + Events{Key(Qt::Key_V, kCtrl), drag}
          << QString();
    }
    // The rests of a pixel of the two views add up to a half, which the toolkit rounds away
    // from zero: the point given the box goes a pixel further to land in the same line.
    QTest::newRow("a drag in a view whose rest of a pixel differs from the box's own by a half")
        << LongLine()
        << Events{Key(Qt::Key_End, kCtrl | kShift)} + Type(QStringLiteral(" ")) +
               Events{input(QStringLiteral("語"))} + Clip(QString(300, u'v')) +
               Events{Key(Qt::Key_A, kCtrl), Key(Qt::Key_Delete, {}, 606), Key(Qt::Key_V, kCtrl),
                      Key(Qt::Key_Z, kCtrl, 2), Key(Qt::Key_Home, kCtrl)} +
               Type(QStringLiteral("s")) +
               Events{Key(Qt::Key_Delete, {}, 3),
                      menu("edit-paste"),
                      Key(Qt::Key_V, kCtrl),
                      Key(Qt::Key_Backspace, kCtrl),
                      Key(Qt::Key_Z, kCtrl, 3),
                      menu("edit-paste"),
                      Key(Qt::Key_Backspace, kCtrl),
                      Key(Qt::Key_Insert, kShift),
                      Key(Qt::Key_V, kCtrl),
                      Key(Qt::Key_Z, kCtrl, 2),
                      Key(Qt::Key_V, kCtrl),
                      Key(Qt::Key_Home, kCtrl),
                      Key(Qt::Key_V, kCtrl),
                      Key(Qt::Key_End, kCtrl | kShift),
                      Key(Qt::Key_Delete, kShift, 210),
                      Key(Qt::Key_Backspace, kCtrl),
                      Key(Qt::Key_V, kCtrl),
                      Key(Qt::Key_Insert, kShift),
                      menu("select-all"),
                      Key(Qt::Key_Z, kCtrl, 3),
                      Key(Qt::Key_Z, kCtrl, 2),
                      Key(Qt::Key_Z, kCtrl | kShift),
                      input(QStringLiteral("日本")),
                      Key(Qt::Key_Right, kShift, 367),
                      menu("edit-cut"),
                      menu("select-all"),
                      Key(Qt::Key_Delete, {}, 3),
                      input(QStringLiteral("日本")),
                      input(QStringLiteral("語")),
                      Key(Qt::Key_Insert, kShift),
                      input(QStringLiteral("語")),
                      Key(Qt::Key_Insert, kShift),
                      Key(Qt::Key_Z, kCtrl, 3),
                      MemoEvent{MemoEvent::Drag, 0, {}, 1, QString(), {31, 15}, {103, 51}}}
        << QString();
    // Letters typed before a cut, and Deletes after them up to the cut and over it: a plain
    // box's store holds each letter apart from the older characters that come to stand beside
    // it, though the toolkit's store tells that only of the step made last.
    QTest::newRow("undo of Deletes over a cut and a BackSpace of the letter typed before them")
        << LongLine()
        << Events{Key(Qt::Key_Delete, {}, 5)} + Type(QStringLiteral("u")) +
               Events{Key(Qt::Key_Delete, {}, 2044), Key(Qt::Key_Backspace, {}, 2),
                      Key(Qt::Key_Z, kCtrl, 2)}
        << QString();
    QTest::newRow("undo of Deletes of the letter typed before a cut and the character across it")
        << LongLine()
        << Events{Key(Qt::Key_Delete, {}, 1462)} + Type(QStringLiteral("p")) +
               Events{Key(Qt::Key_Delete, {}, 924), Key(Qt::Key_Left, {}, 3),
                      Key(Qt::Key_Delete, {}, 2), Key(Qt::Key_Z, kCtrl)}
        << QString();
    QTest::newRow("undo of a BackSpace after Deletes over typed letters and then over a cut")
        << Mixed()
        << Type(QStringLiteral("rj ")) + Events{Key(Qt::Key_Delete, {}, 656)} +
               Type(QStringLiteral("d")) +
               Events{Key(Qt::Key_Left, {}, 3), Key(Qt::Key_Delete, {}, 1600),
                      Key(Qt::Key_Backspace, {}, 2), Key(Qt::Key_Z, kCtrl)}
        << QString();
    QTest::newRow("BackSpaces of two letters typed on either side of a cut with Deletes between")
        << LongLine()
        << Events{Key(Qt::Key_Delete, {}, 712)} + Type(QStringLiteral("a")) +
               Events{Key(Qt::Key_Delete, {}, 1911)} + Type(QStringLiteral("i")) +
               Events{Key(Qt::Key_Backspace, {}, 2), Key(Qt::Key_Z, kCtrl, 3)}
        << QString();
    QTest::newRow("undo of Deletes over a cut after a paste over letters typed at the start")
        << LongLine()
        << Clip(QStringLiteral("p")) + Type(QStringLiteral("ab")) +
               Events{Key(Qt::Key_Home, kCtrl | kShift), Key(Qt::Key_V, kCtrl),
                      Key(Qt::Key_Delete, {}, 2099), Key(Qt::Key_Z, kCtrl, 2)}
        << QString();
    QTest::newRow("undo of a BackSpace after a selection taken away up to a cut and a Delete")
        << LongLine()
        << Right(1000) + Events{Key(Qt::Key_Right, kShift, 1048), Key(Qt::Key_Delete),
                                Key(Qt::Key_Delete), Key(Qt::Key_Backspace), Key(Qt::Key_Z, kCtrl)}
        << QString();
    QTest::newRow("undo of Deletes over a cut and a BackSpace of a letter typed before a redo")
        << LongLine()
        << Events{Key(Qt::Key_Delete, {}, 5)} + Type(QStringLiteral("u")) +
               Events{Key(Qt::Key_Z, kCtrl), Key(Qt::Key_Y, kCtrl), Key(Qt::Key_Delete, {}, 2044),
                      Key(Qt::Key_Backspace, {}, 2), Key(Qt::Key_Z, kCtrl)}
        << QString();
    // Composing takes the selection away first; the input method's change is told as the block.
    QTest::newRow("undo after composing over the letter before a pasted U+2028")
        << QStringLiteral("ab cd\nef")
        << separators +
               Events{Key(Qt::Key_Insert, kShift), Key(Qt::Key_Home, kCtrl),
                      Key(Qt::Key_Right, kShift), withdrawn} +
               Type(QStringLiteral("o")) +
               Events{Key(Qt::Key_Backspace, {}, 2), Key(Qt::Key_Z, kCtrl, 3)}
        << QString();
    // The box marks text put in beside a pasted U+2028 in the edit's own undo step, and the
    // toolkit's redo of it would put the caret past the text, or past the memo's end.
    {
      MemoEvent withdrawn;
      withdrawn.kind = MemoEvent::Composing;
      MemoEvent composed = withdrawn;
      composed.text = QStringLiteral("日本");
      QTest::newRow("a redo of text composed after a pasted U+2028 keeps the caret in the memo")
          << QStringLiteral("ab cd\nef")
          << separators + Events{Key(Qt::Key_Insert, kShift),
                                 Key(Qt::Key_Home, kCtrl),
                                 Key(Qt::Key_Right, kShift, 543),
                                 Key(Qt::Key_Insert, kShift),
                                 Key(Qt::Key_PageUp, kShift),
                                 withdrawn,
                                 Key(Qt::Key_Home),
                                 Key(Qt::Key_Delete)} +
                 Type(QStringLiteral("q")) +
                 Events{composed, Key(Qt::Key_Backspace, {}, 3), composed, Key(Qt::Key_Z, kCtrl),
                        Key(Qt::Key_Z, kCtrl | kShift)}
          << QString();
    }
    // Composed text that takes a selection from the memo's start wraps alone, and the top line
    // then begins just after it, where the document has no position of its own.
    {
      const MemoEvent composed = Composed(QStringLiteral("日本"));
      QTest::newRow("text composed over a selection up to the top line, which then begins after it")
          << QStringLiteral("ab cd\nef")
          << Clip(QString(300, u'v')) +
                 Events{Key(Qt::Key_Insert, kShift), Key(Qt::Key_Left, {}, 2066),
                        MemoEvent{MemoEvent::Drag, 0, kShift, 1, QString(), {204, 56}, {148, 6}},
                        composed} +
                 Click({162, 49})
          << QString();
    }
    // A press with Shift alone extends the selection, though it ends where it did, and begins
    // no drag: the toolkit keeps the caret in view.
    {
      const MemoEvent shiftClick = ShiftClick({18, 57});
      QTest::newRow("a Shift+click at the end of all selected, on a line the view cuts off")
          << QStringLiteral("a\nb\nc\nd\ne") << Events{Key(Qt::Key_A, kCtrl), shiftClick}
          << QString();
    }
    // A letter typed beside a pasted U+2028 comes after all the memo in a plain box's store,
    // though it is the letter that was pasted beside it: BackSpace over the two takes two undo
    // steps, also where the rest of the paste is gone.
    QTest::newRow("undo of BackSpaces over a letter typed after a pasted U+2028 and over it")
        << QStringLiteral("ab cd\nef")
        << separators + Events{Key(Qt::Key_Insert, kShift),
                               Key(Qt::Key_Backspace, {}, 3),
                               Typed(u' '),
                               Key(Qt::Key_Backspace, {}, 2),
                               Key(Qt::Key_Home),
                               Typed(u'b'),
                               Key(Qt::Key_Backspace, {}, 2),
                               Key(Qt::Key_Z, kCtrl, 2)}
        << QString();
    QTest::newRow("undo of BackSpaces over a letter typed after a pasted U+2028 ending the memo")
        << QStringLiteral("ab cd\nef")
        << separators + Events{Key(Qt::Key_V, kCtrl)} + Click({29, 27}) +
               Events{Key(Qt::Key_Left, kCtrl), Key(Qt::Key_Delete, {}, 746), Typed(u'b'),
                      Key(Qt::Key_Backspace, {}, 3), Key(Qt::Key_Z, kCtrl, 3)}
        << QString();
    // Text pasted right after text an input method composed follows it in a plain box's
    // store: BackSpace and Delete over the two join into one undo step.
    {
      const MemoEvent composed = Composed(QStringLiteral("日本"));
      QTest::newRow("undo of deletions over text composed and the start of a paste after it")
          << QStringLiteral("ab cd\nef")
          << separators + Events{composed,
                                 Key(Qt::Key_Insert, kShift),
                                 Key(Qt::Key_Home, kCtrl),
                                 Key(Qt::Key_End, {}, 2),
                                 Key(Qt::Key_Backspace),
                                 Key(Qt::Key_Delete),
                                 Key(Qt::Key_Backspace, {}, 2),
                                 Key(Qt::Key_Z, kCtrl, 3)}
          << QString();
    }
    // The toolkit puts a point past a line's text at its line break; where that is the
    // selection's start, a press with Shift that a plain box puts before the blank still selects.
    {
      const MemoEvent composed = Composed(QStringLiteral("日本"));
      const MemoEvent shiftClick = ShiftClick({36, 47});
      QTest::newRow("a Shift+click before the blank that ends a line, where the selection began")
          << QStringLiteral("ab cd\nef")
          << separators + Events{Key(Qt::Key_Delete, {}, 2)} + Click({129, 34}) +
                 Events{input(QStringLiteral("語")),
                        Key(Qt::Key_Up),
                        Key(Qt::Key_V, kCtrl),
                        composed,
                        Typed(u' '),
                        shiftClick}
          << QString();
    }
    // A letter typed after an undo follows in a plain box's store the letter the undo took
    // back, not the one before it, though that one is the text put in last that still stands.
    QTest::newRow("undo of BackSpaces over a letter typed after an undo of the one before")
        << QStringLiteral("ab cd\nef")
        << Events{input(QStringLiteral("語")),
                  Key(Qt::Key_Home, kCtrl | kShift),
                  Typed(u'w'),
                  menu("select-all"),
                  menu("edit-cut"),
                  Key(Qt::Key_Z, kCtrl, 2),
                  Typed(u't'),
                  Key(Qt::Key_Backspace, {}, 3),
                  Key(Qt::Key_Z, kCtrl, 2)}
        << QString();
    // Where an insertion's first character is gone, the character that now begins it follows
    // that one in a plain box's store, not the text put in before it.
    QTest::newRow("undo of Deletes over a blank and the rest of text composed after it")
        << QStringLiteral("ab cd\nef")
        << Events{Key(Qt::Key_A, kCtrl),         Typed(u' '),
                  input(QStringLiteral("日本")), Key(Qt::Key_Left, {}, 2),
                  Key(Qt::Key_Delete),           Key(Qt::Key_Left, {}, 2),
                  input(QStringLiteral("語")),   Key(Qt::Key_Delete, {}, 2),
                  Key(Qt::Key_Z, kCtrl, 2)}
        << QString();
    // The toolkit joins a deletion to the last by where the characters stood, though the caret
    // moved between and the keys differ.
    QTest::newRow("a Delete of a pasted U+2028 after a Left and a BackSpace of the letter after it")
        << QStringLiteral("ab cd\nef")
        << separators + Events{Key(Qt::Key_V, kCtrl),     Key(Qt::Key_Home, kCtrl),
                               Key(Qt::Key_Right, {}, 3), Key(Qt::Key_Backspace),
                               Key(Qt::Key_Left),         Key(Qt::Key_Delete),
                               Key(Qt::Key_Z, kCtrl)}
        << QString();
    QTest::newRow("a redo of a letter typed over a selection after a pasted U+2028")
        << QStringLiteral("ab cd\nef")
        << separators + Events{Key(Qt::Key_Insert, kShift)} + Click({154, 37}) +
               Events{Key(Qt::Key_Backspace, {}, 2), Key(Qt::Key_Left, kCtrl | kShift)} +
               Type(QStringLiteral("u")) + Events{Key(Qt::Key_Z, kCtrl), Key(Qt::Key_Y, kCtrl)}
        << QString();
  }

  void knownCasesEditAsTheStockBox() {
    QFETCH(QString, memo);
    QFETCH(Events, events);
    QFETCH(QString, stillDiffers);
    SetPositionWarnings warnings;
    const auto [at, difference] = FirstDifference(memo, events);
    if (!stillDiffers.isEmpty()) QEXPECT_FAIL("", qPrintable(stillDiffers), Abort);
    QVERIFY2(at < 0,
             qPrintable(
                 QStringLiteral("%1 after %2").arg(difference, Described(events.mid(0, at + 1)))));
    QCOMPARE(warnings.Count(), 0);
    QCOMPARE(Applied(memo, events).twin.AccessibleDifference(), QString());
  }

  // The scroll bar spans the memo as the stock box's does: the toolkit counts a block it has
  // not laid out yet as one line, which in the box holds many of the memo's lines.
  void scrollBarSpansAsTheStockBox_data() {
    QTest::addColumn<QString>("memo");
    QTest::addColumn<Events>("events");
    QTest::newRow("short lines as loaded") << ShortLines() << Events{};
    QTest::newRow("short lines after page keys")
        << ShortLines() << Events{Key(Qt::Key_PageDown, {}, 3), Key(Qt::Key_End, kCtrl)};
    QTest::newRow("many lines pasted at once")
        << QStringLiteral("ab cd\nef") << Clip(ShortLines()) + Events{Key(Qt::Key_V, kCtrl)};
    QTest::newRow("a memo of short lines deleted and brought back")
        << ShortLines()
        << Events{Key(Qt::Key_A, kCtrl), Key(Qt::Key_Delete), Key(Qt::Key_Z, kCtrl),
                  Key(Qt::Key_Y, kCtrl), Key(Qt::Key_Z, kCtrl)};
    QTest::newRow("a line after a short one") << LineAfterA() << Events{Key(Qt::Key_End, kCtrl)};
  }

  void scrollBarSpansAsTheStockBox() {
    QFETCH(QString, memo);
    QFETCH(Events, events);
    Applied after(memo, events);
    const QScrollBar &box = *after.twin.Box()->verticalScrollBar(),
                     &stock = *after.twin.Stock().verticalScrollBar();
    QCOMPARE(box.maximum(), stock.maximum());
    QCOMPARE(box.value(), stock.value());
  }

  // The box draws its lines where the stock box draws them, to the pixel, however the view
  // was scrolled. Neither has the focus then, so that no caret blinks.
  void drawsItsLinesAsTheStockBox_data() {
    QTest::addColumn<QString>("memo");
    QTest::addColumn<Events>("events");
    QTest::newRow("page keys in a view standing inside a wrapped line")
        << ShortLines()
        << Clip(QString(300, u'v')) + Events{Key(Qt::Key_V, kCtrl), Key(Qt::Key_PageUp, kShift, 3),
                                             Key(Qt::Key_PageDown, {}, 3)};
    QTest::newRow("a short line shown first after pastes scrolled into a wrapped one")
        << QStringLiteral("ab cd\nef")
        << Clip(QString(300, u'v')) + Events{Key(Qt::Key_V, kCtrl)} +
               Clip(QStringLiteral("two words\n\n")) +
               Events{Key(Qt::Key_Backspace, kCtrl), Key(Qt::Key_V, kCtrl, 2)};
    QTest::newRow("Deletes of the lines below the caret in a scrolled memo")
        << QStringLiteral("ab cd\nef")
        << Clip(QStringLiteral("two words\n\n")) +
               Events{Key(Qt::Key_Insert, kShift), Key(Qt::Key_Left, {}, 2),
                      Key(Qt::Key_V, kCtrl),       Key(Qt::Key_Backspace, {}, 2),
                      Key(Qt::Key_Z, kCtrl, 2),    Key(Qt::Key_Insert, kShift),
                      Key(Qt::Key_Delete, {}, 634)};
    QTest::newRow("PageUp inside a line longer than a block")
        << LongLine() << Events{Key(Qt::Key_End, kCtrl), Key(Qt::Key_PageUp, {}, 7)};
    QTest::newRow("PageDown over short lines")
        << ShortLines() << Right(2048) + Events{Key(Qt::Key_PageDown, {}, 3)};
    QTest::newRow("Up from the end over wrapped and short lines")
        << ShortLines().left(3000) + u'\n' + QString(900, u'u') + u'\n' + ShortLines().left(600)
        << Events{Key(Qt::Key_End, kCtrl), Key(Qt::Key_Up, {}, 40)};
    const Events wrapped = Clip(QString(300, u'v')) + Events{Key(Qt::Key_V, kCtrl, 3)};
    QTest::newRow("the wheel turned over wrapped lines")
        << ShortLines() << wrapped + Events{Key(Qt::Key_Home, kCtrl)} + Wheel(3) + Wheel(-1);
    QTest::newRow("pages of the scroll bar over wrapped lines")
        << ShortLines()
        << wrapped + Events{Key(Qt::Key_Home, kCtrl)} + ScrollBarClick({-8, 40}) +
               ScrollBarClick({-8, 40});
    // Text composed in the top or the bottom line of a view inside a wrapped line: the composed
    // text may wrap onto the line above or below, and the caret with it.
    MemoEvent composing;
    composing.kind = MemoEvent::StillComposing;
    MemoEvent committed = composing, withdrawn = composing;
    committed.kind = withdrawn.kind = MemoEvent::Composing;
    committed.text = QStringLiteral("日本");
    const std::pair<const char*, QString> kWrapped[] = {
        {"without blanks", Between(QString(1500, u'x'))},
        {"with blanks", Between(QStringLiteral("word ").repeated(300))}};
    const std::pair<const char*, Events> kLines[] = {
        {"bottom", {Key(Qt::Key_End, kCtrl), Key(Qt::Key_PageUp, {}, 3)}},
        {"top", {Key(Qt::Key_End, kCtrl), Key(Qt::Key_PageUp, {}, 3), Key(Qt::Key_Up, {}, 3)}}};
    const std::pair<const char*, Events> kPlaces[] = {
        {"start", {Key(Qt::Key_Home)}},
        {"middle", {Key(Qt::Key_Home), Key(Qt::Key_Right, {}, 7)}},
        {"end", {Key(Qt::Key_End)}}};
    const std::pair<const char*, MemoEvent> kEnds[] = {
        {"still composing", composing}, {"committed", committed}, {"taken back", withdrawn}};
    MemoEvent takenBack;
    takenBack.kind = MemoEvent::InputMethod;
    for (const auto& [wrapped, memo] : kWrapped) {
      const QString more = memo + QStringLiteral("\ngh\nij\nkl\nmn");
      // The wheel scrolls the lines after it, in the box's same block, to the view's top.
      const Events composedAtEnd =
          Events{Key(Qt::Key_End, kCtrl), Key(Qt::Key_Up, {}, 5), Key(Qt::Key_End), composing};
      for (const Events& wheel : {Wheel(1), Wheel(2)}) {
        const QByteArray turned = wheel.front().Describe().toUtf8();
        QTest::addRow("text composed at the end of a line %s, then %s", wrapped, turned.data())
            << more << composedAtEnd + wheel;
        QTest::addRow("text composed at the end of a line %s, then %s, taken back, then Down",
                      wrapped, turned.data())
            << more << composedAtEnd + wheel + Events{takenBack, Key(Qt::Key_Down)};
      }
      for (const auto& [line, scroll] : kLines) {
        for (const auto& [place, caret] : kPlaces) {
          for (const auto& [end, event] : kEnds) {
            QTest::addRow("text %s at the %s of the %s line, in a line %s", end, place, line,
                          wrapped)
                << memo << scroll + caret + Events{event};
          }
        }
      }
    }
  }

  void drawsItsLinesAsTheStockBox() {
    QFETCH(QString, memo);
    QFETCH(Events, events);
    Applied after(memo, events);
    MemoTwin& twin = after.twin;
    QCOMPARE(twin.Difference(), QString());
    twin.Box()->clearFocus();
    const QImage box = twin.Box()->viewport()->grab().toImage();
    const QImage stock = twin.Stock().viewport()->grab().toImage();
    QCOMPARE(box.size(), stock.size());
    int row = 0;
    while (row < box.height() &&
           box.copy(0, row, box.width(), 1) == stock.copy(0, row, box.width(), 1))
      ++row;
    QVERIFY2(row == box.height(), qPrintable(QStringLiteral("row %1 differs").arg(row)));
  }

  // What a screen reader reads of a loaded memo, and where it finds the caret.
  void screenReadersReadTheShownText_data() {
    QTest::addColumn<QString>("memo");
    QTest::newRow("one line without blanks") << LongLine();
    QTest::newRow("short lines") << ShortLines();
    QTest::newRow("mixed") << Mixed();
  }

  void screenReadersReadTheShownText() {
    QFETCH(QString, memo);
    PlannerWindow w;
    MemoTwin twin(w.Memo(), memo);
    QCOMPARE(twin.AccessibleDifference(), QString());
    for (const int shown : {2047, 2048, 2049, 4100, 7000}) {
      twin.Apply(Key(Qt::Key_Home, kCtrl));
      twin.Apply(Key(Qt::Key_Right, {}, shown));
      QCOMPARE(twin.Difference(), QString());
      QCOMPARE(twin.AccessibleDifference(), QString());
    }
  }

  void randomEventsEditAsTheStockBox_data() {
    QTest::addColumn<QString>("memo");
    QTest::newRow("short memo") << QStringLiteral("ab cd\nef");
    QTest::newRow("one line without blanks") << LongLine();
    QTest::newRow("short lines") << ShortLines();
    QTest::newRow("mixed") << Mixed();
    QTest::newRow("a, then a long line") << LineAfterA();
  }

  void randomEventsEditAsTheStockBox() {
    QFETCH(QString, memo);
    const int count = qEnvironmentVariableIsSet("TW_MEMO_DIFF_EVENTS")
                          ? qEnvironmentVariableIntValue("TW_MEMO_DIFF_EVENTS")
                          : 100;
    // One seed a memo by default, so that the suite runs the same events each time.
    const quint32 seed = qEnvironmentVariableIsSet("TW_MEMO_DIFF_SEED")
                             ? quint32(qEnvironmentVariableIntValue("TW_MEMO_DIFF_SEED"))
                             : quint32(qHash(QString::fromUtf8(QTest::currentDataTag())));
    qInfo("seed %u", seed);
    QRandomGenerator random(seed);
    Run(
        memo,
        [&](const MemoTwin& twin) {
          for (;;) {
            const MemoEvent event = RandomEvent(random, twin);
            if (Allowed(event, twin)) return event;
          }
        },
        count);
  }

 private:
  // Where the box holds a line longer than a block, the keys that go by shown lines or words
  // and clicks meet a line that ends short at a cut, and differ as documented.
  static bool Allowed(const MemoEvent& event, const MemoTwin& twin) {
    if (!twin.MayDifferByCuts()) return true;
    if (event.kind == MemoEvent::Click || event.kind == MemoEvent::Drag) return false;
    if (event.kind != MemoEvent::Key) return true;
    static const int kByLines[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown};
    if (std::find(std::begin(kByLines), std::end(kByLines), event.key) != std::end(kByLines))
      return false;
    const bool ctrl = event.modifiers & Qt::ControlModifier;
    if ((event.key == Qt::Key_Home || event.key == Qt::Key_End) && !ctrl) return false;
    static const int kByWords[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Backspace, Qt::Key_Delete};
    return !(ctrl &&
             std::find(std::begin(kByWords), std::end(kByWords), event.key) != std::end(kByWords));
  }

  // Any event but those whose difference is known and kept: where the box holds a line longer
  // than a block, or has held one since the views last stood alike, the keys that go by shown
  // lines or words, and clicks, which meet a line that ends short at a cut.
  static MemoEvent RandomEvent(QRandomGenerator& random, const MemoTwin& twin) {
    static const int kMoves[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End};
    static const int kLineMoves[] = {Qt::Key_Up,       Qt::Key_Down, Qt::Key_PageUp,
                                     Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
    static const QString kPastes[] = {QStringLiteral("p"),    QStringLiteral("x\ny"),
                                      QStringLiteral("\r\n"), QStringLiteral("a\u2028b\u2029c\rd"),
                                      QString(300, u'v'),     QStringLiteral("two words\n\n")};
    const bool cuts = twin.MayDifferByCuts();
    const Qt::KeyboardModifiers shift = random.bounded(3) == 0 ? kShift : Qt::NoModifier;
    switch (random.bounded(cuts ? 17 : 21)) {
      case 0:
      case 1:
        return Key(kMoves[random.bounded(cuts ? 2 : 4)], shift, 1 + int(random.bounded(3)));
      case 2:
        return Key(random.bounded(2) ? Qt::Key_Right : Qt::Key_Left, shift,
                   1 + int(random.bounded(2500)));
      case 3:
        return Key(random.bounded(2) ? Qt::Key_Home : Qt::Key_End, kCtrl | shift);
      case 4:
      case 5:
        return Typed(QChar(random.bounded(4) == 0 ? u' ' : QChar(u'a' + random.bounded(26))));
      case 6:
        return Key(Qt::Key_Backspace, {}, 1 + int(random.bounded(3)));
      case 7:
        return Key(Qt::Key_Delete, {}, 1 + int(random.bounded(3)));
      case 8:
        return Key(random.bounded(2) ? Qt::Key_Z : Qt::Key_Y, kCtrl, 1 + int(random.bounded(3)));
      case 9:
        return Key(Qt::Key_Z, kCtrl | kShift);
      case 10:
        return Key(std::array{Qt::Key_X, Qt::Key_C, Qt::Key_V, Qt::Key_A}[random.bounded(4)],
                   kCtrl);
      case 11:
        // Cut, copy and paste by their other keys.
        return std::array{Key(Qt::Key_Delete, kShift), Key(Qt::Key_Insert, kCtrl),
                          Key(Qt::Key_Insert, kShift)}[random.bounded(3)];
      case 12: {
        MemoEvent event;
        event.kind = MemoEvent::InputMethod;
        event.text = random.bounded(2) ? QStringLiteral("日本") : QStringLiteral("語");
        return event;
      }
      case 13: {
        MemoEvent event;
        event.kind = MemoEvent::Clipboard;
        event.text = kPastes[random.bounded(int(std::size(kPastes)))];
        return event;
      }
      case 14:
        return Key(Qt::Key_Delete, shift, 1 + int(random.bounded(2100)));
      case 15: {
        MemoEvent event;
        event.kind = MemoEvent::Composing;
        event.text = random.bounded(2) ? QStringLiteral("日本") : QString();
        return event;
      }
      case 16: {
        MemoEvent event;
        event.kind = MemoEvent::MenuItem;
        event.text = std::array{"edit-undo",  "edit-redo",   "edit-cut",  "edit-copy",
                                "edit-paste", "edit-delete", "select-all"}[random.bounded(7)];
        return event;
      }
      case 17:
        return Key(kLineMoves[random.bounded(int(std::size(kLineMoves)))], shift,
                   1 + int(random.bounded(2)));
      case 18:
        return Key(std::array{Qt::Key_Left, Qt::Key_Right, Qt::Key_Backspace,
                              Qt::Key_Delete}[random.bounded(4)],
                   kCtrl | (random.bounded(3) == 0 ? kShift : Qt::NoModifier));
      default: {
        MemoEvent event;
        event.kind = MemoEvent::Click;
        event.modifiers = shift;
        const QSize size = twin.Box()->viewport()->size();
        const auto point = [&] {
          return QPoint(int(random.bounded(size.width())), int(random.bounded(size.height())));
        };
        event.at = point();
        switch (random.bounded(4)) {
          case 0:
            event.kind = MemoEvent::Drag;
            event.to = point();
            break;
          case 1:
            event.kind = MemoEvent::Wheel;
            event.modifiers = {};
            event.key = random.bounded(2) ? 1 : -1;
            event.repeat = 1 + int(random.bounded(3));
            break;
        }
        return event;
      }
    }
  }
};

TW_TEST_MAIN(MemoDifferentialTest)
#include "tst_memo_differential.moc"
