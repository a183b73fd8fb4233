#pragma once

#include "Currency.h"
#include "Journals.h"
#include "PassJournal.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Ytask.h"

#include <QList>

#include <type_traits>

// The solver's writes of its results into a task: early and late dates and labour cost (and a
// subproject task's material cost), and the dates of the dependencies on tasks. The properties
// build an error location for each call; the passes write for every booked slot and every day, so
// they store through the fields directly, and the forward pass records the value it replaces in
// the active pass journal.
namespace Solve {

// Where a result of the current journal's solve lands: in the current journal and every later
// one, as every per-journal write does, but never in a journal whose value the solve must leave
// as it is there:
//   a later plan journal holds what its own solve gave it, the finish that late dates aim at,
//     whichever journals are solved in between;
//   a journal in which the field holds what the planner typed (`typedIn(journal)`) keeps it,
//     whatever journal is solved or analysed, and however the solve or analysis runs.
// Every result of every pass, and every value a pass puts back, is stored through here.
struct NothingTyped {
  constexpr bool operator()(int /*journal*/) const { return false; }
};

template <class T, class Typed = NothingTyped>
void StoreResult(const Yproject* project, PerJournal<T>& field, const T& value, Typed typedIn = {}) {
  const int current = project != nullptr ? project->CurrentIndex : 0;
  const int journals = project != nullptr ? project->NumJournals : 1;
  const int plan = project != nullptr ? project->PlanIndex : 0;
  const auto kept = [&](int journal) { return (journal == plan && plan > current) || typedIn(journal); };
  bool keepsSome = false;
  if constexpr (std::is_same_v<Typed, NothingTyped>) {
    keepsSome = plan > current && plan < journals && field.Get(plan) != value;
  } else {
    for (int journal = current; journal < journals && !keepsSome; ++journal) {
      keepsSome = kept(journal) && field.Get(journal) != value;
    }
  }
  if (!keepsSome) {
    if (project == nullptr) {
      field.SetSingle(value);
    } else {
      field.Let(value, journals, current);
    }
    return;
  }
  QList<T> values = field.IsArray() ? field.Values() : QList<T>(journals, field.First());
  for (int journal = current; journal < journals; ++journal) {
    if (!kept(journal)) values[journal] = value;
  }
  field.SetValues(values);
}

// The journals in which a field holds what the planner typed rather than a result. A task's
// material cost is typed, but for a task that stands for a subproject, whose material cost is its
// tasks'. A dependency's date is typed in a journal in which it waits for a date rather than for a
// task. The dates and the labour cost of a task are results in every journal.
inline auto MaterialCostTyped(const Ytask& task) {
  return [typed = task.Subproject() == nullptr](int /*journal*/) { return typed; };
}
inline auto DependencyDateTyped(const Ydependency& dependency) {
  return [&required = dependency.TaskRequiredField()](int journal) { return required.Get(journal) == nullptr; };
}

// The date of a dependency on a task: the required slice's finish.
inline void StoreDependencyDate(Ydependency& dependency, double date) {
  StoreResult(dependency.Project(), dependency.DepDateField(), date, DependencyDateTyped(dependency));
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
  StoreResult<praxel::Currency>(task.Project(), task.MaterialCostField(), cost, MaterialCostTyped(task));
}

}  // namespace Solve
