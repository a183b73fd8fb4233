/*
 * Decides whether a task may wait for another. WaitsFor searches the predecessors depth-first,
 * PrerequisiteRefusal turns a found path into the message to show, and DependenciesOn and
 * TasksWaitingFor collect what waits for a task.
 */
#include "Prerequisites.h"

#include "Common.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Ytask.h"

#include <QList>
#include <QSet>

namespace Common {

QString PrerequisiteCaption(const Ytask& required, const Yproject* seenFrom) {
  return required.Project() == seenFrom ? required.BuildNodeText() : required.NamedWithProject();
}

bool WaitsFor(const Ytask& later, const Ytask& earlier) {
  // Seeding `seen` with the start task keeps a circle that leads back to it from being walked
  // again.
  QSet<const Ytask*> seen{&later};
  QList<const Ytask*> pending{&later};
  while (!pending.isEmpty()) {
    const Ytask* task = pending.takeLast();
    QList<const Ytask*> predecessors;
    // A task that stands for a subproject waits for the subproject's included tasks instead of for
    // its own dependencies.
    if (const Yproject* subproject = task->Subproject()) {
      for (const Ytask* member : subproject->TaskList) {
        if (member->Include()) predecessors.append(member);
      }
    } else {
      for (const Ydependency* dependency : task->DependencyList) {
        // A dependency that names no task waits for a date and adds no predecessor.
        if (dependency->Include() && dependency->TaskRequired() != nullptr) {
          predecessors.append(dependency->TaskRequired());
        }
      }
    }
    for (const Ytask* predecessor : predecessors) {
      if (predecessor == &earlier) return true;
      if (!seen.contains(predecessor)) {
        seen.insert(predecessor);
        pending.append(predecessor);
      }
    }
  }
  return false;
}

QString PrerequisiteRefusal(const Ytask& task, const Ytask& required) {
  if (&required == &task) return QStringLiteral("A task cannot depend on itself.");
  // Refused only when `required` already waits for `task`. For example, if B waits for A, then
  // making A wait for B finds WaitsFor(B, A) true, and the link would close a circle.
  if (!WaitsFor(required, task)) return QString();
  const QString later = PrerequisiteCaption(required, task.Project());
  const QString earlier = task.BuildNodeText();
  return later + QStringLiteral(" already depends on ") + earlier +
         QStringLiteral(", directly or through other tasks.\n\nMaking ") + earlier + QStringLiteral(" depend on ") +
         later + QStringLiteral(" would close a circle of dependencies.");
}

QList<Ydependency*> DependenciesOn(const Ytask& required) {
  // A task without a project has nothing that depends on it.
  if (required.Project() == nullptr) return {};
  return TaskChildrenReached<Ydependency>(required, *required.Project(), required.IncludeField());
}

QList<Ytask*> TasksWaitingFor(const Ytask& required) { return OwningTasks(DependenciesOn(required)); }

}  // namespace Common
