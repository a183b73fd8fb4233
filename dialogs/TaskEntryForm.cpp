/*
 * Edits one task: its ID, description, material cost, efficiency, duration mode, estimates kept in
 * the TaskEstimates model estimates_, and specific start and finish dates stored as plain date
 * dependencies at 0 and 100 percent. StartAdd or StartModify sets task_, and LoadData fills the
 * widgets and estimates_. Typing an estimate hands the text to estimates_ and redraws the other
 * cells; option clicks redraw the cells in new units and re-enable the controls. Ok runs
 * VerifyData and GatherData, which fill entry_ only when everything passes. FinishAdd then files
 * the new task and rebuilds the tree, or FinishModify saves and refreshes the selected node.
 */
#include "TaskEntryForm.h"

#include "Check.h"
#include "Common.h"
#include "DateBox.h"
#include "EntryValues.h"
#include "Format.h"
#include "FormHelpers.h"
#include "Forms.h"
#include "Guard.h"
#include "MoneyText.h"
#include "OleDate.h"
#include "Pool.h"
#include "ProjectTreeForm.h"
#include "ResourceCalendar.h"
#include "ShortDate.h"
#include "TreeDragDrop.h"
#include "TreeNodes.h"
#include "TreeView.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Ytask.h"

#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <utility>

namespace {

// Column headings of the estimate cells; GatherEstimates also quotes them, picked by cell % 3.
const char* const kColumnHeadings[] = {"Optimistic", "Most likely", "Pessimistic"};

// A date dependency that the two date boxes stand for: included, no required task, no offset.
bool IsPlainDateDependency(const Ydependency& dependency) {
  // Only dependencies that match this test are read into the date boxes or rewritten from them. A
  // dependency with a required task or an offset is never touched here.
  return dependency.Include() && dependency.TaskRequired() == nullptr && dependency.Offset() == 0.0;
}

// The captions of the first two rows of estimates, split at the journal's date.
QString PriorCaption(const QString& journal) { return QStringLiteral("prior to ") + journal; }
// Both captions go into estimateLabel_ 3 and 4, whose text GatherEstimates quotes in its messages.
QString LaterCaption(const QString& journal) { return journal + QStringLiteral(" and later"); }

QLabel* NewLabel(const QString& caption, QWidget* parent, const QString& name = QString()) {
  auto* label = new QLabel(caption, parent);
  if (!name.isEmpty()) label->setObjectName(name);
  return label;
}

}  // namespace

TaskEntryForm::TaskEntryForm(QWidget* parent)
    : EntryForm(QStringLiteral("Task Data Entry"), QStringLiteral("TaskEntryForm"), parent) {
  taskIdText_ = NewTextBox(QStringLiteral("TaskIdText"));
  descriptionText_ = NewTextBox(QStringLiteral("DescriptionText"));
  startDateText_ = NewDateBox(QStringLiteral("StartDateText"), false);
  finishDateText_ = NewDateBox(QStringLiteral("FinishDateText"), false);
  // MoneyText is built here rather than through NewTextBox, so its name and tip are set by hand.
  materialCostText_ = new MoneyText(this);
  materialCostText_->setObjectName(QStringLiteral("MaterialCostText"));
  materialCostText_->setToolTip(HelpTip());
  ReformatMoneyOnLeave(materialCostText_);
  efficiencyText_ = NewTextBox(QStringLiteral("EfficiencyText"));
  for (QLineEdit* box : std::initializer_list<QLineEdit*>{taskIdText_, descriptionText_, startDateText_,
                                                         finishDateText_, materialCostText_, efficiencyText_}) {
    SelectAllOnFocus(box);
  }
  // Lets eventFilter answer a double-click on the start box with today's date.
  startDateText_->installEventFilter(this);
  specificStartLabel_ = NewLabel(QStringLiteral("Specific start date"), this, QStringLiteral("SpecificStartLabel"));
  specificFinishLabel_ = NewLabel(QStringLiteral("Specific finish date"), this, QStringLiteral("SpecificFinishLabel"));

  auto* duratiojnFrame = new QGroupBox(QStringLiteral("Duration control"), this);
  duratiojnFrame->setObjectName(QStringLiteral("DuratiojnFrame"));
  const auto option = [&](const char* name, const char* caption) {
    auto* button = new QRadioButton(QString::fromLatin1(caption), duratiojnFrame);
    button->setObjectName(QString::fromLatin1(name));
    return button;
  };
  effortDrivenOption_ = option("EffortDrivenOption", "Effort-driven");
  calendarTimeOption_ = option("CalendarTimeOption", "Calendar time");
  specificDatesOption_ = option("SpecificDatesOption", "Specific dates");
  toFinishOption_ = option("ToFinishOption", "To-finish dependencies");
  auto* durationLayout = new QVBoxLayout(duratiojnFrame);
  for (QRadioButton* button : {effortDrivenOption_, calendarTimeOption_, specificDatesOption_, toFinishOption_}) {
    durationLayout->addWidget(button);
  }
  // Either kind of time shows the same minutes in its own units.
  connect(effortDrivenOption_, &QRadioButton::clicked, this, [this] { DurationOption_Click(true); });
  connect(calendarTimeOption_, &QRadioButton::clicked, this, [this] { DurationOption_Click(true); });
  // Specific dates and to-finish make EstimatesUsed false, so the cells need no redraw, only new
  // enabling.
  connect(specificDatesOption_, &QRadioButton::clicked, this, [this] { DurationOption_Click(false); });
  connect(toFinishOption_, &QRadioButton::clicked, this, [this] { DurationOption_Click(false); });

  estimatesFrame_ = new QGroupBox(QStringLiteral("Estimates"), this);
  estimatesFrame_->setObjectName(QStringLiteral("EstimatesFrame"));
  auto* grid = new QGridLayout(estimatesFrame_);
  for (int column = 0; column < 3; ++column) {
    estimateLabel_[column] = NewLabel(QString::fromLatin1(kColumnHeadings[column]), estimatesFrame_);
    estimateLabel_[column]->setAlignment(Qt::AlignCenter);
    grid->addWidget(estimateLabel_[column], 0, 1 + column);
  }
  // The row captions hold the journal's date (LoadData): they make room for the widest date, so
  // that no journal changes the dialog's size.
  const QString widestJournal = WidestDateText(estimatesFrame_);
  const QString rowHeadings[] = {PriorCaption(widestJournal), LaterCaption(widestJournal), QStringLiteral("total")};
  for (int row = 0; row < 3; ++row) {
    QLabel* label = NewLabel(rowHeadings[row], estimatesFrame_);
    label->setMinimumWidth(label->sizeHint().width());
    estimateLabel_[3 + row] = label;
    grid->addWidget(label, 1 + row, 0);
  }
  for (int index = 0; index < 6; ++index) estimateLabel_[index]->setObjectName(QStringLiteral("EstimateLabel%1").arg(index));
  // Cell indexes run along rows of three: index / 3 picks the row and index % 3 the column. Index
  // 4, for example, lands in the second estimate row under Most likely.
  for (int index = 0; index < TaskEstimates::kCells; ++index) {
    QLineEdit* cell = NewTextBox(QStringLiteral("EstimateText%1").arg(index));
    cell->setParent(estimatesFrame_);
    cell->setAlignment(Qt::AlignRight);
    // A fixed width that fits "0000000.00" keeps the frame's size steady whatever a cell holds.
    cell->setFixedWidth(cell->fontMetrics().horizontalAdvance(QStringLiteral("0000000.00")) + 12);
    SelectAllOnFocus(cell);
    // textEdited fires only for user edits, not for setText, so UpdateEstimates rewriting the
    // cells does not call back here.
    connect(cell, &QLineEdit::textEdited, this, [this, index] { EstimateText_Change(index); });
    estimateText_[index] = cell;
    grid->addWidget(cell, 1 + index / 3, 1 + index % 3);
  }
  enable3EstimatesCheck_ = new QCheckBox(QStringLiteral("Enable 3 estimates"), estimatesFrame_);
  enable3EstimatesCheck_->setObjectName(QStringLiteral("Enable3EstimatesCheck"));
  connect(enable3EstimatesCheck_, &QCheckBox::clicked, this, [this] { Enable3EstimatesCheck_Click(); });
  grid->addWidget(enable3EstimatesCheck_, 4, 1, 1, 3);
  auto* units = new QVBoxLayout;
  for (int unit = 0; unit < TaskEstimates::kUnitCount; ++unit) {
    // The longest captions make room, so that no recaption changes the dialog's size.
    auto* button = new QRadioButton(TaskEstimates::UnitCaption(unit, false), estimatesFrame_);
    button->setObjectName(QStringLiteral("UnitsOption%1").arg(unit));
    button->setMinimumWidth(button->sizeHint().width());
    connect(button, &QRadioButton::clicked, this, [this] { UnitsOption_Click(); });
    unitsOption_[unit] = button;
    units->addWidget(button);
  }
  // Minutes and Hours keep these captions; UpdateEnabled recaptions only the units from Days on.
  unitsOption_[TaskEstimates::Minutes]->setText(QStringLiteral("minutes"));
  unitsOption_[TaskEstimates::Hours]->setText(QStringLiteral("hours"));
  grid->setColumnMinimumWidth(4, 16);
  // The unit options fill column 5 down all five grid rows; column 4 is only a gap.
  grid->addLayout(units, 0, 5, 5, 1);

  // Left: ID, description, the dates, cost and efficiency; the duration frame beside the dates;
  // the estimates across the foot.
  auto* top = new QGridLayout;
  top->addWidget(NewLabel(QStringLiteral("Task ID"), this), 0, 0);
  top->addWidget(taskIdText_, 0, 1);
  top->addWidget(NewLabel(QStringLiteral("Description"), this), 1, 0);
  top->addWidget(descriptionText_, 1, 1, 1, 3);
  top->addWidget(specificStartLabel_, 2, 0);
  top->addWidget(startDateText_, 2, 1);
  top->addWidget(specificFinishLabel_, 3, 0);
  top->addWidget(finishDateText_, 3, 1);
  top->addWidget(NewLabel(QStringLiteral("Material cost"), this), 4, 0);
  top->addWidget(materialCostText_, 4, 1);
  top->addWidget(NewLabel(QStringLiteral("Efficiency"), this), 5, 0);
  top->addWidget(efficiencyText_, 5, 1);
  top->setColumnMinimumWidth(2, 16);
  // The duration frame spans rows 2 to 5 of column 3, beside the dates, cost and efficiency.
  top->addWidget(duratiojnFrame, 2, 3, 4, 1);
  top->setColumnStretch(3, 1);

  auto* fields = new QVBoxLayout;
  fields->addLayout(top);
  fields->addWidget(estimatesFrame_);
  SetFields(fields);
}

// Returns the minutes in one unit of the checked option, as TaskEstimates computes them given
// whether effort-driven is on.
int TaskEntryForm::GetUnits() const {
  for (int unit = 0; unit < TaskEstimates::kUnitCount; ++unit) {
    if (unitsOption_[unit]->isChecked()) return TaskEstimates::UnitMinutes(unit, effortDrivenOption_->isChecked());
  }
  TRAP_ASSERT(false, "LoadData always selects a unit");
}

// True for effort-driven and calendar time, the two modes whose duration is taken from estimates.
bool TaskEntryForm::EstimatesUsed() const { return !specificDatesOption_->isChecked() && !toFinishOption_->isChecked(); }

// False for a task with no project, such as a new task during LoadData. Otherwise true when the
// project's CurrentIndex differs from its PlanIndex.
bool TaskEntryForm::OtherJournal() const {
  const Yproject* project = task_ != nullptr ? task_->Project() : nullptr;
  return project != nullptr && project->CurrentIndex != project->PlanIndex;
}

// A fresh Ytask is made on every add. Without an active project, the dialog closes instead.
void TaskEntryForm::StartAdd() {
  ErrTrap::Guard guard(Location(QStringLiteral("StartAdd")));
  bool ready = false;
  guard([&] { ready = Common::ThisProjectSet(); });
  if (!ready) {
    guard([&] { Close(); });
    return;
  }
  guard([&] {
    SetAdding(true);
    task_ = Common::NewY<Ytask>(ytTask);
  });
  guard([&] { LoadData(); });
  // Computed in qint64 so a highest ID of 2147483647 shows as 2147483648 rather than wrapping to a
  // negative number; GatherData's range check then refuses it.
  guard([&] { taskIdText_->setText(QString::number(qint64{Common::ThisProject()->HighestTaskID()} + 1)); });
  guard([&] { ShowEntryForm(descriptionText_); });
}

void TaskEntryForm::StartModify() {
  ErrTrap::Guard guard(Location(QStringLiteral("StartModify")));
  guard([&] {
    SetAdding(false);
    task_ = dynamic_cast<Ytask*>(Common::DragObject());
    // LoadData dereferences task_, so a node that holds no task is stopped here.
    TRAP_ASSERT(task_ != nullptr, "the trees open this dialog on task nodes only");
  });
  guard([&] { LoadData(); });
  guard([&] { ShowEntryForm(descriptionText_); });
}

// Order matters here: a unit option is checked before UpdateEstimates, which calls GetUnits, and
// UpdateEnabled runs last so it sees the loaded options.
void TaskEntryForm::LoadData() {
  ErrTrap::Guard guard(Location(QStringLiteral("LoadData")));
  const Yproject* project = task_->Project();
  guard([&] {
    // The captions use the active project's journal date, whichever project the task belongs to.
    const QString journal = praxel::DateTimeText(Common::ThisProject()->Journal());
    estimateLabel_[3]->setText(PriorCaption(journal));
    estimateLabel_[4]->setText(LaterCaption(journal));
  });
  guard([&] {
    taskIdText_->setText(QString::number(task_->TaskID()));
    descriptionText_->setText(task_->Description);
  });
  guard([&] { LoadDates(); });
  guard([&] {
    const int effortUnits = task_->EffortUnits();
    unitsOption_[TaskEstimates::UnitOf(effortUnits)]->setChecked(true);
    // The sign of EffortUnits picks the mode: negative is effort-driven, zero is specific dates,
    // and positive is calendar time. Loading never picks to-finish, which GatherEstimates also
    // stores as zero.
    QRadioButton* duration = effortUnits < 0 ? effortDrivenOption_ : effortUnits == 0 ? specificDatesOption_ : calendarTimeOption_;
    duration->setChecked(true);
  });
  guard([&] {
    materialCostText_->SetAmount(task_->MaterialCost().ToDouble());
    ShowStored(efficiencyText_, Common::FormatExactNumber(task_->Efficiency()));
  });
  guard([&] {
    // The work the last solve booked before the journal date: none for a task not yet in a project.
    const std::int64_t prior =
        project != nullptr ? Solve::EffortMinutes(*task_, praxel::kFirstDay, std::floor(project->Journal()) - 1) : 0;
    estimates_.Load(prior, task_->Optimistic(), task_->MostLikely(), task_->Pessimistic());
    // Three estimates load as on only when optimistic is below pessimistic; equal values load as a
    // single estimate.
    enable3EstimatesCheck_->setChecked(task_->Optimistic() < task_->Pessimistic());
  });
  // -1 rewrites every cell and makes estimates_ forget any typed text.
  guard([&] { UpdateEstimates(-1); });
  guard([&] { UpdateEnabled(); });
}

void TaskEntryForm::LoadDates() {
  ErrTrap::Guarded(Location(QStringLiteral("LoadDates")), [&] {
    for (const Ydependency* dependency : task_->DependencyList) {
      if (!IsPlainDateDependency(*dependency)) continue;
      if (dependency->ToPercent() == 0) startDateText_->SetDate(dependency->DepDate());
      if (dependency->ToPercent() == 100) finishDateText_->SetDate(dependency->DepDate());
    }
  });
}

// The cell at SkipIndex is the one being typed, so it keeps its text and caret while the others
// redraw from estimates_.
void TaskEntryForm::UpdateEstimates(int SkipIndex) {
  ErrTrap::Guarded(Location(QStringLiteral("UpdateEstimates")), [&] {
    const int units = GetUnits();
    for (int index = 0; index < TaskEstimates::kCells; ++index) {
      if (index != SkipIndex) estimateText_[index]->setText(estimates_.CellText(index, units));
    }
    if (SkipIndex < 0) estimates_.ForgetTyped();
  });
}

void TaskEntryForm::UpdateEnabled() {
  ErrTrap::Guarded(Location(QStringLiteral("UpdateEnabled")), [&] {
    const bool used = EstimatesUsed();
    const bool three = enable3EstimatesCheck_->isChecked();
    const bool otherJournal = OtherJournal();
    const bool datesUsed = specificDatesOption_->isChecked();
    estimatesFrame_->setEnabled(used);
    enable3EstimatesCheck_->setEnabled(used);
    for (QRadioButton* unit : unitsOption_) unit->setEnabled(used);
    for (int column = 0; column < 3; ++column) {
      estimateLabel_[column]->setEnabled(used && TaskEstimates::ColumnEnabled(column, three));
    }
    for (int row = 0; row < 3; ++row) {
      estimateLabel_[3 + row]->setEnabled(used && TaskEstimates::RowEnabled(row, otherJournal));
    }
    for (int index = 0; index < TaskEstimates::kCells; ++index) {
      // A cell is live only when estimates are used and TaskEstimates allows it for the
      // three-estimates choice and the journal state.
      Common::EnableTextBox(estimateText_[index], used && TaskEstimates::CellEnabled(index, three, otherJournal));
    }
    specificStartLabel_->setEnabled(datesUsed);
    specificFinishLabel_->setEnabled(datesUsed);
    // The date boxes are live only under specific dates, even though to-finish also leaves the
    // estimates unused.
    Common::EnableTextBox(startDateText_, datesUsed);
    Common::EnableTextBox(finishDateText_, datesUsed);
    const bool effortDriven = effortDrivenOption_->isChecked();
    for (int unit = TaskEstimates::Days; unit < TaskEstimates::kUnitCount; ++unit) {
      unitsOption_[unit]->setText(TaskEstimates::UnitCaption(unit, effortDriven));
    }
  });
}

void TaskEntryForm::DurationOption_Click(bool redraw) {
  ErrTrap::Guard guard(ErrTrap::Handler(Location(QStringLiteral("DurationOption_Click"))));
  // Redrawing comes first, so the cells already show the new mode's units when they are
  // re-enabled.
  if (redraw) guard([&] { UpdateEstimates(-1); });
  guard([&] { UpdateEnabled(); });
}

void TaskEntryForm::UnitsOption_Click() {
  ErrTrap::Guarded(ErrTrap::Handler(Location(QStringLiteral("UnitsOption_Click"))), [&] { UpdateEstimates(-1); });
}

void TaskEntryForm::Enable3EstimatesCheck_Click() {
  ErrTrap::Guard guard(ErrTrap::Handler(Location(QStringLiteral("Enable3EstimatesCheck_Click"))));
  guard([&] { UpdateEnabled(); });
  guard([&] {
    // With three estimates on, focus goes to cell 3, the first cell of the second row under
    // Optimistic; with them off, it goes to cell 4 under Most likely. This happens only while the
    // dialog is shown.
    if (isVisible()) estimateText_[enable3EstimatesCheck_->isChecked() ? 3 : 4]->setFocus();
  });
}

void TaskEntryForm::EstimateText_Change(int Index) {
  ErrTrap::Guard guard(ErrTrap::Handler(Location(QStringLiteral("EstimateText_Change"))));
  // estimates_ first takes the raw text in the current units; UpdateEstimates then rewrites every
  // other cell from it.
  guard([&] { estimates_.Type(Index, estimateText_[Index]->text(), GetUnits()); });
  guard([&] { UpdateEstimates(Index); });
}

void TaskEntryForm::StartDateText_DblClick() {
  ErrTrap::Guarded(ErrTrap::Handler(Location(QStringLiteral("StartDateText_DblClick"))), [&] {
    startDateText_->SetDate(praxel::ToOleDate(QDate::currentDate()));
  });
}

bool TaskEntryForm::eventFilter(QObject* watched, QEvent* event) {
  // A disabled start box passes the double-click on to EntryForm's filter without answering it.
  if (watched == startDateText_ && event->type() == QEvent::MouseButtonDblClick && startDateText_->isEnabled()) {
    StartDateText_DblClick();
    return true;
  }
  return EntryForm::eventFilter(watched, event);
}

// Dates are read only under specific dates. Otherwise the boxes may hold anything, and GatherData
// keeps their dependencies.
bool TaskEntryForm::VerifyData() {
  if (!specificDatesOption_->isChecked()) return true;
  return ReadDate(startDateText_, QStringLiteral("Specific start date")) &&
         ReadDate(finishDateText_, QStringLiteral("Specific finish date"));
}

bool TaskEntryForm::GatherEstimates(TaskEntry& entry) {
  // units is zero whenever estimates are unused, which stores zero estimates and a zero
  // EffortUnits. Otherwise effort-driven stores -units and calendar time stores +units, the sign
  // that LoadData reads back.
  const int units = EstimatesUsed() ? GetUnits() : 0;
  entry.effortUnits = effortDrivenOption_->isChecked() ? -units : calendarTimeOption_->isChecked() ? units : 0;
  if (units == 0) {
    entry.estimates = {0, 0, 0};
    return true;
  }
  const bool three = enable3EstimatesCheck_->isChecked();
  const int typed = estimates_.TypedCell();
  // A TypedCell of -1 means nothing was typed since the last full redraw, and Check gets an empty
  // string; otherwise Check gets that cell's raw text.
  const auto refusal = estimates_.Check(typed >= 0 ? estimateText_[typed]->text() : QString(), units, three);
  if (!refusal) {
    entry.estimates = estimates_.ToStore(three);
    return true;
  }
  // The cell number picks both parts of the message. Cell 5, for example, gives the Pessimistic
  // heading and the caption of the second row, which holds the journal date.
  const QString field = QStringLiteral("The %1 estimate (%2)")
                            .arg(QString::fromLatin1(kColumnHeadings[refusal->cell % 3]),
                                 estimateLabel_[3 + refusal->cell / 3]->text());
  const QString text = refusal->fault == TaskEstimates::Fault::NotANumber
                           ? field + QStringLiteral(" must be a number, such as %1.").arg(Common::FormatExactNumber(1.5))
                           : field + QStringLiteral(" is out of range: an estimate holds from 0 to %1 minutes.")
                                         .arg(TaskEstimates::kLargestEstimate);
  return Refuse(text, QStringLiteral("Invalid Estimate"), estimateText_[refusal->cell]);
}

bool TaskEntryForm::GatherData() {
  // VerifyData runs first, so a bad specific date is refused before the ID or the estimates are
  // looked at.
  if (!VerifyData()) return false;
  TaskEntry entry;
  // A box not in use may hold what is no date: its dependency is kept, never taken for no date.
  for (const auto& [box, point] : {std::pair{startDateText_, &entry.start}, std::pair{finishDateText_, &entry.finish}}) {
    // A blank box leaves both the date and keep unset, and SaveDates then deletes that point's
    // plain dependencies. A box holding text that Date() cannot read sets keep, so SaveDates
    // leaves that point alone.
    if (box->IsBlank()) continue;
    point->date = box->Date();
    point->keep = !point->date;
  }

  // ReadWholeNumber holds the ID to the range from 1 to int's maximum; TaskIDRefusal then checks
  // it against the owning project.
  const std::optional<int> id = EntryValues::ReadWholeNumber(taskIdText_->text(), 1, std::numeric_limits<int>::max());
  if (!id) {
    return Refuse(QStringLiteral("The Task ID must be a whole number from 1 to %1.").arg(std::numeric_limits<int>::max()),
                  QStringLiteral("Invalid Task ID"), taskIdText_);
  }
  const Yproject* project = Adding() ? Common::ThisProject() : task_->Project();
  if (const QString refusal = task_->TaskIDRefusal(*project, *id); !refusal.isEmpty()) {
    return Refuse(refusal, QStringLiteral("Task ID In Use"), taskIdText_);
  }
  entry.taskId = *id;
  entry.description = descriptionText_->text();

  if (!GatherEstimates(entry)) return false;

  const std::optional<praxel::Currency> cost = materialCostText_->Money();
  if (!cost) {
    return Refuse(materialCostText_->Refusal(QStringLiteral("Material cost")), QStringLiteral("Invalid Material Cost"),
                  materialCostText_);
  }
  entry.materialCost = *cost;

  // An untouched efficiency box keeps the stored value without rereading its text.
  const std::optional<double> efficiency =
      Typed(efficiencyText_) ? EntryValues::ReadNumber(efficiencyText_->text()) : task_->Efficiency();
  if (!efficiency) {
    return Refuse(QStringLiteral("The Efficiency must be a number, such as %1.").arg(Common::FormatExactNumber(0.85)),
                  QStringLiteral("Invalid Efficiency"), efficiencyText_);
  }
  entry.efficiency = *efficiency;
  entry_ = entry;
  return true;
}

// The fields are written before SaveDates, and the project is marked dirty last.
void TaskEntryForm::SaveData(const TaskEntry& entry) {
  ErrTrap::Guard guard(Location(QStringLiteral("SaveData")));
  guard([&] {
    task_->SetTaskID(entry.taskId);
    task_->Description = entry.description;
    task_->SetOptimistic(entry.estimates.optimistic);
    task_->SetMostLikely(entry.estimates.mostLikely);
    task_->SetPessimistic(entry.estimates.pessimistic);
    task_->SetMaterialCost(entry.materialCost);
    task_->SetEfficiency(entry.efficiency);
    task_->SetEffortUnits(entry.effortUnits);
  });
  guard([&] { SaveDates(entry); });
  // A task the plan only named, now described by the user, is the plan's own.
  guard([&] { task_->SetPlaceholder(false); });
  guard([&] { task_->Project()->SetDirty(true); });
}

// For example, with two plain start dependencies and a new start date D, the first one takes D and
// clears start, and the second is deleted. With the start box blank, start is empty and keep is
// false, so every plain start dependency is deleted.
void TaskEntryForm::SaveDates(const TaskEntry& entry) {
  ErrTrap::Guarded(Location(QStringLiteral("SaveDates")), [&] {
    std::optional<double> start = entry.start.date;
    std::optional<double> finish = entry.finish.date;
    // The first matching dependency of each point takes its date; any later one goes.
    const QList<Ydependency*> dependencies = task_->DependencyList.Items();  // Delete may take one out
    for (Ydependency* dependency : dependencies) {
      if (!IsPlainDateDependency(*dependency)) continue;
      const bool atStart = dependency->ToPercent() == 0;
      if (!atStart && dependency->ToPercent() != 100) continue;
      if ((atStart ? entry.start : entry.finish).keep) continue;
      std::optional<double>* pending = atStart ? &start : &finish;
      if (*pending) {
        dependency->SetDepDate(**pending);
        pending->reset();
      } else {
        dependency->Delete();
      }
    }
    // A date still pending here found no plain dependency to take it, so a new dependency is made
    // for that point.
    for (const auto& [date, toPercent] : {std::pair{start, 0}, std::pair{finish, 100}}) {
      if (!date) continue;
      auto* dependency = Common::NewY<Ydependency>(ytDependency);
      dependency->SetTask(task_);
      dependency->SetDepDate(*date);
      dependency->SetToPercent(toPercent);
    }
  });
}

void TaskEntryForm::FinishAdd() {
  ErrTrap::Guard guard(Location(QStringLiteral("FinishAdd")));
  // When FileNewTask throws, it has already undone its own filing.
  guard([&] { FileNewTask(); });
  // The task is in its project whole: whatever befalls the tree, the dialog has done its work and
  // closes, so that no Cancel can seem to take back a task that stays.
  try {
    guard([&] { Common::RebuildProjectInTree(task_->Project()); });
    // Selecting the new node tells every window, and this dialog closes on it.
    guard([&] { Common::SetDragNode(Common::FindNodeFromObject(task_)); });
  } catch (...) {
    // Close runs before the error propagates, so the dialog is gone even when rebuilding the tree
    // or selecting the node fails.
    Close();
    throw;
  }
  guard([&] { Close(); });
}

void TaskEntryForm::FileNewTask() {
  try {
    // The project is set before SaveData, because SaveData marks task_->Project() dirty.
    task_->SetProject(Common::ThisProject());
    SaveData(entry_);
  } catch (...) {
    // Nothing is left half filed: the task leaves the project's list and forgets the project.
    task_->SetTaskID(0);
    throw;
  }
}

void TaskEntryForm::FinishModify() {
  ErrTrap::Guard guard(Location(QStringLiteral("FinishModify")));
  guard([&] { SaveData(entry_); });
  guard([&] {
    // The selected node's text and tag are updated in place before RebuildTaskInTree runs; with no
    // selected node, this step does nothing.
    if (QTreeWidgetItem* node = Common::DragNode()) {
      node->setText(0, task_->BuildNodeText());
      node->setData(0, TreeView::TagRole, task_->Tag());
    }
  });
  guard([&] { Common::RebuildTaskInTree(task_); });
  guard([&] { Close(); });
}
