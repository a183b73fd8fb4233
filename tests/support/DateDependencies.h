#pragma once

#include "Ydependency.h"
#include "Yproject.h"
#include "Ytask.h"

#include <QStringList>

namespace testsupport {

// How many times a dependency of the project's tasks that a journal has waits there for no task
// (a date dependency), over all journals.
inline int WaitsForNoTask(const Yproject* project) {
  int count = 0;
  for (const Ytask* task : project->TaskList) {
    for (const Ydependency* dependency : task->DependencyList) {
      for (int journal = 0; journal < project->NumJournals; ++journal) {
        if (dependency->IncludeField().In(journal) && dependency->TaskRequiredField().Get(journal) == nullptr) ++count;
      }
    }
  }
  return count;
}

// The date dependencies of the project's tasks that wait for the zero date (30 Dec 1899) in a
// journal that has them, each as "task ID in journal index": none should.
inline QStringList WaitsForTheZeroDate(const Yproject* project) {
  QStringList found;
  for (const Ytask* task : project->TaskList) {
    for (const Ydependency* dependency : task->DependencyList) {
      for (int journal = 0; journal < project->NumJournals; ++journal) {
        if (dependency->IncludeField().In(journal) && dependency->TaskRequiredField().Get(journal) == nullptr &&
            dependency->DepDateField().Get(journal) == 0.0) {
          found.append(QStringLiteral("task %1 in journal %2").arg(task->TaskID()).arg(journal));
        }
      }
    }
  }
  return found;
}

}  // namespace testsupport
