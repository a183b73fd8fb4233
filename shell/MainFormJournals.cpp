// The journal commands: the status bar's journal list, Journal > New (also the toolbar's "Journal"
// button) and Set as plan. Journals move together: the projects under one master project are
// always on one journal date, and every loaded template follows the date of the active project's
// group.

#include "MainForm.h"

#include "Check.h"
#include "Common.h"
#include "FormHelpers.h"
#include "Guard.h"
#include "Notifications.h"
#include "ProjectFamilies.h"
#include "Prompter.h"
#include "ShortDate.h"
#include "Yproject.h"
#include "Ytemplate.h"

#include <QApplication>
#include <QComboBox>

#include <algorithm>

namespace {

// The projects and templates that go to a journal together, and those of them that have no
// journal of its date yet.
struct JournalMove {
  QList<JournalHolder*> holders;
  QStringList lacking;  // "project Fit-out", "template Crew"
};

// With a project active: the projects that go to the date with it (ProjectsMovingTo) and every
// template; with only a template active, that template alone. A placeholder (named by a file,
// its record never read) is not asked for a journal: a template gets one as the solver gives it
// one, a project is left alone.
JournalMove MoveTo(JournalHolder* active, double date) {
  JournalMove move;
  const auto take = [&](JournalHolder* holder, const QString& what, bool placeholder) {
    move.holders.append(holder);
    if (!placeholder && !holder->JournalDefined(date)) move.lacking.append(what);
  };
  Yproject* project = Common::ThisProject();
  if (project == nullptr) {
    move.holders.append(active);
    return move;
  }
  for (Yproject* member : ProjectsMovingTo(project, date)) {
    if (!member->IsPlaceholder()) take(member, QStringLiteral("project ") + member->ProjectName(), false);
  }
  for (Ytemplate* templ : Common::Templates()) {
    take(templ, QStringLiteral("template ") + templ->TemplateName(), templ->IsPlaceholder());
  }
  return move;
}

// The projects of a group and every template go to a journal together: those without a journal of
// the date are named and offered one. True when the move may go on.
bool MayAddJournals(const JournalMove& move, double date) {
  if (move.lacking.isEmpty()) return true;
  const QString day = praxel::ShortDateText(date);
  const QString text =
      QStringLiteral("The projects of a group and every template go to a journal together, and these have no "
                     "journal of ") +
      day + QStringLiteral(":\n\n  ") + move.lacking.join(QStringLiteral("\n  ")) +
      QStringLiteral("\n\nIf you continue, PRAXEL will add a journal of ") + day +
      QStringLiteral(" to each of them and make it current.  If you do not, every project and template stays on its "
                     "journal.\n\nDo you wish to continue?");
  return praxel::CurrentPrompter().MsgBox(text, praxel::MsgYesNo | praxel::MsgQuestion,
                                          QStringLiteral("Confirm Add Journal")) == praxel::AnswerYes;
}

// Takes every holder of the move to the date, with a journal of the date added where it has none.
void Make(const JournalMove& move, double date) {
  for (JournalHolder* holder : move.holders) {
    if (holder->JournalDefined(date)) {
      holder->SetJournal(date);
    } else {
      holder->AddJournal(date);
    }
  }
}

}  // namespace

void MainForm::BuildJournalCommands() {
  commands_.insert(QStringLiteral("JournalNewMenu"), [this] { JournalNewMenu_Click(); });
  commands_.insert(QStringLiteral("JournalSetAsPlanMenu"), [] { JournalSetAsPlanMenu_Click(); });
  // Journals are chosen in the status bar's list; the menu entry has nothing more to do.
  commands_.insert(QStringLiteral("JournalSelectMenu"), [] {});
  commands_.insert(QStringLiteral("JournalModifyMenu"), [] { Common::NotReadyYet(); });
  commands_.insert(QStringLiteral("JournalDeleteMenu"), [] { Common::NotReadyYet(); });
}

void MainForm::JournalCombo_Click() {
  ErrTrap::Guarded(ErrTrap::Handler(QStringLiteral("Main:JournalCombo_Click")), [&] {
    JournalHolder* journals = ActiveJournals();
    const int chosen = JournalCombo()->currentIndex();
    if (journals == nullptr || chosen < 0 || chosen >= journals->NumJournals) return;
    // The entry's own date, time of day included (the entry's text shows the date only).
    const double date = journals->JournalDates.at(chosen);
    if (date == journals->Journal()) return;
    // Everything that moves is known to have the date, or to be given it, before anything moves:
    // a move that is not made leaves every journal, and the list, as they were.
    const JournalMove move = MoveTo(journals, date);
    if (!MayAddJournals(move, date)) {
      UpdateJournalCombo();
      return;
    }
    Make(move, date);
    Common::BroadcastNewJournal();
  });
}

void MainForm::JournalNewMenu_Click() {
  JournalHolder* target = ActiveJournals();
  if (target == nullptr) {
    Common::ThisProjectSet();
    return;
  }
  const double before = target->Journal();
  double date = 0;
  for (;;) {
    lastJournalAnswer_ = praxel::CurrentPrompter().InputBox(
        QStringLiteral("Please enter a new journal date:"), QStringLiteral("Enter New Journal Date"), lastJournalAnswer_);
    if (lastJournalAnswer_.isEmpty()) return;
    if (const std::optional<double> typed = praxel::ParseDateTime(lastJournalAnswer_)) {
      date = *typed;
      break;
    }
    QApplication::beep();
  }
  // The projects that go to the new date with the target, as they stand before it is added.
  auto* project = dynamic_cast<Yproject*>(target);
  const QList<Yproject*> group = project != nullptr ? ProjectsMovingTo(project, date) : QList<Yproject*>();
  if (target->AddJournal(date)) {
    UpdateJournalCombo();
  } else if (before == date) {
    praxel::CurrentPrompter().MsgBox(
        QStringLiteral("The active journal has a date of ") + praxel::ShortDateText(date) + QStringLiteral("."),
        praxel::MsgExclamation, QStringLiteral("Journal Already Active"));
  } else {
    praxel::CurrentPrompter().MsgBox(QStringLiteral("A journal with the date of ") + praxel::ShortDateText(date) +
                                         QStringLiteral(" already exists.  PRAXEL will now make that journal active."),
                                     praxel::MsgInformation, QStringLiteral("Journal Already Exists"));
    target->SetJournal(date);
    UpdateJournalCombo();
  }
  for (Yproject* member : group) {
    if (member != target) member->AddJournal(date);
  }
  for (Ytemplate* templ : Common::Templates()) templ->AddJournal(date);
  // Every window hears of the new journal, so that no view or list stays on the old one.
  if (date != before) Common::BroadcastNewJournal();
}

void MainForm::JournalSetAsPlanMenu_Click() {
  if (!Common::ThisProjectSet()) return;
  Yproject* project = Common::ThisProject();
  // A group that a file left on several journals is first brought to the active project's journal,
  // as choosing that journal would bring it; not brought, it keeps its plans.
  const double date = project->Journal();
  const QList<Yproject*> group = ProjectGroup(project);
  if (std::any_of(group.cbegin(), group.cend(), [date](const Yproject* member) { return member->Journal() != date; })) {
    const JournalMove move = MoveTo(project, date);
    if (!MayAddJournals(move, date)) return;
    Make(move, date);
  }
  for (Yproject* member : group) {
    if (member->Journal() != project->Journal()) {
      praxel::RaiseProgramError(QStringLiteral("Project.Journal (") + praxel::ShortDateText(member->Journal()) +
                                QStringLiteral(") <> ThisProject.Journal (") + praxel::ShortDateText(project->Journal()) +
                                QStringLiteral(")"));
    }
    member->PlanIndex = member->CurrentIndex;
  }
  Common::BroadcastNewJournal();
}
