// TaskJuggler's Microsoft Project XML, made by tj3 where it is installed: its tasks carry a start
// and a finish but no Duration, its assignments the work of each day, and its outline starts at
// level 0.

#include "Common.h"
#include "TestSupport.h"
#include "Transfer.h"
#include "TransferTestSupport.h"
#include "Yproject.h"
#include "Ytask.h"

#include <QDir>
#include <QFile>
#include <QMap>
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

// The Microsoft Project XML that tj3 makes of the plan, in a folder of its own under the program
// data folder; empty (the test skipped or failed) when tj3 is not installed or wrote none.
QString Tj3Export(const QString& folderName, const QByteArray& plan) {
  const QString tj3 = QStandardPaths::findExecutable(QStringLiteral("tj3"));
  if (tj3.isEmpty()) return QString();
  const QString folder = testsupport::DataFolderPath(folderName);
  EXPECT_TRUE(QDir().mkpath(folder));
  EXPECT_FALSE(WriteDataFile(folderName + QStringLiteral("/plan.tjp"), plan).isEmpty());
  const std::optional<ProgramRun> run = RunProgram(tj3, {QStringLiteral("--no-color"), QStringLiteral("plan.tjp")}, folder);
  EXPECT_TRUE(run);
  if (!run) return QString();
  EXPECT_EQ(run->exitCode, 0) << run->output.toStdString();
  QString exported;
  for (const QString& name : QDir(folder).entryList({QStringLiteral("exported*.xml")})) exported = QDir(folder).filePath(name);
  EXPECT_FALSE(exported.isEmpty()) << "tj3 wrote no Microsoft Project XML";
  return exported;
}

// The effort minutes of the current project's tasks, by name.
QMap<QString, std::int32_t> Efforts() {
  QMap<QString, std::int32_t> efforts;
  for (const Ytask* task : Common::ThisProject()->TaskList) efforts.insert(task->Description, task->MostLikely());
  return efforts;
}

// Every task imports with the length its dates give in TaskJuggler's calendar (09:00 to 17:00,
// Monday to Friday): the developer's five days are his work; the tasks without people are their
// working time as calendar time; the milestone has none. The plan's people work the standard
// day, which the one message names as the calendar's days are not.
TEST_F(TaskJuggler, ItsExportImportsWithTheLengthsOfItsTasks) {
  if (QStandardPaths::findExecutable(QStringLiteral("tj3")).isEmpty()) GTEST_SKIP() << "tj3 (TaskJuggler) is not installed";
  const QString exported = Tj3Export(QStringLiteral("tj"), kPlan);
  ASSERT_FALSE(exported.isEmpty());

  prompter.Answer(praxel::AnswerOk);
  ASSERT_TRUE(Transfer::ImportMSProject(exported));
  ASSERT_EQ(prompter.Asked().size(), 1);
  EXPECT_TRUE(prompter.Asked()[0].text.endsWith(QStringLiteral(
      "These calendars of the file were not taken: every task here is scheduled in the shift and work days of its "
      "people (a task without people in calendar time), without days off, so tasks may be scheduled at other hours "
      "than the file's and through these holidays, vacations and other exceptions:\ncalendar \"Calendar Developer\" "
      "of the project: a working week other than the shift the plan's people work: Monday to Friday 9:00 to 17:00 "
      "where the shift works 8:00 to 12:00 and 13:00 to 17:00")))
      << prompter.Asked()[0].text.toStdString();
  const QMap<QString, std::int32_t> expected{
      {"Write down", 5 * 480}, {"Build", 480 * 42 / 10}, {"Ship", 2 * 480 * 42 / 10}, {"Done", 0}};
  EXPECT_EQ(Efforts(), expected);
}

// TaskJuggler writes every assignment with Units 1.0 and books each day's work in its timephased
// data: a holiday, a person's leave and a daily limit stretch a task's dates, not its work. The
// effort of each task is the work booked, not the working time of its dates.
constexpr char kPlanOfDaysOff[] = R"(project plan "Plan" 2024-03-04 +1m {
  timezone "UTC"
}
leaves holiday "Spring" 2024-03-06
resource ann "Ann"
resource ben "Ben" {
  leaves annual 2024-03-05
}
resource cay "Cay" {
  limits { dailymax 4h }
}
task holiday "Over the holiday" {
  effort 3d
  allocate ann
}
task leave "Over a leave" {
  effort 2d
  allocate ben
}
task limit "Four hours a day" {
  effort 2d
  allocate cay
}
export "exported" {
  formats mspxml
}
)";

TEST_F(TaskJuggler, ItsBookedWorkIsTheEffort) {
  if (QStandardPaths::findExecutable(QStringLiteral("tj3")).isEmpty()) GTEST_SKIP() << "tj3 (TaskJuggler) is not installed";
  const QString exported = Tj3Export(QStringLiteral("tj-days-off"), kPlanOfDaysOff);
  ASSERT_FALSE(exported.isEmpty());

  prompter.Answer(praxel::AnswerOk);
  ASSERT_TRUE(Transfer::ImportMSProject(exported));
  // Their dates hold 4, 4 and 4.5 working days of 09:00 to 17:00, which the file gives no reason
  // for: each is told, as the task may end elsewhere (the one answer: the message of the import).
  const QMap<QString, std::int32_t> expected{{"Over the holiday", 3 * 480}, {"Over a leave", 2 * 480}, {"Four hours a day", 2 * 480}};
  EXPECT_EQ(Efforts(), expected);
  ASSERT_EQ(prompter.Asked().size(), 1);
  const QString told = prompter.Asked()[0].text;
  EXPECT_TRUE(told.contains(QStringLiteral(
      "the effort of 3 tasks is the work the file gives them, but their people's working time between their start and "
      "finish in the project's calendar is another (days off, limits or calendars the file does not give), so they may "
      "be scheduled to end at another time than the file says: task 1 \"Over the holiday\": 1440 minutes of work, 1920 "
      "in its dates; task 2 \"Over a leave\": 960 minutes of work, 1920 in its dates; task 3 \"Four hours a day\": 960 "
      "minutes of work, 2160 in its dates")))
      << told.toStdString();
}

}  // namespace
