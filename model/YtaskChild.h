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
    const int current = project != nullptr ? project->CurrentIndex : 0;
    RemoveWhere([current](int journal) { return journal >= current; }, guard);
  }
  // Removes the object from each journal of its project for which `leaves(journal)` holds, the
  // others as they were; when no journal keeps it, it leaves its task and goes back to the pool.
  template <class Leaves>
  void DeleteWhere(Leaves leaves) {
    ErrTrap::Guard guard(Location("DeleteWhere"));
    RemoveWhere(leaves, guard);
  }

  Presence& IncludeField() { return include_; }
  const Presence& IncludeField() const { return include_; }

 private:
  template <class Leaves>
  void RemoveWhere(Leaves leaves, ErrTrap::Guard& guard) {
    bool kept = true;
    guard([&] {
      const Yproject* project = Project();
      kept = include_.RemoveWhere(project != nullptr ? project->NumJournals : 1, leaves);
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

// Whether `child` (a dependency or an assignment) leaves journal `journal` of its project when
// `named`, an object of `deletedIn` present in its journals as `deleted` says, is deleted in
// `deletedIn`'s current journal: the deletion reaches that journal (DeletedFromJournal), and
// `child` is there and names `named` there (`child.Names(named, journal)`). Every other journal
// keeps it as it was, one where it names another object too: nothing is left naming an object
// on a date the object is gone, and nothing else changes.
template <class Child, class Named>
bool LeavesJournal(const Child& child, int journal, const Named& named, const JournalHolder& deletedIn,
                   const Presence& deleted) {
  return child.Names(named, journal) && child.IncludeField().In(journal) &&
         journal >= DeletedFromJournal(*child.Project(), deletedIn, deleted);
}

// Deletes `child` from the journals it leaves when `named` (of `deletedIn`, present as `deleted`
// says) is deleted in `deletedIn`'s current journal (LeavesJournal); freed when no journal keeps it.
template <class Child, class Named>
void DeleteWhereNamed(Child& child, const Named& named, const JournalHolder& deletedIn, const Presence& deleted) {
  child.DeleteWhere([&](int journal) { return LeavesJournal(child, journal, named, deletedIn, deleted); });
}

// The dependencies or assignments (`Child`) of the loaded projects' tasks that leave some journal
// of their own project, the task included there, when `named` (of `deletedIn`, present as
// `deleted` says) is deleted in `deletedIn`'s current journal (LeavesJournal), in project and task
// order: what goes along with it. A project whose journals are all earlier keeps what it has,
// unless the object leaves every journal.
template <class Child, class Named>
QList<Child*> TaskChildrenReached(const Named& named, const JournalHolder& deletedIn, const Presence& deleted) {
  QList<Child*> children;
  for (Yproject* project : Projects()) {
    for (Ytask* task : project->TaskList) {
      for (Child* child : Child::ListOn(*task)) {
        for (int journal = 0; journal < project->NumJournals; ++journal) {
          if (task->IncludeField().In(journal) && LeavesJournal(*child, journal, named, deletedIn, deleted)) {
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
