#pragma once

#include <QSet>

class Ypooled;
class Yproject;

namespace Common {

// Clears every link of the loaded model (and of the solver and the active objects) that names
// one of the freed objects, so that nothing points at an object the pool hands out again:
// a dependency on a freed task becomes a date dependency, a freed resource leaves the
// assignments and managers that named it, a freed shift the resources that worked it, a
// freed project its parent and the task that stood for it.
void ForgetFreedObjects(const QSet<const Ypooled*>& freed);

// A journal added to `project` at index `journal` copies its neighbour; what that copy names of
// another project or of a template that is gone there on the new journal's date stays out of it:
// a dependency on a task that its project does not have on that date, an assignment of a resource
// that its template does not have on that date (each in the journal it has in force then,
// JournalHolder::JournalInForce). So a task deleted on a date takes the dependencies on it out of
// journals that other projects get later on or after that date, as it took them out of those they
// had, and a resource its assignments. A task that stands for a project that is not its
// project's subproject on that date (linked on a later date) stays out of it too, with the
// dependencies on it: the journal holds the task as a task added on that later date is held.
void LeaveOutWhatIsGone(Yproject& project, int journal);

}  // namespace Common
