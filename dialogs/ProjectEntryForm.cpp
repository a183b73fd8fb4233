/*
 * The project data dialog. StartAdd or StartModify picks project_ and calls LoadData to fill the
 * boxes. GatherData checks the boxes and keeps the result in entry_. FinishAdd or FinishModify
 * then passes entry_ to SaveData and tells the other windows. The name and description go to
 * project_ alone. Priority, passwords and solve rules go to every project that Receives accepts
 * for the scope chosen with the radio buttons. Each step runs in its own guard call under a named
 * location.
 */
#include "ProjectEntryForm.h"

#include "Check.h"
#include "Common.h"
#include "DateBox.h"
#include "EntryValues.h"
#include "Format.h"
#include "Guard.h"
#include "Journals.h"
#include "Notifications.h"
#include "OleDate.h"
#include "Pool.h"
#include "ShortDate.h"
#include "TreeDragDrop.h"
#include "TreeNodes.h"
#include "Yproject.h"
#include "Yresource.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace {

// The upper bound of a typed priority; 0 is the lower one.
constexpr int kLowestPriority = 255;

}  // namespace

// The row of each text is its solve-rule index: LoadData selects the stored SolveRules as the
// combo index and GatherData stores currentIndex, so reordering these texts changes what is
// stored.
const QStringList& ProjectEntryForm::SolveRuleTexts() {
  static const QStringList texts = {
      QStringLiteral("Normal only, halt if more needed"),
      QStringLiteral("Normal only, extend if more needed"),
      QStringLiteral("Normal and overtime, halt if more needed"),
      QStringLiteral("Normal and overtime, extend if more needed"),
      QStringLiteral("Up to 24 hours, halt if more needed"),
      QStringLiteral("Up to 24 hours, extend if more needed"),
      QStringLiteral("Unlimited hours per day"),
  };
  return texts;
}

// Each text's index becomes its radio button's id, which GatherData takes as the scope and
// Receives switches on.
const QStringList& ProjectEntryForm::ApplyOptionTexts() {
  static const QStringList texts = {QStringLiteral("this project only"), QStringLiteral("include subprojects"),
                                    QStringLiteral("all projects in this master")};
  return texts;
}

ProjectEntryForm::ProjectEntryForm(QWidget* parent)
    : EntryForm(QStringLiteral("Project Data Entry"), QStringLiteral("ProjectEntryForm"), parent),
      projectNameText_(NewTextBox(QStringLiteral("ProjectNameText"))),
      descriptionText_(NewTextBox(QStringLiteral("DescriptionText"))),
      viewPasswordText_(NewTextBox(QStringLiteral("ViewPasswordText"))),
      modifyPasswordText_(NewTextBox(QStringLiteral("ModifyPasswordText"))),
      initialJournalText_(NewDateBox(QStringLiteral("InitialJournalText"))),
      priorityText_(NewTextBox(QStringLiteral("PriorityText"))),
      managerText_(NewTextBox(QStringLiteral("ManagerText"))),
      solveRulesCombo_(new QComboBox(this)),
      applyFrame_(new QGroupBox(QStringLiteral("Apply changes in this section to:"), this)),
      applyOption_(new QButtonGroup(this)) {
  for (QLineEdit* box : std::initializer_list<QLineEdit*>{projectNameText_, descriptionText_, viewPasswordText_, modifyPasswordText_,
                         initialJournalText_, priorityText_, managerText_}) {
    SelectAllOnFocus(box);
  }
  // The manager is set by dropping a resource on the project in the tree; the box only shows it.
  ShowOnly(managerText_);
  // Only the display is masked; LoadData and GatherData read and write both passwords as ordinary
  // text.
  viewPasswordText_->setEchoMode(QLineEdit::Password);
  modifyPasswordText_->setEchoMode(QLineEdit::Password);
  solveRulesCombo_->setObjectName(QStringLiteral("SolveRulesCombo"));
  solveRulesCombo_->addItems(SolveRuleTexts());
  applyFrame_->setObjectName(QStringLiteral("ApplyFrame"));
  auto* options = new QVBoxLayout(applyFrame_);
  // Ids follow the loop index rather than the buttons' default ids, so checkedId gives the scope
  // directly.
  for (int index = 0; index < ApplyOptionTexts().size(); ++index) {
    auto* option = new QRadioButton(ApplyOptionTexts().at(index), applyFrame_);
    option->setObjectName(QStringLiteral("ApplyOption%1").arg(index));
    applyOption_->addButton(option, index);
    options->addWidget(option);
  }
  // StartAdd only hides the frame and never touches the buttons. An add therefore uses whichever
  // button is left checked, which is AllInMaster until a modify changes it.
  applyOption_->button(AllInMaster)->setChecked(true);
  projectNameText_->setMinimumWidth(260);

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Project name"), projectNameText_);
  fields->addRow(QStringLiteral("Description"), descriptionText_);
  fields->addRow(QStringLiteral("Initial journal"), initialJournalText_);
  fields->addRow(QStringLiteral("Project manager"), managerText_);
  fields->addRow(QStringLiteral("Priority"), priorityText_);
  fields->addRow(QString(), new QLabel(QStringLiteral("Use 1 for the highest priority"), this));
  fields->addRow(QString(), new QLabel(QStringLiteral("Use larger numbers for lower priority"), this));
  fields->addRow(QStringLiteral("View password"), viewPasswordText_);
  fields->addRow(QStringLiteral("Modify password"), modifyPasswordText_);
  fields->addRow(QStringLiteral("Solve rules"), solveRulesCombo_);
  fields->addRow(applyFrame_);
  SetFields(fields);
  // The manager box is only shown and is left out of the tab order.
  SetTabOrder({projectNameText_, descriptionText_, initialJournalText_, priorityText_, viewPasswordText_,
               modifyPasswordText_, solveRulesCombo_, applyFrame_});
}

void ProjectEntryForm::StartAdd() {
  ErrTrap::Guard guard(Location(QStringLiteral("StartAdd")));
  guard([&] { applyFrame_->hide(); });
  guard([&] {
    SetAdding(true);
    // A project already held is reused, and a new one is made only when there is none.
    if (project_ == nullptr) project_ = Common::NewY<Yproject>(ytProject);
  });
  guard([&] { LoadData(); });
  guard([&] { ShowEntryForm(projectNameText_); });
}

void ProjectEntryForm::StartModify(Yproject* project) {
  ErrTrap::Guard guard(Location(QStringLiteral("StartModify")));
  guard([&] {
    SetAdding(false);
    applyFrame_->show();
    // A project has its journals already: the box takes nothing that Ok would store.
    ShowOnly(initialJournalText_);
  });
  guard([&] {
    // A null argument means the active project.
    project_ = project != nullptr ? project : Common::ThisProject();
    TRAP_ASSERT(project_ != nullptr, "the commands open the dialog on a project only when there is one");
  });
  guard([&] { LoadData(); });
  guard([&] { ShowEntryForm(solveRulesCombo_); });
}

void ProjectEntryForm::LoadData() {
  ErrTrap::Guarded(Location(QStringLiteral("LoadData")), [&] {
    projectNameText_->setText(project_->ProjectName());
    descriptionText_->setText(project_->Description);
    ShowStored(priorityText_, project_->Priority());
    viewPasswordText_->setText(project_->ViewPassword);
    modifyPasswordText_->setText(project_->ModifyPassword);
    solveRulesCombo_->setCurrentIndex(project_->SolveRules());
    if (const Yresource* manager = project_->Manager()) managerText_->setText(manager->BuildNodeText());
    // Only an add offers an initial journal. It defaults to the active project's journal, or to
    // today as an OLE date when no project is active.
    if (Adding()) {
      const Yproject* current = Common::ThisProject();
      const double journal = current != nullptr ? current->Journal() : praxel::ToOleDate(QDate::currentDate());
      initialJournalText_->SetDate(journal);
    }
  });
}

// Checks the boxes in form order and stops at the first failure, returning what Refuse returns.
// entry_ is replaced only when every check passes, so a refused Ok leaves the previous entry_ in
// place.
bool ProjectEntryForm::GatherData() {
  ProjectEntry entry;
  entry.name = projectNameText_->text();
  // A name of blanks only is refused, but a name that passes is kept untrimmed.
  if (Common::TrimBlanks(entry.name).isEmpty()) {
    return Refuse(QStringLiteral("The Project name must be filled in."), QStringLiteral("Project Name Is Blank"),
                  projectNameText_);
  }
  entry.description = descriptionText_->text();
  if (Adding()) {
    // Read only when adding, since FinishAdd alone uses the initial journal. When ReadDate gives
    // none, false goes straight back with no refusal of its own here.
    const std::optional<double> journal = ReadDate(initialJournalText_, QStringLiteral("Initial journal"));
    if (!journal) return false;
    entry.initialJournal = *journal;
  }
  // A typed priority is stored as the canonical number text; for example, "12" becomes "12" for
  // every receiver. Text outside 0 to 255, or not a whole number, is refused.
  if (Typed(priorityText_)) {
    const std::optional<int> priority = EntryValues::ReadWholeNumber(priorityText_->text(), 0, kLowestPriority);
    if (!priority) {
      return Refuse(QStringLiteral("The Priority must be a whole number from 0 to %1.").arg(kLowestPriority),
                    QStringLiteral("Invalid Priority"), priorityText_);
    }
    entry.priority = QString::number(*priority);
  } else {
    entry.priority = project_->Priority();  // as stored, for every project of the scope
  }
  entry.viewPassword = viewPasswordText_->text();
  entry.modifyPassword = modifyPasswordText_->text();
  entry.solveRules = solveRulesCombo_->currentIndex();
  // currentIndex is -1 when the combo has no current item.
  if (entry.solveRules < 0) {
    return Refuse(QStringLiteral("Please choose one of the Solve rules."), QStringLiteral("No Solve Rules Selected"),
                  solveRulesCombo_);
  }
  // checkedId is -1 when no button is checked, and Receives sends that to its default case, the
  // whole master.
  entry.scope = applyOption_->checkedId();
  entry_ = entry;
  return true;
}

// Chooses, for one project, whether the scope reaches it: project_ itself, projects descending
// from project_, or projects descending from project_'s master.
bool ProjectEntryForm::Receives(const Yproject* project, int scope) const {
  switch (scope) {
    case ThisProjectOnly:
      return project == project_;
    case IncludeSubprojects:
      return project->DescendsFrom(project_);
    default:
      return project->DescendsFrom(project_->Master());
  }
}

void ProjectEntryForm::SaveData(const ProjectEntry& entry) {
  ErrTrap::Guard guard(Location(QStringLiteral("SaveData")));
  guard([&] {
    project_->SetProjectName(entry.name);
    project_->Description = entry.description;
  });
  // The receivers are chosen before any of them changes. The edited project is always one of
  // them (a new one is in the project list since it was named).
  QList<Yproject*> receivers;
  guard([&] {
    receivers.clear();
    // Every project in the list is tested, so projects outside the scope are never written.
    for (Yproject* project : Common::Projects()) {
      if (Receives(project, entry.scope)) receivers.append(project);
    }
  });
  for (Yproject* project : receivers) {
    guard([&] {
      project->SetPriority(entry.priority);
      project->ViewPassword = entry.viewPassword;
      project->ModifyPassword = entry.modifyPassword;
      project->SetSolveRules(entry.solveRules);
      // A project the plan only named, now described by the user, is the plan's own.
      project->SetPlaceholder(false);
      // Each receiver is marked dirty, not only project_.
      project->SetDirty(true);
    });
  }
}

// SaveData runs first, so the project is named before its journal is added. It then becomes the
// active project before the broadcast, so listeners see it.
void ProjectEntryForm::FinishAdd() {
  ErrTrap::Guard guard(Location(QStringLiteral("FinishAdd")));
  guard([&] { SaveData(entry_); });
  // initialJournal was filled by GatherData only because Adding() was true for this dialog.
  guard([&] { project_->AddJournal(entry_.initialJournal); });
  guard([&] { Common::SetThisProject(project_); });
  // Every window hears of the new active project: this dialog closes, the project tree starts
  // again (or comes back when it was closed).
  guard([] { Common::BroadcastNewThisProject(); });
  guard([&] { Close(); });
}

void ProjectEntryForm::FinishModify() {
  ErrTrap::Guard guard(Location(QStringLiteral("FinishModify")));
  // The selected node is looked up while it still names the project by its old name.
  QTreeWidgetItem* node = nullptr;
  guard([&] {
    // The node is kept only when it is a "p" or "s" node that maps to this very project; otherwise
    // no tree text changes here.
    node = Common::DragNode();
    const QString kind = Common::NodeKind(node);
    const bool projectNode = kind == QLatin1String("p") || kind == QLatin1String("s");
    if (!projectNode || Common::FindProjectFromNode(node) != project_) node = nullptr;
  });
  guard([&] { SaveData(entry_); });
  guard([&] {
    // Runs after SaveData, so BuildNodeText already shows the new name.
    if (node != nullptr) node->setText(0, project_->BuildNodeText());
  });
  // This dialog closes and the project tree is rebuilt.
  guard([] { Common::BroadcastNewThisProject(); });
  guard([&] { Close(); });
}
