// What the windows draw, read from their pixels: the group frames around their rows, every
// static text whole, the value boxes' texts between their margins. The test also runs at
// twice the scale (QT_SCALE_FACTOR=2), where a logical pixel is two of the image's.

#include "tests/support/ui_test_support.h"

#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "platform/qt/dialog_units.h"

namespace {

// A widget as it is drawn, in device pixels.
QImage Drawn(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}
qreal Scale(const QImage& image) { return image.devicePixelRatio(); }

// The columns (or rows) of `image` holding a pixel other than `ground`: the extent of what
// is drawn on it; empty when nothing is.
struct Ink {
  int left = -1, right = -1, top = -1, bottom = -1;
  bool Empty() const { return left < 0; }
  int Width() const { return Empty() ? 0 : right - left + 1; }
};
Ink InkOf(const QImage& image, QRgb ground, QRect within = {}) {
  if (within.isNull()) within = image.rect();
  Ink ink;
  for (int y = within.top(); y <= within.bottom(); ++y) {
    for (int x = within.left(); x <= within.right(); ++x) {
      if (image.pixel(x, y) == ground) continue;
      if (ink.Empty() || x < ink.left) ink.left = x;
      if (x > ink.right) ink.right = x;
      if (ink.top < 0) ink.top = y;
      ink.bottom = y;
    }
  }
  return ink;
}

// `text` drawn as a static draws it, with room to spare: the ink the text has when nothing
// cuts it.
Ink WholeTextInk(QWidget* like, const QString& text, qreal scale, int tabStop) {
  const QFontMetrics metrics(like->font());
  const QSize size(metrics.size(Qt::TextExpandTabs, text, tabStop).width() + 40,
                   metrics.height() + 4);
  QImage image(size * scale, QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  const QRgb ground = like->palette().color(QPalette::Window).rgb();
  image.fill(ground);
  QPainter painter(&image);
  painter.setFont(like->font());
  painter.setPen(like->palette().color(QPalette::WindowText));
  QTextOption option(Qt::AlignLeft | Qt::AlignTop);
  option.setTabStopDistance(tabStop);
  option.setWrapMode(QTextOption::NoWrap);
  painter.drawText(QRectF(QPointF(0, 0), QSizeF(size)), text, option);
  painter.end();
  return InkOf(image, ground);
}

// The frame lines of a group box, found in its pixels, in the window's logical pixels.
struct FrameLines {
  qreal top, bottom, left, right;
};
FrameLines FoundLines(NativeGroupBox* box) {
  const QImage image = Drawn(box);
  const qreal s = Scale(image);
  const QRgb dark = NativeGroupBox::kShadow;
  const int midX = image.width() * 3 / 4, midY = image.height() / 2;
  FrameLines lines{-1, -1, -1, -1};
  for (int y = 0; y < image.height() && lines.top < 0; ++y) {
    if (image.pixel(midX, y) == dark) lines.top = y / s;
  }
  for (int y = image.height() - 1; y >= 0 && lines.bottom < 0; --y) {
    if (image.pixel(midX, y) == dark) lines.bottom = y / s;
  }
  for (int x = 0; x < image.width() && lines.left < 0; ++x) {
    if (image.pixel(x, midY) == dark) lines.left = x / s;
  }
  for (int x = image.width() - 1; x >= 0 && lines.right < 0; --x) {
    if (image.pixel(x, midY) == dark) lines.right = x / s;
  }
  const QPoint at = box->pos();
  return {lines.top + at.y(), lines.bottom + at.y(), lines.left + at.x(), lines.right + at.x()};
}

// The About box, open while `look` runs, then closed with its OK button.
void WithAboutBox(PlannerWindow& w, const std::function<void(QWidget*)>& look) {
  QTimer::singleShot(0, [&] {
    QWidget* about = QApplication::activeModalWidget();
    QVERIFY(about);
    look(about);
    if (auto* ok = about->findChild<QPushButton*>()) QTest::mouseClick(ok, Qt::LeftButton);
  });
  w.dlg.SendMessage(WM_SYSCOMMAND, 0x0010, 0);
}

}  // namespace

class WindowDrawingTest : public QObject {
  Q_OBJECT
 private slots:
  // The frame's top line runs half a text line below the box's top, through its caption, and
  // every row of the group stands inside the four lines: none crosses a label, gauge, spin or
  // box of its rows.
  void groupFramesStandAroundTheirRows() {
    PlannerWindow w;
    const QList<NativeGroupBox*> boxes = w.Window()->Client()->findChildren<NativeGroupBox*>();
    QCOMPARE(boxes.size(), 4);
    const int halfLine = w.Window()->fontMetrics().height() / 2;
    for (NativeGroupBox* box : boxes) {
      const FrameLines lines = FoundLines(box);
      QVERIFY2(std::abs(lines.top - (box->y() + halfLine)) <= 1, qPrintable(box->Caption()));
      int rows = 0;
      for (QWidget* control : w.Window()->Client()->findChildren<QWidget*>()) {
        if (control->parentWidget() != w.Window()->Client() || control == box) continue;
        if (qobject_cast<NativeGroupBox*>(control) ||
            !box->geometry().contains(control->geometry().center()))
          continue;
        const QRect r = control->geometry();
        ++rows;
        QVERIFY2(lines.top < r.top() && lines.bottom > r.bottom() && lines.left < r.left() &&
                     lines.right > r.right(),
                 qPrintable(QStringLiteral("%1: a line crosses a control at %2,%3 %4x%5")
                                .arg(box->Caption())
                                .arg(r.x())
                                .arg(r.y())
                                .arg(r.width())
                                .arg(r.height())));
      }
      QVERIFY(rows >= 9 * 4);  // a gauge, a label, a spin and a box in each of at least nine rows
    }
  }

  // The caption stands in a gap of the top line, clear of the frame's left end, and its
  // glyphs reach above and below the line.
  void captionIsSetIntoTheTopLine() {
    PlannerWindow w;
    for (NativeGroupBox* box : w.Window()->Client()->findChildren<NativeGroupBox*>()) {
      const QImage image = Drawn(box);
      const qreal s = Scale(image);
      const int lineY = qRound((FoundLines(box).top - box->y()) * s);
      const int leftX = qRound((FoundLines(box).left - box->x()) * s);
      // Along the line: dark from the left end to the gap, and from the gap to the right end.
      const auto dark = [&](int x) { return image.pixel(x, lineY) == NativeGroupBox::kShadow; };
      int gapStart = leftX, gapEnd = qRound((FoundLines(box).right - box->x()) * s) - 2 * s;
      while (gapStart < gapEnd && dark(gapStart)) ++gapStart;
      while (gapEnd > gapStart && dark(gapEnd)) --gapEnd;
      QVERIFY2(gapStart > leftX + s && gapEnd - gapStart > 8 * s, qPrintable(box->Caption()));
      const QRect gap(gapStart, 0, gapEnd - gapStart + 1, image.height() / 2);
      const Ink caption = InkOf(image, box->palette().color(QPalette::Window).rgb(), gap);
      QVERIFY(!caption.Empty());
      QVERIFY(caption.left > leftX + 2 * s);
      QVERIFY(caption.top < lineY && caption.bottom > lineY);
      QCOMPARE(caption.Width(), WholeTextInk(box, box->Caption(), s, 0).Width());
    }
  }

  // Each static text of the main window and of the About box is drawn whole, on its line,
  // as wide as the text drawn with nothing to cut it; none covers another control.
  void everyStaticTextIsDrawnWhole() {
    PlannerWindow w;
    QTest::mouseClick(w.Window()->Client(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(300, 680));  // the total shows
    QVERIFY(!w.Total().isEmpty());
    const auto checkAll = [](QWidget* window) {
      const int tabStop = 8 * ComputeBaseUnits(window->font()).x;
      const QList<NativeStatic*> statics = window->findChildren<NativeStatic*>();
      QVERIFY(!statics.isEmpty());
      for (NativeStatic* label : statics) {
        const QString text = QString::fromStdString(label->Text());
        if (text.isEmpty()) continue;
        const QImage image = Drawn(label);
        const Ink drawn = InkOf(image, label->palette().color(QPalette::Window).rgb());
        QVERIFY2(drawn.Width() == WholeTextInk(label, text, Scale(image), tabStop).Width(),
                 qPrintable(text));
        for (QWidget* other :
             label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
          if (other == label || qobject_cast<NativeGroupBox*>(other)) continue;
          QVERIFY2(!other->geometry().intersects(label->geometry()), qPrintable(text));
        }
      }
    };
    checkAll(w.Window()->Client());
    QVERIFY(w.Label("MEMO："));
    WithAboutBox(w, [&](QWidget* about) { checkAll(about); });
  }

  // A value box keeps a margin between its edge and its text on both sides, and shows the
  // widest values of the range whole: in a sunken box and in skill 38's, with its plain
  // border as well.
  void valueTextsShowWholeBetweenTheMargins_data() {
    QTest::addColumn<int>("skill");
    QTest::addColumn<QString>("text");
    for (int skill : {1, 38}) {
      for (const char* text : {"100.0", "-100.0", "0.0"})
        QTest::addRow("skill %d, %s", skill, text) << skill << text;
    }
  }
  void valueTextsShowWholeBetweenTheMargins() {
    QFETCH(int, skill);
    QFETCH(QString, text);
    PlannerWindow w;
    NativeEdit* box = w.Edit(skill);
    box->SetText(text.toStdString());
    w.Memo()->setFocus(Qt::TabFocusReason);  // no caret in the box
    const QImage image = Drawn(box);
    const qreal s = Scale(image);
    // Inside the edge: from the first white pixel of the middle row and column on.
    const QRgb white = QColor(Qt::white).rgb();
    QRect inside = image.rect();
    while (image.pixel(inside.left(), image.height() / 2) != white)
      inside.setLeft(inside.left() + 1);
    while (image.pixel(inside.right(), image.height() / 2) != white)
      inside.setRight(inside.right() - 1);
    while (image.pixel(image.width() / 4, inside.top()) != white) inside.setTop(inside.top() + 1);
    while (image.pixel(image.width() / 4, inside.bottom()) != white)
      inside.setBottom(inside.bottom() - 1);
    const Ink ink = InkOf(image, white, inside);
    QVERIFY(!ink.Empty());
    // At least a pixel of margin and the glyph's own bearing on either side.
    QVERIFY2(ink.left >= inside.left() + s,
             qPrintable(QStringLiteral("left %1").arg(ink.left - inside.left())));
    QVERIFY2(ink.right <= inside.right() - s,
             qPrintable(QStringLiteral("right %1").arg(inside.right() - ink.right)));
    // Whole: as wide as the text drawn in the box's font with room to spare.
    QLineEdit reference;
    reference.setFont(box->font());
    QPalette colours = reference.palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, box->palette().color(QPalette::Text));
    reference.setPalette(colours);
    const Ink whole = WholeTextInk(&reference, text, s, 0);
    QVERIFY2(std::abs(ink.Width() - whole.Width()) <= 1,
             qPrintable(QStringLiteral("%1 drawn %2 wide, whole %3")
                            .arg(text)
                            .arg(ink.Width())
                            .arg(whole.Width())));
  }
};

TW_TEST_MAIN(WindowDrawingTest)
#include "tst_window_drawing.moc"
