// What a click on the solver's panel explains after a solve stopped on an error, by the first
// word of its message: dangling tasks (offering a dummy task that ties them together), journals
// out of step across projects (offering to switch or add the journal), a task without a to-start
// dependency (offering a start-to-start dependency). Each repair asks for a new solve.

#include "MainForm.h"

#include "Common.h"
#include "Forms.h"
#include "Guard.h"
#include "Pool.h"
#include "ProjectFamilies.h"
#include "ProjectTreeForm.h"
#include "Prompter.h"
#include "ShortDate.h"
#include "SliceOrder.h"
#include "SolveState.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Yslice.h"
#include "Ytask.h"
#include "Ytemplate.h"

namespace {

// How many dangling tasks the message names; the full count is still given. The message also
// spells out 10 in its own text, so the two change together: with 14 dangling tasks it says "has
// 14 (only the first 10 are listed)" and names 10.
constexpr int kDanglingListed = 10;

}  // namespace

// Builds the explanation from the solver's dangling list and, on Yes, hands the project to
// GenerateDummy, which reads the same list again.
void MainForm::HandleDanglingTask() {
  ErrTrap::Guarded(QStringLiteral("Main:HandleDanglingTask"), [&] {
    const QList<Yslice*>& dangling = Solve::DanglingList();
    // An empty list, or a first entry without a task, leaves nothing to explain, and nothing is
    // shown.
    if (dangling.isEmpty() || dangling.first()->Task == nullptr) return;
    // Only the first entry's task decides the project: the dummy goes into the Master() of that
    // task's project.
    Yproject* project = dangling.first()->Task->Project()->Master();
    const qsizetype count = dangling.size();
    QString text = QStringLiteral(
        "A dangling task is one whose end is not required by any other task.  Each project should have exactly one "
        "dangling task.\n\nThe project ");
    text += project->BuildNodeText() + QStringLiteral(" has ") + QString::number(count);
    if (count > kDanglingListed) text += QStringLiteral(" (only the first 10 are listed)");
    text += QStringLiteral(":\n");
    // The loop stops at whichever is smaller: three dangling tasks lists three, fourteen lists
    // ten.
    for (qsizetype index = 0; index < qMin<qsizetype>(count, kDanglingListed); ++index) {
      text += QStringLiteral("\n  ") + dangling.at(index)->BuildNodeText();
    }
    text += QStringLiteral("\n\nDo you want to create a dummy task to tie all of the dangling tasks together?");
    if (praxel::CurrentPrompter().MsgBox(text, praxel::MsgYesNo | praxel::MsgQuestion,
                                         QStringLiteral("Okay to Create Dummy Task?")) == praxel::AnswerYes) {
      GenerateDummy(project);
    }
  });
}

// Makes one new task and gives it one dependency for each slice now in the dangling list, so it
// should run while that list is still the one the user was shown.
void MainForm::GenerateDummy(Yproject* project) {
  ErrTrap::Guarded(QStringLiteral("Main:GenerateDummy"), [&] {
    auto* dummy = Common::NewY<Ytask>(ytTask);
    dummy->SetProject(project);
    // The new ID is one above the project's highest: with 42 as the highest, the dummy gets 43.
    dummy->SetTaskID(project->HighestTaskID() + 1);
    dummy->Description = QStringLiteral("Computer-generated dummy");
    // The dummy waits for the finish of every dangling task, listed or not, and becomes the
    // project's one dangling task.
    for (const Yslice* slice : Solve::DanglingList()) {
      auto* dependency = Common::NewY<Ydependency>(ytDependency);
      dependency->SetTask(dummy);
      dependency->SetTaskRequired(slice->Task);
    }
    // Marking the project dirty is what makes ChangedData count it, so clearing memory asks about
    // saving the dummy.
    project->SetDirty(true);
    // The tree is built again, with the new task.
    if (Forms::IsRegistered(QStringLiteral("ProjectTreeForm"))) Forms::StartForm(QStringLiteral("ProjectTreeForm"), "Start");
  });
}

// Compares the journal date of the active project or template with each loaded project's. The
// first project on another date is explained and, on Yes, moved to the active date along with its
// group; the solve then starts again.
void MainForm::ExplainJournalSync() {
  ErrTrap::Guarded(QStringLiteral("Main:ExplainJournalSync"), [&] {
    // The journals follow the active project, or the active template when no project is active.
    JournalHolder* active = ActiveJournals();
    if (active == nullptr) return;
    const bool activeIsProject = Common::ThisProject() != nullptr;
    const QString nameA = activeIsProject ? Common::ThisProject()->BuildNodeText()
                                          : Common::ThisTemplate()->BuildNodeText();
    const double dateA = active->Journal();
    Yproject* other = nullptr;
    // Only the first mismatching project in load order is dealt with on each click.
    for (Yproject* project : Common::Projects()) {
      if (project->Journal() != dateA) {
        other = project;
        break;
      }
    }
    // The journals agree by now: solving again is all there is to do.
    if (other == nullptr) {
      Solve::RestartSolve();
      return;
    }
    // Whether the other project already has a journal for the active date decides three things:
    // the wording, the title ("Change" or "Add"), and whether the journal is set or added.
    const bool found = other->JournalDefined(dateA);
    const QString textA = praxel::ShortDateText(dateA);
    const QString nameP = other->BuildNodeText();
    const double dateP = other->Journal();
    const QString textP = praxel::ShortDateText(dateP);
    QString text = QStringLiteral(
        "The current journal of all projects in memory must match prior to solving.  This is because a change in one "
        "project may change resource availability which may in turn cause a different project to get a different "
        "solution.\n\n");
    text += (activeIsProject ? QStringLiteral("The active project is ") : QStringLiteral("The active template is ")) +
            nameA + QStringLiteral(" and its current journal is ") + textA + QStringLiteral(".\n\n");
    text += QStringLiteral("The project ") + nameP + (found ? QStringLiteral(" has") : QStringLiteral(" does not have")) +
            QStringLiteral(" a journal for ") + textA + (found ? QStringLiteral(", but ") : QStringLiteral(", and ")) +
            QStringLiteral("its current journal set to ") + textP + QStringLiteral(".\n\n");
    // When the other project's journal is the later one, the message also proposes making it
    // active instead, so that the earlier side can get a journal of the later date.
    if (dateP > dateA) {
      text += (activeIsProject ? QStringLiteral("You may wish to change the active project from ") + nameA +
                                     QStringLiteral(" to ") + nameP + QStringLiteral(".  This will give you the opportunity to create a journal of ") +
                                     textP + QStringLiteral(" for project ") + nameA
                               : QStringLiteral("You may wish to make ") + nameP +
                                     QStringLiteral(" the active project.  This will give you the opportunity to create a journal of ") +
                                     textP + QStringLiteral(" for template ") + nameA) +
              QStringLiteral(".\n\n");
    }
    text += QStringLiteral("If you continue, PRAXEL will ");
    text += found ? QStringLiteral("change the current journal for project ") + nameP + QStringLiteral(" to ") + textA +
                        QStringLiteral(".")
                  : QStringLiteral("add a journal of ") + textA + QStringLiteral(" to project ") + nameP +
                        QStringLiteral(" and set it as the current journal.");
    // The other project goes with the projects of its group, which are always on one journal date.
    QList<Yproject*> group;
    QStringList named;
    // The other project is skipped here because it is prepended after the answer. Placeholders are
    // left alone, and so is any member already on the active date.
    for (Yproject* member : ProjectsMovingTo(other, dateA)) {
      if (member == other || member->IsPlaceholder() || member->Journal() == dateA) continue;
      group.append(member);
      named.append(member->JournalDefined(dateA) ? member->BuildNodeText()
                                                 : member->BuildNodeText() +
                                                       QStringLiteral(", which PRAXEL will give a journal of ") + textA);
    }
    if (!named.isEmpty()) {
      text += QStringLiteral("  The projects of its group go with it: ") + named.join(QStringLiteral("; ")) +
              QStringLiteral(".");
    }
    text += QStringLiteral("\n\nDo you wish to continue?");
    const QString title = QStringLiteral("Confirm ") + (found ? QStringLiteral("Change") : QStringLiteral("Add")) +
                          QStringLiteral(" Journal");
    if (praxel::CurrentPrompter().MsgBox(text, praxel::MsgYesNo | praxel::MsgQuestion, title) != praxel::AnswerYes) {
      return;
    }
    // The other project is moved first, ahead of its group.
    group.prepend(other);
    for (Yproject* member : group) {
      // A member that has a journal for the date is switched to it; one that lacks it gets the
      // journal added.
      if (member->JournalDefined(dateA)) {
        member->SetJournal(dateA);
      } else {
        member->AddJournal(dateA);
      }
    }
    // The solve starts again whether the journals agreed already or were just moved.
    Solve::RestartSolve();
  });
}

// Works on the solve error object only when it is a task in a project. On Yes it adds a dependency
// of that task on the required task of its first included dependency.
void MainForm::HandleMissingDep() {
  ErrTrap::Guarded(QStringLiteral("Main:HandleMissingDep"), [&] {
    auto* task = dynamic_cast<Ytask*>(Solve::SolveErrorObject());
    if (task == nullptr || task->Project() == nullptr) return;
    // The task is selected before any message is shown.
    SelectSolveErrorObject();
    Ytask* required = nullptr;
    for (const Ydependency* dependency : task->DependencyList) {
      // Dependencies left out by Include() are passed over; the first included one gives the task
      // to start from.
      if (!dependency->Include()) continue;
      required = dependency->TaskRequired();
      break;
    }
    const QString text = QStringLiteral("The task ") + task->NamedWithProject() +
                         QStringLiteral(" has no to-start dependencies.  Each task must have at least one to-start "
                                        "dependency.");
    // With no included dependency there is no task to propose, so the user is only told.
    if (required == nullptr) {
      praxel::CurrentPrompter().MsgBox(text, praxel::MsgInformation, QStringLiteral("No Dependencies"));
      return;
    }
    if (praxel::CurrentPrompter().MsgBox(
            text + QStringLiteral("\n\nDo you want to add a start-to-start dependency from ") +
                required->NamedWithProject() + QStringLiteral("?"),
            praxel::MsgYesNo | praxel::MsgQuestion, QStringLiteral("Confirm Add Start-To-Start")) != praxel::AnswerYes) {
      return;
    }
    auto* dependency = Common::NewY<Ydependency>(ytDependency);
    dependency->SetTask(task);
    // A from-percent of 0 ties the task to the very start of the required task, which is the
    // start-to-start dependency the question offers.
    dependency->SetFromPercent(0);
    dependency->SetTaskRequired(required);
    // The project is marked dirty so the change is saved, and the task's entry in the tree is
    // rebuilt so it shows the new dependency.
    task->Project()->SetDirty(true);
    Common::RebuildTaskInTree(task);
  });
}
