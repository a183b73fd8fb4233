/*
 * Tests the task entry dialog over the tree fixture's model: adding a task, modifying one, how
 * estimates show in other units, the three-estimate cells across journals, specific and to-finish
 * dates, refused entries, and the notifications that close the dialog. Each test drives the dialog
 * as a user would: it opens it from the toolbar, a double click or the popup Modify, types into
 * its boxes, and presses Ok or Cancel. It then checks the task in Plant's list, Plant's changed
 * flag, whether a solve was asked for, the tree node and the messages shown. The helpers reach the
 * dialog's controls by object name. SetEstimate and Forget put the model in a known state without
 * leaving it marked changed, so a later Dirty() or SolveRequested() reflects only what the dialog
 * did.
 */
#include "DialogFixture.h"
#include "FakeForms.h"

#include "CaseName.h"
#include "Common.h"
#include "Forms.h"
#include "HeadlessSolve.h"
#include "Journals.h"
#include "MainForm.h"
#include "Notifications.h"
#include "OleDate.h"
#include "Pool.h"
#include "Prompter.h"
#include "ShortDate.h"
#include "SolveState.h"
#include "TaskEntryForm.h"
#include "TreeDragDrop.h"
#include "TreeNodes.h"
#include "TreeView.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Ytask.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItem>

#include <functional>
#include <ostream>
#include <string>

namespace {

// The task dialog over the tree fixture's model: Plant (tasks 2, 4, 9, 10, 12) on its second
// journal, dated 1/8/2024; the plan journal is the first.
class TaskDialogTest : public DialogTest {
 protected:
  // Null when no task dialog is open; the tests compare it with nullptr to tell that Ok or a
  // notification closed the dialog.
  static TaskEntryForm* Dialog() { return Open<TaskEntryForm>("TaskEntryForm"); }

  // Opens the dialog on a new task by the toolbar button and types its description and 8 hours.
  TaskEntryForm* AddPaintWalls() {
    Click(QStringLiteral("Task"));
    TaskEntryForm* form = Dialog();
    // Null, with nothing typed, when the button opened no dialog, so callers can ASSERT on the
    // result.
    if (form != nullptr) {
      Fill(form, "DescriptionText", QStringLiteral("Paint walls"));
      // EstimateText4 is the most likely cell of the "and later" row, the only cell a new task can
      // type in; under the default hours unit, 8 becomes 480 minutes on Ok.
      Fill(form, "EstimateText4", QStringLiteral("8"));
    }
    return form;
  }

  // Opens the dialog on a task by a double click on its node.
  TaskEntryForm* OpenOn(Ytask* task) {
    // The same dialog that Press plus Modify opens; PopupModifyAndDoubleClickOpenTheSelectedTask
    // checks that both reach the selected task.
    DoubleClick(NodeOf(task));
    return Dialog();
  }

  static QLineEdit* Box(QWidget* form, const char* name) { return Field<QLineEdit>(form, name); }
  // Cells are numbered row by row: 0–2 the row before the journal, 3–5 the journal and later, 6–8
  // the total; each row reads optimistic, most likely, pessimistic. Cells 6, 7 and 8 typed as 2, 4
  // and 9 hours store 120, 240 and 540 minutes, and the messages name cell 4 "and later" and cell
  // 7 "total".
  static QLineEdit* Cell(QWidget* form, int index) {
    return form->findChild<QLineEdit*>(QStringLiteral("EstimateText%1").arg(index));
  }
  // Option 0 shows the stored minutes as they are (unit -1). Option 1 is hours, the new task's
  // default (unit -60). Option 2 is days, labelled with 8 or 24 hours depending on the mode.
  static QRadioButton* Unit(QWidget* form, int index) {
    return form->findChild<QRadioButton*>(QStringLiteral("UnitsOption%1").arg(index));
  }
  static QRadioButton* Option(QWidget* form, const char* name) { return Field<QRadioButton>(form, name); }
  static QCheckBox* ThreeEstimates(QWidget* form) { return Field<QCheckBox>(form, "Enable3EstimatesCheck"); }

  // The nine cells' texts, and which of them can be typed in ("x" or "-" each).
  static QStringList CellTexts(QWidget* form) {
    QStringList texts;
    // In cell order 0 to 8, so the list lines up with the row and column layout above.
    for (int index = 0; index < 9; ++index) texts << Cell(form, index)->text();
    return texts;
  }
  static std::string EnabledCells(QWidget* form) {
    std::string cells;
    // For example "-x--x--x-" means only the most likely column is open, one cell per row.
    for (int index = 0; index < 9; ++index) cells += Cell(form, index)->isEnabled() ? 'x' : '-';
    return cells;
  }

  // Gives a task an estimate without marking anything changed.
  void SetEstimate(Ytask* task, int effortUnits, int minutes) {
    // Setting all three estimates to one value makes the dialog open with three estimates off,
    // because it compares optimistic with pessimistic.
    task->SetEffortUnits(effortUnits);
    task->SetOptimistic(minutes);
    task->SetMostLikely(minutes);
    task->SetPessimistic(minutes);
    // Clears whatever the setters marked, so a test can check that Ok alone marks Plant changed.
    Forget();
  }
  // Nothing changed, no solve asked for: what a test starts from.
  void Forget() {
    plant->SetDirty(false);
    // Idle mode clears any solve an earlier step asked for, so SolveRequested afterwards reflects
    // only the dialog.
    Solve::SetSolveMode(Solve::ModeIdle);
  }

  QStringList PlantTaskIds() const {
    QStringList ids;
    // Keys in the list's own order. The tests compare the whole list, so a refused or cancelled
    // add must leave exactly 2, 4, 9, 10, 12.
    for (const Ytask* task : plant->TaskList) ids << task->Key();
    return ids;
  }
};

// ---------------------------------------------------------------------------------------------
// Adding

TEST_F(TaskDialogTest, ToolbarButtonOpensANewTaskWithItsDefaults) {
  Click(QStringLiteral("Task"));
  TaskEntryForm* form = Dialog();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Task Data Entry"));
  EXPECT_EQ(Box(form, "TaskIdText")->text(), QStringLiteral("13"));  // one above Plant's highest ID
  EXPECT_TRUE(Box(form, "DescriptionText")->hasFocus());
  // Defaults of a new task: no material cost and an efficiency of 0.85.
  EXPECT_EQ(Box(form, "MaterialCostText")->text(), QStringLiteral("$0.00"));
  EXPECT_EQ(Box(form, "EfficiencyText")->text(), QStringLiteral("0.85"));
  EXPECT_TRUE(Option(form, "EffortDrivenOption")->isChecked());
  EXPECT_TRUE(Unit(form, 1)->isChecked());
  EXPECT_EQ(Unit(form, 2)->text(), QStringLiteral("days (8 hours each)"));
  EXPECT_EQ(Unit(form, 3)->text(), QStringLiteral("weeks (5 days each)"));
  EXPECT_EQ(Unit(form, 4)->text(), QStringLiteral("months (20 days each)"));
  EXPECT_FALSE(ThreeEstimates(form)->isChecked());
  // All nine cells start at zero, even the ones that are disabled.
  EXPECT_EQ(CellTexts(form), QStringList(9, QStringLiteral("0")));
  // A new task has no project yet, so it is never in another journal than the plan's.
  EXPECT_EQ(EnabledCells(form), "----x----");
  // The row labels are built from the active journal's date, Day(7), the later of Plant's two
  // journals.
  EXPECT_EQ(Field<QLabel>(form, "EstimateLabel3")->text(), QStringLiteral("prior to ") + praxel::DateTimeText(Day(7)));
  EXPECT_EQ(Field<QLabel>(form, "EstimateLabel4")->text(), praxel::DateTimeText(Day(7)) + QStringLiteral(" and later"));
  EXPECT_FALSE(Box(form, "StartDateText")->isEnabled());
  EXPECT_FALSE(Box(form, "FinishDateText")->isEnabled());
  EXPECT_EQ(Box(form, "TaskIdText")->toolTip(), QStringLiteral("Press [F1] for help"));
  EXPECT_EQ(Box(form, "StartDateText")->toolTip(), QString());
  // The rest of the main window is locked while the dialog is open.
  EXPECT_FALSE(mainForm->Control(QStringLiteral("Task"))->isEnabled());
  PressCancel(form);
}

TEST_F(TaskDialogTest, OkFilesTheNewTaskSelectsItsNodeAndAsksForASolve) {
  TaskEntryForm* form = AddPaintWalls();
  ASSERT_NE(form, nullptr);
  // The 8 typed into the "and later" row also shows at once in the total cell 7, before Ok.
  EXPECT_EQ(Cell(form, 7)->text(), QStringLiteral("8"));
  PressOk(form);

  EXPECT_EQ(Dialog(), nullptr);
  Ytask* added = plant->TaskList.Find(QStringLiteral("13"));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->Description, QStringLiteral("Paint walls"));
  // 8 typed in hours gives 8 × 60 = 480 minutes, and the unit is kept as -60 so the task reopens
  // in hours.
  EXPECT_EQ(added->EffortUnits(), -60);
  EXPECT_EQ(added->Optimistic(), 480);
  EXPECT_EQ(added->MostLikely(), 480);
  EXPECT_EQ(added->Pessimistic(), 480);
  EXPECT_EQ(added->Efficiency(), 0.85);
  EXPECT_TRUE(added->DependencyList.IsEmpty());
  // Added on the second journal, the task exists from that journal on.
  EXPECT_TRUE(added->Include());
  EXPECT_FALSE(added->IncludeField().In(0));
  EXPECT_TRUE(plant->Dirty());
  EXPECT_TRUE(SolveRequested());
  // Ok makes the new task's node the drag node; its tag is "t" followed by the task ID.
  ASSERT_NE(Common::DragNode(), nullptr);
  EXPECT_EQ(Common::DragNode(), NodeOf(added));
  EXPECT_EQ(Common::NodeTag(Common::DragNode()), QStringLiteral("t13"));
  EXPECT_EQ(Common::DragNode()->text(0), QStringLiteral("13: Paint walls"));
  EXPECT_TRUE(mainForm->Control(QStringLiteral("Task"))->isEnabled());
  EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(TaskDialogTest, CancelAfterAddLeavesNoTrace) {
  TaskEntryForm* form = AddPaintWalls();
  ASSERT_NE(form, nullptr);
  PressCancel(form);
  EXPECT_EQ(Dialog(), nullptr);
  // The proposed ID 13 must not be left in the list after Cancel.
  EXPECT_EQ(PlantTaskIds(), QStringList({"2", "4", "9", "10", "12"}));
  EXPECT_FALSE(plant->Dirty());
  EXPECT_FALSE(SolveRequested());
  EXPECT_TRUE(mainForm->Control(QStringLiteral("Task"))->isEnabled());
}

TEST_F(TaskDialogTest, WithoutAnActiveProjectNothingOpens) {
  Common::SetThisProject(nullptr);
  // Answered in advance so the warning box returns at once instead of waiting for a click.
  prompter.Answer(praxel::AnswerOk);
  // Opens the dialog by its name and its StartAdd entry, without the toolbar button, so the
  // refusal has to come from the dialog.
  Forms::StartForm(QStringLiteral("TaskEntryForm"), "StartAdd");
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(Forms::Find(QStringLiteral("TaskEntryForm")), nullptr);
  ASSERT_EQ(Messages().size(), 1);
  EXPECT_TRUE(Messages().front().startsWith(QStringLiteral("No Projects in Memory: There are no projects loaded in memory.")));
}

// The model refuses an ID in use; the dialog says so first, and a second Ok with a free ID files
// the task.
TEST_F(TaskDialogTest, AnIdInUseKeepsTheNewTaskOutUntilAFreeOneIsTyped) {
  Click(QStringLiteral("Task"));
  TaskEntryForm* form = Dialog();
  ASSERT_NE(form, nullptr);
  Fill(form, "TaskIdText", QStringLiteral("9"));
  // The "in use" message box takes this answer and returns, leaving the dialog open.
  prompter.Answer(praxel::AnswerOk);
  PressOk(form);
  EXPECT_EQ(Messages(), QStringList({"Task ID In Use: This TaskID is already in use"}));
  EXPECT_EQ(Dialog(), form);
  EXPECT_EQ(plant->TaskList.Find(QStringLiteral("9")), design);
  // The refused task was never filed, so it has no project, and ID 9 still belongs to design.
  EXPECT_EQ(form->Task()->Project(), nullptr);
  EXPECT_FALSE(plant->Dirty());

  // 3 is free below the highest ID; the filed task lands between 2 and 4 in the list's order.
  Fill(form, "TaskIdText", QStringLiteral("3"));
  PressOk(form);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(PlantTaskIds(), QStringList({"2", "3", "4", "9", "10", "12"}));
}

// The user may close the project tree. Ok then brings it back, built with the new task, and
// selects the task's node, as with the tree up.
TEST_F(TaskDialogTest, WithTheTreeClosedOkBringsItBackWithTheNewTaskSelected) {
  // With the tree window unloaded, Ok has no tree to update and must create one.
  ASSERT_TRUE(Forms::Unload(Forms::Find(QStringLiteral("ProjectTreeForm"))));
  TaskEntryForm* form = AddPaintWalls();
  ASSERT_NE(form, nullptr);
  PressOk(form);

  EXPECT_TRUE(Messages().isEmpty());
  EXPECT_EQ(Dialog(), nullptr);
  Ytask* added = plant->TaskList.Find(QStringLiteral("13"));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->MostLikely(), 480);
  ASSERT_NE(ProjectTreeView(), nullptr);
  EXPECT_TRUE(Forms::FrameOf(Forms::Find(QStringLiteral("ProjectTreeForm")))->isVisible());
  ASSERT_NE(Common::DragNode(), nullptr);
  EXPECT_EQ(Common::DragNode(), NodeOf(added));
  EXPECT_EQ(Common::DragNode()->text(0), QStringLiteral("13: Paint walls"));
  EXPECT_TRUE(mainForm->Control(QStringLiteral("Task"))->isEnabled());
  SaveScreenshot(QStringLiteral("task-added-with-tree-closed.png"));
}

// A tree that cannot show the new task (here a window with no tree in its place) is reported,
// but the task, filed whole, stays added and the dialog closes: no Cancel is left to seem to take
// it back.
TEST_F(TaskDialogTest, ATreeThatCannotShowTheTaskLeavesItWholeAndClosesTheDialog) {
  ASSERT_TRUE(Forms::Unload(Forms::Find(QStringLiteral("ProjectTreeForm"))));
  // A fake registered under the tree form's name, so Ok finds a window that cannot show the task.
  RegisterFake<FakeTree>(QStringLiteral("ProjectTreeForm"));
  TaskEntryForm* form = AddPaintWalls();
  ASSERT_NE(form, nullptr);
  // The internal error box is answered Abort; the test checks that the task stays filed even then.
  prompter.Answer(praxel::AnswerAbort);
  PressOk(form);

  ASSERT_EQ(Messages().size(), 1);
  EXPECT_TRUE(Messages().front().startsWith(QStringLiteral("Internal Error"))) << Messages().front().toStdString();
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(Forms::Find(QStringLiteral("TaskEntryForm")), nullptr);
  // 13 is last: the task was filed before the tree failed, and the failure took nothing back.
  EXPECT_EQ(PlantTaskIds(), QStringList({"2", "4", "9", "10", "12", "13"}));
  const Ytask* added = plant->TaskList.Find(QStringLiteral("13"));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->Description, QStringLiteral("Paint walls"));
  EXPECT_EQ(added->MostLikely(), 480);
  EXPECT_TRUE(plant->Dirty());
  EXPECT_TRUE(mainForm->Control(QStringLiteral("Task"))->isEnabled());
}

// ---------------------------------------------------------------------------------------------
// Modifying

// A task the plan only named (a link to it was read, its record never was) is not saved as a
// record of its own; once the user describes it in the dialog, it is the plan's and is saved.
TEST_F(TaskDialogTest, APlaceholderTheUserDescribesIsSaved) {
  const QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("plan.pxa"));
  // While the task is a placeholder, its record line is not among the saved lines.
  build->SetPlaceholder(true);
  EXPECT_FALSE(SavedLines(path).contains(QStringLiteral("  TaskID,10")));
  TaskEntryForm* form = OpenOn(build);
  ASSERT_NE(form, nullptr);
  // Cancel leaves it a placeholder; only Ok after a description makes it a saved record.
  PressCancel(form);
  EXPECT_TRUE(build->IsPlaceholder());

  form = OpenOn(build);
  ASSERT_NE(form, nullptr);
  Fill(form, "DescriptionText", QStringLiteral("Build the frame"));
  PressOk(form);
  EXPECT_FALSE(build->IsPlaceholder());
  const QStringList saved = SavedLines(path);
  // The description is expected two lines below the TaskID line of the same record.
  const qsizetype record = saved.indexOf(QStringLiteral("  TaskID,10"));
  ASSERT_GE(record, 0);
  EXPECT_EQ(saved.value(record + 2), QStringLiteral("  Description,Build the frame"));
}

TEST_F(TaskDialogTest, PopupModifyAndDoubleClickOpenTheSelectedTask) {
  Press(NodeOf(build));
  Modify();
  TaskEntryForm* form = Dialog();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Task(), build);
  EXPECT_EQ(Box(form, "TaskIdText")->text(), QStringLiteral("10"));
  EXPECT_EQ(Box(form, "DescriptionText")->text(), QStringLiteral("Build"));
  EXPECT_TRUE(Box(form, "DescriptionText")->hasFocus());
  PressCancel(form);

  form = OpenOn(survey);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Task(), survey);
  // Its date dependency shows as the specific start.
  EXPECT_EQ(Box(form, "StartDateText")->text(), praxel::DateTimeText(Day(7)));
  EXPECT_EQ(Box(form, "FinishDateText")->text(), QString());
  PressCancel(form);
}

TEST_F(TaskDialogTest, OkStoresTheFieldsRenamesTheNodeAndKeepsItsPlace) {
  // 600 minutes in hours, so the 12 typed later means 12 × 60 = 720 minutes.
  SetEstimate(build, -60, 600);
  QTreeWidgetItem* node = NodeOf(build);
  QTreeWidgetItem* parent = node->parent();
  const int place = parent->indexOfChild(node);
  TaskEntryForm* form = OpenOn(build);
  ASSERT_NE(form, nullptr);
  Fill(form, "TaskIdText", QStringLiteral("11"));
  Fill(form, "DescriptionText", QStringLiteral("Build walls"));
  // A thousands separator without a currency sign is accepted and read as 1250.5.
  Fill(form, "MaterialCostText", QStringLiteral("1,250.5"));
  Fill(form, "EfficiencyText", QStringLiteral("0.9"));
  Fill(form, "EstimateText7", QStringLiteral("12"));
  PressOk(form);

  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_TRUE(Messages().isEmpty());
  EXPECT_EQ(build->TaskID(), 11);
  EXPECT_EQ(plant->TaskList.Find(QStringLiteral("11")), build);
  EXPECT_EQ(build->Description, QStringLiteral("Build walls"));
  EXPECT_EQ(build->MaterialCost(), praxel::Currency::FromDouble(1250.5));
  EXPECT_EQ(build->Efficiency(), 0.9);
  // With one estimate, the typed figure is stored as optimistic, most likely and pessimistic
  // alike.
  EXPECT_EQ(build->MostLikely(), 720);
  EXPECT_EQ(build->Optimistic(), 720);
  EXPECT_TRUE(plant->Dirty());
  EXPECT_TRUE(SolveRequested());
  EXPECT_EQ(node->text(0), QStringLiteral("11: Build walls"));
  EXPECT_EQ(Common::NodeTag(node), QStringLiteral("t11"));
  // Renumbered from 10 to 11, the node keeps its place among its siblings instead of being moved.
  EXPECT_EQ(parent->indexOfChild(node), place);
}

TEST_F(TaskDialogTest, OkWithoutAnEditChangesNoValue) {
  SetEstimate(build, -1, 100);
  build->SetMaterialCost(praxel::Currency::FromTicks(12345));  // $1.2345, shown as $1.23
  // More digits than the efficiency box can show.
  build->SetEfficiency(0.123456789);
  Forget();
  TaskEntryForm* form = OpenOn(build);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Box(form, "MaterialCostText")->text(), QStringLiteral("$1.23"));
  // Ok with nothing typed keeps each stored value, not the rounded text in the boxes: storing
  // $1.23 back would lose $0.0045.
  PressOk(form);
  EXPECT_EQ(build->MaterialCost(), praxel::Currency::FromTicks(12345));
  EXPECT_EQ(build->Efficiency(), 0.123456789);
  EXPECT_EQ(build->MostLikely(), 100);
  EXPECT_EQ(build->EffortUnits(), -1);
}

TEST_F(TaskDialogTest, CancelChangesNothing) {
  TaskEntryForm* form = OpenOn(build);
  ASSERT_NE(form, nullptr);
  // Both edits are made and then cancelled; nothing typed may reach the task or its node.
  Fill(form, "TaskIdText", QStringLiteral("11"));
  Fill(form, "DescriptionText", QStringLiteral("Build walls"));
  PressCancel(form);
  EXPECT_EQ(build->TaskID(), 10);
  EXPECT_EQ(build->Description, QStringLiteral("Build"));
  EXPECT_FALSE(plant->Dirty());
  EXPECT_FALSE(SolveRequested());
  EXPECT_EQ(NodeOf(build)->text(0), QStringLiteral("10: Build"));
}

// ---------------------------------------------------------------------------------------------
// Units: looking at an estimate in another unit keeps its minutes

TEST_F(TaskDialogTest, AnotherUnitKeepsTheStoredMinutes) {
  SetEstimate(build, -1, 100);
  TaskEntryForm* form = OpenOn(build);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(Unit(form, 0)->isChecked());
  EXPECT_EQ(Cell(form, 7)->text(), QStringLiteral("100"));
  Unit(form, 2)->click();
  // 100 minutes in 8-hour days is 100 / 480 = 0.2083, shown as 0.21.
  EXPECT_EQ(Cell(form, 7)->text(), QStringLiteral("0.21"));
  PressOk(form);
  // The shown 0.21 was never typed, so the minutes stay 100 instead of 0.21 × 480 = 101; only the
  // unit changes, to -480.
  EXPECT_EQ(build->MostLikely(), 100);
  EXPECT_EQ(build->Optimistic(), 100);
  EXPECT_EQ(build->Pessimistic(), 100);
  EXPECT_EQ(build->EffortUnits(), -480);
}

TEST_F(TaskDialogTest, CalendarTimeShowsTheSameMinutesInItsOwnUnits) {
  // One working day of 8 hours.
  SetEstimate(build, -480, 480);
  TaskEntryForm* form = OpenOn(build);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Cell(form, 7)->text(), QStringLiteral("1"));
  Option(form, "CalendarTimeOption")->click();
  // Calendar time counts 24-hour days: 480 / 1440 = 0.33.
  EXPECT_EQ(Cell(form, 7)->text(), QStringLiteral("0.33"));
  EXPECT_EQ(Unit(form, 2)->text(), QStringLiteral("days (24 hours each)"));
  PressOk(form);
  EXPECT_EQ(build->MostLikely(), 480);
  // The minutes stay. The unit becomes 1440, a calendar day, and is positive where the
  // effort-driven units above are negative.
  EXPECT_EQ(build->EffortUnits(), 1440);
}

TEST_F(TaskDialogTest, ATypedFigureIsStoredAsTyped) {
  SetEstimate(build, -480, 100);
  TaskEntryForm* form = OpenOn(build);
  ASSERT_NE(form, nullptr);
  // The same text the box would show for 100 minutes, but typing it counts as an edit, so it is
  // stored.
  Fill(form, "EstimateText7", QStringLiteral("0.21"));
  PressOk(form);
  EXPECT_EQ(build->MostLikely(), 101);  // 0.21 × 480 = 100.8
}

TEST_F(TaskDialogTest, TwelveHoursShowAsOneAndAHalfWorkingDays) {
  SetEstimate(build, -60, 720);
  TaskEntryForm* form = OpenOn(build);
  ASSERT_NE(form, nullptr);
  Unit(form, 2)->click();
  // 720 / 480 = 1.5 working days.
  EXPECT_EQ(Cell(form, 7)->text(), QStringLiteral("1.5"));
  PressCancel(form);
}

// The first row shows the work the last solve booked before the journal date: Survey, 10 hours of
// Ann's from 3pm on Friday 5 January, has 2 of them before Monday 8 January.
TEST_F(TaskDialogTest, ThePriorRowShowsTheWorkBookedBeforeTheJournal) {
  // Every task has a start and Commission is the plan's one end, so that the plan solves.
  designAfterSurvey->SetInclude(true);
  for (Ytask* required : {paint, design}) {
    auto* dependency = Common::NewY<Ydependency>(ytDependency);
    dependency->SetTask(commission);
    dependency->SetTaskRequired(required);
  }
  // Moves Survey's start to 15:00 on Day(4), so part of its work falls before the journal on
  // Day(7).
  survey->DependencyList.Item(0)->SetDepDate(Day(4) + 15.0 / 24);
  // 10 hours of work, stored as 600 minutes.
  SetEstimate(survey, -60, 600);
  // Solved headless so that Survey has booked work to split between the rows.
  ASSERT_EQ(Solve::SolveHeadless(), QStringLiteral("Solve complete"));
  Forget();
  TaskEntryForm* form = OpenOn(survey);
  ASSERT_NE(form, nullptr);
  // In each column: 2 hours before the journal, 8 from it on, and a total of 10.
  EXPECT_EQ(CellTexts(form), QStringList({"2", "2", "2", "8", "8", "8", "10", "10", "10"}));
  Fill(form, "EstimateText4", QStringLiteral("8"));
  // The total stays 2 + 8 = 10 hours when the same 8 is typed again.
  EXPECT_EQ(Cell(form, 7)->text(), QStringLiteral("10"));
  PressOk(form);
  // The stored estimates are totals, with the booked prior work included: 600 minutes.
  EXPECT_EQ(survey->Optimistic(), 600);
  EXPECT_EQ(survey->MostLikely(), 600);
  EXPECT_EQ(survey->Pessimistic(), 600);
}

// ---------------------------------------------------------------------------------------------
// Three estimates, journals and the cells that can be typed in

TEST_F(TaskDialogTest, ThreeEstimatesInAnotherJournalOpenEveryCell) {
  TaskEntryForm* form = OpenOn(build);
  ASSERT_NE(form, nullptr);
  // Build is in Plant's later journal, so its one estimate can be given in any of the three rows;
  // only the most likely column is open.
  EXPECT_EQ(EnabledCells(form), "-x--x--x-");
  ThreeEstimates(form)->click();
  EXPECT_EQ(EnabledCells(form), "xxxxxxxxx");
  // Turning three estimates on moves the focus to the first cell of the "and later" row.
  EXPECT_TRUE(Cell(form, 3)->hasFocus());
  Fill(form, "EstimateText6", QStringLiteral("2"));
  Fill(form, "EstimateText7", QStringLiteral("4"));
  Fill(form, "EstimateText8", QStringLiteral("9"));
  PressOk(form);
  // 2, 4 and 9 hours: 120, 240 and 540 minutes.
  EXPECT_EQ(build->Optimistic(), 120);
  EXPECT_EQ(build->MostLikely(), 240);
  EXPECT_EQ(build->Pessimistic(), 540);

  // In the plan journal only the "and later" row can be typed in.
  plant->PlanIndex = plant->CurrentIndex;
  form = OpenOn(build);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(ThreeEstimates(form)->isChecked());
  // Three estimates stay on because the stored optimistic 120 differs from the pessimistic 540. In
  // the plan journal only cells 3–5 are open.
  EXPECT_EQ(EnabledCells(form), "---xxx---");
  ThreeEstimates(form)->click();
  EXPECT_EQ(EnabledCells(form), "----x----");
  EXPECT_TRUE(Cell(form, 4)->hasFocus());
  PressCancel(form);
}

TEST_F(TaskDialogTest, EqualOptimisticAndPessimisticReopenAsOneEstimate) {
  build->SetOptimistic(60);
  build->SetMostLikely(120);
  build->SetPessimistic(60);
  Forget();
  TaskEntryForm* form = OpenOn(build);
  ASSERT_NE(form, nullptr);
  // The check follows only whether optimistic equals pessimistic; a different most likely does not
  // turn it on.
  EXPECT_FALSE(ThreeEstimates(form)->isChecked());
  PressCancel(form);
}

// ---------------------------------------------------------------------------------------------
// Specific dates and to-finish dependencies

TEST_F(TaskDialogTest, SpecificDatesBecomeDateDependenciesAndComeBack) {
  TaskEntryForm* form = OpenOn(build);
  ASSERT_NE(form, nullptr);
  Option(form, "SpecificDatesOption")->click();
  // Specific dates disable every cell and the three-estimates check, and enable the date boxes.
  EXPECT_EQ(EnabledCells(form), "---------");
  EXPECT_FALSE(ThreeEstimates(form)->isEnabled());
  EXPECT_TRUE(Box(form, "StartDateText")->isEnabled());
  // Typed in the user's short formats; the finish with a time of day.
  Fill(form, "StartDateText", praxel::DateTimeText(Day(14)));
  Fill(form, "FinishDateText", praxel::DateTimeText(Day(19) + 13.5 / 24));
  PressOk(form);
  EXPECT_TRUE(Messages().isEmpty());
  // Under specific dates the unit and the estimates are cleared to 0.
  EXPECT_EQ(build->EffortUnits(), 0);
  EXPECT_EQ(build->MostLikely(), 0);
  ASSERT_EQ(build->DependencyList.Count(), 4);  // its two task dependencies, then the dates
  const Ydependency* start = build->DependencyList.Item(2);
  const Ydependency* finish = build->DependencyList.Item(3);
  EXPECT_EQ(start->DepDate(), Day(14));
  // ToPercent 0 marks the start date, 100 the finish; neither depends on another task.
  EXPECT_EQ(start->ToPercent(), 0);
  EXPECT_EQ(start->TaskRequired(), nullptr);
  EXPECT_EQ(finish->DepDate(), Day(19) + 13.5 / 24);
  EXPECT_EQ(finish->ToPercent(), 100);

  form = OpenOn(build);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(Option(form, "SpecificDatesOption")->isChecked());
  // The days unit shows, but it is locked while specific dates are chosen.
  EXPECT_TRUE(Unit(form, 2)->isChecked());
  EXPECT_FALSE(Unit(form, 2)->isEnabled());
  EXPECT_EQ(Box(form, "StartDateText")->text(), praxel::DateTimeText(Day(14)));
  EXPECT_EQ(Box(form, "FinishDateText")->text(), praxel::DateTimeText(Day(19) + 13.5 / 24));
  PressCancel(form);
}

TEST_F(TaskDialogTest, ToFinishDependenciesStoreNoEstimateAndReopenAsSpecificDates) {
  SetEstimate(build, -60, 600);
  TaskEntryForm* form = OpenOn(build);
  ASSERT_NE(form, nullptr);
  // To-finish disables the start box and every cell.
  Option(form, "ToFinishOption")->click();
  EXPECT_FALSE(Box(form, "StartDateText")->isEnabled());
  EXPECT_EQ(EnabledCells(form), "---------");
  PressOk(form);
  EXPECT_EQ(build->EffortUnits(), 0);
  EXPECT_EQ(build->Optimistic(), 0);
  EXPECT_EQ(build->MostLikely(), 0);
  EXPECT_EQ(build->Pessimistic(), 0);
  form = OpenOn(build);
  ASSERT_NE(form, nullptr);
  // No to-finish choice is stored by itself, so the task reopens under specific dates.
  EXPECT_TRUE(Option(form, "SpecificDatesOption")->isChecked());
  PressCancel(form);
}

// Of two start dates the later shows; Ok gives the first the date and removes the second from
// this journal on.
TEST_F(TaskDialogTest, OfTwoStartDatesTheFirstKeepsTheDate) {
  Ydependency* first = survey->DependencyList.Item(0);
  auto* second = Common::NewY<Ydependency>(ytDependency);
  plant->CurrentIndex = 0;  // the second date is there in both journals
  second->SetTask(survey);
  second->SetDepDate(Day(9));
  // Back in the later journal, where the dialog is opened.
  plant->CurrentIndex = 1;
  Forget();
  TaskEntryForm* form = OpenOn(survey);
  ASSERT_NE(form, nullptr);
  // The later of the two start dates is the one shown.
  EXPECT_EQ(Box(form, "StartDateText")->text(), praxel::DateTimeText(Day(9)));
  PressOk(form);
  EXPECT_EQ(first->DepDate(), Day(9));
  EXPECT_TRUE(first->Include());
  EXPECT_FALSE(second->Include());
  EXPECT_TRUE(second->IncludeField().In(0));  // the earlier journal keeps it
  EXPECT_EQ(survey->DependencyList.Count(), 2);
}

// A date is shown to the minute; Ok without an edit keeps it to the second.
TEST_F(TaskDialogTest, OkKeepsAShownDateExactly) {
  Ydependency* start = survey->DependencyList.Item(0);
  const double date = Day(7) + (9 * 3600 + 30) / 86400.0;  // 9:00:30
  start->SetDepDate(date);
  TaskEntryForm* form = OpenOn(survey);
  ASSERT_NE(form, nullptr);
  // Shown to the minute, so the 30 seconds are not in the box.
  EXPECT_EQ(Box(form, "StartDateText")->text(), praxel::DateTimeText(Day(7) + 9 / 24.0));
  PressOk(form);
  EXPECT_TRUE(Messages().isEmpty());
  EXPECT_TRUE(start->Include());
  // Exact equality: Ok did not parse the shown text back, which would lose the 30 seconds.
  EXPECT_EQ(start->DepDate(), date);
}

// A date box not in use that holds no date leaves its dependency alone; emptied, it removes it.
TEST_F(TaskDialogTest, ABoxNotInUseNeverTakesAnUnreadableDateForNoDate) {
  Ydependency* start = survey->DependencyList.Item(0);
  TaskEntryForm* form = OpenOn(survey);
  ASSERT_NE(form, nullptr);
  // Recorded so the second pass turns specific dates on only when the dialog did not reopen under
  // them.
  const bool specific = Option(form, "SpecificDatesOption")->isChecked();
  Option(form, "SpecificDatesOption")->click();
  // "soon" is typed, then the box goes out of use when effort-driven is chosen; Ok must neither
  // refuse it nor drop the date.
  Fill(form, "StartDateText", QStringLiteral("soon"));
  Option(form, "EffortDrivenOption")->click();
  PressOk(form);
  EXPECT_TRUE(Messages().isEmpty());
  EXPECT_TRUE(start->Include());
  EXPECT_EQ(start->DepDate(), Day(7));

  form = OpenOn(survey);
  ASSERT_NE(form, nullptr);
  if (!specific) Option(form, "SpecificDatesOption")->click();
  // Emptied and then left out of use, the box removes the start date from this journal.
  Fill(form, "StartDateText", QString());
  Option(form, "EffortDrivenOption")->click();
  PressOk(form);
  for (const Ydependency* dependency : survey->DependencyList.Items()) EXPECT_FALSE(dependency->Include());
}

TEST_F(TaskDialogTest, DoubleClickOnTheStartBoxTypesToday) {
  TaskEntryForm* form = OpenOn(build);
  ASSERT_NE(form, nullptr);
  Option(form, "SpecificDatesOption")->click();
  QLineEdit* start = Box(form, "StartDateText");
  QTest::mouseDClick(start, Qt::LeftButton);
  // A double click in the start box types today's date; in the finish box it types nothing.
  EXPECT_EQ(start->text(), praxel::DateTimeText(praxel::ToOleDate(QDate::currentDate())));
  QLineEdit* finish = Box(form, "FinishDateText");
  QTest::mouseDClick(finish, Qt::LeftButton);
  EXPECT_EQ(finish->text(), QString());
  PressCancel(form);
}

// ---------------------------------------------------------------------------------------------
// Refused entries: a message naming the field, the focus on it, and nothing stored

struct RefusalRow {
  const char* name;
  // When true, specific dates are turned on first, with valid dates in both boxes, so a date box
  // is in use.
  bool specificDates;
  const char* box;
  // May hold the {journal}, {today} and {past the last year} marks that InUsersFormats replaces.
  const char* typed;
  const char* message;  // "Title: text"
};
// Lets gtest name each case by its row name in failure output.
void PrintTo(const RefusalRow& row, std::ostream* out) { *out << row.name; }

class TaskDialogRefusalTest : public TaskDialogTest, public testing::WithParamInterface<RefusalRow> {
 protected:
  // A text of the table with its dates in the user's formats: {journal} the current journal's,
  // {today} today's, {past the last year} a day of the year 10000.
  static QString InUsersFormats(const char* text) {
    // The year-10000 text is made by formatting the last day of 9999 in the short format and
    // replacing its year, so it keeps the user's order of day, month and year.
    return QString::fromLatin1(text)
        .replace(QStringLiteral("{journal}"), praxel::DateTimeText(Day(7)))
        .replace(QStringLiteral("{today}"), praxel::ShortDateText(praxel::ToOleDate(QDate::currentDate())))
        .replace(QStringLiteral("{past the last year}"),
                 praxel::ShortDateText(praxel::ToOleDate(QDate(9999, 12, 31))).replace(QStringLiteral("9999"), QStringLiteral("10000")));
  }
};

TEST_P(TaskDialogRefusalTest, ChangesNothing) {
  const RefusalRow& row = GetParam();
  // Gives every row a known stored estimate, 600 minutes in hours, to compare against after the
  // refusal.
  SetEstimate(build, -60, 600);
  TaskEntryForm* form = OpenOn(build);
  ASSERT_NE(form, nullptr);
  // Fields before and after the refused one are changed too; none of them may be stored.
  Fill(form, "DescriptionText", QStringLiteral("Build walls"));
  Fill(form, "EfficiencyText", QStringLiteral("0.5"));
  if (row.specificDates) {
    Option(form, "SpecificDatesOption")->click();
    Fill(form, "StartDateText", praxel::DateTimeText(Day(14)));
    Fill(form, "FinishDateText", praxel::DateTimeText(Day(19)));
  }
  Fill(form, row.box, InUsersFormats(row.typed));
  // Each refusal shows one message box, answered Ok, and the dialog stays open.
  prompter.Answer(praxel::AnswerOk);
  PressOk(form);

  EXPECT_EQ(Messages(), QStringList{InUsersFormats(row.message)});
  EXPECT_EQ(Dialog(), form);
  // The refused box gets the focus so the user can correct it.
  EXPECT_TRUE(Box(form, row.box)->hasFocus());
  EXPECT_EQ(build->TaskID(), 10);
  EXPECT_EQ(build->Description, QStringLiteral("Build"));
  EXPECT_EQ(build->Efficiency(), 0.85);
  EXPECT_EQ(build->EffortUnits(), -60);
  EXPECT_EQ(build->MostLikely(), 600);
  // Only the two task dependencies: specific dates typed before the refusal are not stored.
  EXPECT_EQ(build->DependencyList.Count(), 2);
  EXPECT_FALSE(plant->Dirty());
  EXPECT_FALSE(SolveRequested());
  EXPECT_EQ(NodeOf(build)->text(0), QStringLiteral("10: Build"));
  PressCancel(form);
}

// Worked limits: 2147483648 is one above the largest 32-bit signed value. 40000000 hours is
// 2,400,000,000 minutes, over 2147483647. With 10000 ticks to the dollar ($1.2345 is 12345 ticks),
// a 64-bit tick count reaches about $922,337,203,685,477, so 999999999999999999 is over it. An
// empty finish date is refused, because its box is in use.
INSTANTIATE_TEST_SUITE_P(
    Rules, TaskDialogRefusalTest,
    testing::Values(
        RefusalRow{"StartNotADate", true, "StartDateText", "soon",
                   "Invalid Date: The Specific start date must be a date, such as {today}."},
        RefusalRow{"FinishEmpty", true, "FinishDateText", "",
                   "Invalid Date: The Specific finish date must be a date, such as {today}."},
        RefusalRow{"FinishPastTheLastYear", true, "FinishDateText", "{past the last year}",
                   "Invalid Date: The Specific finish date must be a date, such as {today}."},
        RefusalRow{"IdNotANumber", false, "TaskIdText", "ten",
                   "Invalid Task ID: The Task ID must be a whole number from 1 to 2147483647."},
        RefusalRow{"IdZero", false, "TaskIdText", "0",
                   "Invalid Task ID: The Task ID must be a whole number from 1 to 2147483647."},
        RefusalRow{"IdBeyondALong", false, "TaskIdText", "2147483648",
                   "Invalid Task ID: The Task ID must be a whole number from 1 to 2147483647."},
        RefusalRow{"IdInUse", false, "TaskIdText", "12", "Task ID In Use: This TaskID is already in use"},
        RefusalRow{"EstimateNotANumber", false, "EstimateText4", "ten",
                   "Invalid Estimate: The Most likely estimate ({journal} and later) must be a number, such as 1.5."},
        RefusalRow{"EstimateEmpty", false, "EstimateText7", "",
                   "Invalid Estimate: The Most likely estimate (total) must be a number, such as 1.5."},
        RefusalRow{"EstimateBeyondALong", false, "EstimateText7", "40000000",
                   "Invalid Estimate: The Most likely estimate (total) is out of range: an estimate holds from "
                   "0 to 2147483647 minutes."},
        RefusalRow{"EstimateBelowZero", false, "EstimateText4", "-1",
                   "Invalid Estimate: The Most likely estimate ({journal} and later) is out of range: an estimate "
                   "holds from 0 to 2147483647 minutes."},
        RefusalRow{"MaterialCostNotMoney", false, "MaterialCostText", "lots",
                   "Invalid Material Cost: The Material cost must be an amount of money, such as $1,250.50."},
        RefusalRow{"MaterialCostBeyondMoney", false, "MaterialCostText", "1e300",
                   "Invalid Material Cost: The Material cost must be an amount of money, such as $1,250.50."},
        RefusalRow{"MaterialCostTooLarge", false, "MaterialCostText", "999999999999999999",
                   "Invalid Material Cost: The Material cost is too large: an amount of money is at most "
                   "$922,337,203,685,477.00."},
        RefusalRow{"EfficiencyNotANumber", false, "EfficiencyText", "high",
                   "Invalid Efficiency: The Efficiency must be a number, such as 0.85."}),
    testsupport::CaseName());

// ---------------------------------------------------------------------------------------------
// Notifications

struct NotificationRow {
  const char* name;
  // Delivers one notification, either to the dialog by name or to every window.
  std::function<void(QWidget*)> send;
  // Whether the dialog is expected to close on that notification.
  bool closes;
};
void PrintTo(const NotificationRow& row, std::ostream* out) { *out << row.name; }

class TaskDialogNotificationTest : public TaskDialogTest, public testing::WithParamInterface<NotificationRow> {};

TEST_P(TaskDialogNotificationTest, ClosesWithoutSaving) {
  TaskEntryForm* form = OpenOn(build);
  ASSERT_NE(form, nullptr);
  Fill(form, "DescriptionText", QStringLiteral("Build walls"));
  // Sent after an edit, so the test can tell that closing did not save the edit.
  GetParam().send(form);
  EXPECT_EQ(Dialog() != nullptr, !GetParam().closes);
  // Whether the dialog closed or not, the typed description is never stored.
  EXPECT_EQ(build->Description, QStringLiteral("Build"));
  EXPECT_FALSE(plant->Dirty());
  // Cancelled only when the notification left the dialog open.
  if (Dialog() != nullptr) PressCancel(Dialog());
  // Either way, the main window's controls are unlocked again.
  EXPECT_TRUE(mainForm->Control(QStringLiteral("Task"))->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Notifications, TaskDialogNotificationTest,
    testing::Values(NotificationRow{"NewDragNode", [](QWidget* form) { Forms::CallByName(form, "NewDragNode"); }, true},
                    NotificationRow{"NewJournal", [](QWidget* form) { Forms::CallByName(form, "NewJournal"); }, true},
                    NotificationRow{"NewThisProject", [](QWidget* form) { Forms::CallByName(form, "NewThisProject"); }, true},
                    // The dialog has no receiver of a new active template.
                    NotificationRow{"NewThisTemplate", [](QWidget* form) { Forms::CallByName(form, "NewThisTemplate"); }, false},
                    // As every window is told: a new journal chosen.
                    NotificationRow{"BroadcastNewJournal", [](QWidget*) { Common::BroadcastNewJournal(); }, true}),
    testsupport::CaseName());

}  // namespace
