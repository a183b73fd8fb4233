#include "SubprojectEntryForm.h"

#include "Check.h"
#include "Common.h"
#include "EntryValues.h"
#include "Guard.h"
#include "Links.h"
#include "Notifications.h"
#include "Pool.h"
#include "ProjectFamilies.h"
#include "Rounding.h"
#include "TreeDragDrop.h"
#include "Yproject.h"
#include "Ytask.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

#include <limits>

namespace {

constexpr int kHighestTaskID = std::numeric_limits<std::int32_t>::max();

}  // namespace

QString SubprojectEntryForm::Prompt() { return QStringLiteral("<choose one of the following projects>"); }

SubprojectEntryForm::SubprojectEntryForm(QWidget* parent)
    : EntryForm(QStringLiteral("Subproject Entry (link to project)"), QStringLiteral("SubprojectEntryForm"), parent),
      taskIdText_(NewTextBox(QStringLiteral("TaskIdText"))),
      projectCombo_(new QComboBox(this)) {
  SelectAllOnFocus(taskIdText_);
  projectCombo_->setObjectName(QStringLiteral("ProjectCombo"));
  projectCombo_->setMinimumWidth(260);
  projectCombo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Task ID"), taskIdText_);
  fields->addRow(QStringLiteral("Project"), projectCombo_);
  SetFields(fields);
  // The design's order: the task ID, Ok and Cancel, then the project list.
  SetTabOrder({taskIdText_}, {projectCombo_});
}

Yproject* SubprojectEntryForm::OwnerProject() const {
  return Adding() ? Common::ThisProject() : task_->Project();
}

void SubprojectEntryForm::StartAdd() {
  ErrTrap::Guard guard(Location(QStringLiteral("StartAdd")));
  bool ready = false;
  guard([&] { ready = StartsWhen(Common::ThisProjectSet); });
  if (!ready) return;
  guard([&] {
    if (task_ == nullptr) task_ = Common::NewY<Ytask>(ytTask);
    SetAdding(true);
  });
  guard([&] { LoadData(); });
  guard([&] {
    taskIdText_->setText(QString::number(praxel::AddChecked(Common::ThisProject()->HighestTaskID(), 1)));
  });
  guard([&] {
    projectCombo_->insertItem(0, Prompt());
    projectCombo_->setCurrentIndex(0);
  });
  guard([&] { ShowEntryForm(); });
}

void SubprojectEntryForm::StartModify() {
  ErrTrap::Guard guard(Location(QStringLiteral("StartModify")));
  guard([&] {
    task_ = dynamic_cast<Ytask*>(Common::DragObject());
    TRAP_ASSERT(task_ != nullptr && task_->Subproject() != nullptr,
                "the dialog modifies the task of a subproject node");
    SetAdding(false);
  });
  guard([&] { LoadData(); });
  guard([&] { ShowEntryForm(taskIdText_); });
}

void SubprojectEntryForm::LoadData() {
  ErrTrap::Guarded(Location(QStringLiteral("LoadData")), [&] {
    taskIdText_->setText(QString::number(task_->TaskID()));
    projectCombo_->clear();
    if (Adding()) {
      // The link is made on the active project's date, whatever journal a project is on.
      const Yproject* current = Common::ThisProject();
      for (const Yproject* project : Common::Projects()) {
        if (Common::MayLinkOnMastersDate(*current, *project)) {
          projectCombo_->addItem(project->ProjectName());
        }
      }
    } else {
      // The link is shown, not offered for change.
      projectCombo_->addItem(task_->Subproject()->ProjectName());
      projectCombo_->setCurrentIndex(0);
    }
  });
}

bool SubprojectEntryForm::GatherData() {
  SubprojectEntry entry;
  if (projectCombo_->currentText() == Prompt()) {
    return Refuse(QStringLiteral("Please select a parent project, or click [Cancel]."),
                  QStringLiteral("No Project Selected"), projectCombo_);
  }
  const std::optional<int> taskId = EntryValues::ReadWholeNumber(taskIdText_->text(), 1, kHighestTaskID);
  if (!taskId) {
    return Refuse(QStringLiteral("The Task ID must be a whole number from 1 to %1.").arg(kHighestTaskID),
                  QStringLiteral("Invalid Task ID"), taskIdText_);
  }
  const QString refusal = task_->TaskIDRefusal(*OwnerProject(), *taskId);
  if (!refusal.isEmpty()) return Refuse(refusal, QStringLiteral("Task ID In Use"), taskIdText_);
  entry.taskId = *taskId;
  entry.subproject = Common::Projects().Find(projectCombo_->currentText());
  TRAP_ASSERT(entry.subproject != nullptr, "the list offers loaded projects only");
  entry_ = entry;
  return true;
}

void SubprojectEntryForm::SaveData(const SubprojectEntry& entry) {
  ErrTrap::Guard guard(Location(QStringLiteral("SaveData")));
  guard([&] { task_->SetTaskID(entry.taskId); });
  // The linked project joins the task's group, which is always on one journal date: it takes the
  // group's journals first, so that it is a subproject from this journal on and its own project
  // before, up to a later journal that links it already. A task that stands for a project already
  // keeps its link as it is in every journal: the dialog shows it and changes only the ID, and a
  // later journal that unlinked the project keeps it a project of its own.
  if (Adding()) {
    guard([&] { journalsMoved_ = LineUpJournals(entry.subproject, task_->Project()); });
    guard([&] { Common::LinkSubproject(*task_, entry.subproject); });
  }
  guard([&] { task_->Project()->SetDirty(true); });
}

void SubprojectEntryForm::FinishAdd() {
  ErrTrap::Guard guard(Location(QStringLiteral("FinishAdd")));
  guard([&] { task_->SetProject(Common::ThisProject()); });
  guard([&] { SaveData(entry_); });
  // The trees show the new task; this dialog closes. The projects and templates that the link took
  // to another journal are shown there, as a journal choice shows them.
  guard([] { Common::BroadcastNewThisProject(); });
  if (journalsMoved_) guard([] { Common::BroadcastNewJournal(); });
  guard([&] { Close(); });
}

void SubprojectEntryForm::FinishModify() {
  ErrTrap::Guard guard(Location(QStringLiteral("FinishModify")));
  guard([&] { SaveData(entry_); });
  guard([] { Common::BroadcastNewThisProject(); });
  guard([&] { Close(); });
}
