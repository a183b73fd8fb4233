#include "ScheduleStash.h"

#include "Journals.h"
#include "ResourceCalendar.h"
#include "SliceOrder.h"
#include "TaskResults.h"
#include "Ydependency.h"
#include "Yslice.h"
#include "Ytask.h"

#include <QSet>

#include <utility>

namespace Solve {

namespace {

template <class T>
void SwapField(const Yproject* holder, PerJournal<T>& field, T& kept) {
  T now = ReadField(holder, field);
  StoreResult(holder, field, kept);
  kept = std::move(now);
}

void SwapTicks(const Yproject* holder, PerJournal<praxel::Currency>& field, std::int64_t& kept) {
  praxel::Currency value = praxel::Currency::FromTicks(kept);
  SwapField(holder, field, value);
  kept = value.Ticks();
}

}  // namespace

void ScheduleStash::Begin() {
  slices_.clear();
  tasks_.clear();
  dependencies_.clear();
  QSet<const Ytask*> seen;
  for (Yslice* slice : SliceList()) {
    slices_.push_back({slice, slice->EarlyStart, slice->EarlyFinish, slice->LaborCost.Ticks(), slice->UseMinutes});
    Ytask* task = slice->Task;
    if (seen.contains(task)) continue;
    seen.insert(task);
    tasks_.push_back({task, task->EarlyStart(), task->EarlyFinish(), task->LaborCost().Ticks(), task->MaterialCost().Ticks()});
    for (Ydependency* dependency : task->DependencyList) {
      // A pass writes the dates of the dependencies on tasks only.
      if (dependency->TaskRequired() != nullptr) dependencies_.push_back({dependency, dependency->DepDate()});
    }
  }
}

void ScheduleStash::Swap() {
  SwapStashedCalendarDays();
  for (SliceValues& kept : slices_) {
    Yslice& slice = *kept.slice;
    std::swap(slice.EarlyStart, kept.earlyStart);
    std::swap(slice.EarlyFinish, kept.earlyFinish);
    const std::int64_t labor = slice.LaborCost.Ticks();
    slice.LaborCost = praxel::Currency::FromTicks(kept.laborCost);
    kept.laborCost = labor;
    std::swap(slice.UseMinutes, kept.useMinutes);
  }
  for (TaskValues& kept : tasks_) {
    Ytask& task = *kept.task;
    const Yproject* project = task.Project();
    SwapField(project, task.EarlyStartField(), kept.earlyStart);
    SwapField(project, task.EarlyFinishField(), kept.earlyFinish);
    SwapTicks(project, task.LaborCostField(), kept.laborCost);
    SwapTicks(project, task.MaterialCostField(), kept.materialCost);
  }
  for (DependencyValues& kept : dependencies_) {
    const double now = ReadField(kept.dependency->Project(), kept.dependency->DepDateField());
    StoreDependencyDate(*kept.dependency, kept.date);
    kept.date = now;
  }
}

void ScheduleStash::End() {
  ClearStashedCalendarDays();
  slices_.clear();
  tasks_.clear();
  dependencies_.clear();
}

}  // namespace Solve
