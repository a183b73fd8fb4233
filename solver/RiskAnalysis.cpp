#include "RiskAnalysis.h"

#include "AnalysisRun.h"
#include "AnalysisWorkers.h"
#include "Check.h"
#include "Common.h"
#include "ForwardPass.h"
#include "Guard.h"
#include "Poll.h"
#include "Random.h"
#include "ResourceCalendar.h"
#include "RiskResults.h"
#include "RunChecks.h"
#include "Rounding.h"
#include "RuntimeError.h"
#include "SliceOrder.h"
#include "SolveState.h"
#include "TaskResults.h"
#include "Yproject.h"
#include "Yslice.h"
#include "Ytask.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace Solve {

namespace {

std::int32_t riskIterations = 0;
std::int32_t riskIteration = 0;
std::vector<float> permuteTable;
RiskResults results;
const Yproject* riskProject = nullptr;  // the active project of the run the results come from

// The sampled minutes of a task at the deviate z: the most likely estimate moved by z thirds of
// the distance to the pessimistic estimate (z above 0) or to the optimistic one. Not clamped: a
// deviate beyond ±3 leaves the estimates' range, and the result may be 0 or below. Minutes past
// what a pass counts (a Long; for calendar time, from a time of day) stop the run naming the task
// and the estimate sampled.
std::int32_t SampledMinutes(const Ytask& task, float z) {
  const std::int32_t mostLikely = task.MostLikely();
  const bool above = z > 0.0f;
  const std::int32_t spread =
      above ? praxel::SubChecked(task.Pessimistic(), mostLikely) : praxel::SubChecked(mostLikely, task.Optimistic());
  const double minutes = std::nearbyint(mostLikely + z * static_cast<double>(spread) / 3.0);
  const double largest = task.EffortUnits() > 0 ? kCountableMinutes : std::numeric_limits<std::int32_t>::max();
  if (!(minutes <= largest && minutes >= std::numeric_limits<std::int32_t>::min())) {
    const QString field = above ? QStringLiteral("Pessimistic") : QStringLiteral("Optimistic");
    praxel::RaiseInputError(ValueOwnerText(task) + QStringLiteral("its %1 of %2 minutes samples to %3 minutes, more "
                                                                  "than a solve counts.")
                                                       .arg(field)
                                                       .arg(above ? task.Pessimistic() : task.Optimistic())
                                                       .arg(minutes, 0, 'f', 0));
  }
  return praxel::ToLong(minutes);
}

// `cost` × minutes ÷ mostLikely in ten-thousandths: the product taken in 128 bits (a cost near the
// largest times a sampled estimate is past 64) and divided as a double, the quotient rounded half
// to even; a quotient past the money range is an overflow.
praxel::Currency ScaledCost(praxel::Currency cost, std::int32_t minutes, std::int32_t mostLikely) {
  const __int128 product = static_cast<__int128>(cost.Ticks()) * minutes;
  return praxel::Currency::FromTicks(praxel::ToLongLong(static_cast<double>(product) / mostLikely));
}

// Whether the table and the results were made for the present slices and iterations. A failed
// preparation that the user chose to ignore must not let a variant read outside the table.
void RequirePrepared() {
  const auto slices = static_cast<std::size_t>(SliceList().size());
  TRAP_ASSERT(riskIterations >= 1 && permuteTable.size() == slices * static_cast<std::size_t>(riskIterations) &&
                  results.Iterations() == riskIterations,
              "PrepareRiskSolve runs before the passes");
}

// The deviate of slice `b` (counted from 0 in SliceList) in iteration `k`.
float Deviate(qsizetype b, std::int32_t k) {
  return permuteTable[static_cast<std::size_t>(b) * static_cast<std::size_t>(riskIterations) + static_cast<std::size_t>(k) - 1];
}

// "Risk 12% ...", shown when the percentage has grown; it never reaches 100.
void ShowProgress(std::int32_t k, int& lastShown) {
  const std::int32_t percent = RiskProgressPercent(k, riskIterations);
  if (percent <= lastShown) return;
  lastShown = percent;
  SetSolveMessage(QStringLiteral("Risk %1% ...").arg(percent));
}

// A pass that stopped on a solve error left half-solved dates: the run records nothing more.
// (No pass halts while the preconditions hold.)
bool Stopped() { return SolveMode() != ModeAnalysis; }

// Dates one slice for the quick variant: after its predecessors and its task's earlier slices, its
// duration and cost of the last solve scaled by its sampled minutes over the most likely ones.
void DateQuick(Yslice& slice, float z) {
  Ytask& task = *slice.Task;
  if (slice.FromPercent == 0) {
    StoreEarlyStart(task, 0.0);
    StoreEarlyFinish(task, 0.0);
    StoreLaborCost(task, praxel::Currency());
  }
  if (task.Subproject() != nullptr) {
    SolveSubproject(slice);
    return;
  }
  slice.EarlyStart = QuickStart(slice);
  slice.EarlyFinish = slice.EarlyStart;
  slice.LaborCost = praxel::Currency();
  const std::int32_t minutes = SampledMinutes(task, z);
  const std::int32_t mostLikely = task.MostLikely();
  // A slice whose sampled minutes are 0 or less, or which took no time in the solved schedule,
  // finishes at its start with no labour cost: so does one of a task dated by its dependencies
  // alone, which has no estimate to sample.
  if (slice.MostLikelyDuration > 0.0 && minutes > 0) {
    if (mostLikely == 0) {
      // Sampled minutes but nothing to scale them by: the duration and cost of the solved schedule.
      slice.EarlyFinish = slice.EarlyStart + slice.MostLikelyDuration;
      slice.LaborCost = slice.MostLikelyCost;
    } else {
      slice.EarlyFinish = slice.EarlyStart + slice.MostLikelyDuration * minutes / mostLikely;
      slice.LaborCost = ScaledCost(slice.MostLikelyCost, minutes, mostLikely);
    }
  }
  StoreLaborCost(task, task.LaborCost() + slice.LaborCost);
  StoreEarlyFinish(task, slice.EarlyFinish);
  // The task's first slice gives it its start, so that the task counts in the project's dates.
  if (task.EarlyStart() == 0.0) StoreEarlyStart(task, slice.EarlyStart);
}

}  // namespace

std::int32_t RiskIterations() { return riskIterations; }

void SetRiskIterations(std::int32_t Iterations) { riskIterations = Iterations; }

namespace {

// The memory an iteration takes: a deviate for each slice, and its result (RiskResults).
std::int64_t IterationBytes(std::int64_t slices) {
  return slices * std::int64_t{sizeof(float)} + RiskResults::kBytesPerResult;
}

// The most iterations whose table a Long counts; the progress counts one more than them.
std::int32_t LargestCounted(std::int64_t slices) {
  constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max() - 1;
  return slices > 1 ? static_cast<std::int32_t>(std::numeric_limits<std::int32_t>::max() / slices) : kLargest;
}

// What sets the bound of the room a refusal names, in words.
QString BoundText(MemoryBound bound) {
  switch (bound) {
    case MemoryBound::Machine:
      return QStringLiteral(" free on this computer");
    case MemoryBound::MemoryGroup:
      return QStringLiteral(" left under the memory limit of this program's group");
    case MemoryBound::AddressSpaceLimit:
      return QStringLiteral(" left under this program's address space limit");
    case MemoryBound::DataLimit:
      return QStringLiteral(" left under this program's data limit");
    case MemoryBound::Unknown:
      break;
  }
  return QString();
}

QString Megabytes(std::size_t bytes, const QLocale& locale) {
  return locale.toString(static_cast<qulonglong>(bytes / (std::size_t{1} << 20)));
}

}  // namespace

std::int32_t LargestRiskIterations(std::int64_t slices, std::size_t available) {
  const std::int32_t counted = LargestCounted(slices);
  if (available == 0) return counted;
  // The unsampled result takes its room too.
  const std::int64_t held = static_cast<std::int64_t>(available / static_cast<std::size_t>(IterationBytes(slices))) - 1;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(held, 0, counted));
}

QString RiskIterationsRefusal(std::int32_t Iterations, const MemoryRoom& room, std::size_t previous,
                              const QLocale& locale, std::size_t margin) {
  const auto slices = static_cast<std::int64_t>(SliceList().size());
  const std::int32_t fitting = LargestRiskIterations(slices, room.bytes);
  if (Iterations <= fitting) return QString();
  // The number named leaves the margin unused (1 byte: known, and none left), but is never below
  // three quarters of what fits: where little room is left, the margin would be most of it.
  const std::size_t namedIn = room.bytes == 0 ? 0 : room.bytes > margin ? room.bytes - margin : 1;
  const std::int32_t largest = std::max(LargestRiskIterations(slices, namedIn), fitting - fitting / 4);
  if (largest < 1) return QStringLiteral("Not enough memory to run the risk analysis.");
  const QString slicesText =
      slices == 1 ? QStringLiteral("1 slice") : QStringLiteral("%1 slices").arg(locale.toString(slices));
  if (largest < LargestCounted(slices)) {
    const QString freed =
        previous == 0 ? QString()
                      : QStringLiteral(", with the %1 MB the previous analysis's results hold, which a new one frees")
                            .arg(Megabytes(previous, locale));
    return QStringLiteral("The number of iterations must be at most %1: the deviates of this plan's %2 and the "
                          "results of more iterations do not fit in the memory available (%3 MB%4%5).")
        .arg(locale.toString(largest), slicesText, Megabytes(room.bytes, locale), BoundText(room.bound), freed);
  }
  return QStringLiteral("The number of iterations must be at most %1: the table of deviates of this plan's %2 holds "
                        "no more than %3 entries.")
      .arg(locale.toString(largest), slicesText, locale.toString(std::numeric_limits<std::int32_t>::max()));
}

namespace {

// What the rest of the program needs beside the tables and results, kept out of the memory they
// may take: the results printed or plotted, and a message and a log entry where memory runs out
// all the same. The run itself takes half of it as its own margin: the memory the program takes
// moves a little between the command's check and the run's, and a number of iterations the
// command let through runs.
constexpr std::size_t kRoomBesideTheResults = std::size_t{32} << 20;
constexpr std::size_t kRunsMargin = kRoomBesideTheResults / 2;
// The number a refusal names keeps this much more beside the results than the check of a number
// typed: the memory the program takes grows a little before the user types it again (the message
// shown, a library or a thread's stack taken on meanwhile, the next run of pxtool), and the
// number named is let through then. Near the edge of the memory it keeps at most a quarter of the
// room, so that the number named stays close to what fits.
constexpr std::size_t kNamedCountsMargin = kRoomBesideTheResults / 4;

// The memory the previous run's table and results hold, which the next run frees first.
std::size_t HeldByThePreviousRun() { return permuteTable.capacity() * sizeof(float) + results.HeldBytes(); }

// The room for the table and results in the memory available now, the previous run's counted in,
// less `beside` (0 bytes: not known; 1: known, and none).
MemoryRoom RoomForTheResults(std::size_t beside) {
  MemoryRoom room = AvailableRoom();
  if (room.bytes == 0) return room;
  const std::size_t available = room.bytes + HeldByThePreviousRun();
  room.bytes = available > beside ? available - beside : 1;
  return room;
}

// A number of iterations that the memory available now does not hold, less the run's margin, is a
// shortage, told as one.
void RefuseUnlessRoomFor(std::int32_t Iterations) {
  const MemoryRoom room = RoomForTheResults(kRunsMargin);
  if (Iterations > LargestRiskIterations(SliceList().size(), room.bytes)) throw std::bad_alloc();
}

}  // namespace

QString RiskIterationsRefusal(std::int32_t Iterations, const QLocale& locale) {
  return RiskIterationsRefusal(Iterations, RoomForTheResults(kRoomBesideTheResults), HeldByThePreviousRun(), locale,
                               kNamedCountsMargin);
}

std::int32_t RiskIteration() { return riskIteration; }

const std::vector<float>& PermuteTable() { return permuteTable; }

const std::vector<double>& RiskFinishDates() { return results.FinishDates(); }

const std::vector<praxel::Currency>& RiskCosts() { return results.Costs(); }

const Yproject* RiskProject() { return riskProject; }

void SetRiskResults(const Yproject* Project, const RiskResults& Results) {
  results = Results;
  riskProject = Project;
}

void ClearRiskResults() {
  results = RiskResults();
  riskProject = nullptr;
}

void ForgetRiskProject(const Ypooled* Object) {
  if (Object != nullptr && Object == riskProject) ClearRiskResults();
}

float PtoZ(float p) {
  float z = 0.0f;
  ErrTrap::Guarded(QStringLiteral("Solve:PtoZ"), [&] {
    if (!(p > 0.0f && p < 1.0f)) throw praxel::RuntimeError(praxel::errInvalidCall, QStringLiteral("Invalid procedure call or argument"));
    const float q = p > 0.5f ? 1.0f - p : p;
    const auto t = static_cast<float>(std::sqrt(-2.0 * std::log(q)));
    const auto numerator = static_cast<float>(2.515517 + 0.802853 * t + 0.010328 * t * t);
    const auto denominator = static_cast<float>(1.0 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t * t * t);
    z = t - numerator / denominator;
    if (p < 0.5f) z = -z;
  });
  return z;
}

std::int32_t RiskProgressPercent(std::int32_t k, std::int32_t n) {
  // Counted in 64 bits: every number of iterations the refusal lets through runs.
  return static_cast<std::int32_t>(std::int64_t{k} * 100 / (std::int64_t{n} + 1));
}

float StratumDeviate(std::int32_t i, std::int32_t n) {
  float z = 0.0f;
  ErrTrap::Guarded(QStringLiteral("Solve:StratumDeviate"), [&] {
    TRAP_ASSERT(n >= 1 && i >= 0 && i < n, "a stratum of at least one");
    // (2i + 1) ÷ 2N in double precision, then single. From 2^24 strata on, single precision
    // rounds the top midpoints to 1; such a midpoint is taken by its distance from 1,
    // (2(N − 1 − i) + 1) ÷ 2N, which single precision keeps, on the upper tail.
    const double twiceN = 2.0 * n;
    const auto p = static_cast<float>((2.0 * i + 1.0) / twiceN);
    if (p < 1.0f) {
      z = PtoZ(p);
      return;
    }
    const auto tail = static_cast<float>((2.0 * (std::int64_t{n} - 1 - i) + 1.0) / twiceN);
    z = -PtoZ(tail);
  });
  return z;
}

void BuildPermuteTable() {
  ErrTrap::Guarded(QStringLiteral("Solve:BuildPermuteTable"), [&] {
    const std::int32_t n = riskIterations;
    TRAP_ASSERT(n >= 1, "an analysis runs at least one iteration");
    const std::int32_t size = praxel::MulChecked<std::int32_t>(static_cast<std::int32_t>(SliceList().size()), n);
    permuteTable.assign(static_cast<std::size_t>(size), 0.0f);
    if (size == 0) return;
    // Block 0: the deviates of the N strata midpoints, ascending.
    for (std::int32_t i = 0; i < n; ++i) permuteTable[static_cast<std::size_t>(i)] = StratumDeviate(i, n);
    // Every further block: a random permutation of block 0, built inside out. r stays below k, so
    // the permutation is a single cycle.
    for (std::int32_t j = n; j < size; j += n) {
      float* block = &permuteTable[static_cast<std::size_t>(j)];
      block[0] = permuteTable[0];
      for (std::int32_t k = 1; k < n; ++k) {
        std::int32_t r = static_cast<std::int32_t>(std::floor(praxel::Rnd() * k));
        if (r >= k) r = k - 1;  // a number just below 1 must not round up to k
        block[k] = block[r];
        block[r] = permuteTable[static_cast<std::size_t>(k)];
      }
    }
  });
}

void PrepareRiskSolve() {
  ErrTrap::Guard guard(QStringLiteral("Solve:PrepareRiskSolve"));
  // The previous run's table and results make room for this run's before it takes any.
  guard([&] {
    permuteTable = std::vector<float>();
    results = RiskResults();
  });
  guard([&] { BuildPermuteTable(); });
  guard([&] { results.Clear(riskIterations); });
  guard([&] { riskProject = Common::ThisProject(); });
  guard([&] { riskIteration = 0; });
  guard([&] { RecordRiskResult(); });
  guard([&] {
    for (Yslice* slice : SliceList()) {
      slice->MostLikelyDuration = slice->EarlyFinish - slice->EarlyStart;
      slice->MostLikelyCost = slice->LaborCost;
    }
  });
}

namespace {

// The active project's finish and total cost as they stand.
IterationOutcome ActiveOutcome() {
  const Yproject* active = Common::ThisProject();
  TRAP_ASSERT(active != nullptr, "an analysis runs on the active project");
  IterationOutcome outcome;
  outcome.finish = active->EarlyFinish();
  outcome.cost = active->TotalCost();
  return outcome;
}

// The passes of a risk analysis: for each iteration, `sample` gives every slice its sampled
// length and `date` dates the slices (False when the pass was stopped); the progress shows and
// the project's finish and cost are recorded. The iterations run in worker processes when there
// are several (AnalysisWorkers.h: `workers`), and here from the first one a worker could not
// complete.
template <class Sample, class Date>
void RunRiskPasses(ErrTrap::Guard& guard, int workers, Sample sample, Date date) {
  bool prepared = false;
  guard([&] {
    prepared = false;
    RequirePrepared();
    prepared = true;
  });
  if (!prepared) return;
  const QList<Yslice*> slices = SliceList();
  int lastShown = 0;
  // One iteration's sampling and passes: False when the pass was stopped.
  const auto iterate = [&](std::int32_t k) {
    riskIteration = k;
    guard([&] {
      for (qsizetype b = 0; b < slices.size(); ++b) sample(*slices.at(b), Deviate(b, k));
    });
    bool dated = true;
    guard([&] { dated = date(slices); });
    return dated;
  };

  std::int32_t k = RunIterationsInWorkers(
      1, riskIterations, workers,
      [&](std::int32_t iteration, IterationOutcome& outcome) {
        if (!iterate(iteration)) return false;
        outcome = ActiveOutcome();
        return true;
      },
      [&](std::int32_t iteration, const IterationOutcome& outcome) {
        riskIteration = iteration;
        guard([&] { ShowProgress(iteration, lastShown); });
        guard([&] { results.RecordSampled(outcome.finish, outcome.cost); });
      },
      [] { return !PollAbort(); }, ForgetCalendarDays);
  for (; k <= riskIterations; ++k) {
    guard([&] { ShowProgress(k, lastShown); });
    if (!iterate(k)) return;
    guard([&] { RecordRiskResult(); });
  }
}

}  // namespace

void DetailedRiskSolve() {
  ErrTrap::Guard guard(QStringLiteral("Solve:DetailedRiskSolve"));
  // Each worker books its own calendars.
  RunRiskPasses(
      guard, AnalysisWorkerCountForSchedule(),
      [](Yslice& slice, float deviate) {
        const std::int32_t minutes = SampledMinutes(*slice.Task, deviate);
        slice.UseMinutes = praxel::ToLong(slice.PercentMinutes(minutes) / 100.0);
      },
      [](const QList<Yslice*>& slices) {
        ResetPriorToPass();
        for (Yslice* slice : slices) {
          if (Stopped()) return false;
          SolveOneSlice(*slice);
        }
        return !Stopped();
      });
}

void QuickRiskSolve() {
  ErrTrap::Guard guard(QStringLiteral("Solve:QuickRiskSolve"));
  RunRiskPasses(
      guard, AnalysisWorkerCount(), [](Yslice& slice, float deviate) { DateQuick(slice, deviate); },
      [](const QList<Yslice*>&) { return true; });
}

void RecordRiskResult() {
  ErrTrap::Guarded(QStringLiteral("Solve:RecordRiskResult"), [&] {
    const IterationOutcome outcome = ActiveOutcome();
    if (riskIteration == 0) {
      results.RecordUnsampled(outcome.finish, outcome.cost);
    } else {
      results.RecordSampled(outcome.finish, outcome.cost);
    }
  });
}

void RunRiskAnalysis(bool Quick) {
  const ErrTrap::Doing doing(QStringLiteral("run the risk analysis"));
  ErrTrap::Guard guard(QStringLiteral("Solve:RunRiskAnalysis"));
  bool ready = false;
  guard([&] {
    ready = false;
    RefuseUnlessReady(QStringLiteral("Risk analysis"));
    if (riskIterations < 1) praxel::RaiseProgramError(QStringLiteral("The number of iterations must be at least 1."));
    // The command refused a number past what the table counts; memory that ran short since its
    // check is told as a shortage.
    const QString tooMany = RiskIterationsRefusal(riskIterations, MemoryRoom{}, 0, QLocale());
    if (!tooMany.isEmpty()) praxel::RaiseProgramError(tooMany);
    RefuseUnlessRoomFor(riskIterations);
    ready = true;
  });
  if (!ready) return;
  RunAnalysis(QStringLiteral("Risk solve in progress"), !Quick, [&] {
    guard([&] { SetSolveMessage(QStringLiteral("Risk 0% ...")); });
    guard([&] { PrepareRiskSolve(); });
    guard([&] {
      if (Quick) {
        QuickRiskSolve();
      } else {
        DetailedRiskSolve();
      }
    });
  });
}

}  // namespace Solve
