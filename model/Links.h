#pragma once

#include <QSet>

class Ydependency;
class Ypooled;
class Yproject;
class Ytask;

namespace Common {

// Clears every link of the loaded model (and of the solver and the active objects) that names
// one of the freed objects, so that nothing points at an object the pool hands out again:
// a dependency on a freed task becomes a date dependency, a freed resource leaves the
// assignments and managers that named it, a freed shift the resources that worked it, a
// freed project its parent and the task that stood for it.
void ForgetFreedObjects(const QSet<const Ypooled*>& freed);

// `dependency`, one by which a task waits for `named`, when `named` is deleted in its project's
// current journal while it stands for a project: in each journal that the deletion takes the
// dependency from (LeavesJournal) it names no task from then on and waits for a date instead, as
// a dependency on a freed task does (ForgetFreedObjects). Every other journal keeps it as it was.
void WaitForDateWhereNamed(Ydependency& dependency, const Ytask& named);

// A journal added to `project` at index `journal` copies its neighbour; what that copy names of
// another project or of a template that is gone there on the new journal's date stays out of it:
// a dependency on a task that its project does not have on that date, an assignment of a resource
// that its template does not have on that date (each in the journal it has in force then,
// JournalHolder::JournalInForce). So a task deleted on a date takes the dependencies on it out of
// journals that other projects get later on or after that date, as it took them out of those they
// had, and a resource its assignments. What is not there yet on that date stays out of it too,
// with the dependencies on it, as a task added on a later date is held: a task that stands for a
// project that is not its project's subproject on that date (linked on a later date), and a task
// that can start only after such tasks or after tasks another project adds on a later date (every
// to-start dependency it has waits for one).
void LeaveOutWhatIsGone(Yproject& project, int journal);

// Whether `child` may become a subproject of `master` on the master's current journal date, where
// a link made now is made: it is no project's subproject on that date, and `master` is not `child`
// and does not lie under it then. Its own current journal may be another: a link takes it to the
// master's date.
bool MayLinkOnMastersDate(const Yproject& master, const Yproject& child);

// Makes `task` stand for `child` from its project's current journal on, as far as the first later
// journal in which `child` is already some project's subproject, or holds the task's project
// (directly or through others): from that journal on `child` keeps the parent it has and the task
// is left out, so that no journal holds two tasks standing for one project, nor two projects that
// hold each other. The task's project and `child` are on one journal date.
void LinkSubproject(Ytask& task, Yproject* child);

// The project that `task` stands for becomes a project of its own from the current journal on,
// but in a later journal where another task stands for it: that journal keeps its link.
void ReleaseSubproject(const Ytask& task);

}  // namespace Common
