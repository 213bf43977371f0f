// Memory that runs out while a large memo is opened: whichever large allocation of the load
// fails, the window shows the read failure and keeps the build it had, memo box included,
// and goes on working; once none fails, the build is loaded whole.

#include "tests/support/file_test_support.h"

#include <atomic>
#include <cstdlib>

#include "io/build_file.h"
#include "ui/current_file.h"
#include "ui/messages.h"

// The sanitizers bring an allocator of their own, which these would go around.
#if defined(__SANITIZE_ADDRESS__)
#define TW_ALLOCATION_FAULTS 0
#else
#define TW_ALLOCATION_FAULTS 1
#endif

namespace {

// From this size on an allocation counts as large: a memo's text, its copies and the box's
// own storage of it, not the many small allocations around them.
constexpr std::size_t kLargeAllocation = 256 * 1024;
// The large allocations still to succeed before one fails; -1: none fails.
std::atomic<int> g_largeAllocationsLeft{-1};
std::atomic<bool> g_failed{false};

bool FailsHere(std::size_t size) {
  if (size < kLargeAllocation || g_largeAllocationsLeft.load() < 0) return false;
  if (g_largeAllocationsLeft.fetch_sub(1) != 0) return false;
  g_failed = true;
  return true;
}

}  // namespace

#if TW_ALLOCATION_FAULTS
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);

void* malloc(std::size_t size) { return FailsHere(size) ? nullptr : __libc_malloc(size); }
void* realloc(void* pointer, std::size_t size) {
  return FailsHere(size) ? nullptr : __libc_realloc(pointer, size);
}
void* calloc(std::size_t count, std::size_t size) {
  return FailsHere(count * size) ? nullptr : __libc_calloc(count, size);
}
}
#endif

class MemoOutOfMemoryTest : public QObject {
  Q_OBJECT

  FolderPerTest m_files;

 private slots:
  void init() { m_files.Next(); }

  void everyLargeAllocationOfALoadMayFail_data() {
    QTest::addColumn<QByteArray>("piece");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one line without blanks") << QByteArray("x") << QStringLiteral("x");
    QTest::newRow("short lines") << QByteArray("short line\r\r\n")
                                 << QStringLiteral("short line\n");
    QTest::newRow("Japanese in one line")
        << QByteArray("\x93\xfa\x96\x7b\x8c\xea") << QStringLiteral("日本語");
  }

  void everyLargeAllocationOfALoadMayFail() {
#if !TW_ALLOCATION_FAULTS
    QSKIP("the sanitizers' allocator cannot be made to fail");
#endif
    QFETCH(QByteArray, piece);
    QFETCH(QString, shown);
    const qsizetype repeats = (qsizetype(io::kMaxBuildFileSize) - 1024) / piece.size();
    const QString path = m_files.File(QStringLiteral("large.moe"));
    WriteBytes(path, ValueLine("1.0") + "\r\n" + piece.repeated(repeats) + "\r\n");
    PlannerWindow w;
    w.Type(1, QStringLiteral("42"));
    w.ClickAt(w.Memo(), w.Memo()->rect().center());
    QTest::keyClicks(w.Memo(), QStringLiteral("abc"));
    QTest::keyClick(w.Memo(), Qt::Key_Tab);
    const QString total = w.Total();
    g_strFilePath = Path(path);
    int failures = 0;
    for (int succeeding = 0;; ++succeeding) {
      QVERIFY2(succeeding < 1000, "a load that never ends without a failure");
      g_failed = false;
      g_largeAllocationsLeft = succeeding;
      w.dlg.LoadBuild();
      g_largeAllocationsLeft = -1;
      if (!g_failed) break;
      ++failures;
      QCOMPARE(w.modals.boxes.size(), std::size_t{1});
      QCOMPARE(QString::fromStdString(w.modals.boxes[0].text), QString::fromUtf8(kReadOpenFailed));
      w.modals.boxes.clear();
      QCOMPARE(w.Value(1), 42.0f);
      QCOMPARE(w.Value(2), 0.0f);
      QCOMPARE(w.Edit(1)->text(), QStringLiteral("42.0"));
      QCOMPARE(w.Total(), total);
      QCOMPARE(w.Memo()->ShownText(), QStringLiteral("abc"));
      QCOMPARE(w.dlg.Build().m_strMemo, std::string("abc"));
    }
    // The load's own large allocations each failed once: at least the read, the text and the box.
    QVERIFY(failures >= 3);
    QVERIFY(w.modals.boxes.empty());
    QCOMPARE(w.Value(2), 1.0f);
    QCOMPARE(w.Memo()->ShownText(), shown.repeated(repeats));
    // The box goes on taking keys after the failures.
    w.ClickAt(w.Memo(), w.Memo()->rect().center());
    QTest::keyClick(w.Memo(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(w.Memo(), QStringLiteral("Q"));
    QCOMPARE(w.Memo()->ShownText(), QStringLiteral("Q") + shown.repeated(repeats));
  }
};

TW_TEST_MAIN(MemoOutOfMemoryTest)
#include "tst_memo_out_of_memory.moc"
