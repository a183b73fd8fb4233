#include "Bundle.h"
#include "Common.h"
#include "HeadlessSolve.h"
#include "OleDate.h"
#include "Rounding.h"
#include "Pool.h"
#include "Prompter.h"
#include "ProjectGenerator.h"
#include "ResourceCalendar.h"
#include "Transfer.h"
#include "TransferState.h"
#include "Yassignment.h"
#include "Ydependency.h"
#include "Yresource.h"
#include "Yshift.h"
#include "TransferTestSupport.h"
#include "Yproject.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <QFile>
#include <QSet>
#include <QXmlStreamReader>

#include <cmath>
#include <functional>
#include <utility>

namespace {

const QString kPlannerStylesheet = QStringLiteral("/usr/share/planner/stylesheets/msp2planner.xsl");

// The plans tried: the two examples as the program opens them (their first project and template
// current), and a generated set of projects whose first project is current.
struct Plan {
  const char* name;
  std::function<void()> load;
};

void OpenExample(const QString& file) {
  Bundle::FirstRecords first;
  ASSERT_TRUE(Bundle::OpenBundle(QStringLiteral(PRAXEL_EXAMPLES "/") + file, &first)) << file.toStdString();
  Common::SetThisProject(first.project);
  Common::SetThisTemplate(first.templ);
}

// A generated set of 60 tasks in projects of the size given.
void Generate(int tasksPerProject) {
  generator::WorkloadSize size;
  size.tasks = 60;
  size.resources = 6;
  size.tasksPerProject = tasksPerProject;
  size.seed = 7;
  generator::GenerateWorkload(size);
}

const Plan kPlans[] = {
    {"sample", [] { OpenExample(QStringLiteral("sample.pxa")); }},
    {"plant", [] { OpenExample(QStringLiteral("plant.pxa")); }},
    {"generated", [] { Generate(30); }},
};

// One task as GNOME Planner reads it through its stylesheet: its name, its start and end as
// Planner writes dates, and its duration and work in seconds. Of the solve's task also the
// seconds its work may differ by (below).
struct PlannerTask {
  QString name;
  QString start;
  QString end;
  double duration = 0.0;
  double work = 0.0;
  double workLeeway = 0.0;
};

std::ostream& operator<<(std::ostream& out, const PlannerTask& task) {
  return out << task.name.toStdString() << " " << task.start.toStdString() << " to " << task.end.toStdString()
             << ", duration " << task.duration << " s, work " << task.work << " s";
}

// The tasks of Planner's project, each summary before the tasks below it.
QList<PlannerTask> PlannerTasks(const QString& plannerXml) {
  QList<PlannerTask> tasks;
  QXmlStreamReader xml(plannerXml);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("task")) continue;
    const QXmlStreamAttributes attributes = xml.attributes();
    tasks.append({attributes.value(QLatin1String("name")).toString(), attributes.value(QLatin1String("start")).toString(),
                  attributes.value(QLatin1String("end")).toString(),
                  attributes.value(QLatin1String("duration")).toDouble(), attributes.value(QLatin1String("work")).toDouble()});
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return tasks;
}

QString PlannerDate(double day) {
  return praxel::FromOleDate(day).toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

// The working seconds from one moment to another of the week Planner's stylesheet gives every
// project: Monday to Friday, 8:00 to 12:00 and 13:00 to 17:00. Counted day by day.
double WorkingSeconds(double from, double to) {
  const QDateTime start = praxel::FromOleDate(from);
  const QDateTime end = praxel::FromOleDate(to);
  double seconds = 0.0;
  for (QDate day = start.date(); day <= end.date(); day = day.addDays(1)) {
    if (day.dayOfWeek() > 5) continue;
    for (const auto& [fromHour, toHour] : {std::pair{8, 12}, std::pair{13, 17}}) {
      const QDateTime periodStart = std::max(start, QDateTime(day, QTime(fromHour, 0), Qt::UTC));
      const QDateTime periodEnd = std::min(end, QDateTime(day, QTime(toHour, 0), Qt::UTC));
      if (periodStart < periodEnd) seconds += periodStart.msecsTo(periodEnd) / 1000.0;
    }
  }
  return seconds;
}

// The work the solve booked to the task's resources for it, in seconds, and how far that may lie
// from its estimate: the solve shares out the last minutes of a day among the team in whole
// minutes, so each of the task's people may book up to a minute more than their share.
std::pair<double, double> BookedWork(const Ytask& task) {
  if (task.EarlyStart() == 0.0) return {0.0, 0.0};
  qsizetype people = 0;
  for (const Yassignment* assignment : task.AssignmentList) people += assignment->Include() ? 1 : 0;
  return {Solve::EffortMinutes(task, task.EarlyStart(), task.EarlyFinish()) * 60.0, people * 60.0};
}

// What Planner should read of the solved project: a line per included task in the file's order,
// a subproject task before its subproject's tasks, with the solve's dates, the working time
// between them and the work the solve booked (a subproject task's, its tasks'). Answers the
// project's booked work and its leeway.
std::pair<double, double> SolvedTasks(const Yproject& project, QList<PlannerTask>& tasks) {
  std::pair<double, double> total{0.0, 0.0};
  for (const Ytask* task : project.TaskList) {
    if (!task->Include()) continue;
    const Yproject* sub = task->Subproject();
    const double start = sub != nullptr ? sub->EarlyStart() : task->EarlyStart();
    const double finish = sub != nullptr ? sub->EarlyFinish() : task->EarlyFinish();
    tasks.append({TaskName(task), PlannerDate(start), PlannerDate(finish), WorkingSeconds(start, finish)});
    const qsizetype row = tasks.size() - 1;
    const auto [work, leeway] = sub != nullptr ? SolvedTasks(*sub, tasks) : BookedWork(*task);
    tasks[row].work = work;
    tasks[row].workLeeway = leeway;
    total.first += work;
    total.second += leeway;
  }
  return total;
}

// Takes the default answer to every question: what the export tells of a plan is other tests'
// concern, what it writes is these tests'.
class DefaultAnswers final : public praxel::Prompter {
 public:
  DefaultAnswers() { praxel::SetPrompter(this); }
  ~DefaultAnswers() override { praxel::SetPrompter(nullptr); }
  int MsgBox(const QString&, int style, const QString&) override { return praxel::DefaultAnswer(style); }
  QString InputBox(const QString&, const QString&, const QString& defaultText) override { return defaultText; }
};

class ExamplesExchange : public TransferTest {
 protected:
  // Loads the plan and solves it.
  void LoadAndSolve(const Plan& plan) {
    Common::FreeAllMemory();
    plan.load();
    ASSERT_NE(Common::ThisProject(), nullptr);
    ASSERT_EQ(Solve::SolveHeadless(), QStringLiteral("Solve complete"));
  }

  // Exports the current project to a file of that name in the data folder; answers its path.
  QString Export(const QString& name) {
    const QString path = OutputPath(name);
    {
      DefaultAnswers answers;
      EXPECT_TRUE(Transfer::ExportToMSProject(path));
    }
    praxel::SetPrompter(&prompter);
    return path;
  }
};

// GNOME Planner, reading the export through its own stylesheet, sees each task of the solved plan
// as the program does, task by task: the same start and end, a duration that is the working time
// between them, and the work the solve booked to the task's resources (a subproject's for its
// task). The tasks of other templates' people keep their work, though the people are not in the
// file; tasks of calendar time or of dependencies alone have none.
TEST_F(ExamplesExchange, PlannerReadsTheSolvedScheduleTaskByTask) {
  if (!QFile::exists(kPlannerStylesheet)) GTEST_SKIP() << "GNOME Planner's stylesheets (planner-data) are not installed";
  for (const Plan& plan : kPlans) {
    SCOPED_TRACE(plan.name);
    LoadAndSolve(plan);
    const QString path = Export(QLatin1String(plan.name) + QStringLiteral(".xml"));
    const std::optional<ProgramRun> run = RunProgram(QStringLiteral("xsltproc"), {kPlannerStylesheet, path});
    if (!run) GTEST_SKIP() << "xsltproc is not installed";
    ASSERT_EQ(run->exitCode, 0) << run->output.toStdString();
    const QList<PlannerTask> read = PlannerTasks(run->output);
    QList<PlannerTask> solved;
    SolvedTasks(*Common::ThisProject(), solved);
    ASSERT_EQ(read.size(), solved.size());
    for (qsizetype row = 0; row < read.size(); ++row) {
      SCOPED_TRACE(testing::Message() << "row " << row + 1 << ": " << solved[row]);
      EXPECT_EQ(read[row].name, solved[row].name);
      EXPECT_EQ(read[row].start, solved[row].start);
      EXPECT_EQ(read[row].end, solved[row].end);
      EXPECT_NEAR(read[row].duration, solved[row].duration, 0.01);
      EXPECT_NEAR(read[row].work, solved[row].work, solved[row].workLeeway + 0.01);
    }
    EXPECT_TRUE(run->output.contains(QStringLiteral("project-start=\"%1\"").arg(PlannerDate(Common::ThisProject()->EarlyStart()))));
  }
}

// The names of the included tasks of the project and its subprojects whose people the file leaves
// behind.
void CollectPeopleLeft(const Yproject& project, QSet<QString>& names) {
  for (const Ytask* task : project.TaskList) {
    if (!task->Include()) continue;
    if (task->Subproject() != nullptr) CollectPeopleLeft(*task->Subproject(), names);
    if (Transfer::LosesItsPeople(*task)) names.insert(TaskName(task));
  }
}

// The first round-trip line (ID, estimates, effort units and cost) that each included task of the
// project and its subprojects that keeps only some of its people comes back with: the share of
// its estimates that the people in the file give.
void CollectPeopleShared(const Yproject& project, QMap<QString, QString>& lines) {
  for (const Ytask* task : project.TaskList) {
    if (!task->Include()) continue;
    if (task->Subproject() != nullptr) CollectPeopleShared(*task->Subproject(), lines);
    const double share = Transfer::ShareOfPeopleKept(*task);
    if (share == 1.0) continue;
    lines.insert(TaskName(task), QStringLiteral("task %1 effort %2 %3 %4 units %5 cost %6")
                                     .arg(task->TaskID())
                                     .arg(praxel::ToLong(task->Optimistic() * share))
                                     .arg(praxel::ToLong(task->MostLikely() * share))
                                     .arg(praxel::ToLong(task->Pessimistic() * share))
                                     .arg(task->EffortUnits())
                                     .arg(task->MaterialCost().ToDouble()));
  }
}

// The examples' projects come back from their export as they were: every included task with its
// ID, estimates, effort units and cost, its dependencies and its assignments to the people of
// the template exported, to the hour and the day. A task whose people are all of the other
// template comes back as calendar time, one that keeps some of them with their share of its
// estimates (its length is the round trip's test below).
// (The generated projects are left out: they wait for each other's tasks, and a file holds one
// project with its subprojects.)
TEST_F(ExamplesExchange, EveryEstimateLinkAndAssignmentComesBack) {
  for (const Plan& plan : {kPlans[0], kPlans[1]}) {
    SCOPED_TRACE(plan.name);
    LoadAndSolve(plan);
    QMap<QString, QStringList> before = RoundTripFields(*Common::ThisProject(), Common::ThisTemplate());
    QSet<QString> peopleLeft;
    CollectPeopleLeft(*Common::ThisProject(), peopleLeft);
    QMap<QString, QString> peopleShared;
    CollectPeopleShared(*Common::ThisProject(), peopleShared);
    for (auto line = peopleShared.cbegin(); line != peopleShared.cend(); ++line) before[line.key()].first() = line.value();
    const QString path = Export(QLatin1String(plan.name) + QStringLiteral(".xml"));
    Common::FreeAllMemory();
    ASSERT_TRUE(Transfer::ImportMSProject(path));
    QMap<QString, QStringList> after = RoundTripFields(*Common::ThisProject());
    EXPECT_EQ(after.keys(), before.keys());
    for (const QString& name : std::as_const(peopleLeft)) {
      // The first line: ID, estimates, effort units and cost.
      EXPECT_TRUE(after[name].first().contains(QLatin1String(" units 1440 "))) << after[name].first().toStdString();
      after[name].removeFirst();
      before[name].removeFirst();
    }
    for (auto task = before.cbegin(); task != before.cend(); ++task) {
      if (Common::Projects().Find(task.key()) != nullptr) continue;  // a subproject task: not exchanged
      EXPECT_EQ(after.value(task.key()), task.value()) << task.key().toStdString();
    }
  }
}

// The solved dates of each included ordinary task of the project and its subprojects, by its
// project's name and its own, with whether the file leaves something of the task behind: the
// people of its work, or a dependency on a task outside the file.
struct SolvedTask {
  double start = 0.0;
  double finish = 0.0;
  bool leftBehind = false;
  QStringList waitsFor;  // the tasks of the file it depends on
  bool afterLeftBehind = false;  // it waits, at some remove, for a task left behind
};

QString Key(const Ytask& task) { return task.Project()->ProjectName() + QStringLiteral(" / ") + task.Description; }

// Marks the tasks that wait, at some remove, for a task something was left behind of: they wait
// for a task that lasts as long but may start at another time of day.
void MarkAfterLeftBehind(QMap<QString, SolvedTask>& tasks) {
  for (bool changed = true; changed;) {
    changed = false;
    for (SolvedTask& task : tasks) {
      if (task.afterLeftBehind) continue;
      for (const QString& name : std::as_const(task.waitsFor)) {
        const SolvedTask required = tasks.value(name);
        if (!required.leftBehind && !required.afterLeftBehind) continue;
        task.afterLeftBehind = true;
        changed = true;
      }
    }
  }
}

void CollectSolved(const Yproject& project, QMap<QString, SolvedTask>& tasks) {
  for (const Ytask* task : project.TaskList) {
    if (!task->Include()) continue;
    if (task->Subproject() != nullptr) {
      CollectSolved(*task->Subproject(), tasks);
      continue;
    }
    bool outside = false;
    QStringList waitsFor;
    for (const Ydependency* d : task->DependencyList) {
      const Ytask* required = d->TaskRequired();
      if (!d->Include() || required == nullptr) continue;
      outside = outside || !required->Project()->DescendsFrom(Common::ThisProject());
      waitsFor.append(Key(*required));
    }
    tasks.insert(Key(*task), {task->EarlyStart(), task->EarlyFinish(), outside || Transfer::LosesItsPeople(*task), waitsFor});
  }
}

// Makes each included link of the project and its subprojects at a percentage of a task one from
// finish to start, as the file holds it.
void AsTheFileHoldsThem(const Yproject& project) {
  for (const Ytask* task : project.TaskList) {
    if (task->Subproject() != nullptr) AsTheFileHoldsThem(*task->Subproject());
    for (Ydependency* d : task->DependencyList) {
      const auto whole = [](int percent) { return percent == 0 || percent == 100; };
      if (d->TaskRequired() == nullptr || (whole(d->FromPercent()) && whole(d->ToPercent()))) continue;
      d->SetFromPercent(100);
      d->SetToPercent(0);
    }
  }
}

std::string DateText(double day) { return praxel::FromOleDate(day).toString(Qt::ISODate).toStdString(); }

// A plan exported and imported into an empty program solves, to the original's dates task by
// task: the project's and the template's names, the solve rule and the journal's date come back
// from the file, and a task whose people the file leaves behind comes back as calendar time of
// its solved length, so that it still lasts as long. (The generated plan is one project here,
// so that no link leads outside the file.)
TEST_F(ExamplesExchange, ARoundTripSolvesToTheOriginalsDates) {
  const Plan plans[] = {kPlans[0], kPlans[1], {"generated alone", [] { Generate(60); }}};
  for (const Plan& plan : plans) {
    SCOPED_TRACE(plan.name);
    LoadAndSolve(plan);
    // The examples' links at a percentage of a task are left behind, written from finish to
    // start, the sample's shifts, where an imported resource works the standard day (the
    // sample's office day has overtime only to 19:00), and the sample's other projects, whose
    // tasks its people work on too: the original is solved as the file has it.
    AsTheFileHoldsThem(*Common::ThisProject());
    for (const Yproject* other : Common::Projects()) {
      if (other->DescendsFrom(Common::ThisProject())) continue;
      for (Ytask* task : other->TaskList) task->SetInclude(false);
    }
    auto* standard = Common::NewY<Yshift>(ytShift);
    standard->Template = Common::ThisTemplate();
    standard->SetShiftName(QStringLiteral("The standard day"));
    for (Yresource* resource : Common::ThisTemplate()->ResourceList) resource->SetShift(standard);
    ASSERT_EQ(Solve::SolveHeadless(), QStringLiteral("Solve complete"));
    const Yproject& original = *Common::ThisProject();
    const QString projectName = original.ProjectName();
    const QString templateName = Common::ThisTemplate()->TemplateName();
    const int solveRule = original.SolveRules();
    const double journal = original.Journal();
    QMap<QString, SolvedTask> before;
    CollectSolved(original, before);
    MarkAfterLeftBehind(before);
    const QString path = Export(QLatin1String(plan.name) + QStringLiteral(".xml"));

    Common::FreeAllMemory();
    {
      DefaultAnswers answers;
      ASSERT_TRUE(Transfer::ImportMSProject(path));
    }
    praxel::SetPrompter(&prompter);
    const Yproject& imported = *Common::ThisProject();
    EXPECT_EQ(imported.ProjectName(), projectName);
    EXPECT_EQ(Common::ThisTemplate()->TemplateName(), templateName);
    EXPECT_EQ(imported.SolveRules(), solveRule);
    EXPECT_EQ(imported.JournalDates, QList<double>{journal});
    EXPECT_EQ(Common::ThisTemplate()->JournalDates.size(), 1);
    ASSERT_EQ(Solve::SolveHeadless(), QStringLiteral("Solve complete"));
    QMap<QString, SolvedTask> after;
    CollectSolved(imported, after);
    EXPECT_EQ(after.keys(), before.keys());
    int compared = 0;
    for (auto task = before.cbegin(); task != before.cend(); ++task) {
      const SolvedTask back = after.value(task.key());
      if (task->leftBehind) {
        // Calendar time of its solved length.
        EXPECT_NEAR(back.finish - back.start, task->finish - task->start, 0.5 / 1440) << task.key().toStdString();
        continue;
      }
      if (task->afterLeftBehind) continue;
      ++compared;
      EXPECT_EQ(DateText(back.start), DateText(task->start)) << task.key().toStdString();
      EXPECT_EQ(DateText(back.finish), DateText(task->finish)) << task.key().toStdString();
    }
    EXPECT_GT(compared, 0);
  }
}

}  // namespace
