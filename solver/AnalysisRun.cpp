#include "AnalysisRun.h"

#include "Common.h"
#include "ForwardPass.h"
#include "ResourceCalendar.h"
#include "RuntimeError.h"
#include "SliceOrder.h"
#include "SolveState.h"
#include "SolverHost.h"
#include "TrySolve.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Yslice.h"
#include "Ytask.h"
#include "Ytemplate.h"

namespace Solve {

namespace {

bool Halts(int rule) { return rule == 0 || rule == 2 || rule == 4; }

// Every resource's calendar with fresh days, as an opened plan's first solve finds them; their
// slots become spares. A booking is priced piece by piece, each piece to the ten-thousandth: on
// days that other bookings cut it may cost a ten-thousandth or two more or less than on fresh ones.
void FreshCalendars() {
  for (const Ytemplate* templ : Common::Templates()) {
    for (const Yresource* resource : templ->ResourceList) {
      if (ResourceCalendar* calendar = FindCalendar(*resource)) calendar->ClearDays();
    }
  }
}

// Back from the analysis state to a normal solve, and no busy message. A solve error raised by a
// pass of the analysis belongs to a crashed or sampled schedule, not to the user's: the normal
// solve finds out whether the user's schedule has one. Any other state (a suspension) is left to
// whoever set it. After an analysis whose passes book, the normal solve books fresh calendars, not
// days that a pass in this program cut at crashed or sampled finishes: it stores what the solve of
// the opened plan stores, whichever road the passes took.
void EndAnalysis(bool booking) {
  // Input made since the last poll is dropped too, not left for the windows the analysis opens.
  Host().PumpPaintMessages();
  ReleaseSpareSlots();
  if (SolveMode() == ModeAnalysis || SolveMode() == ModeError) {
    SetSolveMode(ModeIdle);
    RestartSolve();
  }
  // The calendars' slots become the spares the normal solve makes its days of.
  if (booking) FreshCalendars();
  Host().StatusMessage(QString());
}

}  // namespace

Yproject* FirstHaltingProject() {
  for (Yproject* project : Common::Projects()) {
    if (Halts(project->SolveRules())) return project;
  }
  return nullptr;
}

QString AnalysisRefusal(const QString& analysis) {
  if (Common::ThisProject() == nullptr) return QStringLiteral("There is no active project to analyse.");
  if (SolveMode() != ModeIdle) {
    return QStringLiteral("The schedule must be solved before an analysis can run.");
  }
  if (const Yproject* halting = FirstHaltingProject()) {
    return QStringLiteral("The project ") + halting->BuildNodeText() +
           QStringLiteral(" has a solve rule that halts on an error.  ") + analysis +
           QStringLiteral(" requires that the rule be changed so that it will continue (extend) and not halt.");
  }
  // The analyses measure the finish: a project none of whose tasks is dated has none to measure
  // (one whose only task stands for a subproject left out of this journal, say).
  if (const Yproject* active = Common::ThisProject(); active->EarlyFinish() == 0.0) {
    return QStringLiteral("The project ") + active->BuildNodeText() +
           QStringLiteral(" has no finish date: none of its tasks has a date in this journal.  ") + analysis +
           QStringLiteral(" requires a project with a finish date.");
  }
  return QString();
}

void ResetPriorToPass() {
  // Cleared before the reset, which then has no bookings to release.
  FreshCalendars();
  ResetPriorToSolve();
  // A pass dates the slices as a normal solve does, which starts from new ones: a slice not dated
  // yet in this pass has no dates, whatever an earlier pass gave it. A task dated by its
  // dependencies alone reads the finish of every task it ends with, also of one later in the
  // solve order, which must then be none, not the finish of the last pass.
  for (Yslice* slice : SliceList()) {
    slice->EarlyStart = 0.0;
    slice->EarlyFinish = 0.0;
    slice->LaborCost = praxel::Currency();
  }
}

double QuickStart(Yslice& slice) {
  Ytask& task = *slice.Task;
  const double start = FindLatestDate(task, slice.FromPercent);
  // The task's start is set once its first slice is dated.
  if (task.EarlyStart() != 0.0 && task.EarlyFinish() > start) return task.EarlyFinish();
  return start;
}

void RefuseUnlessReady(const QString& analysis) {
  const QString refusal = AnalysisRefusal(analysis);
  if (!refusal.isEmpty()) praxel::RaiseProgramError(refusal);
}

void RunAnalysis(const QString& busyText, bool booking, const std::function<void()>& body) {
  Host().StatusMessage(busyText);
  SetSolveMode(ModeAnalysis);
  try {
    body();
  } catch (...) {
    EndAnalysis(booking);
    throw;
  }
  EndAnalysis(booking);
}

}  // namespace Solve
