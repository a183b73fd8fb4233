// Output > Copy of the largest sheets of a project of 10,000 tasks (200 resources): the time from
// the menu entry until the clipboard holds the sheet, and what the program still holds once it
// does ("kept MB", the resident memory after the copy less that before it), beside the size of
// each picture and the text on the clipboard ("image/png MB", ...).
//
// CopyGanttAtDayScale: Output > Copy of the Gantt chart of a project of 2,000 tasks (40
// resources) at the day scale, a chart of about 26,000 by 39,000 pixels: the time, the most memory
// the program took for it ("peak MB", the highest resident memory during the copy less that before
// it), what it kept, the chart's size on the screen and the PNG's, in pixels ("chart width",
// "png width", ...).

#include "BenchProgram.h"
#include "Forms.h"
#include "GrobList.h"
#include "MainForm.h"
#include "YwindowControl.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QMimeData>
#include <QRadioButton>

#include <unistd.h>

namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;

// The process's resident memory in bytes.
double ResidentBytes() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields.at(1).toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) : 0;
}

// Lets the highest resident memory start again from what the process holds now.
void ResetPeakResident() {
  QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
  if (clearRefs.open(QIODevice::WriteOnly)) clearRefs.write("5");
}

// The highest resident memory since the last reset, in bytes.
double PeakResidentBytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() * 1024.0;
  }
  return 0;
}

// The size of each format on the clipboard, in MB.
void CountClipboard(benchmark::State& state) {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (data == nullptr) return;
  for (const QString& format : data->formats()) {
    state.counters[format.toStdString() + " MB"] = static_cast<double>(data->data(format).size()) / kMegabyte;
  }
}

void CopySheet(benchmark::State& state) {
  static const bench::Program program;
  QAction* sheet = program.main->Control(QStringLiteral("SpreadsheetTypeMenu%1").arg(state.range(0)));
  QAction* copy = program.main->Control(QStringLiteral("OutputCopyMenu"));
  double kept = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QApplication::clipboard()->clear();
    sheet->trigger();
    QCoreApplication::processEvents();
    const double before = ResidentBytes();
    state.ResumeTiming();
    copy->trigger();
    state.PauseTiming();
    kept = (ResidentBytes() - before) / kMegabyte;
    CountClipboard(state);
    QApplication::clipboard()->clear();
    sheet->trigger();  // closes it again
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  state.counters["kept MB"] = kept;
}

void CopyGanttAtDayScale(benchmark::State& state) {
  // Its own program, gone when it is done, so that none other is loaded beside it.
  const bench::Program program(2000, 40);
  program.main->Control(QStringLiteral("GraphicsGanttMenu"))->trigger();
  QCoreApplication::processEvents();
  QWidget* gantt = Forms::Find(QStringLiteral("GanttForm"));
  auto* days = gantt == nullptr ? nullptr : gantt->findChild<QRadioButton*>(QStringLiteral("ScalingOption1"));
  if (days == nullptr) {
    state.SkipWithError("the Gantt chart did not open");
    return;
  }
  days->click();
  QCoreApplication::processEvents();
  if (const auto* chart = gantt->findChild<YwindowControl*>(QStringLiteral("Ywindow"))) {
    state.counters["chart width"] = chart->Grobs().Xpixels() / 15.0;
    state.counters["chart height"] = chart->Grobs().Ypixels() / 15.0;
  }
  QAction* copy = program.main->Control(QStringLiteral("OutputCopyMenu"));
  double peak = 0;
  double kept = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QApplication::clipboard()->clear();
    const double before = ResidentBytes();
    ResetPeakResident();
    state.ResumeTiming();
    copy->trigger();
    state.PauseTiming();
    peak = (PeakResidentBytes() - before) / kMegabyte;
    kept = (ResidentBytes() - before) / kMegabyte;
    CountClipboard(state);
    if (const QMimeData* data = QApplication::clipboard()->mimeData()) {
      QByteArray png = data->data(QStringLiteral("image/png"));
      QBuffer buffer(&png);
      const QSize size = QImageReader(&buffer, "PNG").size();
      state.counters["png width"] = size.width();
      state.counters["png height"] = size.height();
    }
    QApplication::clipboard()->clear();
    state.ResumeTiming();
  }
  state.counters["peak MB"] = peak;
  state.counters["kept MB"] = kept;
}

}  // namespace

BENCHMARK(CopyGanttAtDayScale)->Iterations(1)->Unit(benchmark::kMillisecond);
// 5: Loading by resource; 2: Task entry, the sheet of most rows.
BENCHMARK(CopySheet)->Arg(5)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);
