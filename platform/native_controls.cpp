#include "platform/native_controls.h"

#include <QAccessible>
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTextBlock>
#include <QTextOption>
#include <algorithm>

#include "platform/cwnd.h"
#include "platform/dialog_units.h"
#include "platform/file_drop_filter.h"
#include "platform/focus_filters.h"
#include "platform/icon.h"
#include "platform/text_filter.h"
#include "platform/up_down_rules.h"

// ---- NativeWindow ----

LRESULT NativeWindow::NativeProc(UINT, WPARAM, LPARAM) { return 0; }

NativeWindow* NativeWindow::Of(QWidget* widget) { return dynamic_cast<NativeWindow*>(widget); }

void NotifyParent(QWidget* control, UINT code) {
  NativeWindow* native = NativeWindow::Of(control);
  CWnd* parent = CWnd::FromHandle(control->window());
  if (!native || !parent) return;
  parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(native->ControlId()), code),
                      reinterpret_cast<LPARAM>(CWnd::FromHandle(control)));
}

namespace {
// Tells screen readers, when one listens, that a control's value changed.
void NotifyValueChange(QWidget* control, int value) {
  if (!QAccessible::isActive()) return;
  QAccessibleValueChangeEvent event(control, value);
  QAccessible::updateAccessibility(&event);
}
}  // namespace

QRect DialogUnitsToPixels(int x, int y, int cx, int cy, int baseX, int baseY) {
  return QRect(MulDiv(x, baseX, 4), MulDiv(y, baseY, 8), MulDiv(cx, baseX, 4), MulDiv(cy, baseY, 8));
}

// ---- NativeEdit ----

NativeEdit::NativeEdit(QWidget* parent, const ControlTemplate& t)
    : QLineEdit(parent), m_plainBorder((t.style & WS_BORDER) != 0) {
  SetControlId(t.id);
  setAlignment((t.style & ES_RIGHT) ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
  setFocusPolicy((t.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  // A thin sunken edge of its own (see paintEvent) rather than the style's wider frame, on
  // a white ground: at 20 dialog units a box still shows "100.0" whole.
  setFrame(false);
  QPalette ground = palette();
  ground.setColor(QPalette::Base, Qt::white);
  setPalette(ground);
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
  // The text may use the box up to its edge, as the platform's own boxes do: one pixel
  // inside the edge, less the margin the line edit keeps itself.
  const int border = m_plainBorder ? 1 : 0;
  setTextMargins(border - 1, border + 1, border, border + 1);
  setContextMenuPolicy(Qt::DefaultContextMenu);
  installEventFilter(new KillFocusNotifier(this));
  // Characters the file's code page cannot hold are replaced as they enter the box.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    const QString kept = KeepStorableText(text);
    if (kept != text) {
      const int cursor = cursorPosition();
      setText(kept);
      setCursorPosition(std::min(cursor, static_cast<int>(kept.size())));
    }
  });
  // Any new text, typed or written by the spin, is uncommitted again until the box is left.
  connect(this, &QLineEdit::textChanged, this, [this] {
    setProperty("tw_committed", false);
    NotifyParent(this, EN_CHANGE);
  });
}

std::string NativeEdit::Text() const { return text().toStdString(); }
void NativeEdit::SetText(const std::string& text) {
  const QString value = QString::fromStdString(text);
  // Replacing the text always raises EN_CHANGE, even when it is the same text.
  if (value == this->text()) NotifyParent(this, EN_CHANGE);
  setText(value);
}

void NativeEdit::keyPressEvent(QKeyEvent* event) {
  // With no text to paste the box stays as it is: its selection is not pasted over.
  if (event->matches(QKeySequence::Paste) && !HoldsPastableText(QGuiApplication::clipboard()->mimeData())) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void NativeEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  // The edge last, so that a glyph running up to it never breaks it.
  QPainter painter(this);
  QRect edge = rect().adjusted(0, 0, -1, -1);
  if (m_plainBorder) {
    // A plain border stands around the sunken edge, in the colour of window frames.
    painter.setPen(QColor(Qt::black));
    painter.drawRect(edge);
    edge.adjust(1, 1, -1, -1);
  }
  painter.setPen(QColor(0x82, 0x87, 0x90));
  painter.drawRect(edge);
}

// ---- NativeMemo ----

NativeMemo::NativeMemo(QWidget* parent, const ControlTemplate& t) : QPlainTextEdit(parent) {
  SetControlId(t.id);
  setTabChangesFocus(true);
  setFocusPolicy((t.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  setVerticalScrollBarPolicy((t.style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  installEventFilter(new KillFocusNotifier(this));
  // Only the text that just came in is checked, so a long memo costs nothing per key.
  connect(document(), &QTextDocument::contentsChange, this, &NativeMemo::KeepStorable);
  connect(document(), &QTextDocument::contentsChange, this, &NativeMemo::WrapLongWordsAnywhere);
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    setProperty("tw_committed", false);
    NotifyParent(this, EN_CHANGE);
  });
}

void NativeMemo::KeepStorable(int position, int, int added) {
  if (m_unchecked || added <= 0) return;
  const int end = std::min(position + added, document()->characterCount() - 1);
  if (end <= position) return;
  QTextCursor range(document());
  range.setPosition(position);
  range.setPosition(end, QTextCursor::KeepAnchor);
  QString text = range.selectedText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  const QString kept = KeepStorableText(text);
  if (kept == text) return;
  m_unchecked = true;
  range.insertText(kept);
  m_unchecked = false;
}

namespace {
// Wrapping at word boundaries measures the rest of a word again for every line it breaks, so
// a word costs its length squared: 10,000 characters take milliseconds, a million a minute.
constexpr qsizetype kLongestWordWrappedWhole = 10000;

bool HasWordTooLongToWrapWhole(QStringView text) {
  qsizetype run = 0;
  for (const QChar c : text) {
    run = c.isSpace() ? 0 : run + 1;
    if (run > kLongestWordWrappedWhole) return true;
  }
  return false;
}
}  // namespace

// Checked before the box lays the changed lines out, so that the costly layout never runs.
void NativeMemo::WrapLongWordsAnywhere(int position, int, int added) {
  if (m_unchecked || wordWrapMode() == QTextOption::WrapAnywhere) return;  // SetText chose already
  const QTextBlock last = document()->findBlock(position + added);
  for (QTextBlock block = document()->findBlock(position); block.isValid(); block = block.next()) {
    if (block.length() > kLongestWordWrappedWhole && HasWordTooLongToWrapWhole(block.text())) {
      setWordWrapMode(QTextOption::WrapAnywhere);
      return;
    }
    if (block == last) return;
  }
}

void NativeMemo::insertFromMimeData(const QMimeData* source) {
  if (HoldsPastableText(source)) QPlainTextEdit::insertFromMimeData(source);
}

LRESULT NativeMemo::NativeProc(UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case EM_GETMODIFY:
      return document()->isModified() ? TRUE : FALSE;
    case EM_SETMODIFY:
      document()->setModified(wParam != 0);
      return 0;
    default:
      return 0;
  }
}

std::string NativeMemo::Text() const {
  QString text = toPlainText();
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return text.toStdString();
}

void NativeMemo::SetText(const std::string& text) {
  QString value = QString::fromStdString(text);
  value.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // The program's text comes from the file's code page, which holds nothing else.
  m_unchecked = true;
  // The old text goes first: laid out again for a new wrap mode, one long word would take minutes.
  document()->clear();
  // Words wrap whole again unless the new text holds one too long for it.
  setWordWrapMode(HasWordTooLongToWrapWhole(value) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
  TakePendingSize();
  setPlainText(value);
  m_unchecked = false;
  // Text set by the program is not a change by the user, as with any edit box.
  document()->setModified(false);
}

// A box not shown yet learns its size only when shown, and would then lay its text out a
// second time for the new width: a long line costs that twice before the first frame.
void NativeMemo::TakePendingSize() {
  for (QWidget* widget : {static_cast<QWidget*>(this), viewport()}) {
    if (!widget->testAttribute(Qt::WA_PendingResizeEvent)) continue;
    QResizeEvent resize(widget->size(), QSize());
    QCoreApplication::sendEvent(widget, &resize);
    widget->setAttribute(Qt::WA_PendingResizeEvent, false);
  }
}

// ---- NativeStatic ----

NativeStatic::NativeStatic(QWidget* parent, const ControlTemplate& t, int tabStop)
    : QWidget(parent), m_text(QString::fromStdString(t.text)), m_tabStop(tabStop) {
  SetControlId(t.id);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

std::string NativeStatic::Text() const { return m_text.toStdString(); }
void NativeStatic::SetText(const std::string& text) {
  const QString old = m_text;
  m_text = QString::fromStdString(text);
  update();
  if (QAccessible::isActive()) {
    QAccessibleTextUpdateEvent event(this, 0, old, m_text);
    QAccessible::updateAccessibility(&event);
  }
}

void NativeStatic::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QTextOption option(Qt::AlignLeft | Qt::AlignTop);
  option.setTabStopDistance(m_tabStop);
  option.setWrapMode(QTextOption::NoWrap);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QRectF(rect()), m_text, option);
}

// ---- NativeProgress ----

NativeProgress::NativeProgress(QWidget* parent, const ControlTemplate& t) : QWidget(parent) {
  SetControlId(t.id);
  setFocusPolicy(Qt::NoFocus);
  // A control's mouse input is its own: a click it ignores never reaches the window below.
  setAttribute(Qt::WA_NoMousePropagation);
}

LRESULT NativeProgress::NativeProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case PBM_SETRANGE: {
      const LRESULT old = MAKELPARAM(static_cast<unsigned>(m_min), static_cast<unsigned>(m_max));
      m_min = LOWORD(static_cast<std::uintptr_t>(lParam));
      m_max = HIWORD(static_cast<std::uintptr_t>(lParam));
      m_pos = std::clamp(m_pos, m_min, std::max(m_min, m_max));
      update();
      return old;
    }
    case PBM_SETPOS: {
      const int old = m_pos;
      m_pos = std::clamp(static_cast<int>(wParam), m_min, std::max(m_min, m_max));
      if (m_pos != old) {
        update();
        NotifyValueChange(this, m_pos);
      }
      return old;
    }
    case PBM_GETPOS:
      return m_pos;
    default:
      return 0;
  }
}

void NativeProgress::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect frame = rect();
  painter.fillRect(frame, palette().color(QPalette::Base));
  const QRect inner = frame.adjusted(1, 1, -1, -1);
  const int span = std::max(1, m_max - m_min);
  const int filled = static_cast<int>(static_cast<long long>(inner.width()) * (m_pos - m_min) / span);
  if (filled > 0) painter.fillRect(QRect(inner.left(), inner.top(), filled, inner.height()), QColor(0x00, 0x78, 0xd7));
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawLine(frame.topLeft(), frame.topRight());
  painter.drawLine(frame.topLeft(), frame.bottomLeft());
  painter.setPen(palette().color(QPalette::Light));
  painter.drawLine(frame.bottomLeft(), frame.bottomRight());
  painter.drawLine(frame.topRight(), frame.bottomRight());
}

void NativeProgress::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  // Logical pixels: the level of a column does not depend on the screen's scale.
  const QPoint at = event->position().toPoint();
  if (CWnd* wnd = CWnd::FromHandle(this)) {
    wnd->WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(static_cast<unsigned>(at.x()), static_cast<unsigned>(at.y())));
  }
  event->accept();
}

// ---- NativeSpin ----

NativeSpin::NativeSpin(QWidget* parent, const ControlTemplate& t, NativeEdit* buddy)
    : QWidget(parent), m_buddy(buddy), m_style(t.style), m_repeat(new QTimer(this)) {
  SetControlId(t.id);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_NoMousePropagation);
  if (m_buddy && (m_style & UDS_ARROWKEYS)) m_buddy->installEventFilter(new SpinArrowKeys(this, this));
  connect(m_repeat, &QTimer::timeout, this, &NativeSpin::RepeatHeldArrow);
}

void NativeSpin::SetPosition(int pos) {
  m_pos = std::clamp(pos, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
  if (m_buddy && (m_style & UDS_SETBUDDYINT)) m_buddy->SetText(std::to_string(m_pos));
  update();
  NotifyValueChange(this, m_pos);
}

void NativeSpin::Step(int delta) {
  // The buddy's text is the position when it is a whole number in range: the user may have
  // typed a new one since the position was last set.
  if (m_buddy && (m_style & UDS_SETBUDDYINT)) {
    if (const std::optional<int> shown = BuddyPosition(m_buddy->Text(), m_lower, m_upper)) m_pos = *shown;
  }
  const int next = std::clamp(m_pos + delta, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
  if (next != m_pos) SetPosition(next);
}

LRESULT NativeSpin::NativeProc(UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case UDM_SETRANGE: {
      // The upper limit in the low word, the lower limit in the high word.
      m_upper = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)));
      m_lower = static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)));
      return 0;
    }
    case UDM_SETPOS: {
      const int old = m_pos;
      SetPosition(static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))));
      return old;
    }
    default:
      return 0;
  }
}

void NativeSpin::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOption option;
  option.initFrom(this);
  const int half = width() / 2;
  const QRect left(0, 0, half, height());
  const QRect right(half, 0, width() - half, height());
  for (const auto& [area, arrow] : {std::pair{left, QStyle::PE_IndicatorArrowLeft}, std::pair{right, QStyle::PE_IndicatorArrowRight}}) {
    QStyleOptionButton button;
    button.initFrom(this);
    button.rect = area;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
    QStyleOption arrowOption;
    arrowOption.initFrom(this);
    arrowOption.rect = area.adjusted(2, 2, -2, -2);
    style()->drawPrimitive(arrow, &arrowOption, &painter, this);
  }
}

void NativeSpin::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  // A press gives the focus to the buddy first, as the platform's up-down control does.
  if (m_buddy) m_buddy->setFocus(Qt::MouseFocusReason);
  m_heldDirection = event->position().x() < width() / 2.0 ? -1 : +1;
  m_heldMs = 0;
  Step(m_heldDirection);
  // The arrow repeats at the desktop's rate for held spin buttons.
  m_repeat->start(style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, this));
  event->accept();
}

void NativeSpin::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_repeat->stop();
  QWidget::mouseReleaseEvent(event);
}

void NativeSpin::hideEvent(QHideEvent* event) {
  m_repeat->stop();
  QWidget::hideEvent(event);
}

void NativeSpin::RepeatHeldArrow() {
  // A release that never reached the spin, because another window took the pointer, ends the
  // repeat as well.
  if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) return m_repeat->stop();
  // The time held counts the ticks, so a busy window never jumps ahead by a large step.
  m_heldMs += m_repeat->interval();
  m_repeat->setInterval(style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, this));
  Step(m_heldDirection * HeldArrowIncrement(m_heldMs));
}

// ---- NativeDialog ----

NativeDialog::NativeDialog(const DialogTemplate& t, int baseX, int baseY)
    : QDialog(nullptr), m_client(new NativeClientArea(this)) {
  SetControlId(0);
  // A window with a task bar button of its own is a top-level window to the desktop.
  Qt::WindowFlags flags = ((t.exStyle & WS_EX_APPWINDOW) ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint;
  if (t.style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (t.style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
  if (t.style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
  setWindowFlags(flags);
  setWindowTitle(QString::fromStdString(t.caption));
  setSizeGripEnabled(false);
  m_client->setGeometry(DialogUnitsToPixels(0, 0, t.cx, t.cy, baseX, baseY));
  CreateControls(t, baseX, baseY);
  if (t.exStyle & WS_EX_ACCEPTFILES) {
    setAcceptDrops(true);
    FileDropFilter::Install(this);
  }
  setFixedSize(m_client->size());
}

void NativeDialog::SetMenuBar(QMenuBar* bar) {
  m_menuBar = bar;
  bar->setParent(this);
  bar->setNativeMenuBar(false);
  const int height = bar->sizeHint().height();
  bar->setGeometry(0, 0, m_client->width(), height);
  m_client->move(0, height);
  setFixedSize(m_client->width(), m_client->height() + height);
}

void NativeDialog::CreateControls(const DialogTemplate& t, int baseX, int baseY) {
  QWidget* previous = nullptr;  // a spin's automatic buddy is the control created just before it
  QWidget* lastTabStop = nullptr;
  for (const ControlTemplate& c : t.controls) {
    QWidget* w = nullptr;
    switch (c.kind) {
      case ControlKind::kEdit:
        if (c.style & ES_MULTILINE) {
          w = new NativeMemo(m_client, c);
        } else {
          w = new NativeEdit(m_client, c);
        }
        break;
      case ControlKind::kStatic:
        w = new NativeStatic(m_client, c, 8 * baseX);
        break;
      case ControlKind::kGroupBox: {
        auto* box = new QGroupBox(QString::fromStdString(c.text), m_client);
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        w = box;
        break;
      }
      case ControlKind::kSpin:
        w = new NativeSpin(m_client, c, (c.style & UDS_AUTOBUDDY) ? qobject_cast<NativeEdit*>(previous) : nullptr);
        break;
      case ControlKind::kProgress:
        w = new NativeProgress(m_client, c);
        break;
      case ControlKind::kIcon: {
        auto* label = new QLabel(m_client);
        label->setPixmap(IconPixmap(std::stoi(c.text), 32));
        w = label;
        break;
      }
      case ControlKind::kButton: {
        auto* button = new QPushButton(QString::fromStdString(c.text), m_client);
        button->setDefault((c.style & BS_DEFPUSHBUTTON) != 0);
        button->setAutoDefault(false);
        const int id = c.id;
        connect(button, &QPushButton::clicked, this, [this, id] {
          if (CWnd* wnd = CWnd::FromHandle(this)) wnd->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), 0), 0);
        });
        w = button;
        break;
      }
    }
    previous = w;
    QRect r = DialogUnitsToPixels(c.x, c.y, c.cx, c.cy, baseX, baseY);
    if (c.kind == ControlKind::kIcon) r.setSize(QSize(32, 32));
    w->setGeometry(r);
    if (!c.accessibleName.empty()) w->setAccessibleName(QString::fromStdString(c.accessibleName));
    if (c.id >= 0) m_items.insert(c.id, w);
    if (c.style & WS_TABSTOP) {
      if (lastTabStop) QWidget::setTabOrder(lastTabStop, w);
      lastTabStop = w;
    }
    if (c.kind == ControlKind::kGroupBox || c.kind == ControlKind::kStatic) w->lower();
  }
}

LRESULT NativeDialog::NativeProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SYSCOMMAND:
      if ((wParam & SC_COMMAND_MASK) == SC_CLOSE) {
        if (CWnd* wnd = CWnd::FromHandle(this)) wnd->SendMessage(WM_CLOSE, 0, 0);
      } else if ((wParam & SC_COMMAND_MASK) == SC_MINIMIZE) {
        showMinimized();
      }
      return 0;
    case WM_SETICON:
      setWindowIcon(*reinterpret_cast<const QIcon*>(lParam));
      return 0;
    default:
      return 0;
  }
}

std::string NativeDialog::Text() const { return windowTitle().toStdString(); }
void NativeDialog::SetText(const std::string& text) { setWindowTitle(QString::fromStdString(text)); }

void NativeDialog::EndModal(int result) {
  m_ending = true;
  done(result);
  m_ending = false;
}

void NativeDialog::closeEvent(QCloseEvent* event) {
  if (m_ending) return QDialog::closeEvent(event);
  // The close box is a system command; the window decides what closing means.
  event->ignore();
  if (CWnd* wnd = CWnd::FromHandle(this)) wnd->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
}


// The dialog's own keys, for the keys no control took: Enter is the default button's command
// (IDOK when no button is the default), Escape is IDCANCEL.
void NativeDialog::keyPressEvent(QKeyEvent* event) {
  int id = 0;
  if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      id = IDOK;
      for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        if (auto* button = qobject_cast<QPushButton*>(it.value()); button && button->isDefault()) id = it.key();
      }
    } else if (event->key() == Qt::Key_Escape) {
      id = IDCANCEL;
    }
  }
  if (!id) return QDialog::keyPressEvent(event);
  if (CWnd* wnd = CWnd::FromHandle(this)) wnd->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), 0), 0);
}

// ---- NativeClientArea ----

void NativeClientArea::mousePressEvent(QMouseEvent* event) { event->accept(); }

void NativeClientArea::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) return;
  const QPoint at = event->position().toPoint();
  if (CWnd* wnd = CWnd::FromHandle(window())) {
    wnd->WindowProc(WM_RBUTTONUP, 0, MAKELPARAM(static_cast<unsigned>(at.x()), static_cast<unsigned>(at.y())));
  }
}
