#pragma once

#include <QList>

class Yassignment;
class Yresource;
class Ytask;

// Which tasks book a resource. Deleting a resource takes the assignments that book it along, as
// deleting a task takes the dependencies on it: the question names the tasks first.
namespace Common {

// The assignments by which tasks of the loaded projects book `resource`, each task and
// assignment included in its own project's current journal: what goes with the resource when
// it is deleted.
QList<Yassignment*> AssignmentsOf(const Yresource& resource);
// The tasks of those assignments, each once, in project and task order.
QList<Ytask*> TasksAssigned(const Yresource& resource);

}  // namespace Common
