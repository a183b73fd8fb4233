// TaskJuggler's Microsoft Project XML, made by tj3 where it is installed: its tasks carry a start
// and a finish but no Duration, and its outline starts at level 0.

#include "Common.h"
#include "TestSupport.h"
#include "Transfer.h"
#include "TransferTestSupport.h"
#include "Yproject.h"
#include "Ytask.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

class TaskJuggler : public TransferTest {};

constexpr char kPlan[] = R"(project plan "Plan" 2024-03-04 +3m {
  timezone "UTC"
}
resource dev "Developer"
task write "Write down" {
  effort 5d
  allocate dev
}
task build "Build" {
  depends !write
  duration 3d
}
task ship "Ship" {
  depends !build
  length 2d
}
task done "Done" {
  depends !ship
  milestone
}
export "exported" {
  formats mspxml
}
)";

// Every task imports with the length its dates give in TaskJuggler's calendar (09:00 to 17:00,
// Monday to Friday): the developer's five days are his work; the tasks without people are their
// working time as calendar time; the milestone has none.
TEST_F(TaskJuggler, ItsExportImportsWithTheLengthsOfItsTasks) {
  const QString tj3 = QStandardPaths::findExecutable(QStringLiteral("tj3"));
  if (tj3.isEmpty()) GTEST_SKIP() << "tj3 (TaskJuggler) is not installed";
  const QString folder = testsupport::DataFolderPath(QStringLiteral("tj"));
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_FALSE(WriteDataFile(QStringLiteral("tj/plan.tjp"), kPlan).isEmpty());
  const std::optional<ProgramRun> run = RunProgram(tj3, {QStringLiteral("--no-color"), QStringLiteral("plan.tjp")}, folder);
  ASSERT_TRUE(run);
  ASSERT_EQ(run->exitCode, 0) << run->output.toStdString();
  QString exported;
  for (const QString& name : QDir(folder).entryList({QStringLiteral("exported*.xml")})) exported = QDir(folder).filePath(name);
  ASSERT_FALSE(exported.isEmpty()) << "tj3 wrote no Microsoft Project XML";

  ASSERT_TRUE(Transfer::ImportMSProject(exported));
  EXPECT_TRUE(prompter.Asked().isEmpty()) << prompter.Asked().value(0).text.toStdString();
  QMap<QString, std::int32_t> lengths;
  for (const Ytask* task : Common::ThisProject()->TaskList) lengths.insert(task->Description, task->MostLikely());
  const QMap<QString, std::int32_t> expected{
      {"Write down", 5 * 480}, {"Build", 480 * 42 / 10}, {"Ship", 2 * 480 * 42 / 10}, {"Done", 0}};
  EXPECT_EQ(lengths, expected);
}

}  // namespace
