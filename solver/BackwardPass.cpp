#include "BackwardPass.h"

#include "Common.h"
#include "Guard.h"
#include "NoWorkSubproject.h"
#include "Poll.h"
#include "OleDate.h"
#include "ProjectFamilies.h"
#include "ShortDate.h"
#include "SliceOrder.h"
#include "SolveState.h"
#include "TaskResults.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Yslice.h"
#include "Ytask.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <algorithm>
#include <limits>

namespace Solve {

double TargetFinish(Yproject& master) {
  const int current = master.CurrentIndex;
  master.CurrentIndex = master.PlanIndex;
  double finish = master.EarlyFinish();
  master.CurrentIndex = current;
  if (finish == 0.0) finish = master.EarlyFinish();
  return finish;
}

namespace {

// A target of +infinity: a family whose master has no finish sets none, and its slices keep only
// what the slices waiting for them in other families ask of them.
constexpr double kNoTarget = std::numeric_limits<double>::infinity();

QHash<const Yproject*, double> TargetFinishes() {
  QHash<const Yproject*, double> targets;
  MasterCache masters;
  QHash<const Yproject*, double> finishes;  // of the masters
  for (const Yproject* project : Common::Projects()) {
    Yproject* master = masters.Of(project);
    auto finish = finishes.constFind(master);
    if (finish == finishes.constEnd()) {
      const double date = TargetFinish(*master);
      finish = finishes.insert(master, date != 0.0 ? date : kNoTarget);
    }
    targets.insert(project, *finish);
  }
  return targets;
}

// Dates are kept to the minute: a late start is before the first day when it lies half a minute
// or more before it. Less is the rounding of the arithmetic (an offset of 15 minutes read back
// from a file's 15 significant digits moves a late start by 1e-17 days), never a date.
constexpr double kHalfMinute = 0.5 / (24 * 60);

// A slice without a date: one of a task standing for a subproject none of whose tasks has a date
// (or of a task of no length at the zero date). Its late dates say nothing, and it misses no target.
bool HasNoDate(const Yslice& slice) { return slice.EarlyStart == 0.0 && slice.EarlyFinish == 0.0; }

// A slice of a task that has no date at all. The empty slice that a dependency from a dated task's
// 0 % cuts off its front has no date of its own when the task starts at the zero date, but the
// task has one.
bool OfTaskWithoutDate(const Yslice& slice) {
  return HasNoDate(slice) && slice.Task->EarlyStart() == 0.0 && slice.Task->EarlyFinish() == 0.0;
}

// Whether the slice takes its date from the predecessor: a slice starts at the latest finish of
// its predecessors (with the offsets of the dependencies on them), or at the zero date. A standing
// task's slice takes the finish of its subproject's last task instead, as the backward pass gives
// it no length of its own; its empty start slice the start of the subproject's first task.
bool DatedBy(const Yslice& slice, const Yslice& predecessor) {
  const bool standing = slice.Task->Subproject() != nullptr;
  if (standing && slice.ToPercent == 0) return predecessor.EarlyStart == slice.EarlyStart;
  const double offset = FindOffset(predecessor.Task, predecessor.ToPercent, slice.Task, slice.FromPercent);
  return (standing ? slice.EarlyFinish : slice.EarlyStart) == std::max(0.0, predecessor.EarlyFinish + offset);
}

// The task without a date that the slice's start comes from: a predecessor it is dated by, or one
// that a predecessor is dated by, and so on back, the nearest first. `undated` is none when the
// slice's start is a date of its own; `waiting` is the slice on the way that waits for it directly.
struct UndatedCause {
  const Yslice* undated = nullptr;
  const Yslice* waiting = nullptr;
};

UndatedCause StartsFromNoDate(const Yslice& slice) {
  QList<const Yslice*> road{&slice};
  QSet<const Yslice*> seen{&slice};
  for (qsizetype next = 0; next < road.size(); ++next) {
    const Yslice& waiting = *road.at(next);
    for (const Yslice* predecessor : waiting.BackwardList) {
      if (seen.contains(predecessor) || !DatedBy(waiting, *predecessor)) continue;
      if (OfTaskWithoutDate(*predecessor)) return {predecessor, &waiting};
      seen.insert(predecessor);
      road.append(predecessor);
    }
  }
  return {};
}

// "Date out of range": the slice would have to start before the first day for its master to finish
// by its target. Where it starts from a task without a date, directly or through the tasks it
// waits for, that task is the one to mend, and the message names it first.
void LateStartOutOfRange(const Yslice& slice, double target) {
  const Ytask& task = *slice.Task;
  const QString caption = task.NamedWithProject();
  // A family without a finish sets no target: a slice of it is held only by the tasks of other
  // families that wait for it.
  const QString tooEarly =
      target == kNoTarget
          ? QStringLiteral("would have to start %1 for the tasks of other projects that wait for it.")
                .arg(praxel::OutsideSolveDaysText(slice.LateStart))
          : QStringLiteral("would have to start %1 for %2 to finish by %3 as its plan journal holds.")
                .arg(praxel::OutsideSolveDaysText(slice.LateStart), task.Project()->Master()->ProjectName(),
                     praxel::ShortDateText(target));
  const UndatedCause cause = StartsFromNoDate(slice);
  if (cause.undated == nullptr) {
    SolveError(QStringLiteral("Date out of range: %1 %2").arg(caption, tooEarly), slice.Task);
    return;
  }
  const Ytask& undated = *cause.undated->Task;
  const Yproject* subproject = undated.Subproject();
  const QString why = subproject != nullptr
                          ? QStringLiteral(" (no task of %1 has one in this journal)").arg(subproject->ProjectName())
                          : QString();
  const Ytask& waiting = *cause.waiting->Task;
  const QString through = &waiting == &task ? QString() : QStringLiteral(" through %1").arg(waiting.NamedWithProject());
  SolveError(QStringLiteral("Date out of range: %1 has no date%2, and %3, which waits for it%4, %5")
                 .arg(undated.NamedWithProject(), why, caption, through, tooEarly),
             cause.undated->Task);
}

}  // namespace

void ReverseSolve(PredecessorOffsets* offsets) {
  ErrTrap::Guard guard(QStringLiteral("Solve:ReverseSolve"));
  const QList<Yslice*> slices = SliceList();
  QHash<const Yproject*, double> targets;
  bool stopped = false;
  // Runs `visit` on each slice in the given direction, polling before each.
  const auto walk = [&](bool backwards, auto visit) {
    if (stopped) return;
    for (qsizetype i = 0; i < slices.size(); ++i) {
      Yslice* slice = slices.at(backwards ? slices.size() - 1 - i : i);
      if (PollAbort()) {
        stopped = true;
        return;
      }
      guard([&] { visit(*slice); });
    }
  };

  guard([&] { targets = TargetFinishes(); });
  walk(false, [&](Yslice& slice) { slice.LateFinish = targets.value(slice.Task->Project(), kNoTarget); });
  // The offset of the predecessor's dependency, in the order the walk below asks for them: from
  // the offsets kept, or looked up and kept once a whole walk has looked them up.
  const bool kept = offsets != nullptr && !offsets->empty();
  PredecessorOffsets found;
  std::size_t next = 0;
  const auto offsetOf = [&](const Yslice& predecessor, const Yslice& slice) {
    if (kept && next < offsets->size()) return (*offsets)[next++];
    const double offset = FindOffset(predecessor.Task, predecessor.ToPercent, slice.Task, slice.FromPercent);
    if (offsets != nullptr) found.push_back(offset);
    return offset;
  };
  // The last slice in the solve order whose late start falls before the first day a solve can
  // date: the one whose own length leaves no room before its target (the slices it waits for fall
  // before the first day only through it).
  const Yslice* tooEarly = nullptr;
  walk(true, [&](Yslice& slice) {
    if (slice.Task->Subproject() == nullptr) {
      slice.LateStart = slice.LateFinish - (slice.EarlyFinish - slice.EarlyStart);
    } else {
      slice.LateStart = slice.LateFinish;
    }
    if (tooEarly == nullptr && slice.LateStart <= praxel::kFirstSolveDay - kHalfMinute && !HasNoDate(slice)) {
      tooEarly = &slice;
    }
    // The empty slice at the start of a standing task waits for its subproject's start, which the
    // tasks that start first make: each of them must start, not finish, by the slice's late start,
    // and the tasks that start later are free of it. The tasks of its own dependencies (of a
    // subproject without work) must finish by it where it has a date; a standing task without one
    // holds nothing back.
    const Yproject* startOf = slice.ToPercent == 0 ? slice.Task->Subproject() : nullptr;
    const bool holdsBack = slice.Task->Subproject() == nullptr || !OfTaskWithoutDate(slice);
    for (Yslice* predecessor : slice.BackwardList) {
      double latest = slice.LateStart - offsetOf(*predecessor, slice);
      if (!holdsBack) continue;
      if (startOf != nullptr && predecessor->Task->Project() == startOf) {
        if (predecessor->EarlyStart > slice.EarlyStart) continue;
        latest += predecessor->EarlyFinish - predecessor->EarlyStart;
      }
      if (latest < predecessor->LateFinish) predecessor->LateFinish = latest;
    }
    // Nothing asked a date of it: it has none.
    if (slice.LateFinish == kNoTarget) slice.LateStart = slice.LateFinish = 0.0;
  });
  if (offsets != nullptr && !kept && !stopped) *offsets = std::move(found);
  // Stopped early, the slices the walk did not reach keep no target for the next solve to find.
  if (stopped) {
    for (Yslice* slice : slices) {
      if (slice->LateFinish == kNoTarget) slice->LateStart = slice->LateFinish = 0.0;
    }
  }
  // A task keeps no late date before the first day, which no date could show or a file hold.
  // So does a task standing for a subproject without a dated task, dated where it could start:
  // its slices hold its late dates, as a plain task's do.
  walk(false, [&](Yslice& slice) {
    Ytask* task = slice.Task;
    if (task->Subproject() != nullptr && !DatedWithoutWork(*task)) return;
    if (slice.FromPercent == 0) StoreLateStart(*task, std::max(slice.LateStart, praxel::kFirstSolveDay));
    if (slice.ToPercent == 100) StoreLateFinish(*task, std::max(slice.LateFinish, praxel::kFirstSolveDay));
  });
  walk(false, [&](Yslice& slice) {
    Ytask* task = slice.Task;
    const Yproject* subproject = task->Subproject();
    if (subproject == nullptr || slice.ToPercent != 100 || DatedWithoutWork(*task)) return;
    StoreLateStart(*task, std::max(subproject->LateStart(), praxel::kFirstSolveDay));
    StoreLateFinish(*task, std::max(subproject->LateFinish(), praxel::kFirstSolveDay));
  });
  // The solve says so, naming the task; an analysis's passes, whose late dates only get later than
  // the solve's, show none.
  if (tooEarly == nullptr || stopped || SolveMode() == ModeAnalysis) return;
  guard([&] { LateStartOutOfRange(*tooEarly, targets.value(tooEarly->Task->Project(), kNoTarget)); });
}

double FindOffset(const Ytask* required, int fromPercent, const Ytask* dependent, int toPercent) {
  double offset = 0.0;
  ErrTrap::Guarded(QStringLiteral("Solve:FindOffset"), [&] {
    offset = 0.0;
    for (const Ydependency* dependency : dependent->DependencyList) {
      if (dependency->Include() && dependency->TaskRequired() == required && dependency->FromPercent() == fromPercent &&
          dependency->ToPercent() == toPercent) {
        offset = dependency->Offset();
        return;
      }
    }
  });
  return offset;
}

}  // namespace Solve
