// The export of the current project, its subprojects and the current template's resources to a
// Microsoft Project file. The file holds less than the work (no journals, shifts or efficiencies),
// so the export is a copy: what was changed stays marked as changed, to be saved.

#include "Transfer.h"
#include "TransferState.h"

#include "Common.h"
#include "Guard.h"
#include "OleDate.h"
#include "ProjectFamilies.h"
#include "Rounding.h"
#include "Yassignment.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include "StandardCalendar.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace Transfer {

namespace {

MSProject::Document& ActiveDocument() { return *TransferState().MSProjectApp.ActiveProject(); }

// Task types of the file.
constexpr int kFixedDuration = 1;
constexpr int kFixedWork = 2;

constexpr double kMinutesPerDay = 1440.0;
constexpr double kLargestLong = std::numeric_limits<std::int32_t>::max();
// The effort units of calendar days.
constexpr int kCalendarDays = 1440;

// The resources the file holds: the current template's included ones. An assignment to any
// other resource (of another template, or left out) has no one in the file to name.
bool IsExported(const Yresource* resource) {
  return resource != nullptr && resource->Template() == Common::ThisTemplate() && resource->Include();
}

// The projects whose tasks the dependency and assignment passes walk: the current project and
// every project below it.
QList<Yproject*> ExportedProjects() {
  QList<Yproject*> projects;
  for (Yproject* project : Common::Projects()) {
    if (project->DescendsFrom(Common::ThisProject())) projects.append(project);
  }
  return projects;
}

void ExportResources() {
  ErrTrap::Guard guard(QStringLiteral("Transfer:ExportResources"));
  Ytemplate* templ = Common::ThisTemplate();
  if (templ == nullptr) return;
  for (const Yresource* resource : templ->ResourceList) {
    if (!IsExported(resource)) continue;
    guard([&] {
      // The resource keeps its ID, which the assignments name.
      MSProject::Resource* R = ActiveDocument().AddResource(resource->Description, resource->ResourceID());
      // "None" stands for no department.
      if (resource->Department() != QLatin1String("None")) R->group = resource->Department();
      R->code = resource->Title();
      R->standardRate = resource->BurdenedRate().ToDouble();
      R->overtimeRate = resource->OvertimeRate().ToDouble();
    });
  }
}

// The dates of the solve, as far as it has dated them, and the working time between them.
void ExportDates(MSProject::Task& T, double start, double finish) {
  if (start != 0.0) T.start = start;
  if (finish != 0.0) T.finish = finish;
  if (T.start && T.finish) T.duration = MSProject::StandardWorkingMinutes(*T.start, *T.finish);
}

// A task of calendar time (or of the time its dependencies give) that lies wholly outside the
// calendar's working hours, over a weekend or a night, has no working duration but has a length:
// it is written as elapsed time of that length, so that a reader that schedules from the duration
// gives the task its length. Its estimates follow in elapsed minutes, as the import reads them.
void KeepCalendarLength(MSProject::Task& T, int units) {
  constexpr int kElapsedDays = 8;  // the duration format "ed"
  if (units < 0 || !T.start || !T.finish || !(*T.finish > *T.start) || T.duration.value_or(0.0) > 0.0) return;
  T.duration = (*T.finish - *T.start) * kMinutesPerDay;
  T.durationFormat = kElapsedDays;
}

// The effort of a task as the file carries it: its own, or, for a task whose people the file
// leaves behind and which the solve has dated, calendar days of its solved length, with its
// other two estimates in the same proportion to it, so that it lasts as long without them.
struct EffortInFile {
  int units = 0;
  double optimistic = 0.0;
  double mostLikely = 0.0;
  double pessimistic = 0.0;
};

EffortInFile EffortOf(const Ytask& t) {
  EffortInFile effort{t.EffortUnits(), static_cast<double>(t.Optimistic()), static_cast<double>(t.MostLikely()),
                      static_cast<double>(t.Pessimistic())};
  // A task that keeps some of its people carries their share of the work by their hours a day:
  // they do it in the days the whole team took, but for the last, whose work the solve shares
  // evenly among the people at work.
  if (const double share = ShareOfPeopleKept(t); share < 1.0) {
    for (double* estimate : {&effort.optimistic, &effort.mostLikely, &effort.pessimistic}) {
      *estimate = static_cast<double>(praxel::ToLong(*estimate * share));
    }
    return effort;
  }
  if (!LosesItsPeople(t) || t.EarlyStart() == 0.0 || !(t.EarlyFinish() >= t.EarlyStart())) return effort;
  const double length = praxel::ToLong((t.EarlyFinish() - t.EarlyStart()) * kMinutesPerDay);
  const double scale = length / effort.mostLikely;
  return {kCalendarDays, static_cast<double>(praxel::ToLong(effort.optimistic * scale)), length,
          static_cast<double>(praxel::ToLong(effort.pessimistic * scale))};
}

void ExportTask(const Ytask* t) {
  ErrTrap::Guarded(QStringLiteral("Transfer:ExportTask"), [&] {
    MSProject::Task& T = *t->MTask;
    T.fixedCost = t->MaterialCost().ToDouble();
    const int units = EffortOf(*t).units;
    T.effortUnitNumber = units;
    // Effort in working time is the work of the resources, which their number makes take longer
    // or shorter; calendar time, and the time the dependencies give, last as long whoever works.
    T.type = units < 0 ? kFixedWork : kFixedDuration;
    ExportDates(T, t->EarlyStart(), t->EarlyFinish());
    KeepCalendarLength(T, units);
  });
}

// Writes one task of the project at the outline level: an ordinary task with its values, a
// subproject task with the subproject's name, description and dates, a summary of the rows of
// the subproject's tasks below it. The file's ID of the task is its row; its own ID travels
// beside it.
void ExportProjectTask(Ytask* t, int Level) {
  Yproject* sub = t->Subproject();
  MSProject::Task* T = ActiveDocument().AddTask(sub == nullptr ? t->Description : sub->ProjectName());
  T->ownTaskId = t->TaskID();
  if (sub != nullptr) T->notes = sub->Description;
  t->MTask = T;
  while (T->outlineLevel < Level) T->Indent();
  while (T->outlineLevel > Level) T->Outdent();
  if (sub == nullptr) {
    ExportTask(t);
  } else {
    T->summaryFlag = true;
    T->type = kFixedDuration;
    T->ownSolveRule = sub->SolveRules();
    ExportDates(*T, sub->EarlyStart(), sub->EarlyFinish());
  }
}

// A project being written: its tasks, how far they have come, and its outline level.
struct ProjectUnderWay {
  Yproject* project = nullptr;
  QList<Ytask*> tasks;
  qsizetype next = 0;
  int level = 1;
};

// Writes the project's included tasks at the outline level, each subproject's tasks right below
// its subproject task one level deeper. The projects under way are kept in a list rather than in
// nested calls, so that no depth of subprojects deepens the stack. A subproject task that stands
// for a project already under way would be written for ever: the export stops there and answers
// the loop of projects (as ParentLoop names one); empty when the project is written whole.
QStringList ExportProject(Yproject* Project, int Level) {
  ErrTrap::Guard guard(QStringLiteral("Transfer:ExportProject"));
  State& state = TransferState();
  std::vector<ProjectUnderWay> path;
  auto enter = [&](Yproject* project, int level) {
    guard([&] { StatusMessage(QStringLiteral("Exporting ") + project->BuildNodeText()); });
    guard([&] { ActiveDocument().title = Common::ThisProject()->Description; });
    path.push_back({project, project->TaskList.Items(), 0, level});
  };
  enter(Project, Level);
  while (!path.empty()) {
    ProjectUnderWay& current = path.back();
    if (current.next == current.tasks.size()) {
      path.pop_back();
      continue;
    }
    Ytask* t = current.tasks.at(current.next++);
    const int level = current.level;
    if (!t->Include()) continue;
    Yproject* sub = t->Subproject();
    if (sub != nullptr) {
      const auto loopStart = std::find_if(path.begin(), path.end(), [&](const auto& p) { return p.project == sub; });
      if (loopStart != path.end()) {
        QStringList loop;
        for (auto p = loopStart; p != path.end(); ++p) loop.append(p->project->ProjectName());
        return loop;
      }
    }
    guard([&] {
      ExportProjectTask(t, level);
      ++state.ProgressTotal;
    });
    if (sub != nullptr && t->MTask != nullptr) enter(sub, level + 1);
  }
  return {};
}

// The lag of a dependency as a predecessor reference writes it. An offset is calendar time, so
// the lag is elapsed time, to the tenth of a minute the file keeps: in days of 24 hours when they
// need no more than two decimals, else in hours when they do not, else in minutes; every number
// written is then exact, and the import reads the same offset back. An offset longer than a link
// holds is written as the longest (OffsetPastTheFile). Empty for no lag.
QString LagText(double offset) {
  constexpr double kTenthsPerDay = 14400.0;
  constexpr double kTenthsPerHour = 600.0;
  const double tenths = std::min(std::round(std::fabs(offset) * kTenthsPerDay), MSProject::kLongestLagTenths);
  if (tenths == 0.0) return QString();
  QString amount;
  if (std::fmod(tenths * 100.0, kTenthsPerDay) == 0.0) {
    amount = MSProject::FormatNumber(tenths / kTenthsPerDay) + QStringLiteral("ed");
  } else if (std::fmod(tenths * 100.0, kTenthsPerHour) == 0.0) {
    amount = MSProject::FormatNumber(tenths / kTenthsPerHour) + QStringLiteral("eh");
  } else {
    amount = MSProject::FormatNumber(tenths / 10.0) + QStringLiteral("em");
  }
  return (offset < 0 ? QStringLiteral("-") : QStringLiteral("+")) + amount;
}

void ExportDependency(const Ydependency* d) {
  ErrTrap::Guarded(QStringLiteral("Transfer:ExportDependency"), [&] {
    MSProject::Task& M = *d->Task()->MTask;
    if (d->TaskRequired() == nullptr) {
      M.SetFixedDate(d->DepDate());
      return;
    }
    // A required task that is not in this file (left out, or in a project outside the current
    // one) has no row to name.
    const MSProject::Task* required = d->TaskRequired()->MTask;
    if (required == nullptr) return;
    QString text = QString::number(required->id);
    const int from = d->FromPercent();
    const int to = d->ToPercent();
    if (from == 0 && to == 0) {
      text += QStringLiteral("SS");
    } else if (from == 100 && to == 100) {
      text += QStringLiteral("FF");
    } else if (from == 0 && to == 100) {
      text += QStringLiteral("SF");
    }
    text += LagText(d->Offset());
    // Appended to the predecessor text, without reading the links before it again.
    M.AddPredecessor(text);
  });
}

// One pass over the tasks of the current project and the projects below it: `perTask` for each
// task this export wrote (a task left out, or a stale link of an earlier transfer, has no row),
// and a step of the progress for every task.
void ExportPass(ErrTrap::Guard& guard, const QString& text, const std::function<void(Ytask*)>& perTask) {
  guard([&] { StartPass(text); });
  for (Yproject* project : ExportedProjects()) {
    for (Ytask* task : project->TaskList) {
      if (task->Include() && task->MTask != nullptr) perTask(task);
      guard([] { IncrementCount(); });
    }
  }
}

void ExportDependencies() {
  ErrTrap::Guard guard(QStringLiteral("Transfer:ExportDependencies"));
  ExportPass(guard, QStringLiteral("Exporting dependencies"), [&](Ytask* task) {
    for (const Ydependency* dependency : task->DependencyList) {
      if (dependency->Include()) guard([&] { ExportDependency(dependency); });
    }
  });
}

void ExportAssignment(const Yassignment* a) {
  ErrTrap::Guarded(QStringLiteral("Transfer:ExportAssignment"), [&] {
    const Yresource* resource = a->ResourceRequired();
    // Written as someone else's (a resource of another template may share the ID of one in the
    // file) it would put the work on the wrong person: it is left out.
    if (!IsExported(resource)) return;
    std::array<bool, Yassignment::kDayKinds> days{};
    for (int kind = 0; kind < Yassignment::kDayKinds; ++kind) days[kind] = a->WorkDay(kind);
    // The units are what the import turns back into hours; the hours themselves travel too, as
    // the resource that reads them back may work another shift.
    MSProject::Assignment* A =
        a->Task()->MTask->AddAssignment(resource->ResourceID(), UnitsOfHours(a->Hours(), *resource, days));
    A->workDays = days;
    A->workDayMarker = true;
    A->hours = a->Hours();
  });
}

// The Project minutes of an estimate: the effort minutes divided by what the import multiplies
// them by, exactly (2016 minutes of calendar time are 480, not 480.00002 of the factor 4.2 in
// single precision). Where the import, which counts in single precision, would not give the
// effort back from that, the effort over its own factor.
double ProjectMinutes(double effort, const MSProject::Task& T) {
  const double exact = effort / ExactEffortPerDurationMinute(T);
  const double single = EffortPerDurationMinute(T);
  const double written = MSProject::ParseDuration(MSProject::FormatDuration(exact)).value_or(exact);
  if (std::fabs(single * written) <= kLargestLong && static_cast<double>(praxel::ToLong(single * written)) == effort) {
    return exact;
  }
  return effort / single;
}

// Minutes longer either way than a duration of the file holds (the effort of people of very few
// units) are written as the longest; `cut` tells that they were.
double WrittenMinutes(double minutes, bool& cut) {
  if (std::fabs(minutes) <= MSProject::kLongestDurationMinutes) return minutes;
  cut = true;
  return std::copysign(MSProject::kLongestDurationMinutes, minutes);
}

// The task's three estimates in fields of ours, in Project minutes, so that the import gives the
// effort back exactly. Its work is the effort of its resources (also of those the file leaves
// behind), none for calendar time or the time its dependencies give. A task the solve has not
// dated lasts its most likely estimate.
void ExportDuration(const Ytask* t) {
  ErrTrap::Guarded(QStringLiteral("Transfer:ExportDuration"), [&] {
    MSProject::Task& T = *t->MTask;
    const EffortInFile effort = EffortOf(*t);
    T.ownEstimates = true;
    bool cut = false;
    T.optimistic = WrittenMinutes(ProjectMinutes(effort.optimistic, T), cut);
    T.mostLikely = WrittenMinutes(ProjectMinutes(effort.mostLikely, T), cut);
    T.pessimistic = WrittenMinutes(ProjectMinutes(effort.pessimistic, T), cut);
    if (cut) TransferState().LongestEstimates.append(t);
    T.work = t->EffortUnits() < 0 ? t->MostLikely() : 0.0;
    if (!T.duration) T.duration = T.mostLikely;
  });
}

// A summary's work is the work of the rows below it.
void RollUpSummaryWork() {
  std::vector<MSProject::Task*> open;  // the summaries above the current row
  const auto close = [&open] {
    const MSProject::Task* done = open.back();
    open.pop_back();
    if (!open.empty()) *open.back()->work += *done->work;
  };
  for (const auto& row : ActiveDocument().tasks) {
    while (!open.empty() && open.back()->outlineLevel >= row->outlineLevel) close();
    if (row->summaryFlag) {
      row->work = 0.0;
      open.push_back(row.get());
    } else if (!open.empty()) {
      *open.back()->work += row->work.value_or(0.0);
    }
  }
  while (!open.empty()) close();
}

void ExportAssignments() {
  ErrTrap::Guard guard(QStringLiteral("Transfer:ExportAssignments"));
  ExportPass(guard, QStringLiteral("Exporting assignments"), [&](Ytask* task) {
    if (task->Subproject() != nullptr) return;
    for (const Yassignment* assignment : task->AssignmentList) {
      if (assignment->Include()) guard([&] { ExportAssignment(assignment); });
    }
    guard([&] { ExportDuration(task); });
  });
}

// Tells the user that a loop of projects keeps the export from writing anything.
void LoopMessage(const QStringList& loop) {
  praxel::CurrentPrompter().MsgBox(ParentLoopText(loop) + QStringLiteral("; no file was written."),
                                   praxel::MsgCritical, QStringLiteral("Cannot Export"));
}

// Forgets the Project tasks of earlier transfers, so that only this export's rows are named.
void ForgetEarlierTasks() {
  for (Yproject* project : Common::Projects()) {
    for (Ytask* task : project->TaskList) task->MTask = nullptr;
  }
}

}  // namespace

double ShareOfPeopleKept(const Ytask& t) {
  if (t.EffortUnits() >= 0) return 1.0;
  double team = 0.0;
  double kept = 0.0;
  for (const Yassignment* assignment : t.AssignmentList) {
    if (assignment->BookedResource() == nullptr || !(assignment->Hours() > 0)) continue;
    team += assignment->Hours();
    if (IsExported(assignment->ResourceRequired())) kept += assignment->Hours();
  }
  return kept > 0.0 && kept < team ? kept / team : 1.0;
}

bool LosesItsPeople(const Ytask& t) {
  if (t.EffortUnits() >= 0 || t.MostLikely() <= 0) return false;
  bool assigned = false;
  for (const Yassignment* assignment : t.AssignmentList) {
    if (!assignment->Include()) continue;
    if (IsExported(assignment->ResourceRequired())) return false;
    assigned = true;
  }
  return assigned;
}

bool ExportToMSProject(const QString& FileName) {
  ErrTrap::Guard guard(QStringLiteral("Transfer:ExportToMSProject"));
  State& state = TransferState();
  if (!Common::ThisProjectSet()) return false;
  QStringList loop;
  guard([&] { loop = FirstParentLoop(); });
  if (!loop.isEmpty()) {
    LoopMessage(loop);
    return false;
  }
  guard([&] {
    ForgetEarlierTasks();
    state.LongestEstimates.clear();
    state.MSProjectApp.FileNew();
    // The plan starts where the solve starts it; before any solve, at its journal's date.
    const double start = Common::ThisProject()->EarlyStart();
    const double journal = Common::ThisProject()->Journal();
    ActiveDocument().startDate = start != 0.0     ? start
                                 : journal != 0.0 ? journal
                                                  : praxel::ToOleDate(QDate::currentDate());
    const QString currency = QLocale().currencySymbol(QLocale::CurrencyIsoCode);
    if (currency.size() == 3) ActiveDocument().currencyCode = currency;
    // The plan's own values, which the file has places for.
    ActiveDocument().ownProjectName = Common::ThisProject()->ProjectName();
    ActiveDocument().ownSolveRule = Common::ThisProject()->SolveRules();
    if (journal != 0.0) ActiveDocument().ownJournalDate = journal;
    if (Common::ThisTemplate() != nullptr) ActiveDocument().ownTemplateName = Common::ThisTemplate()->TemplateName();
  });
  guard([] { ExportResources(); });
  guard([&] {
    state.ProgressTotal = 0;
    loop = ExportProject(Common::ThisProject(), 1);
  });
  if (!loop.isEmpty()) {
    state.MSProjectApp.FileClose();
    StatusMessage(QString());
    LoopMessage(loop);
    return false;
  }
  guard([] { ExportDependencies(); });
  guard([] { ExportAssignments(); });
  guard([] { RollUpSummaryWork(); });
  bool saved = false;
  MSProject::Notes cut;
  guard([&] {
    QString error;
    saved = state.MSProjectApp.FileSaveAs(FileName, &error);
    cut = ActiveDocument().writeNotes;
    state.MSProjectApp.FileClose();
    StatusMessage(QString());
    if (!saved) praxel::CurrentPrompter().MsgBox(error, praxel::MsgCritical, QStringLiteral("File Open Error"));
  });
  if (saved) guard([&] { TellExportLeftBehind(FileName, cut); });
  return saved;
}

}  // namespace Transfer
