#include "QuickCrashSchedule.h"

#include "BackwardPass.h"
#include "DateSpan.h"
#include "NoWorkSubproject.h"
#include "ProjectFamilies.h"
#include "RuntimeError.h"
#include "SliceOrder.h"
#include "TaskResults.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Yslice.h"
#include "Ytask.h"

#include <cmath>

namespace Solve {

namespace {

float Factor(const Yslice& slice, double m) { return CrashFactor(slice.Task->Efficiency(), m); }

}  // namespace

bool HasCrashModel(const Ytask& task) {
  const double efficiency = task.Efficiency();
  return efficiency > 0.0 && efficiency < 1.0 && task.EffortUnits() < 0 && task.MostLikely() != 0;
}

float CrashFactor(double efficiency, double m) { return static_cast<float>(std::pow(efficiency, m - 1.0)); }

void NamingTheCrashedTask(const Ytask& task, const std::function<void()>& body) {
  try {
    body();
  } catch (const praxel::RuntimeError& error) {
    if (error.Number() != praxel::errOverflow) throw;
    praxel::RaiseProgramError(QStringLiteral("Overflow while crashing %1: its Efficiency is %2, "
                                             "its most likely estimate %3 minutes.")
                                  .arg(task.NamedWithProject())
                                  .arg(task.Efficiency())
                                  .arg(task.MostLikely()));
  }
}

double QuickDuration(const Yslice& slice, double m) { return slice.MostLikelyDuration / (Factor(slice, m) * m); }

praxel::Currency QuickCost(const Yslice& slice, double m) {
  praxel::Currency cost;
  NamingTheCrashedTask(
      *slice.Task, [&] { cost = praxel::Currency::FromDouble(slice.MostLikelyCost.ToDouble() / Factor(slice, m)); });
  return cost;
}

QuickCrashSchedule::QuickCrashSchedule(const Yproject& active) { Build(active); }

void QuickCrashSchedule::Build(const Yproject& active) {
  const QList<Yslice*>& order = SliceList();
  order_.assign(order.begin(), order.end());
  const auto n = order_.size();
  kind_.resize(n);
  taskOf_.resize(n);
  previousOfTask_.assign(n, -1);
  nextOfTask_.assign(n, -1);
  taskStartAfter_.assign(n, 0.0);
  termBegin_.resize(n + 1);
  memberBegin_.resize(n + 1);
  readers_.resize(n);
  successors_.resize(n);
  predecessors_.resize(n);
  forwardDirty_.assign(n, false);
  backwardDirty_.assign(n, false);
  noLateDate_.assign(n, false);

  QHash<const Ytask *, int> taskIndex;
  QHash<const Yproject *, int> masterIndex;
  MasterCache masters;
  for (std::size_t i = 0; i < n; ++i) {
    Yslice& slice = *order_[i];
    position_.insert(&slice, static_cast<int>(i));
    Ytask* task = slice.Task;
    int t = taskIndex.value(task, -1);
    if (t < 0) {
      t = static_cast<int>(tasks_.size());
      taskIndex.insert(task, t);
      Yproject* master = masters.Of(task->Project());
      int m = masterIndex.value(master, -1);
      if (m < 0) {
        m = static_cast<int>(masters_.size());
        masterIndex.insert(master, m);
        masters_.push_back(master);
        familySlices_.emplace_back();
      }
      TaskInfo info;
      info.task = task;
      info.master = m;
      info.state = {task->EarlyStart(), task->EarlyFinish(), task->LaborCost()};
      tasks_.push_back(std::move(info));
    }
    TaskInfo& info = tasks_[static_cast<std::size_t>(t)];
    if (!info.slices.empty()) {
      previousOfTask_[i] = info.slices.back();
      nextOfTask_[static_cast<std::size_t>(info.slices.back())] = static_cast<int>(i);
    }
    info.slices.push_back(static_cast<int>(i));
    taskOf_[i] = t;
    familySlices_[static_cast<std::size_t>(info.master)].push_back(static_cast<int>(i));
    kind_[i] = task->Subproject() == nullptr ? Kind::Plain
               : slice.ToPercent == 0        ? Kind::SubprojectStart
                                             : Kind::Subproject;
    // A task standing for a subproject without work is dated where it could start, by its own
    // dependencies or its project's start: fresh passes date it.
    if (task->Subproject() != nullptr && HasNoWork(*task->Subproject())) usable_ = false;
    if (masters_[static_cast<std::size_t>(info.master)] == &active) analysed_.push_back(&slice);
  }
  targets_.assign(masters_.size(), 0.0);
  masterChanged_.assign(masters_.size(), false);

  // The position of a slice the pass reads, or none (the solve reached it not: a stale one).
  const auto at = [&](const Yslice* slice) {
    const int j = position_.value(slice, -1);
    if (j < 0) usable_ = false;
    return j;
  };
  for (std::size_t i = 0; i < n; ++i) {
    const int self = static_cast<int>(i);
    Yslice& slice = *order_[i];
    Ytask& task = *slice.Task;
    termBegin_[i] = static_cast<int>(terms_.size());
    memberBegin_[i] = static_cast<int>(members_.size());
    // A slice later in the order has no dates yet when this one is dated in a fresh pass.
    const auto read = [&](const Yslice* source, double offset) {
      const int j = at(source);
      if (j >= 0 && j < self) {
        terms_.push_back({j, offset});
        readers_[static_cast<std::size_t>(j)].push_back(self);
      } else {
        terms_.push_back({-1, 0.0 + offset});
      }
    };
    switch (kind_[i]) {
      case Kind::Plain:
        // The dependencies FindLatestDate reads.
        for (const Ydependency* dependency : task.DependencyList) {
          if (!dependency->Include() || dependency->ToPercent() > slice.FromPercent) continue;
          if (const Ytask* required = dependency->TaskRequired()) {
            const Yslice* predecessor = FindToSlice(required, dependency->FromPercent());
            if (predecessor != nullptr) read(predecessor, dependency->Offset());
          } else {
            terms_.push_back({-1, dependency->DepDate() + dependency->Offset()});
          }
        }
        break;
      case Kind::SubprojectStart:
        // The first slices of the subproject's tasks, whose earliest start it takes.
        for (const Ytask* member : task.Subproject()->TaskList) {
          const Yslice* first = member->Include() ? FirstSlice(member) : nullptr;
          if (first != nullptr) read(first, 0.0);
        }
        break;
      case Kind::Subproject:
        for (const Ytask* member : task.Subproject()->TaskList) {
          if (!member->Include()) continue;
          const int t = taskIndex.value(member, -1);
          if (t < 0) {
            members_.push_back({-1, {member->EarlyStart(), member->EarlyFinish(), member->LaborCost()}});
            continue;
          }
          TaskInfo& info = tasks_[static_cast<std::size_t>(t)];
          if (info.slices.back() >= self) usable_ = false;  // rolled up before it is dated
          members_.push_back({t, {}});
          info.readers.push_back(self);
        }
        break;
    }
    for (const Yslice* predecessor : slice.BackwardList) {
      const int j = at(predecessor);
      if (j < 0) continue;
      successors_[static_cast<std::size_t>(j)].push_back(
          {self, FindOffset(predecessor->Task, predecessor->ToPercent, slice.Task, slice.FromPercent)});
      predecessors_[i].push_back(j);
    }
  }
  termBegin_[n] = static_cast<int>(terms_.size());
  memberBegin_[n] = static_cast<int>(members_.size());
}

void QuickCrashSchedule::DateAll() {
  for (std::size_t i = 0; i < order_.size(); ++i) {
    if (kind_[i] != Kind::Plain) order_[i]->LaborCost = praxel::Currency();
    MarkForward(static_cast<int>(i));
  }
  DateForward();
}

void QuickCrashSchedule::Raise(Yslice& slice, float m) {
  slice.Multiplier = m;
  MarkForward(position_.value(&slice));
  DateForward();
  RetargetFamilies();
  DateBackward();
}

void QuickCrashSchedule::MarkForward(int i) {
  if (forwardDirty_[static_cast<std::size_t>(i)]) return;
  forwardDirty_[static_cast<std::size_t>(i)] = true;
  forward_.push(i);
}

void QuickCrashSchedule::MarkBackward(int i) {
  if (backwardDirty_[static_cast<std::size_t>(i)]) return;
  backwardDirty_[static_cast<std::size_t>(i)] = true;
  backward_.push(i);
}

void QuickCrashSchedule::DateForward() {
  while (!forward_.empty()) {
    // Taken off once dated: a dating that fails (an overflow the user may mend and retry) stays
    // to be done. What it marks lies later in the order.
    const int i = forward_.top();
    DateSlice(i);
    forward_.pop();
    forwardDirty_[static_cast<std::size_t>(i)] = false;
  }
}

// As a fresh quick pass dates the slice: a plain one from its dependencies (FindLatestDate) and its
// task's earlier slices (QuickStart), scaled by its multiplier; one of a task standing for a
// subproject from the subproject's tasks (SolveSubproject).
void QuickCrashSchedule::DateSlice(int i) {
  const auto at = static_cast<std::size_t>(i);
  Yslice& slice = *order_[at];
  const double oldStart = slice.EarlyStart;
  const double oldFinish = slice.EarlyFinish;
  const praxel::Currency oldCost = slice.LaborCost;
  const double oldTaskStart = taskStartAfter_[at];
  const auto termsOf = [&](auto visit) {
    for (int k = termBegin_[at]; k < termBegin_[at + 1]; ++k) visit(terms_[static_cast<std::size_t>(k)]);
  };
  switch (kind_[at]) {
    case Kind::Plain: {
      double start = 0.0;
      termsOf([&](const Term& term) {
        const double candidate =
            term.source >= 0 ? order_[static_cast<std::size_t>(term.source)]->EarlyFinish + term.value : term.value;
        if (candidate > start) start = candidate;
      });
      const int previous = previousOfTask_[at];
      const double taskStart = previous >= 0 ? taskStartAfter_[static_cast<std::size_t>(previous)] : 0.0;
      const double taskFinish = previous >= 0 ? order_[static_cast<std::size_t>(previous)]->EarlyFinish : 0.0;
      if (taskStart != 0.0 && taskFinish > start) start = taskFinish;
      // All reckoned before any is kept, so that a failure leaves the slice as it was.
      const double m = slice.Multiplier;
      const double finish = start + QuickDuration(slice, m);
      const praxel::Currency cost = QuickCost(slice, m);
      slice.EarlyStart = start;
      slice.EarlyFinish = finish;
      slice.LaborCost = cost;
      taskStartAfter_[at] = taskStart != 0.0 ? taskStart : start;
      break;
    }
    case Kind::SubprojectStart: {
      // The earliest of the first slices' starts (SolveSubproject); one not dated yet has none.
      DateSpan starts;
      termsOf([&](const Term& term) {
        if (term.source < 0) return;
        const Yslice& first = *order_[static_cast<std::size_t>(term.source)];
        starts.Add(first.EarlyStart, first.EarlyFinish);
      });
      slice.EarlyStart = starts.start;
      slice.EarlyFinish = starts.start;
      break;
    }
    case Kind::Subproject: {
      // The costs of every member, the dates of those that have dates (SolveSubproject).
      TaskState rolled;
      DateSpan span;
      for (int k = memberBegin_[at]; k < memberBegin_[at + 1]; ++k) {
        const Member& member = members_[static_cast<std::size_t>(k)];
        const TaskState& state = member.task >= 0 ? tasks_[static_cast<std::size_t>(member.task)].state : member.fixed;
        span.Add(state.earlyStart, state.earlyFinish);
        rolled.laborCost = rolled.laborCost + state.laborCost;
      }
      rolled.earlyStart = span.start;
      rolled.earlyFinish = span.finish;
      SetTaskState(taskOf_[at], rolled);
      slice.EarlyStart = rolled.earlyStart;
      slice.EarlyFinish = rolled.earlyFinish;
      break;
    }
  }
  const bool datesMoved = slice.EarlyStart != oldStart || slice.EarlyFinish != oldFinish;
  if (datesMoved) {
    for (const int reader : readers_[at]) MarkForward(reader);
    MarkBackward(i);
    // Its predecessors' late finishes read its start.
    if (kind_[at] == Kind::SubprojectStart) {
      for (const int predecessor : predecessors_[at]) MarkBackward(predecessor);
    }
  }
  const bool moved = datesMoved || slice.LaborCost != oldCost || taskStartAfter_[at] != oldTaskStart;
  if (moved && nextOfTask_[at] >= 0) MarkForward(nextOfTask_[at]);
  // Also when nothing moved: a dating retried after its task's total failed (a cost past the
  // largest) finds the slice dated and its task not.
  if (kind_[at] == Kind::Plain) {
    SetTaskState(taskOf_[at], PlainTaskState(tasks_[static_cast<std::size_t>(taskOf_[at])]));
  }
}

// A plain task's dates and cost as its dated slices leave them (FinishQuick).
QuickCrashSchedule::TaskState QuickCrashSchedule::PlainTaskState(const TaskInfo& info) const {
  const auto last = static_cast<std::size_t>(info.slices.back());
  TaskState state{taskStartAfter_[last], order_[last]->EarlyFinish, praxel::Currency()};
  for (const int slice : info.slices) {
    state.laborCost = state.laborCost + order_[static_cast<std::size_t>(slice)]->LaborCost;
  }
  return state;
}

void QuickCrashSchedule::SetTaskState(int t, const TaskState& state) {
  TaskInfo& info = tasks_[static_cast<std::size_t>(t)];
  if (info.state == state) return;
  Ytask& task = *info.task;
  if (state.earlyStart != info.state.earlyStart) StoreEarlyStart(task, state.earlyStart);
  if (state.earlyFinish != info.state.earlyFinish) StoreEarlyFinish(task, state.earlyFinish);
  if (state.laborCost != info.state.laborCost) StoreLaborCost(task, state.laborCost);
  info.state = state;
  for (const int reader : info.readers) MarkForward(reader);
  masterChanged_[static_cast<std::size_t>(info.master)] = true;
}

// Every project is measured against its master's finish (ReverseSolve): where that moved, every
// slice of the master's tree has its late dates again.
void QuickCrashSchedule::RetargetFamilies() {
  for (std::size_t m = 0; m < masters_.size(); ++m) {
    if (lateDatesFresh_ && !masterChanged_[m]) continue;
    masterChanged_[m] = false;
    const double target = TargetFinish(*masters_[m]);
    if (lateDatesFresh_ && target == targets_[m]) continue;
    targets_[m] = target;
    for (const int slice : familySlices_[m]) MarkBackward(slice);
  }
  lateDatesFresh_ = true;
}

void QuickCrashSchedule::DateBackward() {
  while (!backward_.empty()) {
    const int i = backward_.top();  // what it marks lies earlier in the order
    DateLate(i);
    backward_.pop();
    backwardDirty_[static_cast<std::size_t>(i)] = false;
  }
}

// As the backward walk dates the slice: the earliest of its target and, over the slices that wait
// for it, their late start less the dependency's offset (a subproject's start: by the slice's own
// start, for the tasks that start first). A family whose master has no finish sets no target, and
// a slice that nothing asks a date of has no late dates.
void QuickCrashSchedule::DateLate(int i) {
  const auto at = static_cast<std::size_t>(i);
  Yslice& slice = *order_[at];
  double lateFinish = targets_[static_cast<std::size_t>(tasks_[static_cast<std::size_t>(taskOf_[at])].master)];
  bool none = lateFinish == 0.0;
  for (const Successor& successor : successors_[at]) {
    if (noLateDate_[static_cast<std::size_t>(successor.slice)]) continue;
    const Yslice& waiting = *order_[static_cast<std::size_t>(successor.slice)];
    double latest = waiting.LateStart - successor.offset;
    if (kind_[static_cast<std::size_t>(successor.slice)] == Kind::SubprojectStart) {
      if (slice.EarlyStart > waiting.EarlyStart) continue;
      latest += slice.EarlyFinish - slice.EarlyStart;
    }
    if (none || latest < lateFinish) lateFinish = latest;
    none = false;
  }
  slice.LateFinish = none ? 0.0 : lateFinish;
  const double lateStart = none                      ? 0.0
                           : kind_[at] == Kind::Plain ? lateFinish - (slice.EarlyFinish - slice.EarlyStart)
                                                      : lateFinish;
  const bool hadNone = noLateDate_[at];
  noLateDate_[at] = none;
  if (lateStart == slice.LateStart && none == hadNone) return;
  slice.LateStart = lateStart;
  for (const int predecessor : predecessors_[at]) MarkBackward(predecessor);
}

}  // namespace Solve
