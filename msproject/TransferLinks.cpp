// The second half of the import: each imported task's predecessor links become dependencies,
// and its assignments become assignments to the template's resources.

#include "TransferState.h"

#include "Common.h"
#include "Guard.h"
#include "Pool.h"
#include "Prompter.h"
#include "Yassignment.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Ytask.h"

#include <QRegularExpression>

#include <algorithm>

namespace Transfer {

namespace {

// The leading number of a text: blanks skipped, reading stops at the first character that cannot
// continue the number; 0 when there is none.
long LeadingNumber(const QString& text) {
  static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?\d+)"));
  const QRegularExpressionMatch match = number.match(text);
  return match.hasMatch() ? match.captured(0).trimmed().toLong() : 0;
}

// The key in ImportedTasks of the task a predecessor reference of M names: its project (the
// path part's file name without extension, else M's project) and its ID.
QString ReferenceKey(const MSProject::Task& M, const QString& R) {
  QString projectName;
  QString rest;
  const qsizetype last = R.lastIndexOf(QLatin1Char('\\'));
  if (last >= 0) {
    const qsizetype before = last > 0 ? R.lastIndexOf(QLatin1Char('\\'), last - 1) : -1;
    projectName = R.mid(before + 1, last - before - 1);
    projectName.chop(4);  // the extension
    rest = R.mid(last + 1);
  } else {
    projectName = M.ProjectName();
    rest = R;
  }
  return projectName + QLatin1Char('\\') + QString::number(LeadingNumber(rest));
}

// Fills the required task, offset and points of D from one predecessor reference of M:
// an optional path part ending in "\", the task's ID, an optional type and an optional lag
// ("12", "12SS", "12FF+2d", "C:\plans\Sub.mpp\7SF-1d").
void ParseDependency(const MSProject::Task& M, const QString& R, Ydependency* D) {
  ErrTrap::Guard guard(QStringLiteral("Transfer:ParseDependency"));
  State& state = TransferState();
  QString rest;
  guard([&] { rest = R.mid(R.lastIndexOf(QLatin1Char('\\')) + 1); });
  guard([&] {
    Ytask* required = state.ImportedTasks.value(ReferenceKey(M, R));
    if (required == nullptr) {
      praxel::RaiseProgramError(QStringLiteral("The predecessor \"") + R.trimmed() + QStringLiteral("\" of task ") +
                                QString::number(M.id) + QStringLiteral(" is not an imported task."));
    }
    D->SetTaskRequired(required);
  });
  guard([&] {
    // The lag starts at its sign, the first "+" or "-": a sign further on belongs to the lag's
    // own number ("+6.94444444444444e-05ed").
    static const QRegularExpression signs(QStringLiteral("[+-]"));
    const qsizetype sign = rest.indexOf(signs);
    if (sign < 0) return;
    // The lag in its own unit: "+16h" is sixteen working hours, "+2ed" two days of 24 hours.
    const MSProject::WorkingTime time = M.document != nullptr ? M.document->workingTime : MSProject::WorkingTime{};
    const std::optional<MSProject::Lag> lag = MSProject::ParseLag(rest.mid(sign), time);
    if (!lag) {
      praxel::RaiseProgramError(QStringLiteral("The lag of the predecessor \"") + R.trimmed() +
                                QStringLiteral("\" cannot be read."));
    }
    D->SetOffset(MSProject::LagDays(*lag, time));
    rest = rest.left(sign);
  });
  guard([&] {
    const QString type = rest.right(2);
    if (type == QLatin1String("SS")) {
      D->SetFromPercent(0);
      D->SetToPercent(0);
    } else if (type == QLatin1String("SF")) {
      D->SetFromPercent(0);
      D->SetToPercent(100);
    } else if (type == QLatin1String("FF")) {
      D->SetFromPercent(100);
      D->SetToPercent(100);
    }
  });
}

Ydependency* NewDependency(Ytask* task) {
  auto* dependency = Common::NewY<Ydependency>(ytDependency);
  dependency->SetTask(task);
  return dependency;
}

// The links of M to rows that became no task are left out, each told: to a UID that no task of the
// file has, to a blank row, to a task that was not imported. Answers the references of the rest.
QStringList ImportableReferences(const MSProject::Task& M) {
  State& state = TransferState();
  for (const MSProject::Link& link : M.links) {
    if (M.document->TaskByUid(link.predecessorUid) == nullptr) {
      state.ImportNotes.Add([&] {
        return M.Caption() + QStringLiteral(": its link to the task with UID %1, which the file does not hold, was "
                                            "left out")
                                 .arg(link.predecessorUid);
      });
    }
  }
  QStringList references;
  for (const QString& reference : M.PredecessorText().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    if (state.ImportedTasks.contains(ReferenceKey(M, reference))) {
      references.append(reference);
      continue;
    }
    const MSProject::Task* row = M.document->TaskById(static_cast<int>(LeadingNumber(reference)));
    const QString what = row != nullptr && row->isNull ? QStringLiteral("a blank row") : QStringLiteral("no imported task");
    state.ImportNotes.Add([&] {
      return M.Caption() + QStringLiteral(": its link \"%1\" is to %2 and was left out").arg(reference, what);
    });
  }
  return references;
}

void ImportTaskDependencies(Ytask* task) {
  ErrTrap::Guard guard(QStringLiteral("Transfer:ImportTaskDependencies"));
  State& state = TransferState();
  const MSProject::Task& M = *task->MTask;
  bool toStart = false;
  Ytask* firstRequired = nullptr;
  QStringList predecessors;
  guard([&] { predecessors = ImportableReferences(M); });
  guard([&] {
    const std::optional<double> fixedDate = M.FixedDate();
    if (!predecessors.isEmpty() && !fixedDate.has_value()) return;
    // A date dependency on the task's start, or on its fixed date.
    const double date = fixedDate.value_or(M.start.value_or(state.ImportBaseDate));
    NewDependency(task)->SetDepDate(date);
    toStart = true;
  });
  if (predecessors.isEmpty()) return;
  for (const QString& reference : std::as_const(predecessors)) {
    guard([&] {
      Ydependency* dependency = NewDependency(task);
      ParseDependency(M, reference, dependency);
      if (dependency->ToPercent() == 0) toStart = true;
      if (firstRequired == nullptr) firstRequired = dependency->TaskRequired();
    });
  }
  if (toStart || state.AddToStartAnswer == praxel::AnswerNo || firstRequired == nullptr) return;
  guard([&] {
    if (state.AddToStartAnswer != 0) return;
    state.AddToStartAnswer = praxel::CurrentPrompter().MsgBox(
        QStringLiteral("A task was found that had to-finish dependencies but no to-start dependencies.  Do you want "
                       "to automatically generate a to-start dependency each time this situation is encountered?"),
        praxel::MsgYesNo | praxel::MsgQuestion, QStringLiteral("Confirm Add To-Start Dependencies"));
  });
  if (state.AddToStartAnswer == praxel::AnswerNo) return;
  guard([&] {
    NewDependency(task)->SetTaskRequired(firstRequired);
    state.AddedToStart.Add([&] {
      return M.Caption() + QStringLiteral(" of %1, now also after %2").arg(M.ProjectName(), predecessors.first());
    });
  });
}

// Units that ask more hours a day of a person than a day has are taken as they stand, and told:
// the task's work is the file's, and it lasts as long as its people take to give it.
void NoteHoursPastADay(const Ytask& task, const MSProject::Assignment& A, double hours) {
  if (!(hours > MSProject::kMostHoursADay)) return;
  const MSProject::Task& M = *task.MTask;
  TransferState().ImportNotes.Add([&] {
    return M.Caption() + QStringLiteral(": the %1 units of its assignment of %2 ask %3 hours a day of that person, "
                                        "more than a day has; they were taken as they stand, and the task lasts as "
                                        "long as its people take to work its %4 minutes")
                             .arg(MSProject::FormatNumber(A.units), M.document->ResourceByUid(A.resourceUid)->Caption(),
                                  MSProject::FormatNumber(hours))
                             .arg(task.MostLikely());
  });
}

void ImportTaskAssignments(Ytask* task) {
  ErrTrap::Guard guard(QStringLiteral("Transfer:ImportTaskAssignments"));
  State& state = TransferState();
  const MSProject::Task& M = *task->MTask;
  for (const MSProject::Assignment* A : M.Assignments()) {
    guard([&] {
      Yresource* resource = state.ImportedResources.value(M.document->ResourceByUid(A->resourceUid));
      if (resource == nullptr) {
        praxel::RaiseProgramError(QStringLiteral("The resource %1 of an assignment of task %2 was not imported.")
                                      .arg(A->ResourceID(*M.document))
                                      .arg(M.id));
      }
      auto* assignment = Common::NewY<Yassignment>(ytAssignment);
      assignment->SetTask(task);
      assignment->SetResourceRequired(resource);
      // Days of its own replace the resource's days; a marker without any day keeps them.
      const bool ownDays = A->workDayMarker && std::find(A->workDays.begin(), A->workDays.end(), true) != A->workDays.end();
      for (int kind = 0; kind < Yassignment::kDayKinds; ++kind) {
        assignment->SetWorkDay(kind, ownDays ? A->workDays[kind] : resource->WorkDay(kind));
      }
      // A file of ours says the hours; in any other they come from the units.
      const double hours = A->hours.value_or(HoursOfUnits(A->units, *resource, ownDays ? &A->workDays : nullptr));
      assignment->SetHours(hours);
      NoteHoursPastADay(*task, *A, hours);
    });
  }
}

// A summary task, or a task that stands for an inserted project, becomes a subproject task, which
// starts with the subproject's own tasks: what it waits for in the file cannot be kept on it.
// Tasks that wait for it keep their links, as a dependency on a subproject task is at its start
// or its finish.
void NoteUnheldLinks() {
  State& state = TransferState();
  for (const Yproject* project : std::as_const(state.ImportedProjects)) {
    for (const Ytask* task : project->TaskList) {
      if (task->Subproject() == nullptr || task->MTask == nullptr) continue;
      const MSProject::Task& M = *task->MTask;
      const QString predecessors = M.PredecessorText();
      if (predecessors.isEmpty()) continue;
      state.UnheldLinks.Add([&] {
        return QStringLiteral("task %1 (%2) of %3 waits for %4")
            .arg(M.id)
            .arg(MSProject::TextShown(M.name.trimmed()), M.ProjectName(),
                 predecessors.split(QLatin1Char(',')).join(QStringLiteral(", ")));
      });
    }
  }
}

// One pass over the imported tasks: `perTask` for each, then a step of the progress.
void ImportPass(ErrTrap::Guard& guard, const QString& text, void (*perTask)(Ytask*)) {
  guard([&] { StartPass(text); });
  for (Ytask* task : TransferState().ImportedTaskList) {
    guard([&] { perTask(task); });
    guard([] { IncrementCount(); });
  }
}

}  // namespace

void ImportDependencies() {
  ErrTrap::Guard guard(QStringLiteral("Transfer:ImportDependencies"));
  ImportPass(guard, QStringLiteral("Importing dependencies"), ImportTaskDependencies);
  guard([] { NoteUnheldLinks(); });
}

void ImportAssignments() {
  ErrTrap::Guard guard(QStringLiteral("Transfer:ImportAssignments"));
  ImportPass(guard, QStringLiteral("Importing assignments"), ImportTaskAssignments);
}

}  // namespace Transfer
