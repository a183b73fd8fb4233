/*
 * Keeps a second copy of what a solve pass writes, so that two kinds of passes can each go on from
 * their own schedule. Begin records the current values of the slices in solve order, of their
 * tasks (each once) and of those tasks' dependencies on tasks. Swap exchanges these records with
 * the live objects and the calendars' stashed days, so two Swaps in a row give back the starting
 * schedule. Begin reads SliceList, so it records nothing before an ordering has filled it.
 */
#include "ScheduleStash.h"

#include "PassJournal.h"
#include "ResourceCalendar.h"
#include "SliceOrder.h"
#include "TaskResults.h"
#include "Ydependency.h"
#include "Yslice.h"
#include "Ytask.h"

#include <QSet>

namespace Solve {

void ScheduleStash::Begin() {
  slices_.clear();
  tasks_.clear();
  dependencies_.clear();
  QSet<const Ytask*> seen;
  for (Yslice* slice : SliceList()) {
    slices_.push_back({slice, slice->EarlyStart, slice->EarlyFinish, slice->LaborCost.Ticks(), slice->UseMinutes});
    Ytask* task = slice->Task;
    // A task with several slices is recorded once, at its first slice in solve order.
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
    // The stash keeps labour cost as raw ticks, so the swap goes through Ticks and FromTicks
    // rather than std::swap.
    const std::int64_t labor = slice.LaborCost.Ticks();
    slice.LaborCost = praxel::Currency::FromTicks(kept.laborCost);
    kept.laborCost = labor;
    std::swap(slice.UseMinutes, kept.useMinutes);
  }
  // The values put back are results, stored as a pass stores them, and recorded in no pass's
  // journal.
  PassJournal* const active = ActiveJournal();
  SetActiveJournal(nullptr);
  for (TaskValues& kept : tasks_) {
    Ytask& task = *kept.task;
    // The live values are read before the stores overwrite them, so that afterwards `kept` holds
    // the schedule that was in use.
    const TaskValues now{&task, task.EarlyStart(), task.EarlyFinish(), task.LaborCost().Ticks(),
                         task.MaterialCost().Ticks()};
    StoreEarlyStart(task, kept.earlyStart);
    StoreEarlyFinish(task, kept.earlyFinish);
    StoreLaborCost(task, praxel::Currency::FromTicks(kept.laborCost));
    StoreMaterialCost(task, praxel::Currency::FromTicks(kept.materialCost));
    kept = now;
  }
  for (DependencyValues& kept : dependencies_) {
    const double now = kept.dependency->DepDate();
    StoreDependencyDate(*kept.dependency, kept.date);
    kept.date = now;
  }
  // Restores the journal so that the passes' own writes are recorded again.
  SetActiveJournal(active);
}

void ScheduleStash::End() {
  ClearStashedCalendarDays();
  slices_.clear();
  tasks_.clear();
  dependencies_.clear();
}

}  // namespace Solve
