#include "RunChecks.h"

#include "Common.h"
#include "Guard.h"
#include "OleDate.h"
#include "Poll.h"
#include "ProjectFamilies.h"
#include "SliceOrder.h"
#include "SolveState.h"
#include "Yassignment.h"
#include "Ydependency.h"
#include "ShortDate.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Yslice.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Solve {

namespace {

// A resource only named by a link: no loaded template holds its record.
bool IsPlaceholder(const Yresource& resource) { return resource.Description == QLatin1String("<stub>"); }

bool IsLoaded(const Yproject* project) {
  return project != nullptr && Common::Projects().Find(project->ProjectName()) == project;
}

using praxel::kFirstSolveDay;
using praxel::OutsideSolveDaysText;

QString ValueText(double value) { return QString::number(value, 'g', 15); }

// The first value of the task that no date or duration of the solve could hold, named by task and
// field: a dependency date or offset outside the days, hours a day whose minutes are more than a
// solve counts (hours beyond the day's own are welcome: a day books what it holds), a
// calendar-time estimate more than a solve counts from its start, an estimate that even at the
// team's full hours every day ends past the last day. Empty when there is none.
QString ValueOutOfRange(const Ytask& task) {
  const QString owner = ValueOwnerText(task);
  double start = kFirstSolveDay;
  for (const Ydependency* dependency : task.DependencyList) {
    if (!dependency->Include()) continue;
    const double offset = dependency->Offset();
    // A required task's date lies inside the days: an offset longer than all of them leaves them.
    const double day = dependency->TaskRequired() != nullptr
                           ? (offset < 0 ? offset + praxel::kEndOfDates - 1.0 : offset)
                           : dependency->DepDate() + offset;
    const QString outside = OutsideSolveDaysText(day);
    if (!outside.isEmpty()) {
      if (offset == 0.0) {
        return owner + QStringLiteral("its DepDate of %1 dates it %2.").arg(ValueText(dependency->DepDate()), outside);
      }
      return owner + QStringLiteral("its Offset of %1 days dates it %2.").arg(ValueText(offset), outside);
    }
    if (dependency->TaskRequired() == nullptr && dependency->ToPercent() == 0) start = std::max(start, day);
  }
  double teamHours = 0.0;
  double countedMinutes = 0.0;  // of every included assignment, however they add up on a day
  for (const Yassignment* assignment : task.AssignmentList) {
    if (!assignment->Include()) continue;
    const double hours = assignment->Hours();
    countedMinutes += std::fabs(hours * 60);
    if (!(countedMinutes <= kCountableMinutes)) {
      return owner + QStringLiteral("its Hours of %1 a day are more than a solve counts (%2 hours a day in all, "
                                    "as whole minutes).")
                         .arg(ValueText(hours))
                         .arg(kCountableMinutes / 60);
    }
    if (assignment->BookedResource() != nullptr && hours > 0) teamHours += hours;
  }
  // Calendar time takes the estimate's own minutes; working time at least the minutes the team
  // works in a day, every day.
  const int units = task.EffortUnits();
  const double minutesADay = units > 0 ? 24.0 * 60 : teamHours * 60;
  if (task.Subproject() != nullptr || units == 0 || minutesADay <= 0) return QString();
  const struct {
    const char* field;
    std::int32_t minutes;
  } estimates[] = {{"Optimistic", task.Optimistic()}, {"MostLikely", task.MostLikely()}, {"Pessimistic", task.Pessimistic()}};
  for (const auto& estimate : estimates) {
    if (units > 0 && estimate.minutes > kCountableMinutes) {
      return owner + QStringLiteral("its %1 of %2 minutes are more than a solve counts from a time of day (%3).")
                         .arg(QLatin1String(estimate.field))
                         .arg(estimate.minutes)
                         .arg(kCountableMinutes);
    }
    const QString outside = OutsideSolveDaysText(start + estimate.minutes / minutesADay);
    if (outside.isEmpty()) continue;
    return owner + QStringLiteral("its %1 of %2 minutes dates it %3.")
                       .arg(QLatin1String(estimate.field))
                       .arg(estimate.minutes)
                       .arg(outside);
  }
  return QString();
}

}  // namespace

QString ValueOwnerText(const Ytask& task) {
  return QStringLiteral("Task %1 (%2) of %3: ")
      .arg(task.TaskID())
      .arg(task.Description, task.Project() != nullptr ? task.Project()->ProjectName() : QString());
}

double SolveJournalDate() {
  if (Common::ThisProject() != nullptr) return Common::ThisProject()->Journal();
  if (Common::ThisTemplate() != nullptr) return Common::ThisTemplate()->Journal();
  return 0.0;
}

void VerifyJournalSync() {
  ErrTrap::Guarded(QStringLiteral("Solve:VerifyJournalSync"), [&] {
    if (Common::ThisProject() == nullptr && Common::ThisTemplate() == nullptr) return;
    const double reference = SolveJournalDate();
    for (const Yproject* project : Common::Projects()) {
      if (project->Journal() == reference) continue;
      if (project->NumJournals == 0) {
        // A placeholder: loaded projects name it, but no file loaded has brought its record.
        SolveError(QStringLiteral("Project %1 is not loaded: loaded projects name it, but no loaded file holds it")
                       .arg(project->ProjectName()),
                   nullptr);
      } else {
        SolveError(QStringLiteral("Journal sync error: project %1 is at the journal of %2, not %3")
                       .arg(project->ProjectName(), praxel::ShortDateText(project->Journal()),
                            praxel::ShortDateText(reference)),
                   nullptr);
      }
      return;
    }
    for (Ytemplate* templ : Common::Templates()) templ->AddJournal(reference);
  });
}

void CheckAllTasks() {
  ErrTrap::Guarded(QStringLiteral("Solve:CheckAllTasks"), [&] {
    const QStringList loop = FirstParentLoop();
    if (!loop.isEmpty()) {
      SolveError(ParentLoopText(loop), nullptr);
      return;
    }
    const QList<Yproject*> projects = Common::Projects().Items();
    for (const Yproject* project : projects) {
      const QList<Ytask*> tasks = project->TaskList.Items();
      for (Ytask* task : tasks) {
        if (PollAbort()) return;
        if (task->Include()) CheckOneTask(*task);
      }
    }
  });
}

void CheckOneTask(Ytask& task) {
  ErrTrap::Guarded(QStringLiteral("Solve:CheckOneTask"), [&] {
    const Yproject* subproject = task.Subproject();
    if (subproject != nullptr) {
      const Yproject* parent = subproject->Parent();
      if (parent != task.Project()) {
        const QString claimant = parent != nullptr ? QStringLiteral("project ") + parent->ProjectName()
                                                   : QStringLiteral("no project");
        SolveError(QStringLiteral("Subproject %1 is claimed by %2, not by %3")
                       .arg(subproject->ProjectName(), claimant, task.NamedWithProject()),
                   &task);
      }
      return;
    }
    for (Ydependency* dependency : task.DependencyList) {
      if (!dependency->Include()) continue;
      const Ytask* required = dependency->TaskRequired();
      if (required != nullptr && required->Subproject() != nullptr && dependency->FromPercent() != 0 &&
          dependency->FromPercent() != 100) {
        SolveError(QStringLiteral("must be either 0% or 100%"), dependency);
        return;
      }
    }
    // A required task that has no slices in this solve has no dates to give: say so rather
    // than date the task from nothing.
    for (Ydependency* dependency : task.DependencyList) {
      if (!dependency->Include()) continue;
      const Ytask* required = dependency->TaskRequired();
      if (required == nullptr) continue;
      if (!IsLoaded(required->Project())) {
        SolveError(QStringLiteral("Required task %1 is in a project that is not loaded").arg(required->NamedWithProject()),
                   dependency);
        return;
      }
      if (!required->Include()) {
        SolveError(QStringLiteral("Required task %1 is excluded from the current journal").arg(required->NamedWithProject()),
                   dependency);
        return;
      }
    }
    bool startDependency = false;
    for (const Ydependency* dependency : task.DependencyList) {
      if (dependency->Include() && dependency->ToPercent() == 0) startDependency = true;
    }
    if (!startDependency) {
      SolveError(QStringLiteral("Missing to-start dependency"), &task);
      return;
    }
    for (Yassignment* assignment : task.AssignmentList) {
      const Yresource* resource = assignment->ResourceRequired();
      if (!assignment->Include() || resource == nullptr || !IsPlaceholder(*resource)) continue;
      SolveError(QStringLiteral("Resource %1 of template %2, assigned to %3, is not loaded")
                     .arg(resource->ResourceID())
                     .arg(resource->Template() != nullptr ? resource->Template()->TemplateName() : QString(),
                          task.NamedWithProject()),
                 assignment);
      return;
    }
    if (task.EffortUnits() < 0 && task.MostLikely() > 0) {
      bool staffed = false;
      for (const Yassignment* assignment : task.AssignmentList) {
        if (assignment->BookedResource() != nullptr && assignment->Hours() > 0) staffed = true;
      }
      if (!staffed) {
        SolveError(QStringLiteral("Effort without resources"), &task);
        return;
      }
    }
    const QString outOfRange = ValueOutOfRange(task);
    if (!outOfRange.isEmpty()) SolveError(outOfRange, &task);
  });
}

void CheckSliceOrder() {
  ErrTrap::Guarded(QStringLiteral("Solve:CheckSliceOrder"), [&] {
    const Yslice* slice = SliceOnCycle();
    if (slice == nullptr) return;
    SolveError(QStringLiteral("Circular dependencies through %1").arg(slice->Task->NamedWithProject()), slice->Task);
  });
}

void BuildDanglingList() {
  ErrTrap::Guarded(QStringLiteral("Solve:BuildDanglingList"), [&] {
    const QList<Yslice*>& slices = SliceList();
    // Subprojects whose standing task's end has a successor: their tasks end inside the family.
    QSet<const Yproject*> claimed;
    for (const Yslice* slice : slices) {
      const Yproject* subproject = slice->Task->Subproject();
      if (subproject != nullptr && slice->ToPercent == 100 && !slice->ForwardList.isEmpty()) claimed.insert(subproject);
    }
    // Ends: slices of plain tasks outside claimed subprojects that no plain task waits for.
    QList<Yslice*> candidates;
    MasterCache masters;
    QHash<const Yproject*, int> endsPerFamily;
    for (Yslice* slice : slices) {
      const Ytask* task = slice->Task;
      if (task->Subproject() != nullptr || claimed.contains(task->Project())) continue;
      bool awaited = false;
      for (const Yslice* successor : slice->ForwardList) {
        if (successor->Task->Subproject() == nullptr) awaited = true;
      }
      if (awaited) continue;
      candidates.append(slice);
      endsPerFamily[masters.Of(task->Project())] += 1;
    }
    QList<Yslice*>& dangling = DanglingList();
    dangling.clear();
    for (Yslice* slice : candidates) {
      if (endsPerFamily.value(masters.Of(slice->Task->Project())) > 1) dangling.append(slice);
    }
    if (!dangling.isEmpty()) SolveError(QStringLiteral("Dangling tasks"), dangling.first()->Task);
  });
}

}  // namespace Solve
