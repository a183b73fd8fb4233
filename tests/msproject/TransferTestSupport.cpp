/*
 * Supports the Microsoft Project transfer tests. It builds MSPDI XML text in memory and writes it
 * into the program data folder, runs external programs such as xmllint to check files against the
 * schema, and flattens a project into sorted per-task field lines so two models can be compared
 * after a round trip. The TransferTest fixture empties the model, stops solving and clears the
 * data folder before each test. It sends imports through the scripted prompter and, at teardown,
 * checks that every queued answer was used.
 */
#include "TransferTestSupport.h"

#include "Bundle.h"
#include "Common.h"
#include "Pool.h"
#include "SolveState.h"
#include "TestSupport.h"
#include "Transfer.h"
#include "TransferState.h"
#include "Yassignment.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <QFile>
#include <QProcess>

#include <algorithm>

QString FixturePath(const QString& name) { return QStringLiteral(PRAXEL_TEST_DATA "/") + name; }

// The StartDate is fixed, and `rest` goes after the closing Tasks tag, inside Project.
QByteArray MspdiDocumentText(const QString& tasks, const QString& rest) {
  return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<Project xmlns=\"http://schemas.microsoft.com/project\"><Title>Generated</Title>"
                         "<StartDate>2024-03-04T08:00:00</StartDate><Tasks>") +
          tasks + QStringLiteral("</Tasks>") + rest + QStringLiteral("</Project>\n"))
      .toUtf8();
}

QString MspdiTask(int id, int outlineLevel, const QString& fields) {
  // %1 is used twice, so UID and ID are equal; for example, MspdiTask(3, 2) gives UID 3, ID 3,
  // "Task 3" at outline level 2.
  return QStringLiteral("<Task><UID>%1</UID><ID>%1</ID><Name>Task %1</Name><OutlineLevel>%2</OutlineLevel>%3</Task>")
      .arg(id)
      .arg(outlineLevel)
      .arg(fields);
}

QString MspdiLink(int predecessor, int type, int lagTenths, int lagFormat) {
  return QStringLiteral("<PredecessorLink><PredecessorUID>%1</PredecessorUID><Type>%2</Type><LinkLag>%3</LinkLag>"
                        "<LagFormat>%4</LagFormat></PredecessorLink>")
      .arg(predecessor)
      .arg(type)
      .arg(lagTenths)
      .arg(lagFormat);
}

QByteArray MspdiStaircase(int levels) {
  QString tasks;
  // Task N gets outline level N, so each task nests under the one before; levels 3 gives tasks 1,
  // 2, 3 at levels 1, 2, 3, and levels 0 gives an empty Tasks element.
  for (int level = 1; level <= levels; ++level) tasks += MspdiTask(level, level);
  return MspdiDocumentText(tasks);
}

QString WriteDataFile(const QString& name, const QByteArray& text) {
  const QString path = testsupport::DataFolderPath(name);
  QFile file(path);
  // A failed open or a short write answers an empty path instead of a partial file's path.
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) return QString();
  return path;
}

std::optional<ProgramRun> RunProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) {
  QProcess process;
  if (!workingFolder.isEmpty()) process.setWorkingDirectory(workingFolder);
  // Merging the channels makes `output` also hold what the program writes to its error channel,
  // where xmllint reports.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  // A program that does not start, or does not finish within the patience, answers nothing rather
  // than an exit code.
  if (!process.waitForStarted() || !process.waitForFinished(testsupport::kProgramPatienceMilliseconds)) return std::nullopt;
  return ProgramRun{process.exitCode(), QString::fromUtf8(process.readAll())};
}

std::optional<QString> SchemaProblems(const QString& path) {
  const QString schema = QStringLiteral(PRAXEL_MSPDI_SCHEMA);
  // Without a configured schema file the check is skipped (nothing), not failed.
  if (schema.isEmpty() || !QFile::exists(schema)) return std::nullopt;
  const std::optional<ProgramRun> run =
      RunProgram(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), schema, path});
  if (!run) return std::nullopt;
  // Exit code 0 maps to an empty text; any other code answers the merged report.
  return run->exitCode == 0 ? QString() : run->output;
}

QString TaskName(const Ytask* task) {
  if (task == nullptr) return QStringLiteral("(date)");
  return task->Subproject() != nullptr ? task->Subproject()->ProjectName() : task->Description;
}

namespace {

// The points of a dependency as the file holds them: a link from the start or finish of a task to
// the start or finish of another as it is; a link at a percentage of a task, and a date, as from
// the finish to the start.
QString PointsInTheFile(const Ydependency& d) {
  // Only 0 and 100 count as whole points. A link from 50% of a task, or a date dependency (no
  // required task), is written as "100-0".
  const auto whole = [](int percent) { return percent == 0 || percent == 100; };
  if (d.TaskRequired() != nullptr && whole(d.FromPercent()) && whole(d.ToPercent())) {
    return QStringLiteral("%1-%2").arg(d.FromPercent()).arg(d.ToPercent());
  }
  return QStringLiteral("100-0");
}

QStringList RoundTripFields(const Ytask& task, const Ytemplate* people) {
  QStringList lines{QStringLiteral("task %1 effort %2 %3 %4 units %5 cost %6")
                        .arg(task.TaskID())
                        .arg(task.Optimistic())
                        .arg(task.MostLikely())
                        .arg(task.Pessimistic())
                        .arg(task.EffortUnits())
                        .arg(task.MaterialCost().ToDouble())};
  QStringList dependencies;
  for (const Ydependency* d : task.DependencyList) {
    if (!d->Include()) continue;
    dependencies.append(QStringLiteral("dep %1 %2 %3 %4")
                            .arg(TaskName(d->TaskRequired()))
                            .arg(PointsInTheFile(*d))
                            .arg(d->Offset())
                            .arg(d->TaskRequired() == nullptr ? d->DepDate() : 0.0, 0, 'f', 6));
  }
  // Sorting makes the comparison ignore the order of the dependency list.
  std::sort(dependencies.begin(), dependencies.end());
  lines += dependencies;
  for (const Yassignment* a : task.AssignmentList) {
    const Yresource* resource = a->ResourceRequired();
    // When `people` is given, assignments to resources of another template or to excluded
    // resources are skipped; `resource` is only dereferenced in that case.
    if (!a->Include() || (people != nullptr && (resource->Template() != people || !resource->Include()))) continue;
    QString days;
    // One digit per day kind, in kind order, for example "001010100".
    for (int kind = 0; kind < Yassignment::kDayKinds; ++kind) days += a->WorkDay(kind) ? QLatin1Char('1') : QLatin1Char('0');
    lines.append(QStringLiteral("assignment %1 %2 %3 %4")
                     .arg(resource->ResourceID())
                     .arg(resource->Description)
                     .arg(a->Hours(), 0, 'g', 17)
                     .arg(days));
  }
  return lines;
}

}  // namespace

QMap<QString, QStringList> RoundTripFields(const Yproject& project, const Ytemplate* people) {
  QMap<QString, QStringList> tasks;
  for (const Ytask* task : project.TaskList) {
    if (!task->Include()) continue;
    tasks.insert(TaskName(task), RoundTripFields(*task, people));
    // The subproject's tasks join the same map, keyed by their own names; keys that are already
    // there are replaced.
    if (task->Subproject() != nullptr) tasks.insert(RoundTripFields(*task->Subproject(), people));
  }
  return tasks;
}

void TransferTest::SetUp() {
  Common::FreeAllMemory();
  // No solve is left asked for by the test before: an import marks what it makes changed, which
  // asks for a solve that no timer runs here, and an export tells a plan not solved.
  Solve::SetSolveMode(Solve::ModeIdle);
  testsupport::ClearProgramDataFolder();
  // Zero means the to-start question has not yet been answered in this test.
  Transfer::TransferState().AddToStartAnswer = 0;
}

void TransferTest::TearDown() {
  Common::FreeAllMemory();
  // Any answer left in the queue means the import asked fewer questions than the test scripted.
  EXPECT_TRUE(prompter.AllAnswered()) << "an answer was queued for a question that was not asked";
}

void TransferTest::LoadFixture(const QString& name) {
  Bundle::FirstRecords first;
  // On failure the ASSERT returns from this method, so the current project and template are not
  // changed.
  ASSERT_TRUE(Bundle::OpenBundle(FixturePath(name), &first)) << name.toStdString();
  Common::SetThisProject(first.project);
  Common::SetThisTemplate(first.templ);
}

QString TransferTest::Import(const QByteArray& text, bool expected) {
  // Only messages asked during this import are checked, so earlier imports in the same test do not
  // count.
  const qsizetype before = prompter.Asked().size();
  if (expected) prompter.Answer(praxel::AnswerOk);
  EXPECT_TRUE(Transfer::ImportMSProject(WriteDataFile(QStringLiteral("plan.xml"), text)));
  QString told;
  for (const auto& asked : prompter.Asked().mid(before)) {
    EXPECT_EQ(asked.title, QLatin1String(Transfer::kLeftBehindTitle)) << asked.text.toStdString();
    told += asked.text;
  }
  return told;
}

QString TransferTest::OutputPath(const QString& name) { return testsupport::DataFolderPath(name); }

Yproject* TransferTest::ProjectNamed(const QString& name) { return Common::Projects().Find(name); }

Ytask* TransferTest::TaskOf(const QString& project, int id) {
  const Yproject* owner = ProjectNamed(project);
  // Tasks are keyed by their ID as decimal text.
  return owner != nullptr ? owner->TaskList.Find(QString::number(id)) : nullptr;
}

Yresource* TransferTest::ResourceOf(const Ytemplate& templ, int id) { return templ.ResourceList.Find(QString::number(id)); }
