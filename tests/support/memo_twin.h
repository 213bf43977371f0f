#pragma once
// The memo box and a stock plain text box side by side, of one size and font, given the same
// memo and then the same events: what a person does to one is done to the other, and what
// differs between them afterwards (text, caret, selection, undo and redo, the view's top
// line) is told in words.

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QtTest>

#include "platform/qt/controls/memo_blocks.h"
#include "platform/qt/controls/native_memo.h"

// One thing a person does: a key with its modifiers, repeated; text from an input method, or
// text it composes in place first, or is still composing; a click at a point of the text, or a drag
// from there to another; the mouse wheel turned by `repeat` notches, down where `key` is positive;
// a click on the scroll bar at `at`, from its top right corner; an item of the box's context menu;
// or text put on the clipboard by another program.
struct MemoEvent {
  enum Kind {
    Key,
    InputMethod,
    Composing,
    StillComposing,
    Click,
    Drag,
    Wheel,
    ScrollBarClick,
    MenuItem,
    Clipboard
  };
  Kind kind = Key;
  int key = 0;
  Qt::KeyboardModifiers modifiers;
  int repeat = 1;
  QString text;  // what the key types, the input method commits or the clipboard gets; the
                 // menu item's object name
  QPoint at;     // in the viewport
  QPoint to;     // where a drag ends
  QString Describe() const;
};

MemoEvent Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int repeat = 1);
MemoEvent Typed(QChar c);

class MemoTwin {
 public:
  // `box` is the memo box of a shown window; it and the stock box get `memo` as the program
  // sets a memo.
  MemoTwin(NativeMemo* box, const QString& memo);
  void Apply(const MemoEvent& event);
  // Empty while both boxes agree.
  QString Difference() const;
  // The accessible text and caret offset of each box, as a screen reader reads them.
  QString AccessibleDifference() const;
  bool BoxHasCuts() const;
  // Where the box holds a line longer than a block, or did since both views last stood at
  // one line: a line that ends short at a cut may have left the box's view a line apart.
  bool MayDifferByCuts() const { return m_viewsApart || BoxHasCuts(); }
  NativeMemo* Box() const { return m_box; }
  QPlainTextEdit& Stock() { return m_stock; }

 private:
  int Shown(int position) const;
  static void Send(QWidget* widget, const MemoEvent& event);

  NativeMemo* m_box;
  QPlainTextEdit m_stock;
  QString m_boxClipboard, m_stockClipboard;
  bool m_viewsApart = false;
};
