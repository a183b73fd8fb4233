#include "ResourceUses.h"

#include "Yassignment.h"

namespace Common {

QList<Yassignment*> AssignmentsOf(const Yresource& resource) {
  return IncludedTaskChildren<Yassignment>(
      [&resource](const Yassignment& assignment) { return assignment.ResourceRequired() == &resource; });
}

QList<Ytask*> TasksAssigned(const Yresource& resource) { return OwningTasks(AssignmentsOf(resource)); }

}  // namespace Common
