#pragma once

#include <QList>

class Yassignment;
class Yresource;
class Ytask;

// Which tasks book a resource. Deleting a resource takes the assignments that book it along, as
// deleting a task takes the dependencies on it: the question names the tasks first.
namespace Common {

// The assignments by which tasks of the loaded projects book `resource` in some journal of their
// own project dated on or after the current journal of the resource's template, the task and the
// assignment included there: what goes with the resource when it is deleted, from each journal
// where it books the resource (LeavesJournal). A project on an earlier journal keeps what it has
// there.
QList<Yassignment*> AssignmentsOf(const Yresource& resource);
// The tasks of those assignments, each once, in project and task order.
QList<Ytask*> TasksAssigned(const Yresource& resource);

}  // namespace Common
