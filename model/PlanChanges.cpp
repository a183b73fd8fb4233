/*
 * Keeps one set, shared by the whole program, of projects whose plan journal is marked. The two
 * Mark functions add every loaded project whose plan journal date passes their test, unless a
 * PlanChangesUnmarked object is alive; PlanSolved, ForgetPlanChangeOf and ForgetPlanChanges take
 * marks away.
 */
#include "PlanChanges.h"

#include "Common.h"
#include "Yproject.h"

#include <QSet>

namespace Common {

namespace {

QSet<const Yproject*>& Marked() {
  static QSet<const Yproject*> marked;
  return marked;
}

// A count rather than a flag, so nested guards hold: marking resumes only when the last guard is
// destroyed.
int unmarkedReads = 0;

// Marks the plan journal of every loaded project whose date `reached` says a change reached.
template <typename Reached>
void MarkPlansWhere(const Reached& reached) {
  if (unmarkedReads > 0) return;
  for (const Yproject* project : Projects()) {
    const double plan = PlanJournalDate(*project);
    // A plan date of 0 means the project has no plan journal, so it is never marked.
    if (plan != 0.0 && reached(plan)) Marked().insert(project);
  }
}

}  // namespace

double PlanJournalDate(const Yproject& project) {
  if (project.NumJournals == 0 || project.PlanIndex >= project.NumJournals) return 0.0;
  return project.JournalDates.at(project.PlanIndex);
}

void MarkPlansChangedFrom(double date) {
  MarkPlansWhere([date](double plan) { return plan >= date; });
}

void MarkPlansChangedBy(const Yproject& project, double from) {
  MarkPlansWhere([&project, from](double plan) { return plan >= from && project.JournalDefined(plan); });
}

bool PlanChanged(const Yproject* project) { return Marked().contains(project); }

void PlanSolved(const Yproject* project) { Marked().remove(project); }

void ForgetPlanChangeOf(const Ypooled* object) {
  // Compared as pooled pointers because the freed object may be of any pooled kind; only a
  // project's entry can match.
  Marked().removeIf([object](const Yproject* project) { return static_cast<const Ypooled*>(project) == object; });
}

void ForgetPlanChanges() { Marked().clear(); }

PlanChangesUnmarked::PlanChangesUnmarked() { ++unmarkedReads; }

PlanChangesUnmarked::~PlanChangesUnmarked() { --unmarkedReads; }

}  // namespace Common
