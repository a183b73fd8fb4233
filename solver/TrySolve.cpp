#include "TrySolve.h"

#include "BackwardPass.h"
#include "ChangedPlanJournals.h"
#include "Common.h"
#include "CrashAnalysis.h"
#include "ForwardPass.h"
#include "Guard.h"
#include "NoWorkSubproject.h"
#include "PlanChanges.h"
#include "Poll.h"
#include "Pool.h"
#include "ResourceCalendar.h"
#include "RiskAnalysis.h"
#include "Rounding.h"
#include "RunChecks.h"
#include "SliceOrder.h"
#include "SolveState.h"
#include "TaskResults.h"
#include "Yslice.h"
#include "Yslot.h"
#include "Ytask.h"

namespace Solve {

namespace {

// The program-wide clear-all is about to free every object: the solver forgets its slices,
// slots and calendars, which the pool frees with everything else, the crash rows, whose tasks go
// too, and the risk results, whose project goes.
void ForgetEverything() {
  ClearSliceList();
  ForgetCalendars();
  ClearCrashItems();
  ClearRiskResults();
  Common::ForgetPlanChanges();
}

// An object the pool frees: a task leaves the crash rows, a project takes its risk results along.
void ForgetAnalysedObject(const Ypooled* Object) {
  ForgetCrashedTask(Object);
  ForgetRiskProject(Object);
  Common::ForgetPlanChangeOf(Object);
}

// A slice's share of its task's most likely estimate, in whole minutes.
std::int32_t ShareOfEstimate(const Yslice& slice) {
  return praxel::ToLong(slice.PercentMinutes(slice.Task->MostLikely()) / 100.0);
}

}  // namespace

void TrySolve() {
  ErrTrap::Guard guard(QStringLiteral("Solve:TrySolve"));
  guard([&] {
    if (!Common::Projects().IsEmpty()) DoEverything();
  });
  guard([&] {
    const bool none = Common::Projects().IsEmpty();
    CompleteSolve(none ? QStringLiteral("No projects loaded") : QStringLiteral("Solve complete") + NoWorkNote() + UnsolvedPlansNote());
  });
}

void DoEverything() {
  ErrTrap::Guard guard(QStringLiteral("Solve:DoEverything"));
  // The plan journals a command changed first: the late dates below aim at their finish.
  guard([] { SolveChangedPlanJournals(SolveJournal); });
  const double date = SolveJournalDate();
  bool solved = false;
  guard([&] { solved = SolveJournal(); });
  if (solved) guard([date] { PlansSolvedOn(date); });
}

bool SolveJournal() {
  ErrTrap::Guard guard(QStringLiteral("Solve:SolveJournal"));
  bool stop = false;
  // Runs one step, then polls; once a poll has said stop, no further step runs.
  const auto step = [&](auto body) {
    if (stop) return;
    guard(body);
    stop = PollAbort();
  };
  guard([] { SetSolveMessage(QStringLiteral("Preparing for solve ...")); });
  step([] { VerifyJournalSync(); });
  step([] { CheckAllTasks(); });
  step([] { ComputeOrder(); });
  step([] { CheckSliceOrder(); });
  step([] { BuildDanglingList(); });
  step([] {
    SetSolveMessage(QStringLiteral("Clearing previous solution ..."));
    ResetPriorToSolve();
  });
  if (stop) return false;
  guard([] {
    for (Yslice* slice : SliceList()) {
      slice->Multiplier = 1.0f;
      slice->UseMinutes = ShareOfEstimate(*slice);
    }
  });
  step([] { SolveAllSlices(); });
  bool reversed = false;
  step([&] {
    SetSolveMessage(QStringLiteral("Computing slack ..."));
    ReverseSolve();
    reversed = true;
  });
  // Stopped in the backward pass by an edit, the late dates are partly of an earlier solve.
  const int mode = SolveMode();
  return reversed && (mode == ModeSolving || mode == ModeAnalysis || mode == ModeError);
}

void ResetPriorToSolve() {
  ErrTrap::Guarded(QStringLiteral("Solve:ResetPriorToSolve"), [&] {
    if (!MatchCalendarsToModel()) return;
    const QList<Yslice*> slices = SliceList();
    for (const Yslice* slice : slices) {
      if (PollAbort()) return;
      Ytask* task = slice->Task;
      StoreEarlyStart(*task, 0.0);
      StoreEarlyFinish(*task, 0.0);
      StoreLaborCost(*task, praxel::Currency());
    }
  });
}

void InstallSolver() {
  Common::RegisterYtype(ytSlice, []() -> Ypooled* { return new Yslice; });
  Common::RegisterYtype(ytSlot, []() -> Ypooled* { return new Yslot; });
  Common::SetFreeAllHook(ForgetEverything);
  SetForgetObjectHook(ForgetAnalysedObject);
  SetTrySolve(TrySolve);
}

}  // namespace Solve
