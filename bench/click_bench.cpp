// A gauge click to the updated and repainted total label, in the real window offscreen,
// against the 16.7 ms of one frame at 60 Hz.

#include <benchmark/benchmark.h>

#include <QMouseEvent>
#include <chrono>
#include <vector>

#include "bench_table.h"
#include "planner_window.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMicroseconds = 1e6 / 60.0;

// A left press and release at column x of the widget, delivered as the window system would.
void Click(QWidget* widget, int x) {
  const QPointF local(x, widget->height() / 2);
  const QPointF global = widget->mapToGlobal(local);
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &release);
}

void GaugeClick(benchmark::State& state) {
  OpenPlannerWindow planner;
  QWidget* gauge = planner.Window()->Item(model::Skill(1).gaugeId);
  QWidget* total = planner.Window()->Item(IDC_TOTAL);
  std::vector<double> samples;
  int turn = 0;
  for (auto _ : state) {
    const std::string before = planner.Total();
    const Clock::time_point a = Clock::now();
    Click(gauge, (turn++ % 2) ? 20 : 60);  // 20.0 and 60.0 in turns, so the total always changes
    // The click posts its level to the window; the label changes when that message is handled.
    while (planner.Total() == before) QCoreApplication::processEvents();
    total->repaint();
    const Clock::time_point b = Clock::now();
    samples.push_back(std::chrono::duration<double, std::micro>(b - a).count());
  }
  const double us = Median(samples);
  state.counters["click_us"] = us;
  AddTableRow({"Gauge click to repainted total label", Fixed(us, 0) + " us", Fixed(kFrameMicroseconds, 0) + " us, one 60 Hz frame",
               us / kFrameMicroseconds, "< 0.25", us / kFrameMicroseconds < 0.25});
}

BENCHMARK(GaugeClick)->Iterations(500)->Unit(benchmark::kMicrosecond);

}  // namespace
