// The largest hostile memos in the real window offscreen: a key typed into them, to the
// repainted memo box, against the 16.7 ms of one frame at 60 Hz; and a load over a box that
// holds text against the load into an empty box, each to the repainted box.

#include <benchmark/benchmark.h>

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <chrono>
#include <vector>

#include "bench_table.h"
#include "hostile_memos.h"
#include "planner_window.h"
#include "tests/support/scratch_folder.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMilliseconds = 1e3 / 60.0;

void TypeKey(QWidget* box, Qt::Key key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(box, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(box, &release);
}

void TypingInHostileMemo(benchmark::State& state, const HostileMemo* memo) {
  ScratchFolder folder;
  const std::string file = folder.Path("memo.moe");
  WriteMemoBuild(file, memo->piece, kLargestMemoBytes);
  OpenPlannerWindow planner;
  g_strFilePath = file;
  planner.dlg.LoadBuild();
  auto* box = qobject_cast<QPlainTextEdit*>(planner.Window()->Item(IDC_MEMO));
  box->setFocus(Qt::MouseFocusReason);
  // In the middle of the memo, where a line of the first two is longest.
  QTextCursor middle = box->textCursor();
  middle.setPosition(box->document()->characterCount() / 2);
  box->setTextCursor(middle);
  box->repaint();
  std::vector<double> samples;
  for (auto _ : state) {
    const Clock::time_point a = Clock::now();
    TypeKey(box, Qt::Key_A, QStringLiteral("a"));
    box->repaint();
    samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - a).count());
  }
  const double ms = Median(samples);
  state.counters["key_ms"] = ms;
  AddTableRow(
      {std::string("A key typed into a 4 MB memo, ") + memo->name + ", to the repainted box",
       Fixed(ms, 2) + " ms", Fixed(kFrameMilliseconds, 1) + " ms, one 60 Hz frame",
       ms / kFrameMilliseconds, "< 1", ms < kFrameMilliseconds});
}

double MillisecondsToLoad(CPlannerDlg& dlg, QWidget* box) {
  const Clock::time_point a = Clock::now();
  dlg.LoadBuild();
  box->repaint();
  return std::chrono::duration<double, std::milli>(Clock::now() - a).count();
}

// What the box held is what costs: a load starts from a fresh box (New), or from one with a
// few letters typed into it, or from one that holds the memo already.
void LoadOverFullBox(benchmark::State& state, const HostileMemo* memo) {
  ScratchFolder folder;
  const std::string file = folder.Path("memo.moe");
  WriteMemoBuild(file, memo->piece, kLargestMemoBytes);
  OpenPlannerWindow planner;
  g_strFilePath = file;
  auto* box = qobject_cast<QPlainTextEdit*>(planner.Window()->Item(IDC_MEMO));
  box->setFocus(Qt::MouseFocusReason);
  std::vector<double> empty, typed, same, typedRatios, sameRatios;
  for (auto _ : state) {
    planner.dlg.ResetBuild();
    empty.push_back(MillisecondsToLoad(planner.dlg, box));
    same.push_back(MillisecondsToLoad(planner.dlg, box));
    planner.dlg.ResetBuild();
    for (const char* letter : {"a", "b", "c"}) TypeKey(box, Qt::Key_A, QString::fromLatin1(letter));
    typed.push_back(MillisecondsToLoad(planner.dlg, box));
    typedRatios.push_back(typed.back() / empty.back());
    sameRatios.push_back(same.back() / empty.back());
  }
  const double emptyMs = Median(empty);
  const double typedRatio = Median(typedRatios), sameRatio = Median(sameRatios);
  AddTableRow({std::string("A 4 MB memo, ") + memo->name + ", loaded over a box holding \"abc\"",
               Fixed(Median(typed), 0) + " ms", Fixed(emptyMs, 0) + " ms into an empty box",
               typedRatio, "<= 1.50", typedRatio <= 1.5});
  AddTableRow({std::string("A 4 MB memo, ") + memo->name + ", loaded over itself",
               Fixed(Median(same), 0) + " ms", Fixed(emptyMs, 0) + " ms into an empty box",
               sameRatio, "<= 1.50", sameRatio <= 1.5});
}

[[maybe_unused]] const bool kRegistered = [] {
  for (const HostileMemo& memo : kHostileMemos) {
    benchmark::RegisterBenchmark((std::string("TypingInHostileMemo/") + memo.name).c_str(),
                                 TypingInHostileMemo, &memo)
        ->Iterations(7)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("LoadOverFullBox/") + memo.name).c_str(),
                                 LoadOverFullBox, &memo)
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
