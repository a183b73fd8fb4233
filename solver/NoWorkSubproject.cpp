#include "NoWorkSubproject.h"

#include "ForwardPass.h"
#include "RunChecks.h"
#include "ShortDate.h"
#include "SliceOrder.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Yslice.h"
#include "Ytask.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace Solve {

namespace {

// Deeper than any chain of subprojects a solve accepts (the checks refuse a loop of parents).
constexpr int kDeepestChain = 4096;

// The earliest date that a to-start dependency on a date of one of the project's own included
// tasks names; 0 when none does.
double EarliestStartDate(const Yproject& project) {
  double earliest = 0.0;
  for (const Ytask* task : project.TaskList) {
    if (!task->Include() || task->Subproject() != nullptr) continue;
    for (const Ydependency* dependency : task->DependencyList) {
      if (!dependency->Include() || dependency->TaskRequired() != nullptr || dependency->ToPercent() != 0) continue;
      const double date = dependency->DepDate() + dependency->Offset();
      if (date > 0.0 && (earliest == 0.0 || date < earliest)) earliest = date;
    }
  }
  return earliest;
}

// What one slice ordering knows of its subprojects: a solve's dates on dependencies and the tasks
// it includes do not change while its slices live, and a plan may hold many tasks that stand for
// empty subprojects, or a chain of subprojects thousands deep.
struct SubprojectCache {
  int generation = -1;
  QHash<const Yproject*, double> starts;
  QHash<const Yproject*, bool> noWork;
};

SubprojectCache& Cache() {
  static SubprojectCache cache;
  if (cache.generation != SliceGeneration()) {
    cache.generation = SliceGeneration();
    cache.starts.clear();
    cache.noWork.clear();
  }
  return cache;
}

}  // namespace

bool HasNoWork(const Yproject& subproject) {
  QHash<const Yproject*, bool>& known = Cache().noWork;
  // Down the chain without recursion: a project waits on the stack for the subprojects of its
  // included tasks, each asked once. One that is already on the stack (a loop of parents, which
  // the checks refuse) counts as work.
  struct Asked {
    const Yproject* project;
    qsizetype next;  // its first task not yet looked at
  };
  QList<Asked> stack;
  QSet<const Yproject*> onStack;
  const auto ask = [&](const Yproject* project) {
    if (known.contains(project)) return;
    stack.append({project, 0});
    onStack.insert(project);
  };
  ask(&subproject);
  while (!stack.isEmpty()) {
    Asked& asked = stack.last();
    const Yproject* project = asked.project;
    const QList<Ytask*>& tasks = project->TaskList.Items();
    bool noWork = true;
    bool waits = false;
    for (; asked.next < tasks.size(); ++asked.next) {
      const Ytask* task = tasks.at(asked.next);
      if (!task->Include()) continue;
      const Yproject* nested = task->Subproject();
      if (nested == nullptr || onStack.contains(nested)) {
        noWork = false;
        break;
      }
      const auto answer = known.constFind(nested);
      if (answer == known.constEnd()) {
        waits = true;
        break;
      }
      if (!*answer) {
        noWork = false;
        break;
      }
    }
    if (waits) {
      ask(tasks.at(asked.next)->Subproject());
      continue;
    }
    known.insert(project, noWork);
    onStack.remove(project);
    stack.removeLast();
  }
  return known.value(&subproject);
}

const Ytask* FirstWaitingTask(const Ytask& task) {
  QSet<const Yslice*> seen;
  for (const Yslice* slice = FirstSlice(&task); slice != nullptr && !seen.contains(slice);) {
    seen.insert(slice);
    const Yslice* next = nullptr;
    for (const Yslice* successor : slice->ForwardList) {
      const Ytask* waiting = successor->Task;
      if (waiting == &task) {
        next = successor;
      } else if (waiting->Subproject() != task.Project()) {
        return waiting;
      }
    }
    slice = next;
  }
  return nullptr;
}

double PlannedStart(const Yproject& project) {
  SubprojectCache& cache = Cache();
  const auto known = cache.starts.constFind(&project);
  if (known != cache.starts.constEnd()) return *known;
  double start = 0.0;
  int depth = 0;
  for (const Yproject* at = &project; at != nullptr && start == 0.0 && depth <= kDeepestChain; at = at->Parent()) {
    start = EarliestStartDate(*at);
    ++depth;
  }
  if (start == 0.0) start = std::max(project.Journal(), 0.0);
  cache.starts.insert(&project, start);
  return start;
}

double CouldStartAt(Ytask& standing) {
  const double waits = HasNoWork(*standing.Subproject()) ? FindLatestDate(standing, 100) : 0.0;
  return waits > 0.0 ? waits : PlannedStart(*standing.Project());
}

bool DatedWithoutWork(const Ytask& task) {
  const Yproject* subproject = task.Subproject();
  return subproject != nullptr && task.EarlyFinish() != 0.0 && subproject->EarlyFinish() == 0.0;
}

QString NoStartText(const Ytask& standing, const Ytask& waiting) {
  const QString subproject = standing.Subproject()->ProjectName();
  return QStringLiteral(
             "No date to start from: %1 has no task in this journal, so %2, which waits for %3, would start where %3 "
             "could, and neither a dependency of %3 nor a task of %4 or of a project above it that starts on a date "
             "says where that is, and the journal's date, %5, is too early to date it (a solve dates %6).")
      .arg(subproject, waiting.NamedWithProject(), standing.NamedWithProject(), standing.Project()->ProjectName(),
           praxel::ShortDateText(standing.Project()->Journal()), praxel::SolveDaysText());
}

QString NoWorkNote() {
  const Ytask* first = nullptr;
  int count = 0;
  for (const Yslice* slice : SliceList()) {
    const Ytask* task = slice->Task;
    if (slice->ToPercent != 100 || !DatedWithoutWork(*task)) continue;
    if (first == nullptr) first = task;
    ++count;
  }
  if (first == nullptr) return QString();
  QString note = QStringLiteral(" (%1 has no task with a date in this journal: %2 takes no time, at %3")
                     .arg(first->Subproject()->ProjectName(), first->NamedWithProject(), praxel::DateTimeText(first->EarlyStart()));
  if (count > 1) note += QStringLiteral("; %1 more such subprojects").arg(count - 1);
  return note + QLatin1Char(')');
}

}  // namespace Solve
