// Iterations run in worker processes: outcomes come back in iteration order, a worker that stops
// short, fails, stops answering or answers nonsense hands the rest back to the caller, and a risk
// analysis gives the same results with one process and with several.

#include "AnalysisFixture.h"
#include "AnalysisWorkers.h"
#include "Common.h"
#include "PartnerProcess.h"
#include "Pool.h"
#include "ProjectGenerator.h"
#include "Prompter.h"
#include "Random.h"
#include "RiskAnalysis.h"
#include "SolveState.h"
#include "StoppedPartners.h"

#include <gtest/gtest.h>

#include <QList>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

using Solve::IterationOutcome;

// Counts the iterations run in this process.
int touchedHere = 0;

struct WorkerCase {
  const char* name;
  int workers;
  int failAt;        // 0: no iteration fails
  int (*fail)(int);  // how iteration failAt fails in its worker
  int firstLeft;     // the first iteration handed back
  void (*lie)(std::vector<unsigned char>&) = nullptr;  // what becomes of iteration failAt's answer
};

int StopShort(int) { return 0; }
int AskTheUser(int) {
  return praxel::CurrentPrompter().MsgBox(QStringLiteral("Overflow"), praxel::MsgAbortRetryIgnore, QStringLiteral("Internal Error"));
}
int Die(int) { ::_exit(3); }
int StopItself(int) {
  ::raise(SIGSTOP);
  return 1;
}
// Asleep for ever, as on a lock that nobody frees.
int Hang(int) {
  for (;;) ::pause();
}

// Answers that a worker may send in place of the outcome of its iteration.
Solve::IterationRecord RecordIn(const std::vector<unsigned char>& answer) {
  Solve::IterationRecord record;
  std::memcpy(&record, answer.data(), std::min(answer.size(), sizeof record));
  return record;
}
void Rewrite(std::vector<unsigned char>& answer, const Solve::IterationRecord& record) {
  answer.assign(reinterpret_cast<const unsigned char*>(&record), reinterpret_cast<const unsigned char*>(&record) + sizeof record);
}
void NaNFinish(std::vector<unsigned char>& answer) {
  Solve::IterationRecord record = RecordIn(answer);
  record.finish = std::numeric_limits<double>::quiet_NaN();
  Rewrite(answer, record);
}
void FinishPastTheDates(std::vector<unsigned char>& answer) {
  Solve::IterationRecord record = RecordIn(answer);
  record.finish = 1e300;
  Rewrite(answer, record);
}
void AnotherIteration(std::vector<unsigned char>& answer) {
  Solve::IterationRecord record = RecordIn(answer);
  record.iteration += 1;
  Rewrite(answer, record);
}
void CutShort(std::vector<unsigned char>& answer) { answer.resize(answer.size() / 2); }

// Every answer goes through this; the lie of case `c` changes iteration failAt's.
Solve::PartnerProcess::AnswerSpoiler LieAbout(const WorkerCase& c) {
  if (c.lie == nullptr) return {};
  return [c](std::vector<unsigned char>& answer) {
    if (RecordIn(answer).iteration == c.failAt) c.lie(answer);
  };
}

class RunIterations : public testing::TestWithParam<WorkerCase> {};

TEST_P(RunIterations, DeliverInIterationOrderUpToTheFirstNotCompleted) {
  const WorkerCase& c = GetParam();
  testsupport::ScriptedPrompter prompter;
  const ShortGiveUpTime shortGiveUp(std::chrono::milliseconds(300));
  const WakeStoppedChildren wake(std::chrono::seconds(60));
  const LyingPartners lying(LieAbout(c));
  touchedHere = 0;
  std::vector<std::int32_t> delivered;
  std::vector<double> finishes;
  const std::int32_t left = Solve::RunIterationsInWorkers(
      3, 14, c.workers,
      [&](std::int32_t k, IterationOutcome& outcome) {
        ++touchedHere;
        if (k == c.failAt && c.fail != nullptr) return c.fail(k) != 0;
        // Later iterations of a worker take longer, so outcomes arrive out of order.
        ::usleep(static_cast<useconds_t>((k % 3) * 2000));
        outcome.finish = k * 1.5;
        outcome.cost = praxel::Currency::FromTicks(k * 7);
        return true;
      },
      [&](std::int32_t k, const IterationOutcome& outcome) {
        delivered.push_back(k);
        finishes.push_back(outcome.finish);
        EXPECT_EQ(outcome.cost.Ticks(), k * 7);
      },
      [] { return true; });

  EXPECT_EQ(left, c.firstLeft);
  std::vector<std::int32_t> expected;
  for (std::int32_t k = 3; k < c.firstLeft; ++k) expected.push_back(k);
  EXPECT_EQ(delivered, expected);
  for (std::size_t i = 0; i < finishes.size(); ++i) EXPECT_EQ(finishes[i], delivered[i] * 1.5);
  EXPECT_EQ(touchedHere, 0) << "every iteration ran in a copy of this process";
  EXPECT_TRUE(prompter.Asked().isEmpty()) << "a worker never asks the user";
  EXPECT_FALSE(wake.HadToWake()) << "the caller waited for a stopped worker";
}

INSTANTIATE_TEST_SUITE_P(
    Workers, RunIterations,
    testing::Values(WorkerCase{"AllComplete", 3, 0, nullptr, 15}, WorkerCase{"MoreWorkersThanIterations", 40, 0, nullptr, 15},
                    WorkerCase{"OneStopsShort", 3, 9, StopShort, 9}, WorkerCase{"OneAsksTheUser", 4, 5, AskTheUser, 5},
                    WorkerCase{"OneDies", 2, 4, Die, 4}, WorkerCase{"OneIsStopped", 3, 7, StopItself, 7},
                    WorkerCase{"OneHangs", 3, 6, Hang, 6},
                    WorkerCase{"OneAnswersANaNFinish", 3, 8, nullptr, 8, NaNFinish},
                    WorkerCase{"OneAnswersAFinishPastTheDates", 2, 5, nullptr, 5, FinishPastTheDates},
                    WorkerCase{"OneAnswersForAnotherIteration", 3, 10, nullptr, 10, AnotherIteration},
                    WorkerCase{"OneAnswersCutShort", 3, 6, nullptr, 6, CutShort},
                    WorkerCase{"OneAnswersItsLastCutShort", 3, 14, nullptr, 14, CutShort}),
    [](const testing::TestParamInfo<WorkerCase>& info) { return std::string(info.param.name); });

TEST(RunIterationsHere, OneWorkerOrOneIterationLeavesEverythingToTheCaller) {
  int runs = 0;
  const auto iterate = [&](std::int32_t, IterationOutcome&) { return ++runs > 0; };
  const auto deliver = [](std::int32_t, const IterationOutcome&) {};
  const auto wait = [] { return true; };
  EXPECT_EQ(Solve::RunIterationsInWorkers(1, 10, 1, iterate, deliver, wait), 1);
  EXPECT_EQ(Solve::RunIterationsInWorkers(4, 4, 8, iterate, deliver, wait), 4);
  EXPECT_EQ(runs, 0);
}

TEST(RunIterationsHere, AFailureWhileDeliveringLeavesNoWorkerBehind) {
  const auto iterate = [](std::int32_t, IterationOutcome&) {
    ::usleep(20000);
    return true;
  };
  const auto deliver = [](std::int32_t k, const IterationOutcome&) {
    if (k == 2) throw std::runtime_error("the user chose Abort");
  };
  EXPECT_THROW(Solve::RunIterationsInWorkers(1, 40, 3, iterate, deliver, [] { return true; }), std::runtime_error);
  errno = 0;
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD) << "every worker was ended and reaped";
}

// Each worker fills calendars as large as the solved schedule's: together they take at most 2 GB
// and half the available memory, at least one runs, and a small schedule keeps one per core.
TEST(RunIterationsHere, WorkersAreAsManyAsTheirCalendarsFitInMemory) {
  constexpr std::size_t kMB = std::size_t{1} << 20;
  const struct {
    int workers;
    std::size_t each;
    std::size_t available;
    int expected;
  } cases[] = {
      {8, 10 * kMB, 16384 * kMB, 8},   // a small plan: one per core
      {8, 815 * kMB, 22528 * kMB, 2},  // one task running to the year 6000: 2 GB at most
      {8, 300 * kMB, 1024 * kMB, 1},   // half of what is available
      {8, 3000 * kMB, 65536 * kMB, 1},  // larger than all: the analysis runs, in one process
      {3, 1 * kMB, 0, 3},               // available memory not known
      {8, 0, 1024 * kMB, 8},            // no calendars (the quick variants)
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Solve::WorkersWithinMemory(c.workers, c.each, c.available), c.expected)
        << c.workers << " x " << c.each / kMB << " MB of " << c.available / kMB << " MB";
  }
  EXPECT_GT(Solve::AvailableMemory(), 0u);
}

TEST(RunIterationsHere, TheWorkerCountCanBeForced) {
  {
    const ForcedWorkers forced("3");
    EXPECT_EQ(Solve::AnalysisWorkerCount(), 3);
  }
  const ForcedWorkers notACount("0");
  EXPECT_GE(Solve::AnalysisWorkerCount(), 1) << "one per core";
}

// Two generated projects of 30 tasks sharing four resources, so bookings of one project push the
// other's; the active project's finish moves with every sample.
class RiskWorkersTest : public AnalysisTest {
 public:
  using Outcomes = std::pair<std::vector<double>, std::vector<praxel::Currency>>;
  // The results of a run with the given number of processes, from the same solved schedule (a
  // solve keeps the calendar's splits of the passes before it) and the same draws.
  Outcomes Results(bool quick, const char* workers) {
    return Results(quick, workers, 24, [] { generator::GenerateWorkload({60, 4, 30, 3}); });
  }
  // The same for `iterations` iterations of the plan that `load` makes.
  Outcomes Results(bool quick, const char* workers, std::int32_t iterations, const std::function<void()>& load) {
    Common::FreeAllMemory();
    load();
    EXPECT_EQ(SolveAll(), kComplete);
    const praxel::ScriptedUniform draws({0.61, 0.07, 0.93, 0.35, 0.48, 0.82, 0.19, 0.74, 0.02, 0.57, 0.3});
    const ForcedWorkers forced(workers);
    Solve::SetRiskIterations(iterations);
    Analyse([&] { Solve::RunRiskAnalysis(quick); });
    return {Solve::RiskFinishDates(), Solve::RiskCosts()};
  }
};

TEST_F(RiskWorkersTest, SeveralProcessesGiveTheResultsOfOne) {
  for (const bool quick : {false, true}) {
    const auto alone = Results(quick, "1");
    const auto shared = Results(quick, "3");
    EXPECT_EQ(shared.first, alone.first) << quick;
    EXPECT_EQ(shared.second, alone.second) << quick;
    // A plan whose finish does not move would hide a result taken from the wrong iteration.
    ASSERT_EQ(alone.first.size(), 25u);
    EXPECT_LT(alone.first[1], alone.first[24]) << quick;
    EXPECT_NE(alone.second[1], alone.second[24]) << quick;
  }
}

// A worker that answers nonsense for an iteration leaves that one and the rest to this process:
// the results are those of one process, and nothing is asked.
TEST_F(RiskWorkersTest, AWorkerThatAnswersNonsenseLeavesTheResultsOfOne) {
  const struct {
    const char* name;
    void (*lie)(std::vector<unsigned char>&);
  } lies[] = {{"NaN finish", NaNFinish}, {"finish past the dates", FinishPastTheDates}, {"cut short", CutShort}};
  for (const bool quick : {false, true}) {
    const Outcomes alone = Results(quick, "1");
    for (const auto& lie : lies) {
      const LyingPartners lying([lie = lie.lie](std::vector<unsigned char>& answer) {
        if (RecordIn(answer).iteration == 7) lie(answer);
      });
      const Outcomes shared = Results(quick, "3");
      EXPECT_EQ(shared.first, alone.first) << lie.name << (quick ? " quick" : " detailed");
      EXPECT_EQ(shared.second, alone.second) << lie.name << (quick ? " quick" : " detailed");
    }
  }
  EXPECT_TRUE(prompter.Asked().isEmpty());
}

// Every iteration dates the plan as solving it again would, whatever ran before it in the same
// process: a task dated by its dependencies alone that ends with a task later in the solve order
// reads no finish of an earlier iteration.
TEST_F(RiskWorkersTest, PlansWithHammocksAndASubprojectGiveTheResultsOfOneInAnyNumberOfProcesses) {
  const auto load = [this] { BuildHammocksAndSubproject(); };
  const Outcomes alone = Results(false, "1", 40, load);
  ASSERT_EQ(alone.first.size(), 41u);
  EXPECT_LT(alone.first[1], alone.first[40]);
  for (const char* workers : {"2", "3", "8"}) {
    const Outcomes shared = Results(false, workers, 40, load);
    EXPECT_EQ(shared.first, alone.first) << workers;
    EXPECT_EQ(shared.second, alone.second) << workers;
  }
}

// The hammock plan (AnalysisFixture.h): only "Work" has a spread, and its four strata give 776,
// 909, 1062 and 1328 minutes of work from Monday 08:00 at 100 an hour, each iteration finishing
// as the plan solved with that work does, in one process or eight.
TEST_F(RiskWorkersTest, TheHammockPlanFinishesAsSolvedWithEachSample) {
  for (const char* workers : {"1", "8"}) {
    const Outcomes outcomes = Results(false, workers, 4, OpenHammockPlan);
    QStringList finishes;
    for (const double finish : outcomes.first) finishes << When(finish);
    EXPECT_EQ(finishes, QStringList({"Tue 03 Mar 17:00", "Tue 03 Mar 13:56", "Tue 03 Mar 16:09", "Wed 04 Mar 09:42",
                                     "Wed 04 Mar 15:08"}))
        << workers;
    EXPECT_EQ(outcomes.second, std::vector<praxel::Currency>({praxel::Currency::FromDouble(1600),
                                                              praxel::Currency::FromDouble(1293.3333),
                                                              praxel::Currency::FromDouble(1515),
                                                              praxel::Currency::FromDouble(1770),
                                                              praxel::Currency::FromDouble(2213.3333)}))
        << workers;
  }
}

}  // namespace
