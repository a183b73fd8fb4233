#include "ResourceUses.h"

#include "Yassignment.h"
#include "Yresource.h"
#include "Ytemplate.h"

namespace Common {

QList<Yassignment*> AssignmentsOf(const Yresource& resource) {
  if (resource.Template() == nullptr) return {};
  return TaskChildrenReached<Yassignment>(*resource.Template(), resource.IncludeField(), [&resource](const Yassignment& assignment, int journal) {
    return assignment.ResourceRequiredField().Get(journal) == &resource;
  });
}

QList<Ytask*> TasksAssigned(const Yresource& resource) { return OwningTasks(AssignmentsOf(resource)); }

}  // namespace Common
