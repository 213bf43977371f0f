// Long memo lines held in blocks of bounded length: whatever comes in (a loaded memo, a paste,
// typing) the blocks stay short, the memo reads as it was, and keys, copies and undo at a
// break between two blocks of one line work as if the break were not there.

#include "tests/support/file_test_support.h"

#include <QAbstractTextDocumentLayout>
#include <QInputMethodEvent>
#include <QTextBlock>
#include <QTextLayout>

#include "platform/qt/controls/memo_blocks.h"

namespace {

// Every block short enough, and no break of the box's own beside an empty block.
QString UntidyBlock(const QTextDocument& document) {
  for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
    if (block.length() - 1 > memo_blocks::kLongestBlock) return QStringLiteral("a block of %1").arg(block.length() - 1);
    if (memo_blocks::ContinuesLine(block) && (block.length() == 1 || block.previous().length() == 1)) {
      return QStringLiteral("an empty block at %1").arg(block.position());
    }
  }
  return QString();
}

// The caret's place in the memo as the user reads it.
int ShownPosition(const NativeMemo* memo, int position) { return int(memo_blocks::ShownText(*memo->document(), 0, position).size()); }

// 0123456789 repeated: every character tells its place.
QString Digits(int length) {
  QString digits;
  for (int i = 0; i < length; ++i) digits.append(QChar(u'0' + i % 10));
  return digits;
}

}  // namespace

class MemoBlocksTest : public QObject {
  Q_OBJECT

  FolderPerTest m_files;

  void Load(PlannerWindow& w, const QByteArray& memo) {
    WriteBytes(m_files.File(QStringLiteral("memo.moe")), ValueLine("0.0") + "\r\n" + memo + "\r\n");
    g_strFilePath = Path(m_files.File(QStringLiteral("memo.moe")));
    w.dlg.LoadBuild();
    QVERIFY(w.modals.boxes.empty());
  }

  // Puts the caret before the shown character `shown` by keys: Ctrl+Home, then Right. Where a
  // block starts there, the caret stands at the end of the block before, or with `inBlock` at
  // the start of that block (one Right more, then Left).
  static void CaretByKeys(NativeMemo* memo, int shown, bool inBlock) {
    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < shown + (inBlock ? 1 : 0); ++i) QTest::keyClick(memo, Qt::Key_Right);
    if (inBlock) QTest::keyClick(memo, Qt::Key_Left);
  }

  // One line of digits, cut into blocks, the caret at the first break: at the end of the first
  // block or at the start of the second.
  void LoadDigitsWithCaretAtBreak(PlannerWindow& w, bool beforeBreak) {
    Load(w, Digits(5000).toLatin1());
    QTextBlock second = w.Memo()->document()->firstBlock().next();
    QVERIFY(memo_blocks::ContinuesLine(second));
    w.ClickAt(w.Memo(), w.Memo()->rect().center());
    CaretByKeys(w.Memo(), second.position() - 1, !beforeBreak);
    QCOMPARE(w.Memo()->textCursor().position(), second.position() - (beforeBreak ? 1 : 0));
  }

 private slots:
  void init() { m_files.Next(); }

  void loadedMemosReadAsTheyWereInShortBlocks_data() {
    QTest::addColumn<QByteArray>("memo");
    QTest::addColumn<QString>("shown");
    const QByteArray words = QByteArray("word ").repeated(20000);
    QTest::newRow("one line without blanks") << QByteArray(100000, 'x') << QString(100000, u'x');
    QTest::newRow("words") << words << QString::fromLatin1(words);
    QTest::newRow("Japanese in one line") << QByteArray("\x93\xfa\x96\x7b\x8c\xea").repeated(20000)
                                          << QStringLiteral("日本語").repeated(20000);
    // "a" first, so that a cut by length alone would part "ｶ" from its "ﾞ".
    QTest::newRow("half-width voiced kana") << "a" + QByteArray("\xb6\xde").repeated(30000)
                                            << "a" + QStringLiteral("ｶﾞ").repeated(30000);
    QTest::newRow("short lines") << QByteArray("line\r\r\n").repeated(20000) << QStringLiteral("line\n").repeated(20000);
    QTest::newRow("empty lines") << QByteArray("\r\r\n").repeated(20000) << QString(20000, u'\n');
    QTest::newRow("lone CRs") << QByteArray("a\r").repeated(20000) << QStringLiteral("a\n").repeated(20000);
    QTest::newRow("a short memo") << QByteArray("a\r\r\nb") << QStringLiteral("a\nb");
    QTest::newRow("every kind of line end") << QByteArray("a\nb\rc\r\n\n\r\r").repeated(5000)
                                            << QStringLiteral("a\nb\nc\n\n\n\n").repeated(5000);
    // Only the long line is cut: what stands before and after it stays as it was.
    QTest::newRow("a long line between short ones")
        << QByteArray("ab\r\r\n").repeated(1000) + QByteArray(10000, 'x') + QByteArray("\r\r\ncd").repeated(1000)
        << QStringLiteral("ab\n").repeated(1000) + QString(10000, u'x') + QStringLiteral("\ncd").repeated(1000);
  }

  void loadedMemosReadAsTheyWereInShortBlocks() {
    QFETCH(QByteArray, memo);
    QFETCH(QString, shown);
    PlannerWindow w;
    Load(w, memo);
    QCOMPARE(UntidyBlock(*w.Memo()->document()), QString());
    QCOMPARE(w.Memo()->ShownText(), shown);
    // A character and what belongs to it stay in one block.
    for (QTextBlock block = w.Memo()->document()->firstBlock().next(); block.isValid(); block = block.next()) {
      if (memo_blocks::ContinuesLine(block)) QVERIFY(block.text().front() != QChar(u'ﾞ'));
    }
  }

  // Words wrap whole, a word of four million letters included: it starts on a line of its own.
  void wordsWrapWholeHoweverLong() {
    PlannerWindow w;
    Load(w, "ab " + QByteArray(4000000, 'x'));
    const QTextBlock first = w.Memo()->document()->firstBlock();
    w.Memo()->document()->documentLayout()->blockBoundingRect(first);
    QCOMPARE(first.layout()->lineAt(0).textLength(), 3);
  }

  // Keys at a break between two blocks of one line, on either side of it.
  void keysAtABreakActOnTheCharactersBesideIt_data() {
    QTest::addColumn<bool>("beforeBreak");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("removed");  // the shown character the key removes, or -1
    QTest::addColumn<int>("caret");    // where the caret then stands in the shown text
    QTest::addColumn<int>("selected"); // how many characters are selected
    const int cut = 2048;
    for (const bool before : {true, false}) {
      const char* side = before ? "at the first block's end" : "at the second block's start";
      const auto row = [&](const char* key) -> QTestData& { return QTest::addRow("%s, %s", key, side); };
      row("Right") << before << int(Qt::Key_Right) << 0 << -1 << cut + 1 << 0;
      row("Left") << before << int(Qt::Key_Left) << 0 << -1 << cut - 1 << 0;
      row("Shift+Right") << before << int(Qt::Key_Right) << int(Qt::ShiftModifier) << -1 << cut + 1 << 1;
      row("Shift+Left") << before << int(Qt::Key_Left) << int(Qt::ShiftModifier) << -1 << cut - 1 << 1;
      row("Delete") << before << int(Qt::Key_Delete) << 0 << cut << cut << 0;
      row("Backspace") << before << int(Qt::Key_Backspace) << 0 << cut - 1 << cut - 1 << 0;
    }
  }

  void keysAtABreakActOnTheCharactersBesideIt() {
    QFETCH(bool, beforeBreak);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, removed);
    QFETCH(int, caret);
    QFETCH(int, selected);
    PlannerWindow w;
    LoadDigitsWithCaretAtBreak(w, beforeBreak);
    QCOMPARE(ShownPosition(w.Memo(), w.Memo()->textCursor().position()), 2048);
    QTest::keyClick(w.Memo(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QString expected = Digits(5000);
    if (removed >= 0) expected.remove(removed, 1);
    QCOMPARE(w.Memo()->ShownText(), expected);
    const QTextCursor after = w.Memo()->textCursor();
    QCOMPARE(ShownPosition(w.Memo(), after.position()), caret);
    QCOMPARE(ShownPosition(w.Memo(), after.selectionEnd()) - ShownPosition(w.Memo(), after.selectionStart()), selected);
  }

  // A selection over the break copies and cuts the characters the user sees, without a line
  // break; one undo puts the cut back, and a paste puts it back as it was.
  void copyCutUndoAndPasteOverABreak() {
    PlannerWindow w;
    LoadDigitsWithCaretAtBreak(w, true);
    for (int i = 0; i < 10; ++i) QTest::keyClick(w.Memo(), Qt::Key_Left);
    for (int i = 0; i < 20; ++i) QTest::keyClick(w.Memo(), Qt::Key_Right, Qt::ShiftModifier);
    const QString digits = Digits(5000);
    QTest::keyClick(w.Memo(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), digits.mid(2038, 20));
    QTest::keyClick(w.Memo(), Qt::Key_X, Qt::ControlModifier);
    const QString cut = digits.left(2038) + digits.mid(2058);
    QCOMPARE(w.Memo()->ShownText(), cut);
    QCOMPARE(UntidyBlock(*w.Memo()->document()), QString());
    QTest::keyClick(w.Memo(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.Memo()->ShownText(), digits);
    QCOMPARE(UntidyBlock(*w.Memo()->document()), QString());
    QTest::keyClick(w.Memo(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.Memo()->ShownText(), cut);
    QTest::keyClick(w.Memo(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.Memo()->ShownText(), digits);
  }

  // Whatever empties a block, no empty line shows where the user made no break.
  void emptiedBlocksLeaveNoEmptyLine_data() {
    QTest::addColumn<int>("block");  // whose text is selected and deleted
    QTest::newRow("the first block") << 0;
    QTest::newRow("a block inside the line") << 1;
    QTest::newRow("the last block") << 2;
  }

  void emptiedBlocksLeaveNoEmptyLine() {
    QFETCH(int, block);
    PlannerWindow w;
    Load(w, Digits(7000).toLatin1());
    QTextBlock emptied = w.Memo()->document()->firstBlock();
    for (int i = 0; i < block; ++i) emptied = emptied.next();
    const int from = ShownPosition(w.Memo(), emptied.position());
    const int length = emptied.length() - 1;
    w.ClickAt(w.Memo(), w.Memo()->rect().center());
    CaretByKeys(w.Memo(), from, true);
    for (int i = 0; i < length; ++i) QTest::keyClick(w.Memo(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(w.Memo()->textCursor().selectionStart(), emptied.position());
    QCOMPARE(w.Memo()->textCursor().selectionEnd(), emptied.position() + length);
    QTest::keyClick(w.Memo(), Qt::Key_Delete);
    QCOMPARE(w.Memo()->ShownText(), Digits(7000).remove(from, length));
    QCOMPARE(UntidyBlock(*w.Memo()->document()), QString());
    QTest::keyClick(w.Memo(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.Memo()->ShownText(), Digits(7000));
  }

  // Pasted and typed text is cut into blocks as it comes in; one undo takes a paste back.
  void pastedAndTypedTextIsHeldInShortBlocks_data() {
    QTest::addColumn<QString>("pasted");
    QTest::newRow("a long line") << Digits(100000);
    QTest::newRow("many lines") << QStringLiteral("line\n").repeated(30000);
    QTest::newRow("many lines with CR LF") << QStringLiteral("line\r\n").repeated(30000);
  }

  void pastedAndTypedTextIsHeldInShortBlocks() {
    QFETCH(QString, pasted);
    PlannerWindow w;
    Load(w, "memo");
    w.ClickAt(w.Memo(), w.Memo()->rect().center());
    QTest::keyClick(w.Memo(), Qt::Key_End, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(w.Memo(), Qt::Key_V, Qt::ControlModifier);
    const QString shown = QStringLiteral("memo") + QString(pasted).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QCOMPARE(w.Memo()->ShownText(), shown);
    QCOMPARE(UntidyBlock(*w.Memo()->document()), QString());
    QVERIFY(w.Memo()->document()->blockCount() < 100);
    // Typing on at the end keeps the blocks short too.
    QTest::keyClicks(w.Memo(), QString(memo_blocks::kLongestBlock + 1, u'y'));
    QCOMPARE(w.Memo()->ShownText(), shown + QString(memo_blocks::kLongestBlock + 1, u'y'));
    QCOMPARE(UntidyBlock(*w.Memo()->document()), QString());
    // Typing right after a paste that ends inside a line is one undo step with it, as in a
    // plain box.
    if (!pasted.endsWith(u'\n')) {
      QTest::keyClick(w.Memo(), Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(w.Memo()->ShownText(), QStringLiteral("memo"));
      return;
    }
    // After a pasted line break, typing comes back in steps of its own; then the paste, in one.
    while (w.Memo()->ShownText().size() > shown.size()) {
      const qsizetype before = w.Memo()->ShownText().size();
      QTest::keyClick(w.Memo(), Qt::Key_Z, Qt::ControlModifier);
      QVERIFY(w.Memo()->ShownText().size() < before);
    }
    QCOMPARE(w.Memo()->ShownText(), shown);
    QTest::keyClick(w.Memo(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.Memo()->ShownText(), QStringLiteral("memo"));
  }

  // Text from an input method that makes its block too long comes back out with one undo.
  void inputMethodTextThatCutsItsBlockIsOneUndoStep() {
    PlannerWindow w;
    const QString memo(memo_blocks::kLongestBlock, u'x');
    Load(w, memo.toLatin1());
    w.ClickAt(w.Memo(), w.Memo()->rect().center());
    QTest::keyClick(w.Memo(), Qt::Key_End, Qt::ControlModifier);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("日本"));
    QCoreApplication::sendEvent(w.Memo(), &commit);
    QCOMPARE(w.Memo()->ShownText(), memo + QStringLiteral("日本"));
    QVERIFY(w.Memo()->document()->blockCount() > 1);
    QTest::keyClick(w.Memo(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.Memo()->ShownText(), memo);
  }

  // Pasted lines keep their breaks when a character the file cannot hold is replaced in them.
  void pastedLinesKeepTheirBreaksWhereCharactersAreReplaced() {
    PlannerWindow w;
    Paste(w.Memo(), QStringLiteral("a\U0001F600\nb\r\n5€"));
    QCOMPARE(w.Memo()->ShownText(), QStringLiteral("a?\nb\n5?"));
    QTest::mouseClick(w.Edit(1), Qt::LeftButton, Qt::NoModifier, w.Edit(1)->rect().center());
    QCOMPARE(w.dlg.Build().m_strMemo, std::string("a?\r\nb\r\n5?"));
  }

  // An edited memo is stored as the box shows it; a line break the user pasted stays one.
  void editedLongMemoIsStoredAsShown() {
    PlannerWindow w;
    Load(w, QByteArray(10000, 'x') + "\r\r\n" + QByteArray(10000, 'z'));
    w.ClickAt(w.Memo(), w.Memo()->rect().center());
    QTest::keyClick(w.Memo(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(w.Memo(), QStringLiteral("!"));
    QTest::mouseClick(w.Edit(1), Qt::LeftButton, Qt::NoModifier, w.Edit(1)->rect().center());
    QCOMPARE(w.dlg.Build().m_strMemo, std::string(10000, 'x') + "\r\n" + std::string(10000, 'z') + "!");
  }
};

TW_TEST_MAIN(MemoBlocksTest)
#include "tst_memo_blocks.moc"
