// The crash analysis: which slices may be crashed, the steps of both variants, their rows and
// progress, and the closing normal solve.

#include "AnalysisFixture.h"
#include "Bundle.h"
#include "CaseName.h"
#include "Common.h"
#include "CrashAnalysis.h"
#include "ErrTrap.h"
#include "ForcedWorkers.h"
#include "Pool.h"
#include "Prompter.h"
#include "ProjectGenerator.h"
#include "ResourceCalendar.h"
#include "RiskAnalysis.h"
#include "SliceOrder.h"
#include "SolveState.h"
#include "StoppedPartners.h"
#include "TestSupport.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Yslice.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {


QList<Ycrash> Rows() {
  const QList<Ycrash>* items = Solve::CrashItems();
  return items != nullptr ? *items : QList<Ycrash>();
}

// Where two saved files part: "line N: <saved> instead of <expected>"; empty when they are the same.
std::string FirstDifference(const QByteArray& saved, const QByteArray& expected) {
  const QList<QByteArray> got = saved.split('\n');
  const QList<QByteArray> want = expected.split('\n');
  for (qsizetype i = 0; i < std::max(got.size(), want.size()); ++i) {
    const QByteArray line = got.value(i, "(the end)");
    const QByteArray wanted = want.value(i, "(the end)");
    if (line == wanted) continue;
    return "line " + std::to_string(i + 1) + ": " + line.trimmed().toStdString() + " instead of " +
           wanted.trimmed().toStdString();
  }
  return std::string();
}

// The IDs of the tasks whose slices SetCrashableFlags marks.
QList<int> CrashableTasks() {
  Solve::SetCrashableFlags();
  QList<int> ids;
  for (const Yslice* slice : Solve::SliceList()) {
    if (slice->Crashable) ids.append(slice->Task->TaskID());
  }
  return ids;
}

// One task of 16 hours for the worker, from Monday 08:00: normally it ends on Tuesday at 17:00 and
// costs 640 (16 hours at 40).
class CrashTest : public AnalysisTest {
 public:
  void SetUp() override {
    AnalysisTest::SetUp();
    task = WorkTask(1, worker, 960);
    ASSERT_EQ(SolveAll(), kComplete);
  }
  Ytask* task = nullptr;
};

TEST_F(CrashTest, DetailedStepsGrowTheCriticalTeamOneIncrementAtATime) {
  Analyse([] { Solve::DetailedCrashSolve(); });
  const QList<Ycrash> rows = Rows();
  ASSERT_GE(rows.size(), 3);

  // The baseline: the solved schedule before any crashing.
  EXPECT_EQ(rows[0].Task, nullptr);
  EXPECT_EQ(rows[0].Multiplier, 0.0f);
  EXPECT_EQ(When(rows[0].EndDate), QStringLiteral("Tue 17:00"));
  EXPECT_EQ(rows[0].TotalCost, praxel::Currency::FromDouble(640));

  // 1.25 people at 0.85 efficiency: 960 ÷ (1.25 × 0.85^0.25) = 800 minutes, each priced at 1.25 × 40.
  EXPECT_EQ(rows[1].Task, task);
  EXPECT_EQ(rows[1].FromPercent, 0);
  EXPECT_EQ(rows[1].ToPercent, 100);
  EXPECT_EQ(rows[1].Multiplier, 1.25f);
  EXPECT_EQ(When(rows[1].EndDate), QStringLiteral("Tue 14:20"));
  EXPECT_EQ(rows[1].TotalCost, praxel::Currency::FromDouble(666.6667));
  // The same slice chosen again: 960 ÷ (1.5 × 0.85^0.5) = 694 minutes at 60 an hour.
  EXPECT_EQ(rows[2].Task, task);
  EXPECT_EQ(rows[2].Multiplier, 1.5f);
  EXPECT_EQ(When(rows[2].EndDate), QStringLiteral("Tue 11:34"));
  EXPECT_EQ(rows[2].TotalCost, praxel::Currency::FromDouble(694));

  // Every step finishes earlier and costs more, until a larger team no longer helps: beyond
  // m = −1 ÷ ln 0.85 ≈ 6.15 a further increment lengthens the slice.
  for (qsizetype i = 2; i < rows.size(); ++i) {
    EXPECT_LT(rows[i].EndDate, rows[i - 1].EndDate) << i;
    EXPECT_GT(rows[i].TotalCost, rows[i - 1].TotalCost) << i;
    EXPECT_EQ(rows[i].Multiplier, rows[i - 1].Multiplier + 0.25f) << i;
  }
  EXPECT_LE(rows.last().Multiplier, 6.5f);

  // The run ends by asking for a normal solve, which brings back the uncrashed schedule.
  EXPECT_EQ(Solve::SolveMode(), Solve::ModeRequested);
  EXPECT_TRUE(recorder.SolveTimerEnabled());
  EXPECT_EQ(recorder.StatusTexts(), QStringList({QStringLiteral("Crash solve in progress"), QString()}));
  EXPECT_EQ(SolveAll(), kComplete);
  EXPECT_EQ(When(task->EarlyFinish()), QStringLiteral("Tue 17:00"));
  EXPECT_EQ(task->LaborCost(), praxel::Currency::FromDouble(640));
  EXPECT_EQ(Solve::SliceList().first()->Multiplier, 1.0f);
  EXPECT_EQ(Rows().size(), rows.size()) << "the rows outlive the closing solve";
}

// The rows outlive the analysis, but never the model objects they name: a freed task is handed out
// again by the pool, and the clear-all deletes it.
TEST_F(CrashTest, RowsNeverNameAFreedTask) {
  Analyse([] { Solve::DetailedCrashSolve(); });
  const qsizetype steps = Rows().size();
  ASSERT_GE(steps, 2);
  ASSERT_EQ(Rows()[1].Task, task);

  task->Delete();
  ASSERT_TRUE(task->IsFree());
  const QList<Ycrash> rows = Rows();
  ASSERT_EQ(rows.size(), steps) << "the steps stay, without their task";
  for (const Ycrash& row : rows) EXPECT_EQ(row.Task, nullptr);
  EXPECT_EQ(rows[1].Multiplier, 1.25f);

  Common::FreeAllMemory();
  EXPECT_EQ(Solve::CrashItems(), nullptr) << "the clear-all drops the results of the model it empties";
}

TEST_F(CrashTest, QuickStepsScaleTheSolvedDurationAndCost) {
  Analyse([] { Solve::QuickCrashSolve(); });
  const QList<Ycrash> rows = Rows();
  ASSERT_GE(rows.size(), 3);
  EXPECT_EQ(When(rows[0].EndDate), QStringLiteral("Tue 17:00"));
  // The solved 33 hours (1.375 days) divided by m × 0.85^(m−1), the cost 640 by 0.85^(m−1),
  // with no regard to working time.
  EXPECT_EQ(rows[1].Multiplier, 1.25f);
  EXPECT_EQ(When(rows[1].EndDate), QStringLiteral("Tue 11:30"));
  EXPECT_NEAR(rows[1].TotalCost.ToDouble(), 666.538, 0.001);
  EXPECT_EQ(rows[2].Multiplier, 1.5f);
  EXPECT_EQ(When(rows[2].EndDate), QStringLiteral("Tue 07:52"));
  EXPECT_NEAR(rows[2].TotalCost.ToDouble(), 694.177, 0.001);
  EXPECT_EQ(Solve::SolveMode(), Solve::ModeRequested);
}

// An analysis as the menu runs it.
struct AnalysisKind {
  const char* name;
  void (*run)();
};
void PrintTo(const AnalysisKind& kind, std::ostream* out) { *out << kind.name; }

class EarlierJournalAnalysisTest : public CrashTest, public testing::WithParamInterface<AnalysisKind> {};

// The analyses of an earlier journal date its later journals as its solve does, but for a later
// plan journal, which keeps what its own solve gave it; what the planner typed in a later journal
// (a task's material cost, the date a dependency waits for) stays. So it is whether the analysis
// runs inside this program (one core, or memory short) or beside it in a helper process, and the
// solve after it stores in every journal what the solve before it did.
TEST_P(EarlierJournalAnalysisTest, LeavesALaterPlanJournalAndTypedValuesAloneOnEveryRoad) {
  Ytask* next = AddTask(2, 0, 0);  // dated by its dependencies alone
  Ydependency* wait = Depend(next, task);
  for (const double date : {At(7, 0), At(14, 0)}) project->AddJournal(date);
  project->SetJournal(At(7, 0));
  task->SetMostLikely(1920);
  ASSERT_EQ(SolveAll(), kComplete);
  project->PlanIndex = 1;
  project->SetJournal(At(14, 0));
  task->SetMaterialCost(praxel::Currency::FromDouble(500));
  wait->SetDepDate(At(4, 9));
  wait->SetTaskRequired(nullptr);
  project->SetJournal(At(0, 0));
  ASSERT_EQ(SolveAll(), kComplete);
  const QStringList plan = ResultsIn(task, 1);
  ASSERT_EQ(plan.at(1), QStringLiteral("Thu 17:00"));
  const QStringList last = ResultsIn(task, 2);
  ASSERT_EQ(last.at(1), QStringLiteral("Tue 17:00"));
  ASSERT_EQ(last.at(5), QStringLiteral("500"));
  const auto stored = [&] {
    QStringList values;
    for (int journal = 0; journal < project->NumJournals; ++journal) {
      values << ResultsIn(task, journal) << ResultsIn(next, journal) << When(wait->DepDateField().Get(journal));
    }
    return values;
  };
  const QStringList solved = stored();

  const struct {
    const char* name;
    const char* processes;
  } roads[] = {{"in this program", "1"}, {"in a helper process", "2"}};
  for (const auto& road : roads) {
    SCOPED_TRACE(road.name);
    {
      const ForcedWorkers workers(road.processes);
      Analyse(GetParam().run);
    }
    EXPECT_EQ(ResultsIn(task, 1), plan);
    EXPECT_EQ(task->MaterialCostField().Get(2), praxel::Currency::FromDouble(500)) << "the cost typed in the last journal";
    EXPECT_EQ(When(wait->DepDateField().Get(2)), QStringLiteral("Fri 09:00")) << "the date typed in the last journal";
    ASSERT_EQ(SolveAll(), kComplete);
    EXPECT_EQ(stored(), solved);
  }
}

// The analyses as the menus run them, the risk analyses with three iterations.
const AnalysisKind kAnalyses[] = {AnalysisKind{"DetailedCrash", [] { Solve::DetailedCrashSolve(); }},
                                  AnalysisKind{"QuickCrash", [] { Solve::QuickCrashSolve(); }},
                                  AnalysisKind{"DetailedRisk",
                                               [] {
                                                 Solve::SetRiskIterations(3);
                                                 Solve::RunRiskAnalysis(false);
                                               }},
                                  AnalysisKind{"QuickRisk", [] {
                                                 Solve::SetRiskIterations(3);
                                                 Solve::RunRiskAnalysis(true);
                                               }}};

INSTANTIATE_TEST_SUITE_P(Analyses, EarlierJournalAnalysisTest, testing::ValuesIn(kAnalyses), testsupport::CaseName());

// Each piece of a booking is priced on its own, to the ten-thousandth: a booking cut where a pass
// of an analysis cut it (at a crashed or sampled finish) may cost a ten-thousandth or two more or
// less than the same booking whole. In the generated plan of FreshPlan the last pass of each
// detailed analysis cuts bookings so, in this program (one process) or in a partner or worker
// process (four).
class ClosingSolveTest : public AnalysisTest, public testing::WithParamInterface<AnalysisKind> {
 public:
  // An empty model given one generated project of seven tasks on three resources.
  static generator::Workload FreshPlan() {
    Common::FreeAllMemory();
    return generator::GenerateWorkload({7, 3, 500, 11});
  }
  // The analysis of the test on the road of that many processes.
  void AnalyseIn(const char* processes) {
    const ForcedWorkers workers(processes);
    Analyse(GetParam().run);
  }
  // Solves, and answers the file saved then.
  QByteArray SolveAndSave() {
    EXPECT_TRUE(SolveAll().startsWith(kComplete));
    EXPECT_TRUE(Bundle::SaveAll(path));
    return testsupport::ReadFileBytes(path);
  }

  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("plan.pxa"));
};

// The solve after an analysis books fresh calendars, as the solve of an opened plan does, whichever
// road the analysis took: the file saved then is the one the plain solve saved, byte for byte.
TEST_P(ClosingSolveTest, SavesWhatThePlainSolveSavedOnEveryRoad) {
  FreshPlan();
  const QByteArray solved = SolveAndSave();
  ASSERT_FALSE(solved.isEmpty());
  for (const char* processes : {"1", "4"}) {
    SCOPED_TRACE(std::string("processes: ") + processes);
    FreshPlan();
    ASSERT_TRUE(SolveAll().startsWith(kComplete));
    AnalyseIn(processes);
    EXPECT_EQ(FirstDifference(SolveAndSave(), solved), "");
  }
}

// The calendars also keep the cuts of a solve of another journal, on which a normal solve of this
// one prices its bookings: in a session that solved a later journal first, the solve after a
// detailed analysis (on fresh calendars) may store other costs than the solve before it, but the
// same on every road.
TEST_P(ClosingSolveTest, EveryRoadSavesTheSameAfterALaterJournalWasSolved) {
  QList<QByteArray> saved;
  for (const char* processes : {"1", "4"}) {
    const generator::Workload plan = FreshPlan();
    Yproject* generated = plan.projects.front();
    generated->AddJournal(At(7, 0));
    plan.templ->AddJournal(At(7, 0));
    for (Ytask* task : generated->TaskList) {
      if (task->MostLikely() > 0 && task->EffortUnits() < 0) task->SetMostLikely(task->MostLikely() + 17);
    }
    ASSERT_TRUE(SolveAll().startsWith(kComplete));
    generated->SetJournal(At(0, 0));
    plan.templ->SetJournal(At(0, 0));
    ASSERT_TRUE(SolveAll().startsWith(kComplete));
    AnalyseIn(processes);
    saved.append(SolveAndSave());
  }
  EXPECT_EQ(FirstDifference(saved.at(1), saved.at(0)), "") << "four processes against one";
}

INSTANTIATE_TEST_SUITE_P(Analyses, ClosingSolveTest, testing::ValuesIn(kAnalyses), testsupport::CaseName());

// Tasks 1 and 2 are alike, for two resources, and task 3 waits for both.
class TwinCrashTest : public AnalysisTest {
 public:
  void SetUp() override {
    AnalysisTest::SetUp();
    first = WorkTask(1, worker, 960);
    second = WorkTask(2, AddResource(2), 960);
    CloseProject();
    ASSERT_EQ(SolveAll(), kComplete);
  }
  Ytask* first = nullptr;
  Ytask* second = nullptr;
};

TEST_F(TwinCrashTest, EqualRatiosChooseTheEarlierSliceAndProgressNeverGoesBack) {
  Analyse([] { Solve::DetailedCrashSolve(); });
  const QList<Ycrash> rows = Rows();
  ASSERT_GE(rows.size(), 4);
  // Both are critical; on equal ratios the earlier slice is crashed, which alone moves nothing.
  EXPECT_EQ(rows[1].Task, first);
  EXPECT_EQ(rows[1].Multiplier, 1.25f);
  EXPECT_EQ(rows[1].EndDate, rows[0].EndDate);
  // Task 1 now has float: only task 2 is critical, and crashing it moves the finish.
  EXPECT_EQ(rows[2].Task, second);
  EXPECT_EQ(rows[2].Multiplier, 1.25f);
  EXPECT_EQ(When(rows[2].EndDate), QStringLiteral("Tue 14:20"));
  EXPECT_EQ(rows[3].Task, first);
  EXPECT_EQ(rows[3].Multiplier, 1.5f);

  // At 0.85 and multiplier 1 each crashable slice has gone 100 × 0.1625 % of the way: 16 %. The
  // second step (one slice at 1) shows nothing new; the third (two at 1.25) shows 20 %.
  const QStringList progress = recorder.Messages(QStringLiteral("Crashing"));
  ASSERT_GE(progress.size(), 3);
  EXPECT_EQ(progress.mid(0, 3), QStringList({QStringLiteral("Crashing 0% ..."), QStringLiteral("Crashing 16% ..."),
                                             QStringLiteral("Crashing 20% ...")}));
  for (qsizetype i = 1; i < progress.size(); ++i) {
    EXPECT_NE(progress[i], QStringLiteral("Crashing 100% ..."));
    EXPECT_GT(progress[i].split(QLatin1Char(' '))[1].chopped(1).toInt(),
              progress[i - 1].split(QLatin1Char(' '))[1].chopped(1).toInt());
  }
  // The analysis state lets no window message run, and the passes write no per-slice text.
  EXPECT_EQ(recorder.Pumps(), 0);
  EXPECT_TRUE(recorder.Messages(QStringLiteral("Solving")).isEmpty());
}

// A trial whose larger team has so much more work that it cannot finish earlier, whatever the
// calendar holds, is not booked: its calendar holds no more days than the normal dating needs.
// Task 1, at 0.6, gains from no increment; task 2, at 0.99, gains from one of 20, which lets the
// run try task 1 with 21 people: 960 ÷ (21 × 0.6^20) = 124,979 minutes, where two days of 480
// minutes take off 960 at most.
TEST_F(TwinCrashTest, ATrialThatCannotGainIsNotDated) {
  first->SetEfficiency(0.6);
  second->SetEfficiency(0.99);
  Solve::SetTeamIncrement(20.0f);
  Solve::SetCrashPassReuse(false);  // the trials in this process's calendars
  Analyse([] { Solve::DetailedCrashSolve(); });
  Solve::SetCrashPassReuse(true);
  const QList<Ycrash> rows = Rows();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[1].Task, second);
  const Solve::ResourceCalendar* calendar = Solve::FindCalendar(*worker);
  ASSERT_NE(calendar, nullptr);
  EXPECT_LE(calendar->UpperBound() - calendar->LowerBound(), 63) << "days held for a two-day task";
}

// A larger team with more work can finish earlier where a day with more work left than the
// team's hours (a team day) books overtime, and beyond it, on top of time that is held. Project
// "Other" holds the worker's normal time from Monday to Wednesday. Task 1 of "Main" (8 hours a day
// from Monday 08:00, efficiency 0.5, increment 2) needs 480 minutes at x1: three days in which it
// finds no free normal time (a day whose work fits the team's hours books free normal time only),
// then Thursday 08:00-17:00 at 40 an hour.
//   x3: 480 ÷ (3 × 0.5²) = 640 minutes. Monday is a team day: overtime 17-21 (60 an hour) and,
//       under the rules that allow it, the break 12-13 and 21-24 (120 an hour); the rest on
//       Thursday from 08:00, each hour at 3 times its rate.
//   x5: 480 ÷ (5 × 0.5⁴) = 1,536 minutes, more than twice 640: three team days and the rest on
//       Thursday, or under overtime only a Thursday that is a team day too, and Friday.
//   x7: 4,389 minutes, more than the 4 days to Thursday can take at 480 a day: no gain.
struct LargerTeamCase {
  const char* name;
  int rule;
  QStringList rows;  // "multiplier finish cost" after the baseline "Thu 17:00 320"
};
void PrintTo(const LargerTeamCase& c, std::ostream* out) { *out << c.name; }

class LargerTeamTest : public AnalysisTest, public testing::WithParamInterface<LargerTeamCase> {
 public:
  void SetUp() override {
    AnalysisTest::SetUp();
    Yproject* other = AddProject(QStringLiteral("Other"));
    other->SetSolveRules(1);
    Ytask* holder = AddTask(1, 3 * 480, -60, other);
    StartAt(holder, At(0, 8));
    Assign(holder, worker);
    task = WorkTask(1, worker, 480);
    task->SetEfficiency(0.5);
    project->SetSolveRules(GetParam().rule);
    Solve::SetTeamIncrement(2.0f);
  }
  Ytask* task = nullptr;
};

TEST_P(LargerTeamTest, IsTriedAndTakenWhenTheProjectFinishesEarlier) {
  const struct {
    const char* name;
    bool reuse;
    const char* processes;
  } ways[] = {{"fresh passes", false, "1"}, {"from the last passes", true, "1"}, {"with the partner", true, "2"}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    ASSERT_EQ(SolveAll(), kComplete);
    Solve::SetCrashPassReuse(way.reuse);
    {
      const ForcedWorkers workers(way.processes);
      Analyse([] { Solve::DetailedCrashSolve(); });
    }
    Solve::SetCrashPassReuse(true);
    QStringList texts;
    for (const Ycrash& row : Rows()) {
      EXPECT_EQ(row.Task, row.Multiplier == 0.0f ? nullptr : task);
      texts << QStringLiteral("%1 %2 %3").arg(row.Multiplier).arg(When(row.EndDate)).arg(row.TotalCost.ToDouble());
    }
    EXPECT_EQ(texts, QStringList{QStringLiteral("0 Thu 17:00 320")} + GetParam().rows);
  }
  EXPECT_TRUE(prompter.Asked().isEmpty());

  // A fresh solve of each step's work agrees on its finish.
  for (const Ycrash& row : Rows().mid(1)) {
    const double m = row.Multiplier;
    task->SetMostLikely(static_cast<int>(std::nearbyint(480 / (m * std::pow(0.5, m - 1)))));
    project->SetDirty(true);
    ASSERT_EQ(SolveAll(), kComplete);
    EXPECT_EQ(task->EarlyFinish(), row.EndDate) << m;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Crash, LargerTeamTest,
    testing::Values(
        // Monday: overtime 240 minutes (720); Thursday 08:00-15:40 (800). At x5, Monday to
        // Wednesday overtime, Thursday a team day of normal time, Friday to 14:36: later.
        LargerTeamCase{"NormalAndOvertime", 3, {QStringLiteral("3 Thu 15:40 1520")}},
        // Monday 480 minutes (720 + 1440); Thursday 08:00-10:40 (320). At x5 three such days
        // (10800) and Thursday 08:00-09:36 (320).
        LargerTeamCase{"UpTo24Hours", 5, {QStringLiteral("3 Thu 10:40 2480"), QStringLiteral("5 Thu 09:36 11120")}},
        // Nothing is counted as done that the rule above does not book: the same rows.
        LargerTeamCase{"Unlimited", 6, {QStringLiteral("3 Thu 10:40 2480"), QStringLiteral("5 Thu 09:36 11120")}}),
    testsupport::CaseName());

TEST_F(TwinCrashTest, OnlySlicesWithTheSmallestFloatAreCrashable) {
  second->SetMostLikely(480);
  project->SetDirty(true);
  ASSERT_EQ(SolveAll(), kComplete);
  EXPECT_EQ(CrashableTasks(), QList<int>({1})) << "task 2 has a day of float";
}

// Tasks that are never crashed: each case changes task 1 of CrashTest (or the active project), and
// the analysis writes the baseline row only.
struct UncrashableCase {
  const char* name;
  std::function<void(AnalysisTest&, Ytask&)> change;
};

void PrintTo(const UncrashableCase& c, std::ostream* out) { *out << c.name; }

class UncrashableTest : public CrashTest, public testing::WithParamInterface<UncrashableCase> {};

TEST_P(UncrashableTest, LeavesOnlyTheBaseline) {
  GetParam().change(*this, *task);
  project->SetDirty(true);
  ASSERT_EQ(SolveAll(), kComplete);
  EXPECT_TRUE(CrashableTasks().isEmpty());
  for (const bool quick : {false, true}) {
    Analyse([&] { quick ? Solve::QuickCrashSolve() : Solve::DetailedCrashSolve(); });
    EXPECT_EQ(Rows().size(), 1) << (quick ? "quick" : "detailed");
    EXPECT_EQ(Solve::SolveMode(), Solve::ModeRequested);
    ASSERT_EQ(SolveAll(), kComplete);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Crash, UncrashableTest,
    testing::Values(UncrashableCase{"FullEfficiency", [](AnalysisTest&, Ytask& t) { t.SetEfficiency(1.0); }},
                    // No crash model without a logarithm and a power of the efficiency.
                    UncrashableCase{"ZeroEfficiency", [](AnalysisTest&, Ytask& t) { t.SetEfficiency(0.0); }},
                    UncrashableCase{"NegativeEfficiency", [](AnalysisTest&, Ytask& t) { t.SetEfficiency(-0.5); }},
                    UncrashableCase{"CalendarTime", [](AnalysisTest&, Ytask& t) { t.SetEffortUnits(1440); }},
                    UncrashableCase{"NoEstimate", [](AnalysisTest&, Ytask& t) { t.SetMostLikely(0); }},
                    UncrashableCase{"ActiveProjectIsASubproject",
                                    [](AnalysisTest& test, Ytask&) {
                                      // Its tasks belong to the tree of the project above it.
                                      Yproject* child = test.AddProject(QStringLiteral("Child"));
                                      child->SetSolveRules(1);
                                      Ytask* part = test.AddTask(1, 480, -60, child);
                                      test.StartAt(part, At(0, 8));
                                      test.Assign(part, test.AddResource(2));
                                      test.AddTask(2, 0)->SetSubproject(child);
                                      test.CloseProject();
                                      Common::SetThisProject(child);
                                    }}),
    testsupport::CaseName());

// Values that carry a crashed task or the project's total past what it can hold stop the
// analysis with a message naming the task or the project, and the field.
TEST_F(CrashTest, AnOverflowNamesTheTaskOrTheProjectAndTheField) {
  struct Case {
    const char* name;
    std::function<void(Ytask&)> spoil;
    QString message;
  };
  const Case cases[] = {
      {"costs past the largest amount",
       [](Ytask& t) { t.SetMaterialCost(praxel::Currency::FromDouble(922337203685000.0)); },
       QStringLiteral("Overflow: the labor and material costs of project Main add up past the largest amount.")},
  };
  // The detailed variant in this process and with a partner process for its trial passes: the
  // partner shows nothing, and this process meets the failure and shows it once.
  struct Way {
    bool quick;
    const char* processes;
  };
  const Way ways[] = {{true, "1"}, {false, "1"}, {false, "2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.spoil(*task);
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(way.quick ? "quick" : "detailed") + " in " + way.processes + " processes");
      SolveAll();  // an analysis stopped by an error leaves the schedule to solve again
      const qsizetype asked = prompter.Asked().size();
      prompter.Answer(praxel::AnswerAbort);
      const ForcedWorkers workers(way.processes);
      Analyse([&] { EXPECT_THROW(way.quick ? Solve::QuickCrashSolve() : Solve::DetailedCrashSolve(), ErrTrap::CallChain); });
      ASSERT_EQ(prompter.Asked().size(), asked + 1);
      const QString message = c.message.contains(QLatin1String("%1")) ? c.message.arg(task->BuildNodeText()) : c.message;
      EXPECT_EQ(prompter.Asked().last().text, QStringLiteral("Internal error 10000: ") + message);
    }
    task->SetEfficiency(0.9);
  }
}

// A step whose commit fails (its task's cost runs past the largest amount once one of its two
// slices costs more) and that the user retries fails again the same way, in the schedule kept
// from step to step as in passes over every slice; gone on with, its row raises the team by one
// increment, not two; the next step fails too, and the user stops there.
TEST_F(CrashTest, AStepRetriedAfterAFailureFailsAgainAndRaisesTheTeamOnce) {
  Ytask* half = AddTask(2, 60);
  Depend(half, task, 50);  // cuts the task in two slices of 480 minutes
  Assign(half, AddResource(2));
  CloseProject();
  task->SetEfficiency(0.5);
  // 960 minutes at this rate cost 95 % of the largest amount.
  worker->SetBurdenedRate(praxel::Currency::FromDouble(std::floor(0.95 * praxel::Currency::kLargestWhole / 16)));
  ASSERT_EQ(SolveAll(), kComplete);
  for (const bool reuse : {false, true}) {
    SCOPED_TRACE(reuse ? "kept from step to step" : "passes over every slice");
    SolveAll();
    const qsizetype asked = prompter.Asked().size();
    for (const int answer : {praxel::AnswerRetry, praxel::AnswerIgnore, praxel::AnswerAbort}) prompter.Answer(answer);
    Solve::SetCrashPassReuse(reuse);
    Analyse([] {
      try {
        Solve::QuickCrashSolve();
      } catch (const ErrTrap::CallChain&) {
      }
    });
    Solve::SetCrashPassReuse(true);
    ASSERT_EQ(prompter.Asked().size(), asked + 3);
    for (const qsizetype question : {asked, asked + 1, asked + 2}) {
      EXPECT_TRUE(prompter.Asked().at(question).text.contains(QLatin1String("Overflow")))
          << prompter.Asked().at(question).text.toStdString();
    }
    const QList<Ycrash> rows = Rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].Task, task);
    EXPECT_EQ(rows[1].Multiplier, 1.25f);
  }
}

TEST_F(CrashTest, AnIncrementOfZeroIsRefused) {
  Solve::SetTeamIncrement(0.0f);
  prompter.Answer(praxel::AnswerAbort);
  Analyse([] { EXPECT_THROW(Solve::DetailedCrashSolve(), ErrTrap::CallChain); });
  ASSERT_EQ(prompter.Asked().size(), 1);
  EXPECT_TRUE(prompter.Asked()[0].text.contains(QStringLiteral("The team increment must be greater than 0.")));
  EXPECT_EQ(Solve::CrashItems(), nullptr);
  EXPECT_EQ(Solve::SolveMode(), Solve::ModeIdle);
  EXPECT_TRUE(recorder.StatusTexts().isEmpty());
}

// Any increment above 0 is taken. A trial whose larger team has far more work than the normal
// booking leaves it days for is not booked, so where no team of the plan gains the run ends after
// the baseline at once, however large the team or small the efficiency; where a team gains, its
// row is as the model gives it.
TEST_F(CrashTest, AnyIncrementAboveZeroIsTakenAndGivesTheModelsRows) {
  const struct {
    const char* name;
    double efficiency;
    float increment;
  } slower[] = {
      {"19.2 people at 0.85 work at 19.2 x 0.85^18.2 = 0.997 of one", 0.85, 18.2f},
      {"101 people at 0.85 work at 0.0000088 of one", 0.85, 100.0f},
      {"0.5^100 is past what a cost divides by", 0.5, 100.0f},
      {"every larger team is slower at 1e-300", 1e-300, 0.25f},
      {"an increment past every team", 0.85, 3e38f},
  };
  for (const auto& c : slower) {
    SCOPED_TRACE(c.name);
    task->SetEfficiency(c.efficiency);
    for (const bool quick : {false, true}) {
      SCOPED_TRACE(quick ? "quick" : "detailed");
      ASSERT_EQ(SolveAll(), kComplete);
      Solve::SetTeamIncrement(c.increment);
      Analyse([&] { quick ? Solve::QuickCrashSolve() : Solve::DetailedCrashSolve(); });
      const QList<Ycrash> rows = Rows();
      ASSERT_EQ(rows.size(), 1);
      EXPECT_EQ(When(rows[0].EndDate), QStringLiteral("Tue 17:00"));
      EXPECT_EQ(rows[0].TotalCost, praxel::Currency::FromDouble(640));
      EXPECT_EQ(Solve::SolveMode(), Solve::ModeRequested);
    }
  }
  EXPECT_TRUE(prompter.Asked().isEmpty());

  // 101 people at 0.99 work at 101 x 0.99^100 = 36.97 times one: the 960 minutes become 26, booked
  // Monday 08:00-08:26 at 101 x 40 an hour (1750.6667). Quick: the 33 hours from Monday 08:00 to
  // Tuesday 17:00 become 53.558 minutes, and the 640 become 640 / 0.99^100 = 1748.4794. A second
  // increment (201 x 0.99^200 = 26.9) is slower: no further row.
  task->SetEfficiency(0.99);
  Solve::SetTeamIncrement(100.0f);
  ASSERT_EQ(SolveAll(), kComplete);
  Analyse([] { Solve::DetailedCrashSolve(); });
  QList<Ycrash> rows = Rows();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[1].Task, task);
  EXPECT_EQ(rows[1].Multiplier, 101.0f);
  EXPECT_EQ(When(rows[1].EndDate), QStringLiteral("Mon 08:26"));
  EXPECT_EQ(rows[1].TotalCost, praxel::Currency::FromDouble(1750.6667));

  ASSERT_EQ(SolveAll(), kComplete);
  Analyse([] { Solve::QuickCrashSolve(); });
  rows = Rows();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[1].Task, task);
  EXPECT_EQ(rows[1].Multiplier, 101.0f);
  EXPECT_NEAR((rows[1].EndDate - At(0, 8)) * 24 * 60, 53.558, 0.001);
  EXPECT_NEAR(rows[1].TotalCost.ToDouble(), 1748.4794, 0.0001);
}

// The detailed passes start where they differ from the last pass of their kind, each kind in a
// schedule of its own with a journal of its changes, in this process or with the trial passes in
// a partner process running beside it; the rows must be exactly those of passes that start from
// fresh calendars. Two generated projects sharing three resources give many steps, crash slices
// all along the solve order and change which slices are critical; the sample adds a subproject,
// tasks cut into slices by their dependencies and a second template.
// The rows of a crash as texts, of a plan that `load` makes and that is solved first, its passes
// fresh or from the last ones, in `processes` processes; `spoil` runs between the solve and the
// analysis. The detailed variant unless told.
class CrashRowsTest : public AnalysisTest {
 public:
  QStringList Rows(const std::function<void()>& load, bool reuse, const char* processes,
                   const std::function<void()>& spoil = {}, bool quick = false) {
    Common::FreeAllMemory();
    load();
    EXPECT_EQ(SolveAll(), kComplete);
    if (spoil) spoil();
    Solve::SetCrashPassReuse(reuse);
    {
      const ForcedWorkers workers(processes);
      Analyse([quick] { quick ? Solve::QuickCrashSolve() : Solve::DetailedCrashSolve(); });
    }
    Solve::SetCrashPassReuse(true);
    QStringList texts;
    for (const Ycrash& row : ::Rows()) {
      texts << QStringLiteral("%1 %2-%3 x%4 %5 %6")
                   .arg(row.Task != nullptr ? row.Task->BuildNodeText() : QString())
                   .arg(row.FromPercent)
                   .arg(row.ToPercent)
                   .arg(row.Multiplier)
                   .arg(row.EndDate, 0, 'g', 17)
                   .arg(row.TotalCost.Ticks());
    }
    return texts;
  }
};

void LoadTwoGeneratedProjects() { generator::GenerateWorkload({40, 3, 20, 5}); }

struct CrashPlan {
  std::string name;
  std::function<void()> load;
};
void PrintTo(const CrashPlan& plan, std::ostream* out) { *out << plan.name; }

class CrashShortcutTest : public CrashRowsTest, public ::testing::WithParamInterface<CrashPlan> {
 public:
  QStringList Rows(bool reuse, const char* processes) { return CrashRowsTest::Rows(GetParam().load, reuse, processes); }

  // The rows of fresh passes in this process, which every other way must give: made once a plan
  // for the cases of the suite.
  const QStringList& FreshRows() {
    static std::map<std::string, QStringList> made;
    const auto found = made.find(GetParam().name);
    if (found != made.end()) return found->second;
    return made.emplace(GetParam().name, Rows(false, "1")).first->second;
  }
};

TEST_P(CrashShortcutTest, DetailedPassesFromTheLastOnesGiveTheRowsOfFreshPasses) {
  const QStringList& fresh = FreshRows();
  EXPECT_GT(fresh.size(), 30) << fresh.size();
  EXPECT_EQ(Rows(true, "1"), fresh) << "in this process";
  EXPECT_EQ(Rows(true, "2"), fresh) << "with the partner";
  EXPECT_TRUE(prompter.Asked().isEmpty());
}

// A partner that dies in the middle of the run (killed, out of memory) or stops answering
// (stopped, or stuck: given up after the give-up time) leaves the work to this process, which goes
// again from the start: the rows are those of fresh passes all the same.
TEST_P(CrashShortcutTest, APartnerThatDiesOrStopsMidwayLeavesTheRowsAsTheyWould) {
  const QStringList& fresh = FreshRows();
  const ShortGiveUpTime shortGiveUp(std::chrono::milliseconds(300));
  for (const int signal : {SIGKILL, SIGSTOP}) {
    const WakeStoppedChildren wake(std::chrono::seconds(60));
    int progress = 0;
    int signalled = 0;
    recorder.onMessage = [&](const QString& text) {
      if (text.startsWith(QLatin1String("Crashing")) && ++progress == 3) signalled = SignalChildren(signal);
    };
    EXPECT_EQ(Rows(true, "2"), fresh) << strsignal(signal);
    recorder.onMessage = nullptr;
    EXPECT_EQ(signalled, 1) << strsignal(signal);
    EXPECT_FALSE(wake.HadToWake()) << "the run waited for the stopped partner";
  }
}

// Answers of a partner that answers nonsense in place of a step's slice (its place in the solve
// order).
void AnswerSlice(std::vector<unsigned char>& answer, std::int32_t place) {
  answer.assign(reinterpret_cast<const unsigned char*>(&place), reinterpret_cast<const unsigned char*>(&place) + sizeof place);
}
void SlicePastTheLast(std::vector<unsigned char>& answer) {
  AnswerSlice(answer, static_cast<std::int32_t>(Solve::SliceList().size()));
}
void NegativeSlice(std::vector<unsigned char>& answer) { AnswerSlice(answer, -7); }
void SliceNotCrashable(std::vector<unsigned char>& answer) {
  const QList<Yslice*>& slices = Solve::SliceList();
  qsizetype place = 0;
  while (place < slices.size() && slices.at(place)->Crashable) ++place;
  AnswerSlice(answer, static_cast<std::int32_t>(place));
}
void AnswerCutShort(std::vector<unsigned char>& answer) { answer.resize(2); }

// A partner that answers nonsense in the middle of the run is one that failed: this process goes
// again from the start, and the rows are those of fresh passes. One that answered cut short waits
// for this process, which gives it up after the give-up time.
TEST_P(CrashShortcutTest, APartnerThatAnswersNonsenseLeavesTheRowsAsTheyWould) {
  const QStringList& fresh = FreshRows();
  const ShortGiveUpTime shortGiveUp(std::chrono::milliseconds(300));
  const struct {
    const char* name;
    void (*lie)(std::vector<unsigned char>&);
  } lies[] = {{"a slice past the last", SlicePastTheLast},
              {"a negative slice", NegativeSlice},
              {"a slice that is not crashable", SliceNotCrashable},
              {"an answer cut short", AnswerCutShort}};
  for (const auto& lie : lies) {
    const LyingPartners lying([lie = lie.lie, answers = 0](std::vector<unsigned char>& answer) mutable {
      if (++answers == 3) lie(answer);
    });
    EXPECT_EQ(Rows(true, "2"), fresh) << lie.name;
  }
  EXPECT_TRUE(prompter.Asked().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Plans, CrashShortcutTest,
    ::testing::Values(CrashPlan{"TwoGeneratedProjects", LoadTwoGeneratedProjects},
                      CrashPlan{"TheSample",
                                [] {
                                  Bundle::FirstRecords first;
                                  ASSERT_TRUE(Bundle::OpenBundle(QStringLiteral(PRAXEL_EXAMPLES "/sample.pxa"), &first));
                                  Common::SetThisProject(first.project);
                                  Common::SetThisTemplate(first.templ);
                                }}),
    [](const ::testing::TestParamInfo<CrashPlan>& info) { return info.param.name; });

// The detailed trials that cannot gain are spared their booking: those whose larger team books
// the same minutes, and those with more than twice the work that the normal booking shows cannot
// finish earlier. Sparing them changes no row: the two generated projects, on a rule that works
// overtime, up to 24 hours or unlimited hours, with increments whose larger teams book more work
// (at 0.85, 21 people do 0.81 of what one does, 11 do 2.17), give the rows of booking every trial.
struct SparedCase {
  const char* name;
  int rule;
  float increment;
};
void PrintTo(const SparedCase& c, std::ostream* out) { *out << c.name; }

class SparedTrialsTest : public CrashRowsTest, public testing::WithParamInterface<SparedCase> {};

TEST_P(SparedTrialsTest, GiveTheRowsOfBookingEveryTrial) {
  const auto load = [] {
    LoadTwoGeneratedProjects();
    for (Yproject* each : Common::Projects()) each->SetSolveRules(GetParam().rule);
  };
  Solve::SetTeamIncrement(GetParam().increment);
  const QStringList spared = Rows(load, false, "1");
  Solve::SetCrashTrialsSpared(false);
  const QStringList every = Rows(load, false, "1");
  Solve::SetCrashTrialsSpared(true);
  EXPECT_EQ(spared, every);
  // Among the steps, a larger team that books more work than the team before it.
  const float increment = GetParam().increment;
  const auto work = [](double m) { return 1.0 / (m * std::pow(0.85, m - 1.0)); };
  const QList<Ycrash> rows = ::Rows();
  EXPECT_TRUE(std::any_of(rows.begin() + 1, rows.end(), [&](const Ycrash& row) {
    return row.Multiplier > increment && work(row.Multiplier) > work(row.Multiplier - increment);
  })) << every.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(prompter.Asked().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Crash, SparedTrialsTest,
                         testing::Values(SparedCase{"OvertimeByFives", 3, 5.0f}, SparedCase{"UpTo24HoursByTens", 5, 10.0f},
                                         SparedCase{"UnlimitedByTens", 6, 10.0f}),
                         testsupport::CaseName());

// A pass that fails on a task's values, which the user mends before answering Retry, goes on as
// if it had never failed, whichever way the passes run: the failed dating left the slice's team
// as it was, and the pass starts again in the schedule of its kind. The task spoiled is one that
// becomes crashable only after some steps, so the failure comes in the middle of the run.
struct CrashWay {
  std::string name;
  bool reuse;
  const char* processes;
};
void PrintTo(const CrashWay& way, std::ostream* out) { *out << way.name; }

class CrashRetryTest : public CrashRowsTest, public ::testing::WithParamInterface<CrashWay> {};

// A task crashed in a later step whose efficiency becomes so small (1e-300) that every larger team
// is slower, and its crashed work past any count: its trials are not booked, nothing overflows
// and nothing is asked, and the rows are those of a run in which the task is never
// crashed (efficiency 1), in this process, from the last passes and with the partner.
TEST_P(CrashRetryTest, ATaskWhoseLargerTeamsAreAllSlowerIsNeverDatedCrashed) {
  Common::FreeAllMemory();
  LoadTwoGeneratedProjects();
  ASSERT_EQ(SolveAll(), kComplete);
  const QList<int> crashableAtFirst = CrashableTasks();
  Rows(LoadTwoGeneratedProjects, false, "1");
  int later = -1;
  for (const Ycrash& row : ::Rows()) {
    if (row.Task != nullptr && row.Task->Project() == Common::ThisProject() && !crashableAtFirst.contains(row.Task->TaskID())) {
      later = row.Task->TaskID();
      break;
    }
  }
  ASSERT_GE(later, 0);
  const auto efficiencyOfLater = [&](double efficiency) {
    return [&, efficiency] {
      for (const Yslice* slice : Solve::SliceList()) {
        if (slice->Task->Project() == Common::ThisProject() && slice->Task->TaskID() == later) {
          slice->Task->SetEfficiency(efficiency);
        }
      }
    };
  };
  const QStringList neverCrashed = Rows(LoadTwoGeneratedProjects, false, "1", efficiencyOfLater(1.0));
  const qsizetype asked = prompter.Asked().size();
  const QStringList rows = Rows(LoadTwoGeneratedProjects, GetParam().reuse, GetParam().processes, efficiencyOfLater(1e-300));
  EXPECT_EQ(prompter.Asked().size(), asked);
  EXPECT_EQ(rows, neverCrashed);
}

INSTANTIATE_TEST_SUITE_P(Ways, CrashRetryTest,
                         ::testing::Values(CrashWay{"FreshPasses", false, "1"}, CrashWay{"FromTheLastOnes", true, "1"},
                                           CrashWay{"WithThePartner", true, "2"}),
                         [](const ::testing::TestParamInfo<CrashWay>& info) { return info.param.name; });

// Every pass dates the plan as solving it again would: a task dated by its dependencies alone that
// ends with a task later in the solve order reads no finish that an earlier pass left. In the
// hammock plan only "Work" is crashable, and each step is that of the work alone: 960 minutes ÷
// (m × 0.85^(m−1)) from Monday 08:00, each minute at m × 100 an hour, until at m = 6 the work
// rounds to the 361 minutes of m = 5.75 and the run ends after 19 steps.
class HammockCrashTest : public CrashRowsTest, public ::testing::WithParamInterface<CrashWay> {};

TEST_P(HammockCrashTest, StepsAreThoseOfSolvingAgain) {
  Rows(OpenHammockPlan, GetParam().reuse, GetParam().processes);
  const QList<Ycrash> rows = ::Rows();
  ASSERT_EQ(rows.size(), 20);
  struct Step {
    float multiplier;
    const char* end;
    double cost;
  };
  const auto expect = [&](qsizetype i, const Step& step) {
    EXPECT_EQ(rows[i].Multiplier, step.multiplier) << i;
    EXPECT_EQ(When(rows[i].EndDate), QString::fromLatin1(step.end)) << i;
    EXPECT_EQ(rows[i].TotalCost, praxel::Currency::FromDouble(step.cost)) << i;
  };
  expect(0, {0.0f, "Tue 03 Mar 17:00", 1600});
  expect(1, {1.25f, "Tue 03 Mar 14:20", 1666.6667});  // 800 minutes
  expect(2, {1.5f, "Tue 03 Mar 11:34", 1735});        // 694
  expect(19, {5.75f, "Mon 02 Mar 15:01", 3459.5833});  // 361
  for (qsizetype i = 1; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Task->Description, QStringLiteral("Work")) << i;
    EXPECT_LT(rows[i].EndDate, rows[i - 1].EndDate) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, HammockCrashTest,
                         ::testing::Values(CrashWay{"FreshPasses", false, "1"}, CrashWay{"FromTheLastOnes", true, "1"},
                                           CrashWay{"WithThePartner", true, "2"}, CrashWay{"WithThePartnerOfThree", true, "3"},
                                           CrashWay{"WithThePartnerOfEight", true, "8"}),
                         [](const ::testing::TestParamInfo<CrashWay>& info) { return info.param.name; });

// Hammocks in two projects sharing resources, and a subproject with a hammock of its own that a
// task waits for at its start: the rows are the same however the passes run.
TEST_F(CrashRowsTest, PlansWithHammocksAndASubprojectGiveTheRowsOfFreshPassesInAnyWay) {
  const auto load = [this] { BuildHammocksAndSubproject(); };
  const QStringList fresh = Rows(load, false, "1");
  EXPECT_GT(fresh.size(), 20) << fresh.size();
  EXPECT_EQ(Rows(load, true, "1"), fresh) << "in this process";
  EXPECT_EQ(Rows(load, true, "2"), fresh) << "with the partner";
  EXPECT_TRUE(prompter.Asked().isEmpty());
}

// The quick variant keeps its schedule from step to step and dates again only the slices a step
// moves, and their late dates; its rows must be those of passes over every slice from nothing.
// Beside the plans above: five generated projects linked one after another, the third analysed,
// so that the projects before it decide its starts and those after it the float of its slices.
struct QuickCrashPlan {
  std::string name;
  std::function<void(AnalysisTest&)> load;
};
void PrintTo(const QuickCrashPlan& plan, std::ostream* out) { *out << plan.name; }

class QuickCrashShortcutTest : public CrashRowsTest, public ::testing::WithParamInterface<QuickCrashPlan> {};

TEST_P(QuickCrashShortcutTest, StepsDatingWhatTheyMoveGiveTheRowsOfFreshPasses) {
  const auto load = [this] { GetParam().load(*this); };
  const QStringList fresh = Rows(load, false, "1", {}, true);
  EXPECT_GT(fresh.size(), 15) << fresh.size();
  EXPECT_EQ(Rows(load, true, "1", {}, true), fresh);
  EXPECT_TRUE(prompter.Asked().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Plans, QuickCrashShortcutTest,
    ::testing::Values(QuickCrashPlan{"TwoGeneratedProjects", [](AnalysisTest&) { LoadTwoGeneratedProjects(); }},
                      QuickCrashPlan{"FiveLinkedProjects",
                                     [](AnalysisTest&) {
                                       const generator::Workload workload = generator::GenerateWorkload({150, 6, 30, 5});
                                       Common::SetThisProject(workload.projects.at(2));
                                     }},
                      QuickCrashPlan{"TheSample",
                                     [](AnalysisTest&) {
                                       Bundle::FirstRecords first;
                                       ASSERT_TRUE(Bundle::OpenBundle(QStringLiteral(PRAXEL_EXAMPLES "/sample.pxa"), &first));
                                       Common::SetThisProject(first.project);
                                       Common::SetThisTemplate(first.templ);
                                     }},
                      QuickCrashPlan{"TheHammockPlan", [](AnalysisTest&) { AnalysisTest::OpenHammockPlan(); }},
                      QuickCrashPlan{"HammocksAndASubproject",
                                     [](AnalysisTest& test) { test.BuildHammocksAndSubproject(); }}),
    [](const ::testing::TestParamInfo<QuickCrashPlan>& info) { return info.param.name; });

}  // namespace
