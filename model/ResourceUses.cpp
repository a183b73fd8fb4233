/*
 * Gathers the assignments that book a resource, by TaskChildrenReached over its template and
 * include field, and the tasks that own them.
 */
#include "ResourceUses.h"

#include "Yassignment.h"
#include "Yresource.h"
#include "Ytemplate.h"

namespace Common {

QList<Yassignment*> AssignmentsOf(const Yresource& resource) {
  // A resource with no template gives an empty list, and so no tasks either.
  if (resource.Template() == nullptr) return {};
  return TaskChildrenReached<Yassignment>(resource, *resource.Template(), resource.IncludeField());
}

QList<Ytask*> TasksAssigned(const Yresource& resource) { return OwningTasks(AssignmentsOf(resource)); }

}  // namespace Common
