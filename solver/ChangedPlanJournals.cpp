#include "ChangedPlanJournals.h"

#include "Common.h"
#include "PlanChanges.h"
#include "RunChecks.h"
#include "ShortDate.h"
#include "SolveState.h"
#include "Yproject.h"
#include "Ytemplate.h"

#include <QList>

#include <algorithm>
#include <utility>

namespace Solve {

namespace {

// Every loaded project and template on the journal of one date for as long as it lives, then back
// on its own, and the solve state back at "solving" from the analysis state or the error the solve
// on that date left. A template without a journal of the date is given one, as choosing the date
// and the solver's journal check give it. A project without one is not: choosing the date would
// ask the planner first, and a project outside the changed group may still share resources with
// it or be tied to it by a dependency. Nothing moves then.
class EverythingOn {
 public:
  explicit EverythingOn(double date) {
    const QList<Yproject*> projects = Common::Projects().Items();
    moved_ = std::all_of(projects.cbegin(), projects.cend(),
                         [date](const Yproject* project) { return project->JournalDefined(date); });
    if (!moved_) return;
    for (Yproject* project : Common::Projects()) was_.append({project, project->Journal()});
    for (Ytemplate* templ : Common::Templates()) was_.append({templ, templ->Journal()});
    for (const auto& [holder, journal] : was_) {
      if (holder->JournalDefined(date)) {
        holder->SetJournal(date);
      } else {
        holder->AddJournal(date);
      }
    }
    SetSolveMode(ModeAnalysis);
  }
  ~EverythingOn() {
    if (!moved_) return;
    // A template that had no journal at all stays on the one it was given.
    for (const auto& [holder, journal] : was_) {
      if (holder->JournalDefined(journal)) holder->SetJournal(journal);
    }
    if (SolveMode() == ModeAnalysis || SolveMode() == ModeError) SetSolveMode(ModeSolving);
    ClearSolveErrorObject();
  }
  EverythingOn(const EverythingOn&) = delete;
  EverythingOn& operator=(const EverythingOn&) = delete;

  // False when some project has no journal of the date: nothing moved.
  bool Moved() const { return moved_; }

 private:
  QList<std::pair<JournalHolder*, double>> was_;
  bool moved_ = false;
};

// The dates of the marked plan journals other than the current journal's, earliest first.
QList<double> ChangedPlanDates(double current) {
  QList<double> dates;
  for (const Yproject* project : Common::Projects()) {
    const double plan = Common::PlanJournalDate(*project);
    if (Common::PlanChanged(project) && plan != current && !dates.contains(plan)) dates.append(plan);
  }
  std::sort(dates.begin(), dates.end());
  return dates;
}

}  // namespace

void SolveChangedPlanJournals(const std::function<bool()>& solveJournal) {
  const double current = SolveJournalDate();
  if (current == 0.0 || SolveMode() != ModeSolving) return;
  for (const double date : ChangedPlanDates(current)) {
    bool solved = false;
    {
      const EverythingOn moved(date);
      if (!moved.Moved()) continue;
      solved = solveJournal();
    }
    if (solved) PlansSolvedOn(date);
  }
}

QString UnsolvedPlansNote() {
  const QList<double> dates = ChangedPlanDates(SolveJournalDate());
  if (dates.isEmpty()) return QString();
  const double date = dates.first();
  QString why = QStringLiteral("it could not be solved again (choose it to see why)");
  for (const Yproject* project : Common::Projects()) {
    if (project->JournalDefined(date)) continue;
    why = QStringLiteral("project %1 has no journal of that date to solve it on").arg(project->ProjectName());
    break;
  }
  QString note = QStringLiteral(" (late dates aim at the plan journal of %1 as its last solve left it: a change reached it "
                                "since, and %2")
                     .arg(praxel::ShortDateText(date), why);
  if (dates.size() > 1) note += QStringLiteral("; %1 more such plan journals").arg(dates.size() - 1);
  return note + QLatin1Char(')');
}

void PlansSolvedOn(double date) {
  for (const Yproject* project : Common::Projects()) {
    if (Common::PlanJournalDate(*project) == date) Common::PlanSolved(project);
  }
}

}  // namespace Solve
