#include "BackwardPass.h"

#include "Common.h"
#include "Guard.h"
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

#include <algorithm>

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

QHash<const Yproject*, double> TargetFinishes() {
  QHash<const Yproject*, double> targets;
  MasterCache masters;
  QHash<const Yproject*, double> finishes;  // of the masters
  for (const Yproject* project : Common::Projects()) {
    Yproject* master = masters.Of(project);
    auto finish = finishes.constFind(master);
    if (finish == finishes.constEnd()) finish = finishes.insert(master, TargetFinish(*master));
    targets.insert(project, *finish);
  }
  return targets;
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
  walk(false, [&](Yslice& slice) { slice.LateFinish = targets.value(slice.Task->Project(), 0.0); });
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
    if (tooEarly == nullptr && slice.LateStart < praxel::kFirstSolveDay) tooEarly = &slice;
    // The empty slice at the start of a standing task waits for its subproject's start, which the
    // tasks that start first make: each of them must start, not finish, by the slice's late start,
    // and the tasks that start later are free of it.
    const bool subprojectStart = slice.Task->Subproject() != nullptr && slice.ToPercent == 0;
    for (Yslice* predecessor : slice.BackwardList) {
      double latest = slice.LateStart - offsetOf(*predecessor, slice);
      if (subprojectStart) {
        if (predecessor->EarlyStart > slice.EarlyStart) continue;
        latest += predecessor->EarlyFinish - predecessor->EarlyStart;
      }
      if (latest < predecessor->LateFinish) predecessor->LateFinish = latest;
    }
  });
  if (offsets != nullptr && !kept && !stopped) *offsets = std::move(found);
  // A task keeps no late date before the first day, which no date could show or a file hold.
  walk(false, [&](Yslice& slice) {
    Ytask* task = slice.Task;
    if (task->Subproject() != nullptr) return;
    if (slice.FromPercent == 0) StoreLateStart(*task, std::max(slice.LateStart, praxel::kFirstSolveDay));
    if (slice.ToPercent == 100) StoreLateFinish(*task, std::max(slice.LateFinish, praxel::kFirstSolveDay));
  });
  walk(false, [&](Yslice& slice) {
    Ytask* task = slice.Task;
    const Yproject* subproject = task->Subproject();
    if (subproject == nullptr || slice.ToPercent != 100) return;
    StoreLateStart(*task, std::max(subproject->LateStart(), praxel::kFirstSolveDay));
    StoreLateFinish(*task, std::max(subproject->LateFinish(), praxel::kFirstSolveDay));
  });
  // The solve says so, naming the task; an analysis's passes, whose late dates only get later than
  // the solve's, show none.
  if (tooEarly == nullptr || stopped || SolveMode() == ModeAnalysis) return;
  const Ytask& task = *tooEarly->Task;
  guard([&] {
    SolveError(QStringLiteral("Date out of range: (%1) %2 would have to start %3 for %4 to finish by %5 as its plan "
                              "journal holds.")
                   .arg(task.Project()->ProjectName(), task.BuildNodeText(),
                        praxel::OutsideSolveDaysText(tooEarly->LateStart), task.Project()->Master()->ProjectName(),
                        praxel::ShortDateText(targets.value(task.Project(), 0.0))),
               tooEarly->Task);
  });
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
