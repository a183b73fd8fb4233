#pragma once

class Ypooled;
class Yproject;

// The plan journals that a command may have changed since they were last solved. A plan journal
// holds what its own solve gave it: the finish that every other journal's late dates aim at. A
// command reaches every journal from the date it was made on, so a plan journal dated on or after
// it may hold dates its solve would no longer give. Such a plan journal is marked, and the solver
// solves it, as choosing it would, before any late date aims at it.
namespace Common {

// The date of the project's plan journal; 0 for a placeholder, which has no journal.
double PlanJournalDate(const Yproject& project);
// Marks the plan journal of every loaded project that is dated on or after `date`, the date of the
// journal a command changed.
void MarkPlansChangedFrom(double date);
// `project` changed from the date `from` on (a command on its current journal; its coming or its
// going, from its first): that reaches its own journals from there, so the plan journals dated on
// one of them are marked. A plan journal of a date the project has no journal of cannot be solved
// with it until it gains one, and gaining one is a change of its own.
void MarkPlansChangedBy(const Yproject& project, double from);
// Whether the project's plan journal is marked.
bool PlanChanged(const Yproject* project);
// The project's plan journal was solved: its mark goes.
void PlanSolved(const Yproject* project);
// The pool frees the object: a project's mark goes with it.
void ForgetPlanChangeOf(const Ypooled* object);
// Every mark goes: the projects are freed.
void ForgetPlanChanges();

// While one lives, no mark is made: what a file read gives a project is not a command's change.
class PlanChangesUnmarked {
 public:
  PlanChangesUnmarked();
  ~PlanChangesUnmarked();
  PlanChangesUnmarked(const PlanChangesUnmarked&) = delete;
  PlanChangesUnmarked& operator=(const PlanChangesUnmarked&) = delete;
};

}  // namespace Common
