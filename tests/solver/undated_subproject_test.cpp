// Subprojects without a date: a subproject none of whose tasks is included gives its standing task
// no date, and nothing that reads the standing task (its parent's roll-ups, the late dates of its
// family, the analyses, the tasks that wait for it) takes that missing date for 30 December 1899.

#include "AnalysisFixture.h"
#include "Common.h"
#include "CrashAnalysis.h"
#include "OleDate.h"
#include "RiskAnalysis.h"
#include "ShortDate.h"
#include "SolveState.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A task is left out of a journal only where its projects have more than one: every project and
// the template go on to a journal of Monday 8 January, and the task is left out of it.
void LeaveOut(std::initializer_list<Ytask*> tasks) {
  for (Yproject* each : Common::Projects()) each->AddJournal(At(7, 0));
  for (Ytemplate* each : Common::Templates()) each->AddJournal(At(7, 0));
  for (Ytask* task : tasks) task->SetInclude(false);
}

QString Early(const Ytask* task) { return When(task->EarlyStart()) + QStringLiteral(" to ") + When(task->EarlyFinish()); }
QString Late(const Ytask* task) { return When(task->LateStart()) + QStringLiteral(" to ") + When(task->LateFinish()); }
QString Early(const Yproject* project) {
  return When(project->EarlyStart()) + QStringLiteral(" to ") + When(project->EarlyFinish());
}
QString Late(const Yproject* project) {
  return When(project->LateStart()) + QStringLiteral(" to ") + When(project->LateFinish());
}

// Main's task 1 stands for Sub1, Sub1's task 3 stands for Sub2, and Sub2's only task is not
// included. Everything else is the worker's, 8 hours a day on the rule that extends:
//   Main 2   8 hours from Monday 08:00                      Mon 08:00 to Mon 17:00
//   Sub1 1  16 hours after Main 2 (Efficiency 0.8)         Mon 17:00 (nothing left on Monday),
//                                                           all Tuesday and Wednesday: Wed 17:00
//   Sub1 2   8 hours after Sub1 1                          Thursday: Thu 17:00
//   Sub1 3  stands for Sub2: no date
//   Main 1  stands for Sub1: the dated tasks 1 and 2        Mon 17:00 to Thu 17:00
// Main finishes on Thursday at 17:00, and every task of the chain is critical. Beside it, Loose's
// only task stands for Orphan and is left out, so Loose has no finish; Orphan's task waits for
// Main 2 and is resource 2's, Monday 17:00 to Tuesday 12:00, and asks nothing of Main 2's dates.
class UndatedSubprojectTest : public AnalysisTest {
 public:
  void SetUp() override {
    AnalysisTest::SetUp();
    sub1 = AddProject(QStringLiteral("Sub1"));
    sub2 = AddProject(QStringLiteral("Sub2"));
    sub1->SetSolveRules(1);
    sub2->SetSolveRules(1);
    main2 = WorkTask(2, worker, 480);
    main2->SetEfficiency(1.0);
    first = AddTask(1, 960, -60, sub1);
    Depend(first, main2);
    Assign(first, worker);
    first->SetEfficiency(0.8);
    second = AddTask(2, 480, -60, sub1);
    Depend(second, first);
    Assign(second, worker);
    second->SetEfficiency(1.0);
    nested = AddTask(3, 0, -60, sub1);
    nested->SetSubproject(sub2);
    Ytask* left = AddTask(1, 60, -60, sub2);
    StartAt(left, At(0, 8));
    Assign(left, worker);
    main1 = AddTask(1, 0);
    main1->SetSubproject(sub1);
    Yproject* loose = AddProject(QStringLiteral("Loose"));
    orphan = AddProject(QStringLiteral("Orphan"));
    for (Yproject* each : {loose, orphan}) each->SetSolveRules(1);
    Ytask* looseStanding = AddTask(1, 0, -60, loose);
    looseStanding->SetSubproject(orphan);
    orphaned = AddTask(1, 240, -60, orphan);
    Depend(orphaned, main2);
    Assign(orphaned, AddResource(2));
    LeaveOut({left, looseStanding});
    ASSERT_EQ(SolveAll(), kComplete);
  }

  Yproject* sub1 = nullptr;
  Yproject* sub2 = nullptr;
  Ytask* main1 = nullptr;
  Ytask* main2 = nullptr;
  Ytask* first = nullptr;
  Ytask* second = nullptr;
  Ytask* nested = nullptr;
  Yproject* orphan = nullptr;
  Ytask* orphaned = nullptr;
};

TEST_F(UndatedSubprojectTest, TheStandingTasksAndEveryProjectTakeTheirDatesFromDatedTasks) {
  EXPECT_EQ(Early(main2), QStringLiteral("Mon 08:00 to Mon 17:00"));
  EXPECT_EQ(Early(first), QStringLiteral("Mon 17:00 to Wed 17:00"));
  EXPECT_EQ(Early(second), QStringLiteral("Wed 17:00 to Thu 17:00"));
  EXPECT_EQ(Early(nested), QStringLiteral("none to none"));
  EXPECT_EQ(Early(main1), QStringLiteral("Mon 17:00 to Thu 17:00")) << "not from the undated task 3 of Sub1";

  EXPECT_EQ(Late(main2), QStringLiteral("Mon 08:00 to Mon 17:00"));
  EXPECT_EQ(Late(first), QStringLiteral("Mon 17:00 to Wed 17:00"));
  EXPECT_EQ(Late(second), QStringLiteral("Wed 17:00 to Thu 17:00"));
  EXPECT_EQ(Late(nested), QStringLiteral("none to none"));
  EXPECT_EQ(Late(main1), QStringLiteral("Mon 17:00 to Thu 17:00"));

  EXPECT_EQ(Early(project), QStringLiteral("Mon 08:00 to Thu 17:00")) << "the standing task ends the plan";
  EXPECT_EQ(Late(project), QStringLiteral("Mon 08:00 to Thu 17:00"));
  EXPECT_EQ(Early(sub1), QStringLiteral("Mon 17:00 to Thu 17:00"));
  EXPECT_EQ(Late(sub1), QStringLiteral("Mon 17:00 to Thu 17:00"));
  EXPECT_EQ(Early(sub2), QStringLiteral("none to none"));
  EXPECT_EQ(Late(sub2), QStringLiteral("none to none"));
  EXPECT_EQ(main1->LaborCost(), praxel::Currency::FromDouble(960));

  EXPECT_EQ(Early(orphaned), QStringLiteral("Mon 17:00 to Tue 12:00"));
  EXPECT_EQ(Late(orphaned), QStringLiteral("none to none"));
  EXPECT_EQ(Late(orphan), QStringLiteral("none to none"));
}

// Only Sub1 1 can be crashed. 1.25 people at 0.8: 960 ÷ (1.25 × 0.8^0.25) = 812 minutes at 50 an
// hour, Tuesday and Wednesday 08:00 to 14:32, so Sub1 2 books Wednesday 14:32 to 17:00 and
// Thursday 08:00 to 14:32. 1.5 people: 960 ÷ (1.5 × 0.8^0.5) = 716 minutes at 60, to Wednesday
// 11:56; Sub1 2 ends on Thursday at 11:56. Each row's finish is Main's, that of its task 1.
TEST_F(UndatedSubprojectTest, TheDetailedCrashShowsTheTrueFinishOnEveryRow) {
  Analyse([] { Solve::DetailedCrashSolve(); });
  const QList<Ycrash>* rows = Solve::CrashItems();
  ASSERT_NE(rows, nullptr);
  ASSERT_GE(rows->size(), 3);
  EXPECT_EQ(When(rows->at(0).EndDate), QStringLiteral("Thu 17:00"));
  EXPECT_EQ(rows->at(0).TotalCost, praxel::Currency::FromDouble(1280));
  EXPECT_EQ(rows->at(1).Task, first);
  EXPECT_EQ(rows->at(1).Multiplier, 1.25f);
  EXPECT_EQ(When(rows->at(1).EndDate), QStringLiteral("Thu 14:32"));
  EXPECT_EQ(rows->at(1).TotalCost, praxel::Currency::FromDouble(1316.6667));
  EXPECT_EQ(rows->at(2).Task, first);
  EXPECT_EQ(rows->at(2).Multiplier, 1.5f);
  EXPECT_EQ(When(rows->at(2).EndDate), QStringLiteral("Thu 11:56"));
  EXPECT_EQ(rows->at(2).TotalCost, praxel::Currency::FromDouble(1356));
}

// The quick variant scales elapsed time: Sub1 1's two days become 2 ÷ (1.25 × 0.8^0.25) days,
// 40 hours 36 minutes from Monday 17:00; Sub1 2's day follows, to Thursday 09:36.
TEST_F(UndatedSubprojectTest, TheQuickCrashShowsTheTrueFinishOnEveryRow) {
  Analyse([] { Solve::QuickCrashSolve(); });
  const QList<Ycrash>* rows = Solve::CrashItems();
  ASSERT_NE(rows, nullptr);
  ASSERT_GE(rows->size(), 2);
  EXPECT_EQ(When(rows->at(0).EndDate), QStringLiteral("Thu 17:00"));
  EXPECT_EQ(rows->at(1).Task, first);
  EXPECT_EQ(When(rows->at(1).EndDate), QStringLiteral("Thu 09:36"));
}

// The quick crash's schedule kept from step to step dates as fresh passes do, the standing tasks'
// dates and the family without a target included.
TEST_F(UndatedSubprojectTest, TheQuickCrashKeptFromStepToStepGivesTheRowsOfFreshPasses) {
  QList<QStringList> ways;
  for (const bool reuse : {false, true}) {
    ASSERT_EQ(SolveAll(), kComplete);
    Solve::SetCrashPassReuse(reuse);
    Analyse([] { Solve::QuickCrashSolve(); });
    Solve::SetCrashPassReuse(true);
    QStringList rows;
    for (const Ycrash& row : *Solve::CrashItems()) {
      rows << QStringLiteral("x%1 %2 %3").arg(row.Multiplier).arg(row.EndDate, 0, 'g', 17).arg(row.TotalCost.Ticks());
    }
    ways << rows;
  }
  EXPECT_GT(ways[0].size(), 3);
  EXPECT_EQ(ways[0], ways[1]);
}

// One iteration samples every task at its most likely estimate: the plan's own finish.
TEST_F(UndatedSubprojectTest, EveryRiskEntryIsTheFinishOfTheStandingTask) {
  for (const bool quick : {false, true}) {
    Solve::SetRiskIterations(1);
    Analyse([&] { Solve::RunRiskAnalysis(quick); });
    ASSERT_EQ(Solve::RiskFinishDates().size(), 2u);
    for (const double finish : Solve::RiskFinishDates()) EXPECT_EQ(When(finish), QStringLiteral("Thu 17:00")) << quick;
    ASSERT_EQ(SolveAll(), kComplete);
  }
}

// A master whose only task stands for a subproject and is left out has no finish: it sets no
// target, its subproject's tasks keep early dates and get no late ones, and the rest is solved.
TEST_F(SolverTest, AMasterWithoutAFinishLeavesItsFamilyWithoutLateDates) {
  Yproject* child = AddProject(QStringLiteral("Child"));
  Ytask* inside = AddTask(1, 480, -60, child);
  StartAt(inside, At(0, 8));
  Assign(inside, AddResource(1));
  Ytask* standing = AddTask(1, 0);
  standing->SetSubproject(child);
  Yproject* other = AddProject(QStringLiteral("Other"));
  Ytask* elsewhere = AddTask(1, 240, -60, other);
  StartAt(elsewhere, At(1, 8));
  Assign(elsewhere, AddResource(2));
  LeaveOut({standing});

  ASSERT_EQ(SolveAll(), kComplete);
  EXPECT_EQ(Early(project), QStringLiteral("none to none"));
  EXPECT_EQ(Early(inside), QStringLiteral("Mon 08:00 to Mon 17:00"));
  EXPECT_EQ(Late(inside), QStringLiteral("none to none"));
  EXPECT_EQ(Late(child), QStringLiteral("none to none"));
  EXPECT_EQ(Late(elsewhere), QStringLiteral("Tue 08:00 to Tue 12:00"));
}

// Main's task 2 waits for task 1, which stands for Empty, a subproject without a task. Empty takes
// no time: task 1 is dated where it could start, after its own dependencies or else at Main's
// start, and task 2 starts there. Nothing is dated from the zero date.
class WaitingForNoDateTest : public AnalysisTest {
 public:
  void SetUp() override {
    AnalysisTest::SetUp();
    empty = AddProject(QStringLiteral("Empty"));
    empty->SetSolveRules(1);
    standing = AddTask(1, 0);
    standing->SetSubproject(empty);
    waiting = AddTask(2, 480);
    waiting->SetOptimistic(480);
    waiting->SetPessimistic(480);
    dependency = Depend(waiting, standing);
    Assign(waiting, worker);
  }
  // A milestone of Main at the time, which gives Main its start.
  Ytask* Milestone(int id, double time) {
    Ytask* milestone = AddTask(id, 0, 0);
    StartAt(milestone, time);
    return milestone;
  }
  // "Solve complete" with the note that names the empty subproject and the standing task's date.
  QString CompleteAt(double time) const {
    return kComplete + QStringLiteral(" (Empty has no task with a date in this journal: (Main) 1: Empty takes no time, at %1)")
                           .arg(praxel::DateTimeText(time));
  }
  Yproject* empty = nullptr;
  Ytask* standing = nullptr;
  Ytask* waiting = nullptr;
  Ydependency* dependency = nullptr;
};

TEST_F(WaitingForNoDateTest, ATaskWaitingForAnEmptySubprojectStartsAtItsProjectsStart) {
  Milestone(3, At(1, 8));
  CloseProject();
  ASSERT_EQ(SolveAll(), CompleteAt(At(1, 8)));
  EXPECT_EQ(Early(standing), QStringLiteral("Tue 08:00 to Tue 08:00"));
  EXPECT_EQ(Late(standing), QStringLiteral("Tue 08:00 to Tue 08:00"));
  EXPECT_EQ(Early(waiting), QStringLiteral("Tue 08:00 to Tue 17:00"));
  EXPECT_EQ(Late(waiting), QStringLiteral("Tue 08:00 to Tue 17:00"));
  EXPECT_EQ(Early(project), QStringLiteral("Tue 08:00 to Tue 17:00"));
  EXPECT_EQ(Early(empty), QStringLiteral("none to none")) << "the subproject itself has no task to date";
}

// Its own dependencies place it: a date of its own, or the finish of a task it waits for, even
// where Main starts earlier.
TEST_F(WaitingForNoDateTest, ATaskWaitingForAnEmptySubprojectStartsAfterItsOwnDependencies) {
  Milestone(3, At(0, 8));
  Ytask* later = Milestone(4, At(2, 10));
  Ydependency* own = Depend(standing, later);
  Depend(CloseProject(), later);  // the standing task's wait does not end the family's branch
  ASSERT_EQ(SolveAll(), CompleteAt(At(2, 10)));
  EXPECT_EQ(Early(standing), QStringLiteral("Wed 10:00 to Wed 10:00"));
  EXPECT_EQ(Early(waiting), QStringLiteral("Wed 10:00 to Thu 10:00"));
  EXPECT_EQ(Late(later), QStringLiteral("Wed 10:00 to Wed 10:00")) << "the standing task's wait holds it";

  own->SetInclude(false);
  StartAt(standing, At(3, 13));
  project->SetDirty(true);
  ASSERT_EQ(SolveAll(), CompleteAt(At(3, 13)));
  EXPECT_EQ(Early(waiting), QStringLiteral("Thu 13:00 to Fri 12:00"));
}

// Without a dependency of its own or a task of Main or above it that starts on a date, the
// standing task is dated at the journal's date, Monday at 00:00.
TEST_F(WaitingForNoDateTest, WithoutAStartOfMainItStartsAtTheJournalsDate) {
  ASSERT_EQ(SolveAll(), CompleteAt(At(0, 0)));
  EXPECT_EQ(Early(standing), QStringLiteral("Mon 00:00 to Mon 00:00"));
  EXPECT_EQ(Early(waiting), QStringLiteral("Mon 00:00 to Mon 17:00"));
  EXPECT_EQ(Late(waiting), QStringLiteral("Mon 00:00 to Mon 17:00"));
}

// The analyses of a project whose only work waits for the standing task measure that work's true
// finish, Monday at 17:00: the crash's first row, every step at or after the start, and every risk
// entry (the estimates all equal).
TEST_F(WaitingForNoDateTest, TheAnalysesOfWorkWaitingForAnEmptySubprojectMeasureItsTrueFinish) {
  ASSERT_EQ(SolveAll(), CompleteAt(At(0, 0)));
  for (const bool quick : {false, true}) {
    Analyse([&] {
      if (quick) {
        Solve::QuickCrashSolve();
      } else {
        Solve::DetailedCrashSolve();
      }
    });
    const QList<Ycrash>* rows = Solve::CrashItems();
    ASSERT_TRUE(rows != nullptr && !rows->isEmpty()) << quick;
    EXPECT_EQ(When(rows->at(0).EndDate), QStringLiteral("Mon 17:00")) << quick;
    for (const Ycrash& row : *rows) EXPECT_GT(row.EndDate, At(0, 0)) << quick;
    ASSERT_EQ(SolveAll(), CompleteAt(At(0, 0)));
    Solve::SetRiskIterations(3);
    Analyse([&] { Solve::RunRiskAnalysis(quick); });
    ASSERT_EQ(Solve::RiskFinishDates().size(), 4u) << quick;
    for (const double finish : Solve::RiskFinishDates()) EXPECT_EQ(When(finish), QStringLiteral("Mon 17:00")) << quick;
    ASSERT_EQ(SolveAll(), CompleteAt(At(0, 0)));
  }
}

// Every road by which a task comes to wait for the standing task: Task 3 waits for Task 2, which
// waits for the standing task; or Task 3 waits for Task 2's start, which cuts an empty slice off
// Task 2's front (at the standing task's date, or a day after it, or a day before); or Task 3 waits
// for Task 4, which stands for a subproject whose task waits for Task 2; or Task 3 waits for the
// standing task's start (0 %). Task 3, of another worker, works a day in the plan journal and seven
// in a later one; a finish task closes Main. Main starts on Tuesday at 08:00, or has no date of its
// own and starts at its journal's date.
struct Road {
  const char* name;
  int fromPercent;    // of Task 2, where Task 3 waits for it
  double offset;      // of Task 2's wait for the standing task
  bool viaSubproject;
  bool onStandingStart;
};

void PrintTo(const Road& road, std::ostream* out) { *out << road.name; }

class UndatedRoadTest : public WaitingForNoDateTest, public testing::WithParamInterface<Road> {
 public:
  // Builds the road; with `started`, Main starts on Tuesday at 08:00.
  void Build(bool started) {
    const Road& road = GetParam();
    dependency->SetOffset(road.offset);
    third = AddTask(3, 480);
    Assign(third, AddResource(2));
    if (road.viaSubproject) {
      sub = AddProject(QStringLiteral("Sub"));
      sub->SetSolveRules(1);
      Ytask* inside = AddTask(1, 480, -60, sub);
      Depend(inside, waiting);
      Assign(inside, AddResource(3));
      Ytask* standsForSub = AddTask(4, 0);
      standsForSub->SetSubproject(sub);
      Depend(third, standsForSub);
    } else if (road.onStandingStart) {
      Depend(third, standing, 0);
    } else {
      Depend(third, waiting, road.fromPercent);
    }
    if (started) Milestone(5, At(1, 8));
    CloseProject();
  }
  Ytask* third = nullptr;
  Yproject* sub = nullptr;
};

TEST_P(UndatedRoadTest, EveryTaskIsDatedFromTheProjectsStartInEveryJournal) {
  Build(true);
  ASSERT_EQ(SolveAll(), CompleteAt(At(1, 8)));
  for (Yproject* each : {project, empty, sub}) {
    if (each != nullptr) each->AddJournal(At(7, 0));
  }
  staff->AddJournal(At(7, 0));
  third->SetMostLikely(480 * 7);
  project->SetDirty(true);
  ASSERT_EQ(SolveAll(), CompleteAt(At(1, 8)));
  EXPECT_GT(third->EarlyFinish(), third->EarlyStart());
  for (const Yproject* each : Common::Projects()) {
    for (const Ytask* task : each->TaskList) {
      if (task->Subproject() == empty || task == waiting) continue;
      EXPECT_GE(task->EarlyStart(), At(0, 0)) << task->BuildNodeText().toStdString();
    }
  }
  EXPECT_GE(waiting->EarlyStart(), At(0, 8)) << "a day before Tuesday at the earliest";
}

TEST_P(UndatedRoadTest, WithoutAStartOfMainEveryTaskIsDatedFromTheJournalsDate) {
  Build(false);
  ASSERT_EQ(SolveAll(), CompleteAt(At(0, 0)));
  for (const Yproject* each : Common::Projects()) {
    for (const Ytask* task : each->TaskList) {
      if (task->Subproject() == empty) continue;
      EXPECT_GE(task->EarlyStart(), At(-1, 0)) << "a day before Monday at the earliest";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Roads, UndatedRoadTest,
    testing::Values(Road{"AfterTask2", 100, 0.0, false, false}, Road{"FromTask2sStart", 0, 0.0, false, false},
                    Road{"FromTask2sStartADayLater", 0, 1.0, false, false},
                    Road{"FromTask2sStartADayBefore", 0, -1.0, false, false},
                    Road{"ThroughASubproject", 100, 0.0, true, false},
                    Road{"FromTheStandingTasksStart", 0, 0.0, false, true}),
    [](const testing::TestParamInfo<Road>& road) { return std::string(road.param.name); });

// A task standing for Fitout, a subproject without a task, waits for something of its own: the
// finish of Survey (Main 1, Monday) and five days, the finish of Delivery (Supplier's only task,
// Monday to Wednesday), or a date (Wednesday 08:00). Main's Build follows Survey on Tuesday, and
// Main's finish task follows Build. With nothing waiting for it, the standing task has no date and
// holds back nothing: what it waits for keeps the late dates it has without it, within its early
// ones. With Handover waiting for it (and Main's finish for Handover), it is dated where it could
// start and holds what it waits for back by its late start.
enum class StandInWait { OnOwnTask, OnOtherProject, OnDate };

struct StandInShape {
  const char* name;
  StandInWait wait;
  bool handover;                // whether Handover waits for the standing task
  const char* awaitedLate;      // the late dates of the task it waits for
  const char* standingEarly;    // the standing task's dates
};

void PrintTo(const StandInShape& shape, std::ostream* out) { *out << shape.name; }

class StandInDependencyTest : public SolverTest, public testing::WithParamInterface<StandInShape> {};

TEST_P(StandInDependencyTest, NoLateDateComesBeforeItsEarlyOneForATaskWithoutDates) {
  const StandInShape& shape = GetParam();
  Yproject* fitout = AddProject(QStringLiteral("Fitout"));
  Yproject* supplier = AddProject(QStringLiteral("Supplier"));
  for (Yproject* each : {fitout, supplier}) each->SetSolveRules(1);
  Ytask* survey = AddTask(1, 480);
  StartAt(survey, At(0, 8));
  Assign(survey, AddResource(1));
  Ytask* standing = AddTask(2, 0);
  standing->SetSubproject(fitout);
  Ytask* build = AddTask(3, 480);
  Depend(build, survey);
  Assign(build, AddResource(2));
  Ytask* close = AddTask(5, 0);
  Depend(close, build);
  Ytask* delivery = AddTask(1, 1440, -60, supplier);
  StartAt(delivery, At(0, 8));
  Assign(delivery, AddResource(3));
  const Ytask* awaited = nullptr;
  switch (shape.wait) {
    case StandInWait::OnOwnTask:
      Depend(standing, survey, 100, 0, 5.0);
      awaited = survey;
      break;
    case StandInWait::OnOtherProject:
      Depend(standing, delivery);
      awaited = delivery;
      break;
    case StandInWait::OnDate:
      StartAt(standing, At(2, 8));
      break;
  }
  if (shape.handover) {
    Ytask* handover = AddTask(4, 480);
    Depend(handover, standing);
    Assign(handover, AddResource(4));
    Depend(close, handover);
  }

  const QString message = SolveAll();
  ASSERT_TRUE(message.startsWith(kComplete)) << message.toStdString();
  EXPECT_EQ(Early(standing), QString::fromLatin1(shape.standingEarly));
  if (awaited != nullptr) EXPECT_EQ(Late(awaited), QString::fromLatin1(shape.awaitedLate));
  for (const Yproject* each : Common::Projects()) {
    for (const Ytask* task : each->TaskList) {
      if (task->EarlyFinish() == 0.0) continue;
      EXPECT_GE(task->LateFinish(), task->EarlyFinish()) << task->NamedWithProject().toStdString();
      EXPECT_GE(task->LateStart(), task->EarlyStart()) << task->NamedWithProject().toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, StandInDependencyTest,
    testing::Values(
        StandInShape{"OnOwnTask", StandInWait::OnOwnTask, false, "Mon 08:00 to Mon 17:00", "none to none"},
        StandInShape{"OnOwnTaskWithHandover", StandInWait::OnOwnTask, true, "Mon 08:00 to Mon 17:00", "Sat 17:00 to Sat 17:00"},
        StandInShape{"OnOtherProject", StandInWait::OnOtherProject, false, "Mon 08:00 to Wed 17:00", "none to none"},
        StandInShape{"OnOtherProjectWithHandover", StandInWait::OnOtherProject, true, "Mon 08:00 to Wed 17:00",
                     "Wed 17:00 to Wed 17:00"},
        StandInShape{"OnDate", StandInWait::OnDate, false, "", "none to none"},
        StandInShape{"OnDateWithHandover", StandInWait::OnDate, true, "", "Wed 08:00 to Wed 08:00"}),
    [](const testing::TestParamInfo<StandInShape>& shape) { return std::string(shape.param.name); });

// A wait on the zero date, as a file may hold one, leaves Task 1, which has no work, without a
// date, and Task 3 (a calendar day, after Task 2's day or right after Task 1) starts from it. In a later
// journal Task 3 takes seven days: it would have to start before the first day for Main to finish
// by its plan journal's finish, and the refusal names Task 1 as the task to mend.
struct ZeroDateRoad {
  const char* name;
  bool throughTask2;
  const char* through;  // the words that name the task between
};

void PrintTo(const ZeroDateRoad& road, std::ostream* out) { *out << road.name; }

class ZeroDateWaitTest : public SolverTest, public testing::WithParamInterface<ZeroDateRoad> {};

TEST_P(ZeroDateWaitTest, ARefusalNamesTheTaskWithoutADate) {
  const ZeroDateRoad& road = GetParam();
  Ytask* undated = AddTask(1, 0);
  StartAt(undated, 0.0);
  Ytask* between = AddTask(2, 1440, 1440);
  Depend(between, undated);
  Ytask* last = AddTask(3, 1440, 1440);
  Depend(last, road.throughTask2 ? between : undated);
  CloseProject();
  ASSERT_EQ(SolveAll(), kComplete);
  const double finish = project->EarlyFinish();
  project->AddJournal(At(7, 0));
  staff->AddJournal(At(7, 0));
  last->SetMostLikely(1440 * 7);
  project->SetDirty(true);
  EXPECT_EQ(SolveAll(), QStringLiteral("Date out of range: (Main) 1: Task 1 has no date, and (Main) 3: Task 3, which "
                                       "waits for it%1, would have to start before %2 for Main to finish by %3 as "
                                       "its plan journal holds.")
                            .arg(QString::fromLatin1(road.through), praxel::ShortDateText(0.0),
                                 praxel::ShortDateText(finish)));
  EXPECT_EQ(Solve::SolveErrorObject(), undated);
}

INSTANTIATE_TEST_SUITE_P(Roads, ZeroDateWaitTest,
                         testing::Values(ZeroDateRoad{"Directly", false, ""},
                                         ZeroDateRoad{"ThroughTask2", true, " through (Main) 2: Task 2"}),
                         [](const testing::TestParamInfo<ZeroDateRoad>& road) { return std::string(road.param.name); });

// A task that waits 15 minutes for the standing task, dated at Main's start on Monday at 00:00,
// solves to the same dates with the offset as a file of 15 significant digits holds it.
TEST_F(WaitingForNoDateTest, AResavedOffsetSolvesToTheSameDates) {
  Milestone(3, At(0, 0));
  CloseProject();
  waiting->SetEffortUnits(1440);  // calendar time: its worker books nothing
  for (const int minutes : {90, 1425}) {
    waiting->SetMostLikely(minutes);
    QStringList dates;
    for (const double offset : {0.010416666666666666, 0.0104166666666667}) {
      dependency->SetOffset(offset);
      project->SetDirty(true);
      EXPECT_EQ(SolveAll(), CompleteAt(At(0, 0))) << minutes << " minutes, offset " << offset;
      dates << Early(waiting) + QStringLiteral(", ") + Late(waiting);
    }
    EXPECT_EQ(dates[0], dates[1]) << minutes;
  }
}

}  // namespace
