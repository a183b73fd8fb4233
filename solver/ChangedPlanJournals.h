#pragma once

#include <QString>

#include <functional>

// The plan journals a command changed (Common::PlanChanged), solved before a solve of another
// journal aims its late dates at their finish. Each is solved as choosing it solves it: every
// loaded project and template on its date, the same steps, the same dates stored. It runs in the
// analysis state, whose poll lets no edit in: an edit made meanwhile would land in the plan
// journal, not in the one the window shows.
namespace Solve {

// Runs `solveJournal` (the steps of a solve; true when its backward pass ran to its end) on the
// date of each marked plan journal other than the current one, then puts every project and
// template back on its journal. A template without a journal of that date is given one, as
// choosing the date gives it. A plan journal whose date some loaded project has no journal of
// cannot be solved with it, as choosing it could not without asking: it stays as it is, and
// marked. Its solve's refusal is not the current journal's: the state is back at "solving" after it.
void SolveChangedPlanJournals(const std::function<bool()>& solveJournal);

// The plan journals dated on the date just solved are solved: their marks go.
void PlansSolvedOn(double date);

// For the solve's message: a marked plan journal still unsolved after the run, whose last solve's
// finish the late dates aimed at, and why (a loaded project without its date, or its own refusal).
// Empty when there is none.
QString UnsolvedPlansNote();

}  // namespace Solve
