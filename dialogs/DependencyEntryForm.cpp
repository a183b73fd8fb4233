/*
 * A dialog for adding or changing one dependency: the waiting task cannot reach a percentage of
 * itself until a prerequisite date, or a percentage of another task, is reached, with an optional
 * offset before or after. StartAdd or StartModify picks the dependency and LoadData shows it with
 * the bars' signals blocked, ending in one UpdateScreen pass. Every later change of a bar, option
 * or list goes back through UpdateScreen, or UpdateSentence for typed offsets, which sets the
 * options, enabled states, sentence and quick option from the two bars and the date-or-task
 * choice. GatherData checks what was typed into entry_, and FinishAdd or FinishModify store it
 * through SaveData, so nothing reaches the dependency before every check has passed.
 */
#include "DependencyEntryForm.h"

#include "Check.h"
#include "Common.h"
#include "DateBox.h"
#include "EntryValues.h"
#include "Format.h"
#include "FormHelpers.h"
#include "Guard.h"
#include "Journals.h"
#include "OleDate.h"
#include "Pool.h"
#include "Prerequisites.h"
#include "ProjectTreeForm.h"
#include "SelectedTask.h"
#include "ShortDate.h"
#include "TreeDragDrop.h"
#include "TreeNodes.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Ytask.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include <cmath>

using namespace DependencyChoices;

namespace {

// An offset as long as all the days a solve can date would carry every date out of them.
constexpr double kLongestOffset = praxel::kEndOfDates - praxel::kFirstSolveDay;

// A percentage bar from 0 to 100; a click in its trough moves it 10, and its value is stored as
// the dependency's to or from percent.
QScrollBar* NewPercentBar(const QString& name, QWidget* parent) {
  auto* bar = new QScrollBar(Qt::Horizontal, parent);
  bar->setObjectName(name);
  bar->setRange(0, 100);
  bar->setPageStep(10);
  return bar;
}

// The editable list's text shows from its first character.
void ShowFromStart(QComboBox* list) { list->lineEdit()->setCursorPosition(0); }

// The project and task lists: editable, so that a typed name is read from currentText and checked
// in GatherTaskRequired, not only a picked item.
QComboBox* NewEditableList(const QString& name, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->setEditable(true);
  // What is typed is read as it stands; it never becomes an item of the list.
  list->setInsertPolicy(QComboBox::NoInsert);
  list->setMinimumWidth(200);
  // As wide as its longest entry, also when the entries change while the dialog is open.
  list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // An entry picked shows from its start, like one the dialog loads: a name longer than the box
  // is read from its beginning, not its end.
  QObject::connect(list, &QComboBox::activated, list, [list] { ShowFromStart(list); });
  return list;
}

}  // namespace

// The percent bars and editable lists come from the helpers above; the option arrays are filled
// below by makeOptions.
DependencyEntryForm::DependencyEntryForm(QWidget* parent)
    : EntryForm(QStringLiteral("Dependency Entry"), QStringLiteral("DependencyEntryForm"), parent),
      sentenceText_(new QLabel(this)),
      toScroll_(NewPercentBar(QStringLiteral("ToScroll"), this)),
      offsetText_(NewTextBox(QStringLiteral("OffsetText"), false)),
      dateOption_(new QRadioButton(QStringLiteral("date"), this)),
      dateText_(NewDateBox(QStringLiteral("DateText"), false)),
      taskOption_(new QRadioButton(QStringLiteral("task"), this)),
      projectRequiredCombo_(NewEditableList(QStringLiteral("ProjectRequiredCombo"), this)),
      taskRequiredCombo_(NewEditableList(QStringLiteral("TaskRequiredCombo"), this)),
      fromScroll_(NewPercentBar(QStringLiteral("FromScroll"), this)) {
  sentenceText_->setObjectName(QStringLiteral("SentenceText"));
  sentenceText_->setWordWrap(true);
  sentenceText_->setFrameShape(QFrame::Panel);
  sentenceText_->setFrameShadow(QFrame::Sunken);
  // Room for three lines of the wrapped sentence before the dialog grows.
  sentenceText_->setMinimumHeight(3 * sentenceText_->fontMetrics().height());
  sentenceText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SelectAllOnFocus(dateText_);
  SelectAllOnFocus(offsetText_);

  // The option arrays, each one group of its own; a click runs the array's handler with the index.
  const auto makeOptions = [this](auto& options, const QString& name, const QStringList& captions,
                                  QButtonGroup* group) {
    // Each button's id in its group is its array index, so idClicked hands the handlers the index
    // as a Point, OffsetChoice or quick option; a missing caption reads as an empty string.
    for (int index = 0; index < int(options.size()); ++index) {
      options[index] = new QRadioButton(captions.value(index), this);
      options[index]->setObjectName(name + QString::number(index));
      group->addButton(options[index], index);
    }
  };
  auto* toGroup = new QButtonGroup(this);
  // The middle caption is empty: UpdateScreen writes the partial caption, taken from the bar's
  // value, onto the PointPartial button.
  makeOptions(toOption_, QStringLiteral("ToOption"), {QStringLiteral("start"), QString(), QStringLiteral("finish")},
              toGroup);
  auto* offsetGroup = new QButtonGroup(this);
  makeOptions(offsetOption_, QStringLiteral("OffsetOption"),
              {QStringLiteral("no offset"), QStringLiteral("before"), QStringLiteral("after")}, offsetGroup);
  offsetOption_[OffsetBefore]->setToolTip(QStringLiteral("Phase back"));
  offsetOption_[OffsetAfter]->setToolTip(QStringLiteral("Phase forward"));
  auto* fromGroup = new QButtonGroup(this);
  makeOptions(fromOption_, QStringLiteral("FromOption"),
              {QStringLiteral("starts"), QString(), QStringLiteral("finishes")}, fromGroup);
  // The date and task options get no ids; the group only keeps them exclusive, and DateChosen
  // reads the date option directly.
  auto* prerequisiteGroup = new QButtonGroup(this);
  dateOption_->setObjectName(QStringLiteral("DateOption"));
  taskOption_->setObjectName(QStringLiteral("TaskOption"));
  prerequisiteGroup->addButton(dateOption_);
  prerequisiteGroup->addButton(taskOption_);
  // The design values, until LoadData shows the dependency.
  offsetOption_[NoOffset]->setChecked(true);
  dateOption_->setChecked(true);
  auto* quickGroup = new QButtonGroup(this);
  QStringList codes;
  // Each quick option's caption is its code; the code's letters are what QuickOption_Click reads.
  for (const QuickOption& quick : kQuickOptions) codes.append(QString::fromLatin1(quick.code));
  makeOptions(quickOption_, QStringLiteral("QuickOption"), codes, quickGroup);
  for (std::size_t index = 0; index < kQuickOptions.size(); ++index) {
    quickOption_[index]->setToolTip(QString::fromLatin1(kQuickOptions[index].toolTip));
  }

  // The frames, in the order in which the dialog reads as a sentence.
  auto* cannotFrame = new QGroupBox(QStringLiteral("cannot"), this);
  auto* cannot = new QGridLayout(cannotFrame);
  for (int index = 0; index < 3; ++index) cannot->addWidget(toOption_[index], 0, index);
  cannot->addWidget(toScroll_, 1, 0, 1, 3);

  auto* untilFrame = new QGroupBox(QStringLiteral("until"), this);
  auto* until = new QHBoxLayout(untilFrame);
  for (QRadioButton* option : offsetOption_) until->addWidget(option);
  until->addWidget(offsetText_);

  auto* prerequisiteFrame = new QGroupBox(QStringLiteral("prerequisite"), this);
  auto* prerequisite = new QGridLayout(prerequisiteFrame);
  prerequisite->addWidget(dateOption_, 0, 0);
  prerequisite->addWidget(dateText_, 0, 1);
  prerequisite->addWidget(taskOption_, 1, 0);
  prerequisite->addWidget(taskRequiredCombo_, 1, 1);
  prerequisite->addWidget(new QLabel(QStringLiteral("in project"), this), 1, 2);
  prerequisite->addWidget(projectRequiredCombo_, 1, 3);
  auto* fromOptions = new QHBoxLayout;
  for (QRadioButton* option : fromOption_) fromOptions->addWidget(option);
  prerequisite->addLayout(fromOptions, 2, 0, 1, 4);
  prerequisite->addWidget(fromScroll_, 3, 0, 1, 4);

  auto* quickFrame = new QGroupBox(this);
  auto* quick = new QGridLayout(quickFrame);
  // Half the quick options to a row: with eight, perRow is 4, so indices 0 to 3 fill row 0 and 4
  // to 7 row 1.
  const int perRow = int(kQuickOptions.size()) / 2;
  for (int index = 0; index < int(kQuickOptions.size()); ++index) {
    quick->addWidget(quickOption_[index], index / perRow, index % perRow);
  }

  auto* fields = new QVBoxLayout;
  fields->addWidget(sentenceText_);
  fields->addWidget(cannotFrame);
  fields->addWidget(untilFrame);
  fields->addWidget(prerequisiteFrame);
  fields->addWidget(quickFrame);

  // Every change of a scroll bar, the date-or-task choice or the chosen task brings the other
  // controls in step; an option of a side moves its bar.
  connect(toScroll_, &QScrollBar::valueChanged, this, &DependencyEntryForm::ToScroll_Change);
  connect(fromScroll_, &QScrollBar::valueChanged, this, &DependencyEntryForm::FromScroll_Change);
  connect(dateOption_, &QRadioButton::clicked, this, &DependencyEntryForm::DateOption_Click);
  connect(taskOption_, &QRadioButton::clicked, this, &DependencyEntryForm::TaskOption_Click);
  connect(taskRequiredCombo_, &QComboBox::activated, this, &DependencyEntryForm::TaskRequiredCombo_Click);
  // A typed offset changes only the sentence; the option and enabled states do not depend on its
  // text.
  connect(offsetText_, &QLineEdit::textChanged, this, &DependencyEntryForm::OffsetText_Change);
  connect(toGroup, &QButtonGroup::idClicked, this, &DependencyEntryForm::ToOption_Click);
  connect(fromGroup, &QButtonGroup::idClicked, this, &DependencyEntryForm::FromOption_Click);
  connect(offsetGroup, &QButtonGroup::idClicked, this, &DependencyEntryForm::OffsetOption_Click);
  connect(quickGroup, &QButtonGroup::idClicked, this, &DependencyEntryForm::QuickOption_Click);
  connect(projectRequiredCombo_, &QComboBox::activated, this, &DependencyEntryForm::ProjectRequiredCombo_Click);
  SetFields(fields);
  // Tab order follows the sentence: the frames of options, then the offset, the prerequisite's
  // fields and the from options.
  SetTabOrder({cannotFrame, offsetOption_[NoOffset], offsetOption_[OffsetBefore], offsetOption_[OffsetAfter],
               offsetText_, dateOption_, dateText_, taskOption_, taskRequiredCombo_, projectRequiredCombo_,
               fromOption_[0], fromOption_[1], fromOption_[2], quickFrame});
}

// Adding needs a selected task; without one the dialog closes before any dependency is made.
void DependencyEntryForm::StartAdd() {
  ErrTrap::Guard guard(Location(QStringLiteral("StartAdd")));
  guard([&] {
    task_ = Dialogs::SelectedTask(QStringLiteral("Please click on a task first."), QStringLiteral("No Task Selected"));
  });
  if (task_ == nullptr) {
    guard([&] { Close(); });
    return;
  }
  guard([&] {
    SetAdding(true);
    // A dependency already made for this dialog is reused rather than made again.
    if (dependency_ == nullptr) dependency_ = Common::NewY<Ydependency>(ytDependency);
  });
  // A new dependency waits for the current journal's date.
  guard([&] {
    if (const Yproject* project = Common::ThisProject()) dependency_->SetDepDate(project->Journal());
  });
  guard([&] { LoadData(); });
  guard([&] { FitToFields(); });
  guard([&] { ShowEntryForm(dateText_); });
}

// Modifying edits the object behind the tree node the dialog was opened on, in place.
void DependencyEntryForm::StartModify() {
  ErrTrap::Guard guard(Location(QStringLiteral("StartModify")));
  guard([&] {
    SetAdding(false);
    dependency_ = dynamic_cast<Ydependency*>(Common::DragObject());
    TRAP_ASSERT(dependency_ != nullptr, "the trees open this dialog on dependency nodes only");
  });
  guard([&] { LoadData(); });
  guard([&] { FitToFields(); });
  guard([&] { ShowEntryForm(); });
}

// A new dependency is attached to its task only in FinishAdd, so until then the task taken in
// StartAdd stands for it.
Ytask* DependencyEntryForm::DependentTask() const { return Adding() ? task_ : dependency_->Task(); }

bool DependencyEntryForm::DateChosen() const { return dateOption_->isChecked(); }

// The first checked option in the order none, before, after; NoOffset if none is checked.
OffsetChoice DependencyEntryForm::OffsetChosen() const {
  for (const OffsetChoice choice : {NoOffset, OffsetBefore, OffsetAfter}) {
    if (offsetOption_[choice]->isChecked()) return choice;
  }
  TRAP_ASSERT(false, "one offset option is always selected");
  return NoOffset;
}

// Both lists are rebuilt from the loaded projects each time, so a dependency opened again sees
// projects loaded since.
void DependencyEntryForm::LoadData() {
  ErrTrap::Guard guard(Location(QStringLiteral("LoadData")));
  // The bars change quietly here; the screen is brought in step once, at the end.
  const QSignalBlocker blockTo(toScroll_);
  const QSignalBlocker blockFrom(fromScroll_);
  guard([&] {
    projectRequiredCombo_->clear();
    for (const Yproject* project : Common::Projects()) projectRequiredCombo_->addItem(project->BuildNodeText());
    projectRequiredCombo_->setCurrentIndex(-1);
  });
  guard([&] {
    const Ytask* required = dependency_->TaskRequired();
    // A date dependency: the date option and its date; the project and task lists stay empty.
    if (required == nullptr) {
      dateOption_->setChecked(true);
      dateText_->SetDate(dependency_->DepDate());
      return;
    }
    taskOption_->setChecked(true);
    // The list offers the required task's project's tasks at once.
    projectRequiredCombo_->setCurrentText(required->Project()->BuildNodeText());
    ShowFromStart(projectRequiredCombo_);
    // FillTaskList reads the project list's current text, so the project's caption must be set
    // before it.
    FillTaskList();
    taskRequiredCombo_->setCurrentText(required->BuildNodeText());
    ShowFromStart(taskRequiredCombo_);
  });
  guard([&] {
    toScroll_->setValue(dependency_->ToPercent());
    fromScroll_->setValue(dependency_->FromPercent());
  });
  guard([&] {
    // The option first: the text's change rebuilds the sentence, which reads the option.
    const double offset = dependency_->Offset();
    // The sign chooses the option and the text shows the size: an offset of -2 days checks before
    // and shows 2 days; zero checks no offset and leaves the text empty.
    offsetOption_[offset == 0 ? NoOffset : offset < 0 ? OffsetBefore : OffsetAfter]->setChecked(true);
    ShowStored(offsetText_, offset == 0 ? QString() : Common::FormatExactDuration(std::fabs(offset)));
  });
  guard([&] { UpdateScreen(); });
}

// Brings every control in step with the bars and the date-or-task choice; a call made while one is
// running returns at once.
void DependencyEntryForm::UpdateScreen() {
  // The options this sets would bring it back; one pass is enough.
  if (busy_) return;
  busy_ = true;
  // busy_ is cleared however the pass ends, also when a guarded step throws.
  const auto done = qScopeGuard([this] { busy_ = false; });
  ErrTrap::Guard guard(Location(QStringLiteral("UpdateScreen")));
  const bool date = DateChosen();
  guard([&] {
    Common::ShowInUse(offsetText_, OffsetChosen() != NoOffset);
    Common::ShowInUse(dateText_, date);
    Common::ShowInUse(taskRequiredCombo_, taskOption_->isChecked());
    // The task and project lists are in use together: the two options are exclusive, so the task
    // option is checked exactly when the date option is not.
    Common::ShowInUse(projectRequiredCombo_, !date);
  });
  // Each bar's value decides which of its three options is checked; the partial option's caption
  // carries the percentage itself.
  const Point to = PointOf(toScroll_->value());
  const Point from = PointOf(fromScroll_->value());
  guard([&] {
    toOption_[PointPartial]->setText(PartialToCaption(toScroll_->value()));
    toOption_[to]->setChecked(true);
  });
  guard([&] {
    fromOption_[PointPartial]->setText(PartialFromCaption(fromScroll_->value()));
    fromOption_[from]->setChecked(true);
  });
  // A date has no start or finish.
  guard([&] {
    for (QRadioButton* option : fromOption_) option->setEnabled(!date);
    fromScroll_->setEnabled(!date);
  });
  guard([&] { UpdateSentence(); });
  guard([&] {
    // The quick option whose code matches the date-or-task choice and both points is checked, so a
    // bar moved by hand also moves the quick choice.
    const int quick = QuickIndex(QuickCode(date, from, to));
    TRAP_ASSERT(quick >= 0, "every combination has its quick option");
    quickOption_[quick]->setChecked(true);
  });
}

// The sentence is rebuilt from the controls as they stand, not from the stored dependency, so it
// shows what Save would store.
void DependencyEntryForm::UpdateSentence() {
  ErrTrap::Guarded(Location(QStringLiteral("UpdateSentence")), [&] {
    SentenceParts parts;
    // The waiting task's caption: the selected task's, or the task above the selected dependency.
    if (const QTreeWidgetItem* node = Common::DragNode()) {
      const QString kind = Common::NodeKind(node);
      if (kind == QLatin1String("d") && node->parent() != nullptr) {
        parts.label = node->parent()->text(0);
      } else if (kind == QLatin1String("t")) {
        parts.label = node->text(0);
      }
    }
    parts.toPercent = toScroll_->value();
    parts.offset = OffsetChosen();
    parts.offsetText = offsetText_->text();
    parts.isDate = DateChosen();
    parts.dateText = dateText_->text();
    parts.taskText = taskRequiredCombo_->currentText();
    parts.fromPercent = fromScroll_->value();
    sentenceText_->setText(Sentence(parts));
  });
}

// Refills the task list for the project named in the project list; the list ends with no task
// chosen and an empty edit text, so a task of the previous project is never kept by mistake.
void DependencyEntryForm::FillTaskList() {
  ErrTrap::Guarded(Location(QStringLiteral("FillTaskList")), [&] {
    taskRequiredCombo_->clear();
    taskRequiredCombo_->clearEditText();
    // A text that names no loaded project offers no task.
    const Yproject* project = Common::ProjectFromNodeText(projectRequiredCombo_->currentText());
    if (project == nullptr) return;
    for (const Ytask* task : project->TaskList) {
      // Only tasks the current journal includes are offered, matching the check in
      // GatherTaskRequired.
      if (task->Include()) taskRequiredCombo_->addItem(task->BuildNodeText());
    }
    taskRequiredCombo_->setCurrentIndex(-1);
    taskRequiredCombo_->clearEditText();
  });
}

void DependencyEntryForm::ToScroll_Change() {
  ErrTrap::Guarded(ErrTrap::Handler(Location(QStringLiteral("ToScroll_Change"))), [&] { UpdateScreen(); });
}

void DependencyEntryForm::FromScroll_Change() {
  ErrTrap::Guarded(ErrTrap::Handler(Location(QStringLiteral("FromScroll_Change"))), [&] { UpdateScreen(); });
}

void DependencyEntryForm::DateOption_Click() {
  ErrTrap::Guarded(ErrTrap::Handler(Location(QStringLiteral("DateOption_Click"))), [&] { UpdateScreen(); });
}

void DependencyEntryForm::TaskOption_Click() {
  ErrTrap::Guarded(ErrTrap::Handler(Location(QStringLiteral("TaskOption_Click"))), [&] { UpdateScreen(); });
}

void DependencyEntryForm::TaskRequiredCombo_Click() {
  ErrTrap::Guarded(ErrTrap::Handler(Location(QStringLiteral("TaskRequiredCombo_Click"))), [&] { UpdateScreen(); });
}

void DependencyEntryForm::OffsetText_Change() {
  ErrTrap::Guarded(ErrTrap::Handler(Location(QStringLiteral("OffsetText_Change"))), [&] { UpdateSentence(); });
}

// The bar, not the option, holds the choice: setting its value runs ToScroll_Change when the value
// changes, which checks the matching option again.
void DependencyEntryForm::ToOption_Click(int index) {
  ErrTrap::Guarded(ErrTrap::Handler(Location(QStringLiteral("ToOption_Click"))), [&] {
    toScroll_->setValue(PercentFor(Point(index), toScroll_->value()));
  });
}

void DependencyEntryForm::FromOption_Click(int index) {
  ErrTrap::Guarded(ErrTrap::Handler(Location(QStringLiteral("FromOption_Click"))), [&] {
    fromScroll_->setValue(PercentFor(Point(index), fromScroll_->value()));
  });
}

// Choosing no offset empties the text; choosing before or after with an empty text writes 0 days,
// so the sentence and GatherData have a duration to read.
void DependencyEntryForm::OffsetOption_Click(int index) {
  ErrTrap::Guard guard(ErrTrap::Handler(Location(QStringLiteral("OffsetOption_Click"))));
  guard([&] {
    if (index == NoOffset) {
      offsetText_->clear();
    } else if (offsetText_->text().isEmpty()) {
      offsetText_->setText(QStringLiteral("0 days"));
    }
  });
  guard([&] { UpdateScreen(); });
}

// A code's first letter is D for a date, or the point of the prerequisite task; its second is the
// point of the waiting task. A date leaves the from bar where it was.
void DependencyEntryForm::QuickOption_Click(int index) {
  ErrTrap::Guard guard(ErrTrap::Handler(Location(QStringLiteral("QuickOption_Click"))));
  guard([&] {
    const QString code = QString::fromLatin1(kQuickOptions.at(index).code);
    // Both sides are chosen before the screen follows them.
    const QSignalBlocker blockTo(toScroll_);
    const QSignalBlocker blockFrom(fromScroll_);
    if (code.at(0) == QLatin1Char('D')) {
      dateOption_->setChecked(true);
    } else {
      taskOption_->setChecked(true);
      fromScroll_->setValue(PercentFor(PointOfLetter(code.at(0)), fromScroll_->value()));
    }
    toScroll_->setValue(PercentFor(PointOfLetter(code.at(1)), toScroll_->value()));
  });
  guard([&] { UpdateScreen(); });
}

// A project picked fills the task list with its tasks, and the dialog is refitted to the list's
// new width.
void DependencyEntryForm::ProjectRequiredCombo_Click() {
  ErrTrap::Guarded(ErrTrap::Handler(Location(QStringLiteral("ProjectRequiredCombo_Click"))), [&] {
    FillTaskList();
    FitToFields();
  });
}

// Reads and checks every field; on the first refusal it returns false, leaving entry_ and the
// dependency as they were.
bool DependencyEntryForm::GatherData() {
  DependencyEntry entry;
  if (DateChosen()) {
    const std::optional<double> date = ReadDate(dateText_, QStringLiteral("prerequisite date"));
    if (!date) return false;
    // A non-empty text means the date lies outside the days a solve can date.
    if (!praxel::OutsideSolveDaysText(*date).isEmpty()) {
      return Refuse(QStringLiteral("The prerequisite date must be a date from %1.").arg(praxel::SolveDaysText()),
                    QStringLiteral("Invalid Date"), dateText_);
    }
    entry.depDate = *date;
  } else if (!GatherTaskRequired(entry)) {
    return false;
  }
  entry.toPercent = toScroll_->value();
  entry.fromPercent = fromScroll_->value();
  const OffsetChoice offset = OffsetChosen();
  // An offset option changed without typing keeps the stored size and takes the new sign: a stored
  // 3 days with before chosen gives -3.
  if (offset != NoOffset && !Typed(offsetText_)) {
    // The stored offset, before or after as chosen now.
    entry.offset = offset == OffsetBefore ? -std::fabs(dependency_->Offset()) : std::fabs(dependency_->Offset());
  } else if (offset != NoOffset) {
    const QString text = offsetText_->text();
    const std::optional<double> days = Common::ReadDuration(text);
    if (!days) {
      return Refuse(QStringLiteral("\"%1\" is not a duration. Please type the offset as a number and a unit, such as "
                                   "%2 days, 3 hours or 1 week.")
                        .arg(text, Common::FormatExactNumber(1.5)),
                    QStringLiteral("Invalid Offset"), offsetText_);
    }
    // Refused from kLongestOffset on, in days either way; the offset's text is quoted in the
    // message as typed.
    if (std::fabs(*days) >= kLongestOffset) {
      return Refuse(QStringLiteral("An offset of %1 would carry the prerequisite beyond every date from %2.")
                        .arg(text, praxel::SolveDaysText()),
                    QStringLiteral("Invalid Offset"), offsetText_);
    }
    // The duration is stored negative for before and positive for after, as LoadData reads it
    // back.
    entry.offset = offset == OffsetBefore ? -*days : *days;
  }
  entry_ = entry;
  return true;
}

// Finds the prerequisite task from the two lists: the project by its caption, then the task by the
// id read from the task text, looked up as its decimal string in that project's task list.
bool DependencyEntryForm::GatherTaskRequired(DependencyEntry& entry) {
  const QString projectText = projectRequiredCombo_->currentText();
  Yproject* project = Common::ProjectFromNodeText(projectText);
  if (project == nullptr) {
    const QString text = projectText.isEmpty()
                             ? QStringLiteral("Please choose the project of the prerequisite task.")
                             : QStringLiteral("No loaded project is called \"%1\". Please choose the project of the "
                                              "prerequisite task from the list.")
                                   .arg(projectText);
    return Refuse(text, QStringLiteral("Invalid Project"), projectRequiredCombo_);
  }
  const QString taskText = taskRequiredCombo_->currentText();
  const std::optional<int> id = EntryValues::ReadLeadingId(taskText);
  Ytask* required = id ? project->TaskList.Find(QString::number(*id)) : nullptr;
  // A task that exists but is not included in the current journal is refused like one that is
  // missing.
  if (required == nullptr || !required->Include()) {
    const QString text =
        taskText.isEmpty()
            ? QStringLiteral("Please choose the prerequisite task.")
            : QStringLiteral("%1 has no task \"%2\" in its current journal. Please choose the prerequisite task from "
                             "the list.")
                  .arg(project->ProjectName(), taskText);
    return Refuse(text, QStringLiteral("Invalid Task"), taskRequiredCombo_);
  }
  // The waiting task and the chosen one go to PrerequisiteRefusal; a non-empty answer is shown
  // under the circular-dependency title and nothing is stored.
  const QString refusal = Common::PrerequisiteRefusal(*DependentTask(), *required);
  if (!refusal.isEmpty()) {
    return Refuse(refusal, QLatin1String(Common::kCircularDependencyTitle), taskRequiredCombo_);
  }
  entry.taskRequired = required;
  return true;
}

// Called only after GatherData has accepted every value; the project is marked dirty last, once
// the values are stored.
void DependencyEntryForm::SaveData(const DependencyEntry& entry) {
  ErrTrap::Guard guard(Location(QStringLiteral("SaveData")));
  guard([&] {
    // A task dependency keeps its date: the solver writes there when the prerequisite is reached.
    if (entry.taskRequired == nullptr) dependency_->SetDepDate(entry.depDate);
    // A date dependency stores a null required task, so its date stays the prerequisite.
    dependency_->SetTaskRequired(entry.taskRequired);
  });
  guard([&] {
    dependency_->SetToPercent(entry.toPercent);
    dependency_->SetFromPercent(entry.fromPercent);
    dependency_->SetOffset(entry.offset);
  });
  guard([&] {
    if (Yproject* project = dependency_->Project()) project->SetDirty(true);
  });
}

// The task's tree node is rebuilt after saving, so the new dependency appears with its stored
// values.
void DependencyEntryForm::FinishAdd() {
  ErrTrap::Guard guard(Location(QStringLiteral("FinishAdd")));
  // Attached only now that every value has been accepted, so that its values are stored for the
  // task's current journal and every later one.
  guard([&] { dependency_->SetTask(task_); });
  guard([&] { SaveData(entry_); });
  guard([&] { Common::RebuildTaskInTree(task_); });
  guard([&] { Close(); });
}

// The drag node, the one the dialog was opened on, takes the dependency's new caption; without one
// the tree is left as it is.
void DependencyEntryForm::FinishModify() {
  ErrTrap::Guard guard(Location(QStringLiteral("FinishModify")));
  guard([&] { SaveData(entry_); });
  guard([&] {
    if (QTreeWidgetItem* node = Common::DragNode()) node->setText(0, dependency_->BuildNodeText());
  });
  guard([&] { Close(); });
}
