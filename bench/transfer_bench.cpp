// The Microsoft Project XML import and export of one large project: 10,000, 50,000 and 100,000
// tasks with their dependencies and assignments; and the import of a file of 1,000, 2,000 and
// 4,000 calendars each based on the one before, a resource on each, whose time should grow with
// the file's size. The files are written to the temporary folder.

#include "Common.h"
#include "Pool.h"
#include "ProjectGenerator.h"
#include "Transfer.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

namespace {

QString FilePath() { return QDir::tempPath() + QStringLiteral("/praxel-bench-transfer.xml"); }

// One project of that many tasks, current with its template.
void BuildProject(int tasks) {
  Common::FreeAllMemory();
  generator::WorkloadSize size;
  size.tasks = tasks;
  size.tasksPerProject = tasks;
  size.resources = 200;
  generator::GenerateWorkload(size);
}

void ExportMSProject(benchmark::State& state) {
  BuildProject(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!Transfer::ExportToMSProject(FilePath())) state.SkipWithError("cannot export");
  }
}

void ImportMSProject(benchmark::State& state) {
  BuildProject(static_cast<int>(state.range(0)));
  if (!Transfer::ExportToMSProject(FilePath())) state.SkipWithError("cannot export");
  for (auto _ : state) {
    state.PauseTiming();
    Common::FreeAllMemory();
    state.ResumeTiming();
    if (!Transfer::ImportMSProject(FilePath())) state.SkipWithError("cannot import");
  }
}

// A file of that many calendars, each based on the one before and with a day off of its own, the
// first the project's, and a resource on each.
QString CalendarChainFile(int calendars) {
  QString text = QStringLiteral("<?xml version=\"1.0\"?><Project xmlns=\"http://schemas.microsoft.com/project\">"
                                "<Name>chain</Name><StartDate>2024-03-04T08:00:00</StartDate>"
                                "<CalendarUID>1</CalendarUID><Calendars>");
  for (int uid = 1; uid <= calendars; ++uid) {
    const QString day = QStringLiteral("2024-03-%1").arg(uid % 28 + 1, 2, 10, QLatin1Char('0'));
    text += QStringLiteral("<Calendar><UID>%1</UID><Name>Calendar %1</Name><BaseCalendarUID>%2</BaseCalendarUID>"
                           "<Exceptions><Exception><TimePeriod><FromDate>%3T00:00:00</FromDate><ToDate>%3T23:59:00"
                           "</ToDate></TimePeriod><Name>Day off %1</Name><DayWorking>0</DayWorking></Exception>"
                           "</Exceptions></Calendar>")
                .arg(uid)
                .arg(uid - 1)
                .arg(day);
  }
  text += QStringLiteral("</Calendars><Tasks><Task><UID>1</UID><ID>1</ID><Name>Task</Name><OutlineLevel>1</OutlineLevel>"
                         "<Duration>PT8H0M0S</Duration></Task></Tasks><Resources>");
  for (int uid = 1; uid <= calendars; ++uid) {
    text += QStringLiteral("<Resource><UID>%1</UID><ID>%1</ID><Name>R%1</Name><CalendarUID>%1</CalendarUID></Resource>").arg(uid);
  }
  text += QStringLiteral("</Resources></Project>");
  const QString path = QDir::tempPath() + QStringLiteral("/praxel-bench-calendars.xml");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0) return QString();
  return path;
}

void ImportCalendarChain(benchmark::State& state) {
  const QString path = CalendarChainFile(static_cast<int>(state.range(0)));
  if (path.isEmpty()) state.SkipWithError("cannot write the file");
  for (auto _ : state) {
    state.PauseTiming();
    Common::FreeAllMemory();
    state.ResumeTiming();
    if (!Transfer::ImportMSProject(path)) state.SkipWithError("cannot import");
  }
}

BENCHMARK(ExportMSProject)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportMSProject)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportCalendarChain)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
