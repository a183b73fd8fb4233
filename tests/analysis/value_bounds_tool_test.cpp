// Values of a task that no date, duration or count of minutes can hold, through pxtool: the solve,
// the sheets and the crash refuse them with the task and the field named, never with an overflow
// of their own or a schedule clamped to the first day.

#include "PxtoolRun.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// One task, "3: Foundations" of Plant, from 03/02/2026 on: 960 minutes of working time at 8 hours
// a day, efficiency 0.85, one dependency on a date with offset 0.
const QString kFixture = QStringLiteral(PRAXEL_ANALYSIS_DATA "/data/foundations.pxa");

using LineChanges = QList<std::pair<QByteArray, QByteArray>>;

// The fixture with some of its lines replaced.
QString FixtureWith(const LineChanges& changes) {
  QByteArray text = testsupport::ReadFileBytes(kFixture);
  for (const auto& [line, replacement] : changes) {
    EXPECT_EQ(text.count(line + "\r\n"), 1) << line.toStdString();
    text.replace(line + "\r\n", replacement + "\r\n");
  }
  const QString path = testsupport::DataFolderPath(QStringLiteral("bounds.pxa"));
  testsupport::WriteFileBytes(path, text);
  return path;
}

TEST(ValueBounds, AValueNoDateOrDurationHoldsIsNamedByTaskAndField) {
  struct Case {
    const char* name;
    QStringList command;  // the file goes after the first word
    LineChanges changes;
    const char* message;
  };
  const Case cases[] = {
      {"an offset back past the first day",
       {"solve"},
       {{"  Offset,0", "  Offset,-100000"}},
       "Task 3 (Foundations) of Plant: its Offset of -100000 days dates it before 12/30/1899."},
      {"an offset too long for the sheet's minutes",
       {"sheet", "2"},
       {{"  Offset,0", "  Offset,1E+14"}},
       "Task 3 (Foundations) of Plant: its Offset of 100000000000000 days dates it past 12/31/9999."},
      {"an estimate that at the team's hours ends past the last day",
       {"solve"},
       {{"  MostLikely,960", "  MostLikely,300000000"}, {"  Hours,8", "  Hours,1"}},
       "Task 3 (Foundations) of Plant: its MostLikely of 300000000 minutes dates it past 12/31/9999."},
      {"more hours a day than minutes count",
       {"solve"},
       {{"  Hours,8", "  Hours,1E+09"}},
       "Task 3 (Foundations) of Plant: its Hours of 1000000000 a day are more than a solve counts (35791370 hours "
       "a day in all, as whole minutes)."},
      {"calendar time a Long of minutes cannot add to a time of day",
       {"solve"},
       {{"  EffortUnits,-60", "  EffortUnits,1"}, {"  MostLikely,960", "  MostLikely,2147483647"}},
       "Task 3 (Foundations) of Plant: its MostLikely of 2147483647 minutes are more than a solve counts from a "
       "time of day (2147482207)."},
      {"the same in the risk analysis, which needs the task solved first",
       {"risk", "--iterations", "4"},
       {{"  EffortUnits,-60", "  EffortUnits,1"}, {"  MostLikely,960", "  MostLikely,2147483647"}},
       "Task 3 (Foundations) of Plant: its MostLikely of 2147483647 minutes are more than a solve counts"},
      // The top stratum of 1000 iterations, z = 3.29, samples 2000000000 + 3.29 x 147482207 / 3,
      // past the largest a solve counts. (No hours: the solve crosses the four thousand years
      // without booking.)
      {"a sampled calendar time past what a solve counts",
       {"risk", "--iterations", "1000", "--quick"},
       {{"  EffortUnits,-60", "  EffortUnits,1"},
        {"  Optimistic,480", "  Optimistic,2000000000"},
        {"  MostLikely,960", "  MostLikely,2000000000"},
        {"  Pessimistic,1920", "  Pessimistic,2147482207"},
        {"  Hours,8", "  Hours,0"}},
       "Task 3 (Foundations) of Plant: its Pessimistic of 2147482207 minutes samples to 21"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList arguments = c.command;
    arguments.insert(1, FixtureWith(c.changes));
    const ToolRun run = RunPxtool(arguments);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE((run.out + run.err).contains(QLatin1String(c.message))) << (run.out + run.err).toStdString();
    EXPECT_FALSE((run.out + run.err).contains(QStringLiteral("rror"))) << (run.out + run.err).toStdString();
    EXPECT_FALSE((run.out + run.err).contains(QStringLiteral("Overflow"))) << (run.out + run.err).toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("Solve complete")));
  }
}

}  // namespace
