// The risk analysis: the normal quantiles, the table of deviates, the sampled schedules of both
// variants, the ordered results and the progress texts.

#include "AnalysisFixture.h"
#include "AnalysisWorkers.h"
#include "ErrTrap.h"
#include "Prompter.h"
#include "Random.h"
#include "RiskAnalysis.h"
#include "ResourceCalendar.h"
#include "RiskResults.h"
#include "SliceOrder.h"
#include "SolveState.h"
#include "TestSupport.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Yslot.h"
#include "Ytask.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

namespace {


std::vector<float> Block(int b, int n) {
  const std::vector<float>& table = Solve::PermuteTable();
  return {table.begin() + b * n, table.begin() + (b + 1) * n};
}

TEST(RiskQuantiles, FollowTheNormalDistributionOnBothTails) {
  const struct {
    float p;
    float z;
  } cases[] = {{0.25f, -0.6742f}, {0.75f, 0.6742f}, {0.005f, -2.5762f}, {0.995f, 2.5762f}, {0.5f, 0.0f}};
  for (const auto& c : cases) EXPECT_NEAR(Solve::PtoZ(c.p), c.z, 5e-5) << c.p;
  EXPECT_NEAR(Solve::PtoZ(0.5f), 0.0f, 1e-6);
}

// Each stratum's midpoint (2i + 1) ÷ 2N is taken in single precision, as the quantiles are; from
// 2^24 strata on, single precision rounds the top midpoints to 1, whose logarithm of 0 ended every
// such run. At every count up to the largest a table counts, the deviates are finite and ascend,
// and where the top midpoint rounds to 1 its deviate mirrors the bottom one; elsewhere the
// midpoints are those single precision gives.
TEST(RiskQuantiles, EveryStratumOfEveryCountHasAFiniteDeviate) {
  constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max() - 1;
  for (const std::int32_t n : {1, 2, 1 << 23, (1 << 24) - 1, 1 << 24, (1 << 24) + 1, 268435456, kLargest}) {
    SCOPED_TRACE(n);
    std::vector<std::int32_t> strata;
    for (const std::int64_t i : {std::int64_t{0}, std::int64_t{1}, std::int64_t{n} / 2, std::int64_t{n} - 3,
                                 std::int64_t{n} - 2, std::int64_t{n} - 1}) {
      if (i >= 0 && i < n && (strata.empty() || i > strata.back())) strata.push_back(static_cast<std::int32_t>(i));
    }
    float last = -std::numeric_limits<float>::infinity();
    for (const std::int32_t i : strata) {
      const float z = Solve::StratumDeviate(i, n);
      EXPECT_TRUE(std::isfinite(z)) << i;
      EXPECT_GE(z, last) << i;
      last = z;
    }
    if (n >= 1 << 24) EXPECT_EQ(Solve::StratumDeviate(n - 1, n), -Solve::StratumDeviate(0, n));
  }
  EXPECT_NEAR(Solve::StratumDeviate((1 << 24) - 1, 1 << 24), 5.4197, 1e-3) << "the midpoint 1 - 2^-25";
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Solve::StratumDeviate(i, 100), Solve::PtoZ(static_cast<float>((2 * i + 1) / 200.0)));
}

// The progress counts every number of iterations a run takes: k × 100 passes what a Long holds
// from some 21.5 million iterations on.
TEST(RiskProgress, IsThePercentageOfTheIterationsRunAtEveryCount) {
  constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max() - 1;
  const struct {
    std::int32_t k;
    std::int32_t n;
    std::int32_t percent;
  } cases[] = {{1, 100, 0}, {2, 100, 1}, {100, 100, 99}, {21474837, 30000000, 71}, {kLargest, kLargest, 99}};
  for (const auto& c : cases) EXPECT_EQ(Solve::RiskProgressPercent(c.k, c.n), c.percent) << c.k << " of " << c.n;
}

// The results keep entry 0 apart and the sampled ones in order of finish, each cost with its
// finish; equal finishes stay in the order they came.
TEST(RiskResultsTable, KeepsTheSampledResultsInOrderOfFinish) {
  Solve::RiskResults results;
  results.Clear(5);
  results.RecordUnsampled(9.0, praxel::Currency::FromDouble(90));
  const double finishes[] = {3.0, 2.0, 3.0, 1.0};
  for (int i = 0; i < 4; ++i) results.RecordSampled(finishes[i], praxel::Currency::FromDouble(i + 1));
  EXPECT_EQ(results.FinishDates(), std::vector<double>({9.0, 1.0, 2.0, 3.0, 3.0, 0.0}));
  std::vector<double> costs;
  for (const praxel::Currency cost : results.Costs()) costs.push_back(cost.ToDouble());
  EXPECT_EQ(costs, std::vector<double>({90, 4, 2, 1, 3, 0}));

  results.RecordSampled(0.5, praxel::Currency());
  EXPECT_EQ(results.FinishDates()[1], 0.5);
  EXPECT_THROW(results.RecordSampled(4.0, praxel::Currency()), praxel::RuntimeError) << "more results than iterations";
}

// Three tasks of one slice each and the finish task: four blocks of deviates.
class PermuteTableTest : public AnalysisTest {
 public:
  void SetUp() override {
    AnalysisTest::SetUp();
    for (int id = 1; id <= 3; ++id) WorkTask(id, AddResource(id + 1), 480);
    CloseProject();
    ASSERT_EQ(SolveAll(), kComplete);
    ASSERT_EQ(Solve::SliceList().size(), 4);
  }
};

TEST_F(PermuteTableTest, BlockZeroHoldsTheStrataMidpoints) {
  Solve::SetRiskIterations(4);
  praxel::ScriptedUniform uniform({0.5});
  Solve::BuildPermuteTable();
  ASSERT_EQ(Solve::PermuteTable().size(), 16u);
  const std::vector<float> block = Block(0, 4);
  const float expected[] = {-1.1504f, -0.3182f, 0.3182f, 1.1504f};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(block[i], expected[i], 1e-4) << i;

  // One iteration: the midpoint of the whole distribution for every slice, with no shuffling.
  Solve::SetRiskIterations(1);
  const int drawn = uniform.Draws();
  Solve::BuildPermuteTable();
  for (const float z : Solve::PermuteTable()) EXPECT_NEAR(z, 0.0f, 1e-6);
  EXPECT_EQ(uniform.Draws(), drawn);
}

TEST_F(PermuteTableTest, FurtherBlocksAreSingleCycleShufflesOfBlockZero) {
  Solve::SetRiskIterations(4);
  {
    // Inside out: k = 1 takes r = 0, k = 2 r = 1, k = 3 r = 0.
    praxel::ScriptedUniform uniform({0.9, 0.5, 0.0});
    Solve::BuildPermuteTable();
    EXPECT_EQ(uniform.Draws(), 9) << "three numbers for each block after the first";
  }
  const std::vector<float> z = Block(0, 4);
  EXPECT_EQ(Block(1, 4), std::vector<float>({z[3], z[2], z[0], z[1]}));

  // With the program's generator: every block a permutation of block 0 that moves every entry
  // along one cycle, and a second table continues the sequence rather than repeating it.
  Solve::SetRiskIterations(50);
  Solve::BuildPermuteTable();
  const std::vector<float> midpoints = Block(0, 50);
  std::vector<std::vector<float>> first;
  for (int b = 1; b < 4; ++b) {
    const std::vector<float> block = Block(b, 50);
    first.push_back(block);
    std::vector<int> next(50);  // position i holds the value of position next[i] of block 0
    for (int i = 0; i < 50; ++i) {
      next[i] = static_cast<int>(std::find(midpoints.begin(), midpoints.end(), block[i]) - midpoints.begin());
      ASSERT_LT(next[i], 50);
    }
    int length = 0;
    int at = 0;
    do {
      at = next[at];
      ++length;
    } while (at != 0 && length <= 50);
    EXPECT_EQ(length, 50) << "block " << b;
  }
  Solve::BuildPermuteTable();
  EXPECT_NE(Block(1, 50), first[0]);
  EXPECT_EQ(Block(0, 50), midpoints);
}

// One task of 16 hours (8 to 32 hours) for the worker, from Monday 08:00: a single slice, whose
// deviates are block 0 in rising order.
class RiskTest : public AnalysisTest {
 public:
  void SetUp() override {
    AnalysisTest::SetUp();
    task = WorkTask(1, worker, 960, 480, 1920);
    ASSERT_EQ(SolveAll(), kComplete);
    ASSERT_EQ(Solve::SliceList().size(), 1);
  }
  void Run(bool quick, int iterations) {
    Solve::SetRiskIterations(iterations);
    Analyse([&] { Solve::RunRiskAnalysis(quick); });
  }
  // Runs `iterations` iterations of the variant; what went wrong (the first question asked, or the
  // count of results where it is not one for each iteration and the unsampled schedule), empty when
  // they ran.
  QString FaultOfRun(bool quick, int iterations) {
    try {
      Run(quick, iterations);
    } catch (const ErrTrap::CallChain&) {
    }
    if (!prompter.Asked().isEmpty()) return prompter.Asked()[0].text;
    const std::size_t results = Solve::RiskFinishDates().size();
    return results == static_cast<std::size_t>(iterations) + 1 ? QString() : QStringLiteral("%1 results").arg(results);
  }
  Ytask* task = nullptr;
};

TEST_F(RiskTest, FourDetailedIterationsBookTheStrataOfTheEstimates) {
  Run(false, 4);
  // z = −1.1504, −0.3182, 0.3182, 1.1504 give 776, 909, 1062 and 1328 minutes of work.
  QStringList finishes;
  for (const double finish : Solve::RiskFinishDates()) finishes << When(finish);
  EXPECT_EQ(finishes, QStringList({QStringLiteral("Tue 17:00"), QStringLiteral("Tue 13:56"), QStringLiteral("Tue 16:09"),
                                   QStringLiteral("Wed 09:42"), QStringLiteral("Wed 15:08")}));
  std::vector<double> costs;
  for (const praxel::Currency cost : Solve::RiskCosts()) costs.push_back(cost.ToDouble());
  EXPECT_EQ(costs, std::vector<double>({640, 517.3333, 606, 708, 885.3333}));
  EXPECT_EQ(Solve::RiskIteration(), 4);

  EXPECT_EQ(recorder.StatusTexts(), QStringList({QStringLiteral("Risk solve in progress"), QString()}));
  EXPECT_EQ(recorder.Pumps(), 0) << "the analysis state lets no window message run";
  EXPECT_TRUE(recorder.Messages(QStringLiteral("Solving")).isEmpty());
  EXPECT_EQ(Solve::SolveMode(), Solve::ModeRequested);
  EXPECT_EQ(SolveAll(), kComplete);
  EXPECT_EQ(When(task->EarlyFinish()), QStringLiteral("Tue 17:00")) << "the closing solve is unsampled";
}

// Estimates near the largest a task holds are sampled and dated: a slice's share of them never
// overflows.
TEST_F(RiskTest, EstimatesNearTheLargestAreSampled) {
  constexpr std::int32_t kMinutes = 21474837;  // a hundred times this is past the largest whole number
  task->SetEffortUnits(1440);
  task->SetOptimistic(kMinutes);
  task->SetMostLikely(kMinutes);
  task->SetPessimistic(kMinutes);
  project->SetDirty(true);
  ASSERT_EQ(SolveAll(), kComplete);
  const double start = task->EarlyStart();
  Run(false, 2);
  const std::vector<double> finishes = Solve::RiskFinishDates();
  ASSERT_EQ(finishes.size(), 3u);
  for (const double finish : finishes) EXPECT_NEAR(finish - start, kMinutes / 1440.0, 1.0);
}

TEST_F(RiskTest, FourQuickIterationsScaleTheSolvedDurationAndCost) {
  Run(true, 4);
  // The solved 33 hours and 640 scaled by 776, 909, 1062 and 1328 over 960, with no regard to
  // working time.
  const double hours[] = {33, 26.675, 31.246875, 36.50625, 45.65};
  ASSERT_EQ(Solve::RiskFinishDates().size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR((Solve::RiskFinishDates()[i] - At(0, 8)) * 24, hours[i], 1e-6) << i;
  std::vector<double> costs;
  for (const praxel::Currency cost : Solve::RiskCosts()) costs.push_back(cost.ToDouble());
  EXPECT_EQ(costs, std::vector<double>({640, 517.3333, 606, 708, 885.3333}));
  EXPECT_EQ(Solve::SolveMode(), Solve::ModeRequested);
}

// A cost near the largest amount is scaled exactly: its product with the sampled minutes is past
// 64 bits, the scaled cost is not.
TEST_F(RiskTest, QuickIterationsScaleACostNearTheLargest) {
  worker->SetBurdenedRate(praxel::Currency::FromDouble(1e11));
  project->SetDirty(true);
  ASSERT_EQ(SolveAll(), kComplete);
  const praxel::Currency solved = task->LaborCost();
  ASSERT_GT(static_cast<double>(solved.Ticks()) * 1328, 9.3e18);
  Run(true, 4);
  const std::vector<praxel::Currency> costs = Solve::RiskCosts();
  ASSERT_EQ(costs.size(), 5u);
  const int sampled[] = {776, 909, 1062, 1328};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(costs[i + 1].ToDouble(), solved.ToDouble() * sampled[i] / 960, 1.0) << i;
  }
}

TEST_F(RiskTest, OneIterationSamplesTheMostLikelyEstimates) {
  for (const bool quick : {false, true}) {
    Run(quick, 1);
    ASSERT_EQ(Solve::RiskFinishDates().size(), 2u);
    EXPECT_EQ(When(Solve::RiskFinishDates()[1]), QStringLiteral("Tue 17:00")) << quick;
    EXPECT_EQ(Solve::RiskCosts()[1], Solve::RiskCosts()[0]) << quick;
    ASSERT_EQ(SolveAll(), kComplete);
  }
}

// Each pass books other lengths of work and unbooking keeps the splits, so the analysis gives every
// pass fresh calendar days; else each day's chain of slots, and the time of a pass, would grow
// with the iterations.
TEST_F(RiskTest, PassesDoNotPileUpSplitsInTheCalendar) {
  const ForcedWorkers here("1");  // the passes run in this process, on its calendar
  Run(false, 40);
  int pieces = 0;
  for (const Yslot* slot = Solve::FindSlot(*worker, At(1, 0)); slot != nullptr; slot = slot->NextSlot) ++pieces;
  EXPECT_LE(pieces, 8) << "Tuesday: the shift's six runs and the last pass's one split";
}

TEST_F(RiskTest, ProgressShowsEachPercentOnceBelowAHundred) {
  Run(true, 100);
  QStringList expected{QStringLiteral("Risk 0% ...")};
  for (int percent = 1; percent <= 99; ++percent) expected << QStringLiteral("Risk %1% ...").arg(percent);
  EXPECT_EQ(recorder.Messages(QStringLiteral("Risk")), expected);
}

// The most iterations a run holds: a deviate per slice and iteration counted in a Long (and the
// progress counting one iteration more), and with the memory known, 4 bytes a slice and 80 for
// the result of each iteration, the unsampled one too.
TEST(RiskIterationsBound, IsTheLargestNumberThatFits) {
  const struct {
    std::int64_t slices;
    std::size_t available;
    std::int32_t largest;
  } cases[] = {
      {1, 0, 2147483646},          {2, 0, 1073741823},     {3, 0, 715827882},
      {0, 0, 2147483646},          {1, 84 * 1001, 1000},   {1, 84 * 1001 - 1, 999},
      {10, 120 * 5000001, 5000000}, {2, std::size_t{1} << 62, 1073741823}, {5, 99, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Solve::LargestRiskIterations(c.slices, c.available), c.largest) << c.slices << " slices, " << c.available;
  }
}

// More iterations than fit are refused before any room is taken for them, naming the largest and
// what bounds the memory, in the user's number form: here one slice, in 84 bytes an iteration, or
// a table of 2147483647 deviates when the memory is not known. Where not even one fits, no number
// is offered.
TEST_F(RiskTest, MoreIterationsThanFitAreRefusedNamingTheLargest) {
  using Solve::MemoryBound;
  using Solve::MemoryRoom;
  const QLocale c = QLocale::c();
  const QLocale german(QLocale::German, QLocale::Germany);
  const struct {
    std::int32_t iterations;
    MemoryRoom room;
    std::size_t previous;
    QLocale locale;
    const char* refusal;
    std::size_t margin = 0;  // of the room, that the number named leaves unused
  } cases[] = {
      {1000, {84 * 1001, MemoryBound::Unknown}, 0, c, ""},
      {1001, {84 * 1001, MemoryBound::Unknown}, 0, c,
       "The number of iterations must be at most 1000: the deviates of this plan's 1 slice and the results of more "
       "iterations do not fit in the memory available (0 MB)."},
      {1001, {84 * 1001, MemoryBound::Unknown}, 0, german,
       "The number of iterations must be at most 1.000: the deviates of this plan's 1 slice and the results of more "
       "iterations do not fit in the memory available (0 MB)."},
      {20000000, {std::size_t{1500} << 20, MemoryBound::AddressSpaceLimit}, std::size_t{12} << 20, german,
       "The number of iterations must be at most 18.724.570: the deviates of this plan's 1 slice and the results of "
       "more iterations do not fit in the memory available (1.500 MB left under this program's address space limit, "
       "with the 12 MB the previous analysis's results hold, which a new one frees)."},
      {2000, {84 * 1001, MemoryBound::Machine}, 0, c,
       "The number of iterations must be at most 1000: the deviates of this plan's 1 slice and the results of more "
       "iterations do not fit in the memory available (0 MB free on this computer)."},
      {1, {84, MemoryBound::AddressSpaceLimit}, 0, c, "Not enough memory to run the risk analysis."},
      {5, {1, MemoryBound::MemoryGroup}, 0, german, "Not enough memory to run the risk analysis."},
      {2147483646, {}, 0, c, ""},
      {2147483647, {}, 0, c,
       "The number of iterations must be at most 2147483646: the table of deviates of this plan's 1 slice holds no "
       "more than 2147483647 entries."},
      // A margin narrows the number named, not the numbers let through: what fits in the whole room
      // runs, and what does not is offered the number that leaves the margin free, but never fewer
      // than three quarters of what fits (of 1000: 750, and of 2 both), however wide the margin.
      {1000, {84 * 1001, MemoryBound::Machine}, 0, c, "", 84 * 500},
      {1001, {84 * 1001, MemoryBound::Machine}, 0, c,
       "The number of iterations must be at most 900: the deviates of this plan's 1 slice and the results of more "
       "iterations do not fit in the memory available (0 MB free on this computer).",
       84 * 100},
      {1001, {84 * 1001, MemoryBound::Machine}, 0, c,
       "The number of iterations must be at most 750: the deviates of this plan's 1 slice and the results of more "
       "iterations do not fit in the memory available (0 MB free on this computer).",
       84 * 500},
      {3, {84 * 3, MemoryBound::AddressSpaceLimit}, 0, c,
       "The number of iterations must be at most 2: the deviates of this plan's 1 slice and the results of more "
       "iterations do not fit in the memory available (0 MB left under this program's address space limit).",
       84 * 5},
      {2, {84 * 1, MemoryBound::AddressSpaceLimit}, 0, c, "Not enough memory to run the risk analysis.", 84 * 5},
      {2147483647, {}, 0, c,
       "The number of iterations must be at most 2147483646: the table of deviates of this plan's 1 slice holds no "
       "more than 2147483647 entries.",
       84 * 5},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(Solve::RiskIterationsRefusal(each.iterations, each.room, each.previous, each.locale, each.margin),
              QString::fromUtf8(each.refusal))
        << each.iterations << " in " << each.room.bytes;
  }

  // A run past what the table counts is a caller's fault; one past the memory available now is a
  // shortage, told in words.
  const struct {
    std::int32_t iterations;
    const char* told;
  } runs[] = {{std::numeric_limits<std::int32_t>::max(), "Internal error 10000: The number of iterations must be at most "},
              {std::numeric_limits<std::int32_t>::max() - 1, "Not enough memory to run the risk analysis."}};
  qsizetype asked = 0;
  for (const auto& run : runs) {
    prompter.Answer(praxel::AnswerAbort);
    EXPECT_THROW(Run(true, run.iterations), ErrTrap::CallChain);
    ASSERT_EQ(prompter.Asked().size(), ++asked);
    EXPECT_TRUE(prompter.Asked().last().text.startsWith(QString::fromUtf8(run.told)))
        << prompter.Asked().last().text.toStdString();
    EXPECT_LT(Solve::PermuteTable().size(), 1000u);
    EXPECT_LT(Solve::RiskFinishDates().size(), 1000u);
    EXPECT_EQ(Solve::SolveMode(), Solve::ModeIdle);
  }
}

#if !defined(__SANITIZE_ADDRESS__)
// In a child process under an address space limit: the limit is set to the address space taken
// now and `more` bytes; on failure the child ends with code 3.
void LimitAddressSpaceTo(std::size_t more) {
  const QString status = testsupport::ReadTextFile(QStringLiteral("/proc/self/status"));
  const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("VmSize:\\s*(\\d+) kB")).match(status);
  const rlimit limit{static_cast<rlim_t>(size.captured(1).toULongLong() * 1024 + more), RLIM_INFINITY};
  if (!size.hasMatch() || setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(3);
}

// Ends the child with code 4, telling what failed.
[[noreturn]] void FailInChild(const char* what, const QString& text) {
  std::fprintf(stderr, "%s: %s\n", what, text.toLocal8Bit().constData());
  std::_Exit(4);
}

// The number a refusal of more iterations than the table counts names under the address space
// limit; the child fails when the refusal says otherwise.
std::int32_t NamedUnderTheLimit() {
  const QString refusal = Solve::RiskIterationsRefusal(std::numeric_limits<std::int32_t>::max() - 1, QLocale::c());
  const QRegularExpressionMatch named =
      QRegularExpression(QStringLiteral("^The number of iterations must be at most (\\d+): .* left under this "
                                        "program's address space limit\\)\\.$"))
          .match(refusal);
  if (!named.hasMatch()) FailInChild("refusal", refusal);
  return named.captured(1).toInt();
}

// `iterations` typed again are let through and run in the variant; the child fails naming `what`
// where they are refused or the run goes wrong.
void RunTypedAgain(RiskTest& test, bool quick, std::int32_t iterations, const char* what) {
  if (const QString again = Solve::RiskIterationsRefusal(iterations, QLocale::c()); !again.isEmpty()) {
    FailInChild(what, again);
  }
  if (const QString fault = test.FaultOfRun(quick, iterations); !fault.isEmpty()) FailInChild(what, fault);
}
#endif

// The count a refusal names runs, under an address space limit (in a child process, whose exit
// code and message are the verdict): the number named is run, the same number again with the
// first run's results still held, and where the limit leaves room for not even one iteration the
// refusal offers none.
TEST_F(RiskTest, TheNumberARefusalNamesRunsUnderAnAddressSpaceLimit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves the address space a limit would bound; run in a Release build";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto runUnderLimits = [this] {
    LimitAddressSpaceTo(std::size_t{8} << 20);
    const QString none = Solve::RiskIterationsRefusal(1000, QLocale::c());
    if (none != QStringLiteral("Not enough memory to run the risk analysis.")) FailInChild("8 MB", none);

    LimitAddressSpaceTo(std::size_t{64} << 20);
    const std::int32_t most = NamedUnderTheLimit();
    for (int run = 1; run <= 2; ++run) {
      RunTypedAgain(*this, true, most, run == 1 ? "first run" : "second run");
      // The run ends asking for a normal solve, as the window makes before the next command.
      if (const QString solved = SolveAll(); solved != kComplete) FailInChild("solve", solved);
    }
    std::fprintf(stderr, "ran %d twice\n", most);
    std::_Exit(most > 100000 ? 0 : 5);
  };
  EXPECT_EXIT(runUnderLimits(), testing::ExitedWithCode(0), "ran [0-9]+ twice\n");
#endif
}

// The number a refusal names leaves room to run: typed again after the program has taken a few
// megabytes more meanwhile (a message shown, a library loaded), it is let through and runs.
TEST_F(RiskTest, TheNumberARefusalNamesIsLetThroughAfterTheProgramTookALittleMore) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves the address space a limit would bound; run in a Release build";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto runUnderLimit = [this] {
    LimitAddressSpaceTo(std::size_t{64} << 20);
    const std::int32_t most = NamedUnderTheLimit();
    std::vector<char> meanwhile(std::size_t{4} << 20, 'x');
    RunTypedAgain(*this, true, most, "typed again");
    std::fprintf(stderr, "ran %d with %zu bytes more\n", most, meanwhile.size());
    std::_Exit(most > 100000 ? 0 : 5);
  };
  EXPECT_EXIT(runUnderLimit(), testing::ExitedWithCode(0), "ran [0-9]+ with [0-9]+ bytes more\n");
#endif
}

// Near the edge of an address space limit, where the room left for the results is no more than
// the margin a refusal keeps for the number it names, that number is still most of what fits: it
// is let through and runs in both variants, and twice it is refused.
TEST_F(RiskTest, TheNumberARefusalNamesNearTheEdgeOfTheLimitIsMostOfWhatFits) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves the address space a limit would bound; run in a Release build";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto runUnderLimit = [this] {
    // 32 MB are kept beside the results: 8 MB are left for them.
    LimitAddressSpaceTo(std::size_t{40} << 20);
    const std::int32_t most = NamedUnderTheLimit();
    if (const QString twice = Solve::RiskIterationsRefusal(2 * most, QLocale::c()); twice.isEmpty()) {
      FailInChild("twice the number named let through", QString::number(2 * most));
    }
    for (const bool quick : {true, false}) {
      RunTypedAgain(*this, quick, most, quick ? "quick run" : "detailed run");
      if (const QString solved = SolveAll(); solved != kComplete) FailInChild("solve", solved);
    }
    std::fprintf(stderr, "ran %d, refused %d\n", most, 2 * most);
    std::_Exit(0);
  };
  EXPECT_EXIT(runUnderLimit(), testing::ExitedWithCode(0), "ran [0-9]+, refused [0-9]+\n");
#endif
}

// A task dated by its dependencies alone has no estimate: its sampled minutes are 0, and in the
// quick variant it finishes at its start. Here it waits for Monday 08:00 and must finish with the
// work, so the solve dates it Monday 08:00 to Tuesday 17:00; the work's 33 hours scaled by 852 and
// 1068 (z = -0.6742 and 0.6742, 960 -+ 0.6742 x 480 / 3) over 960 minutes end on Tuesday 13:17:15
// and Tuesday 20:42:45, and the project with them. Kept at its solved 33 hours, the waiting task
// would end the first at Tuesday 17:00.
TEST_F(RiskTest, QuickATaskWithoutEstimatesFinishesAtItsStart) {
  task->SetPessimistic(1440);
  Ytask* wait = AddTask(2, 0, 0);
  StartAt(wait, At(0, 8));
  Depend(wait, task, 100, 100);
  project->SetDirty(true);
  ASSERT_EQ(SolveAll(), kComplete);
  ASSERT_EQ(When(wait->EarlyStart()), QStringLiteral("Mon 08:00"));
  ASSERT_EQ(When(wait->EarlyFinish()), QStringLiteral("Tue 17:00"));
  Run(true, 2);
  const std::vector<double> finishes = Solve::RiskFinishDates();
  ASSERT_EQ(finishes.size(), 3u);
  EXPECT_EQ(When(finishes[0]), QStringLiteral("Tue 17:00"));
  EXPECT_NEAR((finishes[1] - At(0, 8)) * 24, 33.0 * 852 / 960, 1e-6);
  EXPECT_NEAR((finishes[2] - At(0, 8)) * 24, 33.0 * 1068 / 960, 1e-6);
  std::vector<double> costs;
  for (const praxel::Currency cost : Solve::RiskCosts()) costs.push_back(cost.ToDouble());
  EXPECT_EQ(costs, std::vector<double>({640, 568, 712}));
}

// A task with no most likely estimate but a pessimistic one samples minutes above 0 only on the
// upper strata: there the quick variant keeps its solved duration (all of Monday), nothing to
// scale it by; on the others it finishes at its start, and the project with the work at Monday
// 17:00.
TEST_F(RiskTest, QuickATaskWithoutAMostLikelyEstimateKeepsItsDurationWhenSampledAboveZero) {
  Ytask* wait = AddTask(2, 0, 0);
  wait->SetPessimistic(600);
  StartAt(wait, At(0, 0));
  CloseProject();
  task->SetMostLikely(480);
  task->SetOptimistic(480);
  task->SetPessimistic(480);
  project->SetDirty(true);
  ASSERT_EQ(SolveAll(), kComplete);
  ASSERT_EQ(When(wait->EarlyFinish()), QStringLiteral("Tue 00:00"));
  Run(true, 4);
  QStringList finishes;
  for (const double finish : Solve::RiskFinishDates()) finishes << When(finish);
  EXPECT_EQ(finishes, QStringList({QStringLiteral("Tue 00:00"), QStringLiteral("Mon 17:00"), QStringLiteral("Mon 17:00"),
                                   QStringLiteral("Tue 00:00"), QStringLiteral("Tue 00:00")}));
}

}  // namespace
