#include "Links.h"

#include "Common.h"
#include "PlanChanges.h"
#include "SolveState.h"
#include "Yassignment.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Yshift.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <algorithm>
#include <limits>
#include <optional>

namespace Common {

namespace {

// A date that journal `journal` of `project` truly has for `task`'s place: the task's own stored
// start, else the earliest stored start of the project's other tasks there, else the journal's
// date; 0 when the project has no journals.
double StoredDateFor(const Yproject& project, const Ytask& task, int journal, const QSet<const Ypooled*>& freed) {
  if (const double own = task.EarlyStartField().Get(journal); own != 0.0) return own;
  double earliest = 0.0;
  for (const Ytask* other : project.TaskList) {
    if (freed.contains(other) || !other->IncludeField().In(journal)) continue;
    const double start = other->EarlyStartField().Get(journal);
    if (start != 0.0 && (earliest == 0.0 || start < earliest)) earliest = start;
  }
  if (earliest != 0.0) return earliest;
  return journal < project.JournalDates.size() ? project.JournalDates.at(journal) : 0.0;
}

// `values`, one for each journal, into `field`: one shared value where they are all the same.
template <class T>
void SetJournalValues(PerJournal<T>& field, const QList<T>& values) {
  if (std::all_of(values.cbegin(), values.cend(), [&](const T& value) { return value == values.first(); })) {
    field.SetSingle(values.first());
  } else {
    field.SetValues(values);
  }
}

// A dependency of `task` that waits in journal `journal` of `project` for a task that is gone from
// there (one of `gone`, where `reaches(journal)` holds) names no task there from then on and waits
// for the date the last solve stored for it there. In a journal that has it but where no solve
// dated it (the zero date), it waits for a date that journal has for its task's place instead:
// never for the zero date. Answers whether it named such a task.
template <class Reaches>
bool WaitForDatesInstead(const Yproject& project, const Ytask& task, Ydependency& dependency,
                         const QSet<const Ypooled*>& gone, Reaches reaches) {
  PerJournal<Ytask*>& required = dependency.TaskRequiredField();
  PerJournal<double>& date = dependency.DepDateField();
  const int journals = std::max(1, project.NumJournals);
  QList<Ytask*> names;
  QList<double> dates;
  bool named = false;
  bool dated = false;
  for (int journal = 0; journal < journals; ++journal) {
    Ytask* waitedFor = required.Get(journal);
    double value = date.Get(journal);
    if (waitedFor != nullptr && gone.contains(waitedFor) && reaches(journal)) {
      waitedFor = nullptr;
      named = true;
      if (value == 0.0 && dependency.IncludeField().In(journal)) {
        value = StoredDateFor(project, task, journal, gone);
        dated = dated || value != 0.0;
      }
    }
    names.append(waitedFor);
    dates.append(value);
  }
  if (named) SetJournalValues(required, names);
  if (dated) SetJournalValues(date, dates);
  return named;
}

}  // namespace

void ForgetFreedObjects(const QSet<const Ypooled*>& freed) {
  if (freed.isEmpty()) return;
  // A link to a freed object goes from every journal, so every plan journal may change with it.
  bool cleared = false;
  const auto everyJournal = [](int /*journal*/) { return true; };
  const auto isFreed = [&](const auto* object) {
    const bool match = object != nullptr && freed.contains(object);
    cleared = cleared || match;
    return match;
  };

  if (freed.contains(ThisProject())) SetThisProject(nullptr);
  if (freed.contains(ThisTemplate())) SetThisTemplate(nullptr);
  for (const Ypooled* object : freed) Solve::ForgetObject(object);

  for (Yproject* project : Projects()) {
    project->ParentField().ReplaceIf(isFreed, nullptr);
    project->ManagerField().ReplaceIf(isFreed, nullptr);
    for (Ytask* task : project->TaskList) {
      if (isFreed(task->Subproject())) task->SetSubproject(nullptr);
      for (Ydependency* dependency : task->DependencyList) {
        if (WaitForDatesInstead(*project, *task, *dependency, freed, everyJournal)) cleared = true;
      }
      for (Yassignment* assignment : task->AssignmentList) {
        assignment->ResourceRequiredField().ReplaceIf(isFreed, nullptr);
      }
    }
  }
  for (Ytemplate* templ : Templates()) {
    for (Yresource* resource : templ->ResourceList) resource->ShiftField().ReplaceIf(isFreed, nullptr);
  }
  if (cleared) MarkPlansChangedFrom(-std::numeric_limits<double>::infinity());
}

void WaitForDateWhereNamed(Ydependency& dependency, const Ytask& named) {
  const Yproject* deletedIn = named.Project();
  const Ytask* task = dependency.Task();
  if (deletedIn == nullptr || task == nullptr || task->Project() == nullptr) return;
  WaitForDatesInstead(*task->Project(), *task, dependency, {&named}, [&](int journal) {
    return LeavesJournal(dependency, journal, named, *deletedIn, named.IncludeField());
  });
}

namespace {

// Whether a task that stands for a project holds it as a subproject on `date`: its project is the
// subproject's parent in the journal the subproject has in force then. A link made on a later
// date is not there yet, whichever journal the task's project copied.
bool StandsOn(const Ytask& task, double date) {
  const Yproject* subproject = task.Subproject();
  if (subproject == nullptr || subproject->NumJournals == 0) return true;
  return subproject->ParentOn(date) == task.Project();
}

// Whether `project` lies under `ancestor` on `date`: each project's link up read in the journal it
// has in force then. A loop that a file holds ends the walk.
bool UnderOn(const Yproject* project, const Yproject* ancestor, double date) {
  QSet<const Yproject*> passed;
  for (const Yproject* up = project; up != nullptr && !passed.contains(up); up = up->ParentOn(date)) {
    if (up == ancestor) return true;
    passed.insert(up);
  }
  return false;
}

// The tasks that are not there yet on the date of a journal added to a project, `journal`: a task
// that stands for a project linked only on a later date, a task of another project added on a
// later date (absent from each of its journals up to the one in force then), and a task every
// one of whose to-start dependencies waits for such a task. A dependency is made in a journal
// that holds the task it waits for, so a task that can start only after tasks not there yet
// was made after them: the new journal holds it as a task added on that later date is held.
// A task deleted on or before the date was there; what waits for it is left as the deletion
// left it.
class NotThereYet {
 public:
  NotThereYet(const Yproject& project, int journal)
      : project_(project), journal_(journal), date_(project.JournalDates.at(journal)) {}

  // Walks the dependencies with a stack of its own: a chain of tasks as long as a plan holds
  // does not run the program's stack out.
  bool operator()(const Ytask* task) {
    if (const std::optional<bool> plain = Plainly(task)) return *plain;
    if (const auto known = known_.constFind(task); known != known_.constEnd()) return *known;
    struct Step {
      const Ytask* task;
      qsizetype next;  // the dependency looked at
      bool waits;      // some to-start dependency waits for a task not there yet
    };
    QList<Step> steps{{task, 0, false}};
    known_.insert(task, false);  // a loop of dependencies waits for nothing that is missing
    while (!steps.isEmpty()) {
      Step step = steps.last();
      const int journal = JournalOf(*step.task->Project());
      const Ytask* deeper = nullptr;
      bool startsAnyway = false;
      for (; step.next < step.task->DependencyList.Count(); ++step.next) {
        const Ydependency* dependency = step.task->DependencyList.Item(step.next);
        if (!dependency->IncludeField().In(journal) || dependency->ToPercentField().Get(journal) != 0) continue;
        const Ytask* required = dependency->TaskRequiredField().Get(journal);
        std::optional<bool> missing = required != nullptr ? Plainly(required) : std::optional<bool>(false);
        if (!missing && known_.contains(required)) missing = known_.value(required);
        if (!missing) {
          deeper = required;
          break;
        }
        if (!*missing) {
          startsAnyway = true;
          break;
        }
        step.waits = true;
      }
      if (deeper != nullptr) {
        // Looked at again once the deeper task is known.
        steps.last() = step;
        known_.insert(deeper, false);
        steps.append({deeper, 0, false});
        continue;
      }
      known_.insert(step.task, !startsAnyway && step.waits);
      steps.removeLast();
    }
    return known_.value(task);
  }

 private:
  // The answer for a task whose dependencies do not decide it: any task but an ordinary one
  // that the journal in force holds.
  std::optional<bool> Plainly(const Ytask* task) const {
    const Yproject* owner = task->Project();
    if (owner == nullptr || owner->NumJournals == 0) return false;
    const int journal = JournalOf(*owner);
    const Presence& presence = task->IncludeField();
    // The new journal's own absences are those of the journal it copied: kept as they were.
    if (!presence.In(journal)) return owner != &project_ && NeverBefore(presence, journal);
    if (task->Subproject() != nullptr) return !StandsOn(*task, date_);
    return std::nullopt;
  }
  // The journal of `holder` that holds what it has on the date: the new journal itself in the
  // project that got it.
  int JournalOf(const Yproject& holder) const {
    return &holder == &project_ ? journal_ : holder.JournalInForce(date_);
  }
  static bool NeverBefore(const Presence& presence, int journal) {
    for (int earlier = 0; earlier <= journal; ++earlier) {
      if (presence.In(earlier)) return false;
    }
    return true;
  }

  const Yproject& project_;
  const int journal_;
  const double date_;
  QHash<const Ytask*, bool> known_;
};

}  // namespace

void LeaveOutWhatIsGone(Yproject& project, int journal) {
  const double date = project.JournalDates.at(journal);
  // Whether the holder (a project or template with journals) has left the object out on the date.
  const auto goneFrom = [date](const JournalHolder* holder, const Presence& presence) {
    return holder != nullptr && holder->NumJournals > 0 && !presence.In(holder->JournalInForce(date));
  };
  NotThereYet notThereYet(project, journal);
  QSet<const Ytask*> notThere;
  for (Ytask* task : project.TaskList) {
    if (task->IncludeField().In(journal) && notThereYet(task)) notThere.insert(task);
  }
  for (Ytask* task : project.TaskList) {
    if (notThere.contains(task)) task->IncludeField().LeaveOut(project.NumJournals, journal);
  }
  for (Ytask* task : project.TaskList) {
    for (Ydependency* dependency : task->DependencyList) {
      const Ytask* required = dependency->TaskRequiredField().Get(journal);
      if (required == nullptr || !dependency->IncludeField().In(journal)) continue;
      const bool gone = required->Project() == &project
                            ? notThere.contains(required)
                            : goneFrom(required->Project(), required->IncludeField()) || notThereYet(required);
      if (gone) dependency->IncludeField().LeaveOut(project.NumJournals, journal);
    }
    for (Yassignment* assignment : task->AssignmentList) {
      const Yresource* resource = assignment->ResourceRequiredField().Get(journal);
      if (resource == nullptr || !assignment->IncludeField().In(journal)) continue;
      if (goneFrom(resource->Template(), resource->IncludeField())) {
        assignment->IncludeField().LeaveOut(project.NumJournals, journal);
      }
    }
  }
}

bool MayLinkOnMastersDate(const Yproject& master, const Yproject& child) {
  if (master.NumJournals == 0 || child.NumJournals == 0) return child.Parent() == nullptr && master.CanLinkSubproject(&child);
  const double date = master.Journal();
  return child.ParentOn(date) == nullptr && !UnderOn(&master, &child, date);
}

void LinkSubproject(Ytask& task, Yproject* child) {
  Yproject* master = task.Project();
  if (child == nullptr || master == nullptr || child->NumJournals == 0) {
    task.SetSubproject(child);
    return;
  }
  const PerJournal<Yproject*> before = child->ParentField();
  // The link reaches no journal where the child has a parent already, nor one where the master
  // lies under the child: linked there, the two would hold each other.
  int held = child->CurrentIndex + 1;
  while (held < child->NumJournals && before.Get(held) == nullptr &&
         !UnderOn(master, child, child->JournalDates.at(held))) {
    ++held;
  }
  task.SetSubproject(child);
  if (held == child->NumJournals) return;
  QList<Yproject*> parents;
  for (int journal = 0; journal < child->NumJournals; ++journal) {
    parents.append(journal < held ? child->ParentField().Get(journal) : before.Get(journal));
  }
  child->ParentField().SetValues(parents);
  for (int journal = master->FirstJournalFrom(child->JournalDates.at(held)); journal < master->NumJournals; ++journal) {
    task.IncludeField().LeaveOut(master->NumJournals, journal);
  }
}

void ReleaseSubproject(const Ytask& task) {
  Yproject* child = task.Subproject();
  const Yproject* master = task.Project();
  if (child == nullptr || master == nullptr || child->Parent() != master) return;
  // Whether another task of the parent stands for the child on the journal's date.
  const auto heldOtherwise = [&](const Yproject& parent, double date) {
    const int journal = parent.JournalInForce(date);
    return std::any_of(parent.TaskList.begin(), parent.TaskList.end(), [&](const Ytask* other) {
      return other != &task && other->Subproject() == child && other->IncludeField().In(journal);
    });
  };
  QList<Yproject*> parents;
  bool kept = false;
  for (int journal = 0; journal < child->NumJournals; ++journal) {
    Yproject* parent = child->ParentField().Get(journal);
    if (journal >= child->CurrentIndex && parent != nullptr) {
      if (heldOtherwise(*parent, child->JournalDates.at(journal))) {
        kept = true;
      } else {
        parent = nullptr;
      }
    }
    parents.append(parent);
  }
  if (kept) {
    child->ParentField().SetValues(parents);
  } else {
    child->SetParent(nullptr);
  }
}

}  // namespace Common
