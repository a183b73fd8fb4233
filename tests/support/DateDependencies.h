#pragma once

#include "Ydependency.h"
#include "Yproject.h"
#include "Ytask.h"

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

}  // namespace testsupport
