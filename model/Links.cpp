#include "Links.h"

#include "Common.h"
#include "SolveState.h"
#include "Yassignment.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Yshift.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <QSet>

namespace Common {

void ForgetFreedObjects(const QSet<const Ypooled*>& freed) {
  if (freed.isEmpty()) return;
  const auto isFreed = [&](const auto* object) { return object != nullptr && freed.contains(object); };

  if (isFreed(ThisProject())) SetThisProject(nullptr);
  if (isFreed(ThisTemplate())) SetThisTemplate(nullptr);
  for (const Ypooled* object : freed) Solve::ForgetObject(object);

  for (Yproject* project : Projects()) {
    project->ParentField().ReplaceIf(isFreed, nullptr);
    project->ManagerField().ReplaceIf(isFreed, nullptr);
    for (Ytask* task : project->TaskList) {
      if (isFreed(task->Subproject())) task->SetSubproject(nullptr);
      for (Ydependency* dependency : task->DependencyList) dependency->TaskRequiredField().ReplaceIf(isFreed, nullptr);
      for (Yassignment* assignment : task->AssignmentList) {
        assignment->ResourceRequiredField().ReplaceIf(isFreed, nullptr);
      }
    }
  }
  for (Ytemplate* templ : Templates()) {
    for (Yresource* resource : templ->ResourceList) resource->ShiftField().ReplaceIf(isFreed, nullptr);
  }
}

namespace {

// Whether a task that stands for a project holds it as a subproject on `date`: its project is the
// subproject's parent in the journal the subproject has in force then. A link made on a later
// date is not there yet, whichever journal the task's project copied.
bool StandsOn(const Ytask& task, double date) {
  const Yproject* subproject = task.Subproject();
  if (subproject == nullptr || subproject->NumJournals == 0) return true;
  return subproject->ParentField().Get(subproject->JournalInForce(date)) == task.Project();
}

}  // namespace

void LeaveOutWhatIsGone(Yproject& project, int journal) {
  const double date = project.JournalDates.at(journal);
  // Whether the holder (a project or template with journals) has left the object out on the date.
  const auto goneFrom = [date](const JournalHolder* holder, const Presence& presence) {
    return holder != nullptr && holder->NumJournals > 0 && !presence.In(holder->JournalInForce(date));
  };
  QSet<const Ytask*> unlinked;
  for (Ytask* task : project.TaskList) {
    if (task->IncludeField().In(journal) && !StandsOn(*task, date)) {
      task->IncludeField().LeaveOut(project.NumJournals, journal);
      unlinked.insert(task);
    }
  }
  for (Ytask* task : project.TaskList) {
    for (Ydependency* dependency : task->DependencyList) {
      const Ytask* required = dependency->TaskRequiredField().Get(journal);
      if (required == nullptr || !dependency->IncludeField().In(journal)) continue;
      const bool gone = required->Project() == &project
                            ? unlinked.contains(required)
                            : goneFrom(required->Project(), required->IncludeField()) || !StandsOn(*required, date);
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

}  // namespace Common
