// Output > Copy of the largest sheets of a project of 10,000 tasks (200 resources): the time from
// the menu entry until the clipboard holds the sheet, and what the program still holds once it
// does ("kept MB", the resident memory after the copy less that before it), beside the size of
// each picture and the text on the clipboard ("image/png MB", ...).

#include "BenchProgram.h"
#include "MainForm.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QMimeData>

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

}  // namespace

// 5: Loading by resource; 2: Task entry, the sheet of most rows.
BENCHMARK(CopySheet)->Arg(5)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);
