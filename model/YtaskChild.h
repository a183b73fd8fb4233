#pragma once

#include "Common.h"
#include "Guard.h"
#include "PerJournal.h"
#include "Pool.h"
#include "Ypooled.h"
#include "Yproject.h"
#include "Ytask.h"

// What a dependency and an assignment share: the owning task, their presence in its project's
// journals, joining the task's list, and the delete that removes them from the current journal
// on. `Derived` names its list on the task with a static `ListOn(Ytask&)` and its module name
// with `kModule`.
template <class Derived>
class YtaskChild : public Ymodel {
 public:
  Ytask* MyTask = nullptr;  // the owning task; set through SetTask

  Yproject* Project() const override { return MyTask != nullptr ? MyTask->Project() : nullptr; }
  Ytask* Task() const { return MyTask; }

  // Moves the object to the end of the new task's list; none detaches it. Joined while a later
  // journal is current, it exists from that journal on only.
  void SetTask(Ytask* task) {
    ErrTrap::Guard guard(Location("Task [Property Set]"));
    guard([&] { LeaveTask(); });
    if (task == nullptr) return;
    guard([&] {
      MyTask = task;
      Derived::ListOn(*task).Add(static_cast<Derived*>(this));
    });
    guard([&] {
      const Yproject* project = Project();
      if (project != nullptr) include_.Join(project->NumJournals, project->CurrentIndex);
    });
  }

  // A shared value reads True in every journal; only per-journal values can say absent.
  bool Include() const {
    const Yproject* project = Project();
    return include_.In(project != nullptr ? project->CurrentIndex : 0);
  }
  void SetInclude(bool include) {
    ErrTrap::Guarded(Location("Include [Property Let]"), [&] {
      const Yproject* project = Project();
      if (project != nullptr) {
        include_.Let(include, project->NumJournals, project->CurrentIndex);
      } else {
        include_.SetSingle(include);
      }
    });
  }

  // Removes the object from the current journal on; when no journal keeps it, it leaves its
  // task and goes back to the pool.
  void Delete() {
    ErrTrap::Guard guard(Location("Delete"));
    const Yproject* project = Project();
    RemoveFrom(project != nullptr ? project->CurrentIndex : 0, guard);
  }
  // The same from the project's journal `journal` on, whichever journal is current.
  void DeleteFrom(int journal) {
    ErrTrap::Guard guard(Location("DeleteFrom"));
    RemoveFrom(journal, guard);
  }

  Presence& IncludeField() { return include_; }
  const Presence& IncludeField() const { return include_; }

 private:
  void RemoveFrom(int journal, ErrTrap::Guard& guard) {
    bool kept = true;
    guard([&] {
      const Yproject* project = Project();
      kept = project != nullptr ? include_.Remove(project->NumJournals, journal) : include_.Remove(1, 0);
    });
    if (kept) return;
    guard([&] {
      LeaveTask();
      Derived* self = static_cast<Derived*>(this);
      Common::FreeY(self);
    });
  }

 protected:
  static QString Location(const char* member) { return QLatin1String(Derived::kModule) + QLatin1Char(':') + QLatin1String(member); }

  // Takes the object out of its task's list (when the list still holds it) and detaches it.
  void LeaveTask() {
    if (MyTask == nullptr) return;
    Derived::ListOn(*MyTask).Remove(static_cast<Derived*>(this));
    MyTask = nullptr;
  }

  Presence include_;
};

namespace Common {

// The first journal of `owner` that the deletion of an object of `deletedIn` (present in its
// journals as `deleted` says, before the deletion) made in `deletedIn`'s current journal reaches:
// the first one dated on or after it (NumJournals when every journal is earlier). A deletion that
// leaves the object in no journal of `deletedIn` (one made in the first journal it has) reaches
// every journal of `owner`, those dated before `deletedIn`'s first journal too: the object is gone
// on every date, and nothing is left naming it.
inline int DeletedFromJournal(const Yproject& owner, const JournalHolder& deletedIn, const Presence& deleted) {
  for (int journal = 0; journal < deletedIn.CurrentIndex; ++journal) {
    if (deleted.In(journal)) return owner.FirstJournalFrom(deletedIn.Journal());
  }
  return 0;
}

// The first journal of `owner` that `child` leaves when the object it names, present in
// `deletedIn`'s journals as `deleted` says, is deleted in `deletedIn`'s current journal: the first
// one dated on or after the deletion, or, where the object leaves every journal, the earliest of the
// journals before that in which `child` names it without a break (`picks(child, journal)`), so that
// a journal where it names another object keeps it.
template <class Child, class Picks>
int FirstJournalLeft(const Yproject& owner, const JournalHolder& deletedIn, const Presence& deleted, const Child& child,
                     Picks picks) {
  const int reached = DeletedFromJournal(owner, deletedIn, deleted);
  int first = owner.FirstJournalFrom(deletedIn.Journal());
  while (first > reached && picks(child, first - 1)) --first;
  return first;
}

// The dependencies or assignments (`Child`) of the loaded projects' tasks that `picks(child,
// journal)` accepts in some journal of their own project that the deletion of an object of
// `deletedIn` (present as `deleted` says) in its current journal reaches (DeletedFromJournal), the
// task and the object included there, in project and task order: what goes along, from that
// journal on, when the object they name is deleted. A project whose journals are all earlier keeps
// what it has, unless the object leaves every journal.
template <class Child, class Picks>
QList<Child*> TaskChildrenReached(const JournalHolder& deletedIn, const Presence& deleted, Picks picks) {
  QList<Child*> children;
  for (Yproject* project : Projects()) {
    const int first = DeletedFromJournal(*project, deletedIn, deleted);
    for (Ytask* task : project->TaskList) {
      for (Child* child : Child::ListOn(*task)) {
        for (int journal = first; journal < project->NumJournals; ++journal) {
          if (task->IncludeField().In(journal) && child->IncludeField().In(journal) && picks(*child, journal)) {
            children.append(child);
            break;
          }
        }
      }
    }
  }
  return children;
}

// The tasks that own the objects, each once, in the objects' order.
template <class Child>
QList<Ytask*> OwningTasks(const QList<Child*>& children) {
  QList<Ytask*> tasks;
  for (const Child* child : children) {
    if (!tasks.contains(child->Task())) tasks.append(child->Task());
  }
  return tasks;
}

}  // namespace Common
