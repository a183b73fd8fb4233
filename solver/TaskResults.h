#pragma once

#include "Currency.h"
#include "Journals.h"
#include "PassJournal.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Ytask.h"

// The solver's writes of its results into a task: early and late dates and labour cost (and a
// subproject task's material cost), and the dates of the dependencies on tasks. The properties
// build an error location for each call; the passes write for every booked slot and every day, so
// they store through the fields directly, and the forward pass records the value it replaces in
// the active pass journal.
namespace Solve {

// A result of the current journal's solve, stored in the current journal and every later one as
// every per-journal write is, but for the project's plan journal when that comes later: the plan
// journal holds what its own solve gave it, the finish that late dates aim at, whichever journals
// are solved in between.
template <class T>
void StoreResult(const Yproject* project, PerJournal<T>& field, const T& value) {
  if (project == nullptr) {
    field.SetSingle(value);
    return;
  }
  const int plan = project->PlanIndex;
  const int journals = project->NumJournals;
  if (plan <= project->CurrentIndex || plan >= journals || field.Get(plan) == value) {
    field.Let(value, journals, project->CurrentIndex);
    return;
  }
  const T kept = field.Get(plan);
  field.Let(value, journals, project->CurrentIndex);
  field.Let(kept, journals, plan);
  if (plan + 1 < journals) field.Let(value, journals, plan + 1);
}

// The date of a dependency on a task: the required slice's finish, stored as every result is, but
// for a later journal in which the dependency waits for a fixed date instead. That date is what
// the planner typed there, and it stays as typed.
inline void StoreDependencyDate(Ydependency& dependency, double date) {
  const Yproject* project = dependency.Project();
  PerJournal<double>& field = dependency.DepDateField();
  const PerJournal<Ytask*>& required = dependency.TaskRequiredField();
  bool typedLater = false;
  if (project != nullptr && required.IsArray()) {
    for (int journal = project->CurrentIndex + 1; journal < project->NumJournals; ++journal) {
      if (required.Get(journal) == nullptr) typedLater = true;
    }
  }
  if (!typedLater) {
    StoreResult(project, field, date);
    return;
  }
  const PerJournal<double> typed = field;
  StoreResult(project, field, date);
  QList<double> values;
  for (int journal = 0; journal < project->NumJournals; ++journal) {
    const bool waitsForADate = journal > project->CurrentIndex && required.Get(journal) == nullptr;
    values.append(waitsForADate ? typed.Get(journal) : field.Get(journal));
  }
  field.SetValues(values);
}

inline void StoreEarlyStart(Ytask& task, double date) {
  if (PassJournal* journal = ActiveJournal()) journal->TaskDateChanging(task, false);
  StoreResult<double>(task.Project(), task.EarlyStartField(), date);
}
inline void StoreEarlyFinish(Ytask& task, double date) {
  if (PassJournal* journal = ActiveJournal()) journal->TaskDateChanging(task, true);
  StoreResult<double>(task.Project(), task.EarlyFinishField(), date);
}
inline void StoreLaborCost(Ytask& task, praxel::Currency cost) {
  if (PassJournal* journal = ActiveJournal()) journal->TaskCostChanging(task, false);
  StoreResult<praxel::Currency>(task.Project(), task.LaborCostField(), cost);
}
// The late dates of the backward pass, which no pass of an analysis reads: nothing to record.
inline void StoreLateStart(Ytask& task, double date) { StoreResult<double>(task.Project(), task.LateStartField(), date); }
inline void StoreLateFinish(Ytask& task, double date) { StoreResult<double>(task.Project(), task.LateFinishField(), date); }
inline void StoreMaterialCost(Ytask& task, praxel::Currency cost) {
  if (PassJournal* journal = ActiveJournal()) journal->TaskCostChanging(task, true);
  StoreResult<praxel::Currency>(task.Project(), task.MaterialCostField(), cost);
}

}  // namespace Solve
