// Reading and showing a build file in the real window (read, 60 ShowSkillValue, the total)
// against the bare reference window filling its rows from the same file with Qt's own means.

#include <benchmark/benchmark.h>

#include <QFile>
#include <chrono>
#include <vector>

#include "bench_table.h"
#include "planner_window.h"
#include "reference_window.h"

namespace {

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The reference's load: the file's first line split at the commas into the rows, the sum
// into the total, the rest into the memo.
void ReferenceLoad(ReferenceWindow& window, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QByteArray bytes = file.readAll();
  const qsizetype lineEnd = bytes.indexOf('\n');
  const QList<QByteArray> fields = bytes.left(lineEnd).trimmed().split(',');
  double total = 0;
  for (int i = 0; i < model::kSkillCount && i < fields.size(); ++i) {
    const float value = fields[i].toFloat();
    window.ShowValue(i, value);
    total += value;
  }
  window.SetTotal(QString::number(total, 'f', 1));
  window.SetMemo(QString::fromLatin1(bytes.mid(lineEnd + 1)));
}

void Load(benchmark::State& state) {
  OpenPlannerWindow planner;
  ReferenceWindow reference;
  reference.show();
  QCoreApplication::processEvents();
  g_strFilePath = TW_SAMPLE_BUILD;
  const QString path = QStringLiteral(TW_SAMPLE_BUILD);

  std::vector<double> ours, theirs;
  for (auto _ : state) {
    const Clock::time_point a = Clock::now();
    planner.dlg.LoadBuild();
    const Clock::time_point b = Clock::now();
    ReferenceLoad(reference, path);
    const Clock::time_point c = Clock::now();
    ours.push_back(Microseconds(b - a));
    theirs.push_back(Microseconds(c - b));
    // The frames the loads asked for are drawn between turns, outside the measurement.
    QCoreApplication::processEvents();
  }
  const double us = Median(ours), refUs = Median(theirs);
  state.counters["planner_us"] = us;
  state.counters["reference_us"] = refUs;
  AddTableRow({"Load a build file (read, 60 rows, total)", Fixed(us, 0) + " us",
               Fixed(refUs, 0) + " us, bare Qt window filling its rows", us / refUs, "", true});
}

BENCHMARK(Load)->Iterations(500)->Unit(benchmark::kMicrosecond);

}  // namespace
