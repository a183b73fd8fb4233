/*
 * Tests the dependency dialog as the user reaches it: through the toolbar's Dependency button on a
 * selected task, or through a dependency node's popup Modify or double-click. The fixture opens
 * the form, and its helpers read the form's named radio buttons, scroll bars, lists and sentence
 * label. Individual tests check how the quick options, side options and percent bars keep one
 * another in step, how the sentence and lists are built, and what OK, Cancel and the journal and
 * project notifications do to the plan and the tree. A parameterised suite feeds one refused entry
 * per row to both a new dependency and an edited one.
 */
#include "DialogFixture.h"

#include "CaseName.h"
#include "Common.h"
#include "DependencyEntryForm.h"
#include "Journals.h"
#include "Notifications.h"
#include "OleDate.h"
#include "Prompter.h"
#include "ShortDate.h"
#include "TreeNodes.h"
#include "TreeView.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Ytask.h"

#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeWidgetItem>

#include <functional>
#include <ostream>
#include <string>

namespace {

// The dependency dialog over the tree model: build (10) waits for survey (2) and for half of
// design (9); fit-out's wire waits for build.
class DependencyEntry : public DialogTest {
 public:
  using DialogTest::Choose;
  using DialogTest::Field;
  using DialogTest::Fill;

  // Opens the dialog on a new dependency of the task, through the toolbar button.
  DependencyEntryForm* Add(Ytask* task) {
    // The Dependency button acts on the selected node, so the task's node must be pressed first;
    // with no task selected the button only shows a message, as AddingNeedsASelectedTask checks.
    Press(NodeOf(task));
    Click(QStringLiteral("Dependency"));
    // Null when the dialog did not open; callers stop on that with ASSERT_NE before touching the
    // form.
    return Open<DependencyEntryForm>("DependencyEntryForm");
  }
  // Opens the dialog on the dependency, through the popup's Modify.
  DependencyEntryForm* ModifyDependency(Ydependency* dependency) {
    // A dependency's node hangs under its task's node, so the task's node is expanded before the
    // dependency's node is pressed.
    NodeOf(dependency->Task())->setExpanded(true);
    Press(NodeOf(dependency));
    Modify();
    return Open<DependencyEntryForm>("DependencyEntryForm");
  }

  static QRadioButton* Option(QWidget* form, const char* name) { return Field<QRadioButton>(form, name); }
  static QScrollBar* Bar(QWidget* form, const char* name) { return Field<QScrollBar>(form, name); }
  static QComboBox* List(QWidget* form, const char* name) { return Field<QComboBox>(form, name); }
  static QString Sentence(QWidget* form) { return Field<QLabel>(form, "SentenceText")->text(); }
  // The checked quick option's code; "" when none is.
  static QString QuickCode(QWidget* form) {
    // Concatenates the text of every checked quick option, so a comparison with one code such as
    // "PS" also fails if a second quick option is checked.
    QString checked;
    for (QRadioButton* option : form->findChildren<QRadioButton*>()) {
      if (option->objectName().startsWith(QLatin1String("QuickOption")) && option->isChecked()) {
        checked += option->text();
      }
    }
    return checked;
  }
  // Chooses a prerequisite task of Plant.
  static void ChooseTask(QWidget* form, const Ytask* task) {
    // The Task option comes first so the two lists are the ones in use; the project is chosen
    // before the task because the task list is filled from the chosen project.
    Option(form, "TaskOption")->click();
    Choose(List(form, "ProjectRequiredCombo"), task->Project()->BuildNodeText());
    Choose(List(form, "TaskRequiredCombo"), task->BuildNodeText());
  }
  // Finds a task of Plant by its ID text, so PlantTask(9) looks up "9"; null when Plant has no
  // such task.
  Ytask* PlantTask(int id) const { return plant->TaskList.Find(QString::number(id)); }
  // The tasks that a task waits for, in its list's order (none for a date dependency).
  static QList<const Ytask*> Required(const Ytask* task) {
    QList<const Ytask*> required;
    // Appends one entry per dependency in list order; tests compare the result with the expected
    // prerequisites, such as {survey, design} for build.
    for (const Ydependency* dependency : task->DependencyList) required.append(dependency->TaskRequired());
    return required;
  }
};

TEST_F(DependencyEntry, AddingNeedsASelectedTask) {
  // Ok is queued before the click because the refusal comes as a message that must be answered;
  // after the click no dialog may be open and the last message must name the missing task.
  const auto expectRefused = [&](const char* what) {
    SCOPED_TRACE(what);
    prompter.Answer(praxel::AnswerOk);
    Click(QStringLiteral("Dependency"));
    EXPECT_EQ(Open<DependencyEntryForm>("DependencyEntryForm"), nullptr);
    EXPECT_EQ(Messages().last(), QStringLiteral("No Task Selected: Please click on a task first."));
  };
  // Nothing is selected yet, so the first refusal is for no node at all.
  expectRefused("no node");
  // Expanding build makes its dependency's node reachable, so the second refusal is for a selected
  // dependency rather than a task.
  NodeOf(build)->setExpanded(true);
  Press(NodeOf(buildAfterSurvey));
  expectRefused("a dependency's node");
  Press(NodeOf(plant));
  expectRefused("a project's node");
  // None of the three refusals attached anything: build still has its two dependencies.
  EXPECT_EQ(build->DependencyList.Count(), 2);
}

TEST_F(DependencyEntry, ANewDependencyOpensAsADateDependencyOnTheJournalDate) {
  DependencyEntryForm* form = Add(build);
  ASSERT_NE(form, nullptr);
  // The new dependency's date is the active project's journal date, written as the dialog writes
  // dates.
  const QString journal = praxel::DateTimeText(plant->Journal());
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Dependency Entry"));
  EXPECT_TRUE(Option(form, "DateOption")->isChecked());
  EXPECT_EQ(Field<QLineEdit>(form, "DateText")->text(), journal);
  // A new dependency starts with no offset and on the task's start side; the three From options
  // are disabled because a date prerequisite has no side.
  EXPECT_TRUE(Option(form, "OffsetOption0")->isChecked());
  EXPECT_TRUE(Option(form, "ToOption0")->isChecked());
  for (const char* control : {"FromOption0", "FromOption1", "FromOption2"}) {
    EXPECT_FALSE(Option(form, control)->isEnabled()) << control;
  }
  EXPECT_FALSE(Bar(form, "FromScroll")->isEnabled());
  // D for the date prerequisite and S for the start it holds back give the quick code DS.
  EXPECT_EQ(QuickCode(form), QStringLiteral("DS"));
  EXPECT_EQ(Sentence(form), QStringLiteral("10: Build cannot start until prerequisite date ") + journal + QLatin1Char('.'));
  // The boxes in use are white, the others grey; all stay enabled.
  const auto back = [&](const char* control) {
    QWidget* field = Field<QWidget>(form, control);
    EXPECT_TRUE(field->isEnabled()) << control;
    return field->palette().color(QPalette::Base);
  };
  EXPECT_EQ(back("DateText"), QColor(Qt::white));
  for (const char* unused : {"OffsetText", "TaskRequiredCombo", "ProjectRequiredCombo"}) {
    EXPECT_EQ(back(unused), QColor(0xC0, 0xC0, 0xC0)) << unused;
  }
  // Finish-to-start makes the prerequisite a task, so the colours swap: the date box turns grey
  // and both lists turn white.
  Option(form, "QuickOption0")->click();  // FS
  EXPECT_EQ(back("DateText"), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(back("TaskRequiredCombo"), QColor(Qt::white));
  EXPECT_EQ(back("ProjectRequiredCombo"), QColor(Qt::white));
}

TEST_F(DependencyEntry, PartialToPartialMovesBothBarsToHalf) {
  DependencyEntryForm* form = Add(build);
  ASSERT_NE(form, nullptr);
  // The partial-to-partial quick option switches to a task prerequisite and moves both bars from
  // their ends to 50, and the option captions then show that percent.
  Option(form, "QuickOption11")->click();
  EXPECT_TRUE(Option(form, "TaskOption")->isChecked());
  EXPECT_EQ(Bar(form, "FromScroll")->value(), 50);
  EXPECT_EQ(Bar(form, "ToScroll")->value(), 50);
  EXPECT_EQ(Option(form, "ToOption1")->text(), QStringLiteral("proceed beyond 50%"));
  EXPECT_EQ(Option(form, "FromOption1")->text(), QStringLiteral("is 50% complete"));
  EXPECT_TRUE(Option(form, "FromOption1")->isEnabled());

  // A partial point that already stands off the ends keeps its value.
  Bar(form, "FromScroll")->setValue(30);
  // PS puts the To side back on start, so the To bar goes to 0, while the From bar keeps the 30 it
  // already had.
  Option(form, "QuickOption6")->click();  // PS
  EXPECT_EQ(Bar(form, "FromScroll")->value(), 30);
  EXPECT_EQ(Bar(form, "ToScroll")->value(), 0);
}

TEST_F(DependencyEntry, DraggingABarSelectsThePartialOptionAndItsQuickOption) {
  DependencyEntryForm* form = Add(build);
  ASSERT_NE(form, nullptr);
  Option(form, "QuickOption0")->click();  // FS
  // Moving the From bar to 30 checks the partial From option, whose caption shows 30%, and the
  // quick code follows: from FS to PS.
  Bar(form, "FromScroll")->setValue(30);
  EXPECT_TRUE(Option(form, "FromOption1")->isChecked());
  EXPECT_EQ(Option(form, "FromOption1")->text(), QStringLiteral("is 30% complete"));
  EXPECT_EQ(QuickCode(form), QStringLiteral("PS"));
  // Moving the To bar to 100 reaches its finish end, so the To finish option is checked and the
  // code becomes PF.
  Bar(form, "ToScroll")->setValue(100);
  EXPECT_TRUE(Option(form, "ToOption2")->isChecked());
  EXPECT_EQ(QuickCode(form), QStringLiteral("PF"));
  // An option moves its bar to its end.
  Option(form, "FromOption0")->click();
  EXPECT_EQ(Bar(form, "FromScroll")->value(), 0);
  EXPECT_EQ(QuickCode(form), QStringLiteral("SF"));
}

// Each quick option selects the options of its two sides, and exactly that quick option stays
// selected once the screen has followed.
TEST_F(DependencyEntry, EveryQuickOptionSelectsItsTwoSides) {
  DependencyEntryForm* form = Add(build);
  ASSERT_NE(form, nullptr);
  // Each code has two letters: the first is the prerequisite's side (D for a date, else S, P or
  // F), the second the side of the waiting task.
  for (int index = 0; index < int(DependencyChoices::kQuickOptions.size()); ++index) {
    const QString code = QString::fromLatin1(DependencyChoices::kQuickOptions[index].code);
    SCOPED_TRACE(code.toStdString());
    Option(form, ("QuickOption" + std::to_string(index)).c_str())->click();
    EXPECT_EQ(QuickCode(form), code);
    const bool date = code.at(0) == QLatin1Char('D');
    EXPECT_EQ(Option(form, "DateOption")->isChecked(), date);
    const QString sides = QStringLiteral("SPF");
    // The index in "SPF" gives the option's number; for example "PF" needs FromOption1 and
    // ToOption2 checked.
    const std::string to = "ToOption" + std::to_string(sides.indexOf(code.at(1)));
    EXPECT_TRUE(Option(form, to.c_str())->isChecked());
    // A date code has no From side to check.
    if (!date) {
      const std::string from = "FromOption" + std::to_string(sides.indexOf(code.at(0)));
      EXPECT_TRUE(Option(form, from.c_str())->isChecked());
    }
  }
}

TEST_F(DependencyEntry, TheSentenceReadsTheDependencyOfTheSelectedNode) {
  // An offset of 2 is two days, and a positive offset reads as "after" in the sentence.
  buildAfterSurvey->SetOffset(2);
  DependencyEntryForm* form = ModifyDependency(buildAfterSurvey);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Sentence(form), QStringLiteral("10: Build cannot start until 2 days after prerequisite task 2: Survey finishes."));
  // The offset text rebuilds it at once; a typed date waits for the next change of the screen.
  Fill(form, "OffsetText", QStringLiteral("3 hours"));
  // OffsetOption1 is "before", so with "3 hours" typed the sentence reads "3 hours before".
  Option(form, "OffsetOption1")->click();
  EXPECT_EQ(Sentence(form), QStringLiteral("10: Build cannot start until 3 hours before prerequisite task 2: Survey finishes."));
  Option(form, "QuickOption5")->click();  // DF
  // The typed date is not yet in the sentence, which ends "prerequisite date ." until the screen
  // changes again.
  Fill(form, "DateText", praxel::DateTimeText(Day(31)));
  EXPECT_EQ(Sentence(form), QStringLiteral("10: Build cannot finish until 3 hours before prerequisite date ."));
  // Moving the To bar rebuilds the sentence; it now holds the typed date and "proceed beyond 40%".
  Bar(form, "ToScroll")->setValue(40);
  EXPECT_EQ(Sentence(form), QStringLiteral("10: Build cannot proceed beyond 40% until 3 hours before prerequisite date ") +
                                praxel::DateTimeText(Day(31)) + QLatin1Char('.'));
}

TEST_F(DependencyEntry, AnExistingDependencyReopensWithItsValues) {
  // A negative offset reopens as "before" with the positive text "2 days". A From percent of 50
  // with a To percent of 100 gives the quick code PF.
  buildAfterDesign->SetOffset(-2);
  buildAfterDesign->SetToPercent(100);
  DependencyEntryForm* form = ModifyDependency(buildAfterDesign);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(Option(form, "TaskOption")->isChecked());
  EXPECT_EQ(List(form, "ProjectRequiredCombo")->currentText(), QStringLiteral("Plant: Pump house"));
  EXPECT_EQ(List(form, "TaskRequiredCombo")->currentText(), QStringLiteral("9: Design"));
  EXPECT_TRUE(Option(form, "OffsetOption1")->isChecked());
  EXPECT_EQ(Field<QLineEdit>(form, "OffsetText")->text(), QStringLiteral("2 days"));
  EXPECT_EQ(Bar(form, "FromScroll")->value(), 50);
  EXPECT_EQ(QuickCode(form), QStringLiteral("PF"));
}

TEST_F(DependencyEntry, TheTaskListOffersTheProjectsTasksOfTheCurrentJournal) {
  // Commission (12) is left out of the current journal, so it must be missing from the task list
  // below.
  commission->SetInclude(false);  // left out of the current journal
  DependencyEntryForm* form = Add(build);
  ASSERT_NE(form, nullptr);
  QComboBox* projects = List(form, "ProjectRequiredCombo");
  // The project list holds the loaded projects by their node text.
  EXPECT_EQ(Entries(projects), QStringList({QStringLiteral("Plant: Pump house"), QStringLiteral("Fit-out")}));
  Option(form, "TaskOption")->click();
  Choose(projects, QStringLiteral("Plant: Pump house"));
  QComboBox* tasks = List(form, "TaskRequiredCombo");
  EXPECT_EQ(Entries(tasks), QStringList({QStringLiteral("2: Survey"), QStringLiteral("4: Fit-out"),
                                         QStringLiteral("9: Design"), QStringLiteral("10: Build")}));
  // The dialog does not choose a task for the user.
  EXPECT_EQ(tasks->currentText(), QString());
}

// A project and a task of long captions: the "in project" box and the task box show every entry
// of their lists whole, the lists filled as the dialog opens and as a project is chosen.
TEST_F(DependencyEntry, TheListBoxesShowTheirEntriesWhole) {
  // Long captions with non-ASCII letters make the width check meaningful.
  plant->Description = QStringLiteral("Neuer Besprechungsraum und Teeküche im zweiten Stock");
  PlantTask(9)->Description = QStringLiteral("Ausschreibung der Möbel, Leuchten und Teppichböden");
  DependencyEntryForm* form = Add(build);
  ASSERT_NE(form, nullptr);
  ChooseTask(form, PlantTask(9));
  // The queued layout requests are handled first, so the boxes have their final widths before they
  // are measured.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  for (const char* name : {"ProjectRequiredCombo", "TaskRequiredCombo"}) {
    const QComboBox* list = List(form, name);
    const QLineEdit* box = list->lineEdit();
    for (const QString& entry : Entries(list)) {
      // Each entry's text width, plus a small margin on both sides, must fit inside the edit box
      // of its list.
      EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(entry) + 2 * 2, box->width())
          << name << " \"" << entry.toStdString() << "\"";
    }
  }
  EXPECT_EQ(List(form, "ProjectRequiredCombo")->currentText(), plant->BuildNodeText());
  PressCancel(form);
}

TEST_F(DependencyEntry, OkAttachesANewTaskDependencyAndShowsIt) {
  DependencyEntryForm* form = Add(commission);
  ASSERT_NE(form, nullptr);
  // SS makes commission wait for build's start; OffsetOption2 is "after", and choosing it fills in
  // "0 days" until a duration is typed.
  Option(form, "QuickOption2")->click();  // SS
  ChooseTask(form, build);
  Option(form, "OffsetOption2")->click();
  EXPECT_EQ(Field<QLineEdit>(form, "OffsetText")->text(), QStringLiteral("0 days"));
  Fill(form, "OffsetText", QStringLiteral("3 hours"));
  PressOk(form);
  EXPECT_EQ(Open<DependencyEntryForm>("DependencyEntryForm"), nullptr);
  ASSERT_EQ(commission->DependencyList.Count(), 2);
  const Ydependency* added = commission->DependencyList.Items().last();
  EXPECT_EQ(added->TaskRequired(), build);
  EXPECT_EQ(added->FromPercent(), 0);
  EXPECT_EQ(added->ToPercent(), 0);
  // 3 hours is 3/24 of a day, so it is stored as 0.125 days.
  EXPECT_DOUBLE_EQ(added->Offset(), 0.125);
  // From the current journal on.
  EXPECT_FALSE(added->IncludeField().In(0));
  EXPECT_TRUE(added->Include());
  // The change marks Plant as changed and asks for a new solve.
  EXPECT_TRUE(plant->Dirty());
  EXPECT_TRUE(SolveRequested());
  QTreeWidgetItem* node = NodeOf(added);
  ASSERT_NE(node, nullptr);
  // The node shows the quick code, the prerequisite task and the offset: "SS: 10: Build + 3
  // hours".
  EXPECT_EQ(node->text(0), QStringLiteral("SS: 10: Build + 3 hours"));
}

TEST_F(DependencyEntry, OffsetsAreStoredBeforeOrAfterInDays) {
  struct Case {
    const char* option;
    const char* text;
    double offset;
  };
  // After stores +0.125 for 3 hours and before stores -0.125. With no offset chosen, the typed "5
  // days" is ignored and 0 is stored; "0 days after" also stores 0.
  for (const Case& c : {Case{"OffsetOption2", "3 hours", 0.125}, Case{"OffsetOption1", "3 hours", -0.125},
                        Case{"OffsetOption0", "5 days", 0.0}, Case{"OffsetOption2", "0 days", 0.0}}) {
    SCOPED_TRACE(std::string(c.option) + " " + c.text);
    // Each case reopens the same dependency, so it overwrites what the case before it stored.
    DependencyEntryForm* form = ModifyDependency(buildAfterSurvey);
    ASSERT_NE(form, nullptr);
    Option(form, c.option)->click();
    Fill(form, "OffsetText", QString::fromLatin1(c.text));
    PressOk(form);
    EXPECT_EQ(Open<DependencyEntryForm>("DependencyEntryForm"), nullptr);
    EXPECT_DOUBLE_EQ(buildAfterSurvey->Offset(), c.offset);
  }
  // "0 days after" is no offset, and reopens as such.
  DependencyEntryForm* form = ModifyDependency(buildAfterSurvey);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(Option(form, "OffsetOption0")->isChecked());
  EXPECT_EQ(Field<QLineEdit>(form, "OffsetText")->text(), QString());
}

TEST_F(DependencyEntry, ModifyStoresTheChangeAndRenamesTheNode) {
  NodeOf(build)->setExpanded(true);
  // A double-click on a dependency's node opens the dialog on that dependency, so Adding() is
  // false.
  DoubleClick(NodeOf(buildAfterSurvey));
  auto* form = Open<DependencyEntryForm>("DependencyEntryForm");
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->Adding());
  Option(form, "QuickOption1")->click();  // FF
  PressOk(form);
  // FF sets both percents to 100 and keeps the prerequisite task; the node text becomes "FF: 2:
  // Survey".
  EXPECT_EQ(buildAfterSurvey->FromPercent(), 100);
  EXPECT_EQ(buildAfterSurvey->ToPercent(), 100);
  EXPECT_EQ(buildAfterSurvey->TaskRequired(), survey);
  EXPECT_EQ(NodeOf(buildAfterSurvey)->text(0), QStringLiteral("FF: 2: Survey"));
  EXPECT_TRUE(plant->Dirty());

  // A task dependency turned into a date dependency forgets its task.
  form = ModifyDependency(buildAfterSurvey);
  ASSERT_NE(form, nullptr);
  // DS turns the task prerequisite into a date; after OK the dependency has no task and its node
  // shows the date alone.
  Option(form, "QuickOption4")->click();  // DS
  Fill(form, "DateText", praxel::DateTimeText(Day(31)));
  PressOk(form);
  EXPECT_EQ(buildAfterSurvey->TaskRequired(), nullptr);
  EXPECT_EQ(buildAfterSurvey->DepDate(), Day(31));
  EXPECT_EQ(NodeOf(buildAfterSurvey)->text(0), praxel::DateTimeText(Day(31)));
}

TEST_F(DependencyEntry, CancelAndTheNotificationsLeaveNoTrace) {
  // The tree outline is recorded before anything is entered, so it can be compared once all the
  // dialogs are gone.
  const QStringList before = Outline(ProjectTreeView());
  DependencyEntryForm* form = Add(build);
  ASSERT_NE(form, nullptr);
  ChooseTask(form, commission);
  PressCancel(form);
  EXPECT_EQ(Open<DependencyEntryForm>("DependencyEntryForm"), nullptr);

  // Each notification closes an open dialog without storing the prerequisite chosen in it.
  for (const auto& notify : {Common::BroadcastNewJournal, Common::BroadcastNewThisProject}) {
    form = Add(build);
    ASSERT_NE(form, nullptr);
    ChooseTask(form, commission);
    notify();
    EXPECT_EQ(Open<DependencyEntryForm>("DependencyEntryForm"), nullptr);
  }
  // After Cancel and both notifications, build still waits only for survey and design, and Plant
  // is not marked as changed.
  EXPECT_EQ(Required(build), QList<const Ytask*>({survey, design}));
  EXPECT_EQ(Outline(ProjectTreeView()), before);
  EXPECT_FALSE(plant->Dirty());
}

// ---------------------------------------------------------------------------------------------
// Refused entries: each is checked before anything is stored, with a message that names it; the
// dialog stays open, a new dependency is not attached and an edited one keeps its values.

struct RefusalRow {
  // The row's name, used for the case name and when the row is printed.
  const char* name;
  // Fills the open form with the entry that must be refused, through the fixture's helpers.
  std::function<void(QWidget*, const DependencyEntry&)> fill;
  const char* message;  // "Title: text"; {today} and {solve days} in the user's form
};
// Lets GoogleTest print a row by its name instead of by its bytes.
void PrintTo(const RefusalRow& row, std::ostream* out) { *out << row.name; }

class DependencyRefusal : public DependencyEntry, public testing::WithParamInterface<RefusalRow> {
 protected:
  // Fills the form from the row, queues Ok for the message and presses OK. It then checks the
  // message text with its placeholders filled in, the exclamation icon and that the same form
  // stays open. Neither project may be marked as changed, and no solve may be requested.
  void ExpectRefused(DependencyEntryForm* form) {
    ASSERT_NE(form, nullptr);
    GetParam().fill(form, *this);
    prompter.Answer(praxel::AnswerOk);
    PressOk(form);
    ASSERT_FALSE(prompter.Asked().isEmpty());
    // Today's date is written the way the dialog writes dates, so the expected message matches
    // whatever day the test runs.
    const QString today = praxel::DateTimeText(praxel::ToOleDate(QDate::currentDate()));
    EXPECT_EQ(Messages().last(), QString::fromUtf8(GetParam().message)
                                     .replace(QStringLiteral("{today}"), today)
                                     .replace(QStringLiteral("{solve days}"), praxel::SolveDaysText()));
    EXPECT_EQ(praxel::IconOf(prompter.Asked().last().style), praxel::MsgExclamation);
    // The refused form is the one still open, not a fresh dialog.
    EXPECT_EQ(Open<DependencyEntryForm>("DependencyEntryForm"), form);
    EXPECT_FALSE(plant->Dirty());
    EXPECT_FALSE(fitOut->Dirty());
    EXPECT_FALSE(SolveRequested());
  }
};

TEST_P(DependencyRefusal, AddingAttachesNothing) {
  const QStringList before = Outline(ProjectTreeView());
  // Each refusal row is applied to a new dependency of build.
  ExpectRefused(Add(build));
  EXPECT_EQ(Required(build), QList<const Ytask*>({survey, design}));
  // After the refusal, Cancel must still attach nothing, and the tree must keep its outline.
  PressCancel(Open<DependencyEntryForm>("DependencyEntryForm"));
  EXPECT_EQ(Required(build), QList<const Ytask*>({survey, design}));
  EXPECT_EQ(Outline(ProjectTreeView()), before);
}

TEST_P(DependencyRefusal, ModifyingChangesNothing) {
  // The row is applied to the partial-to-start dependency on design, whose stored values must all
  // stay as they were.
  ExpectRefused(ModifyDependency(buildAfterDesign));
  EXPECT_EQ(buildAfterDesign->TaskRequired(), design);
  EXPECT_EQ(buildAfterDesign->FromPercent(), 50);
  EXPECT_EQ(buildAfterDesign->ToPercent(), 0);
  EXPECT_EQ(buildAfterDesign->Offset(), 0.0);
  EXPECT_EQ(NodeOf(buildAfterDesign)->text(0), QStringLiteral("PS: 9: Design"));
}

// Each row becomes its own case, named from the row's name by CaseName.
INSTANTIATE_TEST_SUITE_P(
    Entries, DependencyRefusal,
    testing::Values(
        RefusalRow{"DateThatIsNoDate",
                   [](QWidget* form, const DependencyEntry& t) {
                     // QuickOption4 is DS, which makes the date box the one in use; month 13 and
                     // day 45 make the text no date.
                     t.Field<QRadioButton>(form, "QuickOption4")->click();
                     t.Fill(form, "DateText", QStringLiteral("13/45/2024"));
                   },
                   "Invalid Date: The prerequisite date must be a date, such as {today}."},
        RefusalRow{"ProjectNotLoaded",
                   [](QWidget* form, const DependencyEntry& t) {
                     t.Field<QRadioButton>(form, "TaskOption")->click();
                     // setEditText types a project name that is not in the list.
                     t.Field<QComboBox>(form, "ProjectRequiredCombo")->setEditText(QStringLiteral("Mill"));
                   },
                   "Invalid Project: No loaded project is called \"Mill\". Please choose the project of the "
                   "prerequisite task from the list."},
        RefusalRow{"NoProjectChosen",
                   [](QWidget* form, const DependencyEntry& t) {
                     // FS needs a project, but the project box is left empty.
                     t.Field<QRadioButton>(form, "QuickOption0")->click();
                     t.Field<QComboBox>(form, "ProjectRequiredCombo")->setEditText(QString());
                   },
                   "Invalid Project: Please choose the project of the prerequisite task."},
        RefusalRow{"TaskNotInTheProject",
                   [](QWidget* form, const DependencyEntry& t) {
                     t.Field<QRadioButton>(form, "TaskOption")->click();
                     t.Choose(t.Field<QComboBox>(form, "ProjectRequiredCombo"), QStringLiteral("Fit-out"));
                     // Fit-out is chosen, but a task of Plant is typed.
                     t.Field<QComboBox>(form, "TaskRequiredCombo")->setEditText(QStringLiteral("9: Design"));
                   },
                   "Invalid Task: Fit-out has no task \"9: Design\" in its current journal. Please choose the "
                   "prerequisite task from the list."},
        RefusalRow{"TaskLeftOutOfTheJournal",
                   [](QWidget* form, const DependencyEntry& t) {
                     // Commission is left out of the current journal first, so typing its name
                     // must be refused like a task that does not exist.
                     t.PlantTask(12)->SetInclude(false);
                     t.Field<QRadioButton>(form, "TaskOption")->click();
                     t.Choose(t.Field<QComboBox>(form, "ProjectRequiredCombo"), QStringLiteral("Plant: Pump house"));
                     t.Field<QComboBox>(form, "TaskRequiredCombo")->setEditText(QStringLiteral("12: Commission"));
                   },
                   "Invalid Task: Plant has no task \"12: Commission\" in its current journal. Please choose the "
                   "prerequisite task from the list."},
        RefusalRow{"NoTaskChosen",
                   [](QWidget* form, const DependencyEntry& t) {
                     t.Field<QRadioButton>(form, "TaskOption")->click();
                     // A project is chosen, but no task.
                     t.Choose(t.Field<QComboBox>(form, "ProjectRequiredCombo"), QStringLiteral("Plant: Pump house"));
                   },
                   "Invalid Task: Please choose the prerequisite task."},
        RefusalRow{"TheTaskItself",
                   [](QWidget* form, const DependencyEntry& t) { t.ChooseTask(form, t.PlantTask(10)); },
                   "Circular Dependency: A task cannot depend on itself."},
        RefusalRow{"ATaskThatWaitsForIt",
                   [](QWidget* form, const DependencyEntry& t) {
                     t.Field<QRadioButton>(form, "TaskOption")->click();
                     t.Choose(t.Field<QComboBox>(form, "ProjectRequiredCombo"), QStringLiteral("Fit-out"));
                     // The message names the chosen task and the task it would wait for, in both
                     // orders, so the user can see the circle.
                     t.Choose(t.Field<QComboBox>(form, "TaskRequiredCombo"), QStringLiteral("2: Paint"));
                   },
                   "Circular Dependency: (Fit-out) 2: Paint already depends on 10: Build, directly or through "
                   "other tasks.\n\nMaking 10: Build depend on (Fit-out) 2: Paint would close a circle of "
                   "dependencies."},
        RefusalRow{"OffsetWithAnUnknownUnit",
                   [](QWidget* form, const DependencyEntry& t) {
                     // A unit the parser does not know is refused.
                     t.Field<QRadioButton>(form, "OffsetOption2")->click();
                     t.Fill(form, "OffsetText", QStringLiteral("2 fortnights"));
                   },
                   "Invalid Offset: \"2 fortnights\" is not a duration. Please type the offset as a number and a "
                   "unit, such as 1.5 days, 3 hours or 1 week."},
        RefusalRow{"OffsetOfTwoDurations",
                   [](QWidget* form, const DependencyEntry& t) {
                     t.Field<QRadioButton>(form, "OffsetOption1")->click();
                     // Only one number and one unit are accepted.
                     t.Fill(form, "OffsetText", QStringLiteral("2 days 3 hours"));
                   },
                   "Invalid Offset: \"2 days 3 hours\" is not a duration. Please type the offset as a number and "
                   "a unit, such as 1.5 days, 3 hours or 1 week."},
        RefusalRow{"OffsetBeyondTheCalendar",
                   [](QWidget* form, const DependencyEntry& t) {
                     t.Field<QRadioButton>(form, "OffsetOption2")->click();
                     // A finite number whose length in months runs past every date that the solve
                     // covers.
                     t.Fill(form, "OffsetText", QStringLiteral("200000 months"));
                   },
                   "Invalid Offset: An offset of 200000 months would carry the prerequisite beyond every date "
                   "from {solve days}."},
        RefusalRow{"OffsetAsLongAsAllTheDaysASolveDates",
                   [](QWidget* form, const DependencyEntry& t) {
                     t.Field<QRadioButton>(form, "OffsetOption1")->click();
                     // In days, and before rather than after, the offset still runs past every
                     // date the solve covers.
                     t.Fill(form, "OffsetText", QStringLiteral("3000000 days"));
                   },
                   "Invalid Offset: An offset of 3000000 days would carry the prerequisite beyond every date "
                   "from {solve days}."},
        RefusalRow{"ADateBeforeTheFirstDayASolveDates",
                   [](QWidget* form, const DependencyEntry& t) {
                     t.Field<QRadioButton>(form, "DateOption")->click();
                     // The day before the first day the solve covers.
                     t.Fill(form, "DateText", praxel::ShortDateText(-1.0));  // 12/29/1899
                   },
                   "Invalid Date: The prerequisite date must be a date from {solve days}."}),
    testsupport::CaseName());

}  // namespace

namespace {

// A prerequisite project or task whose name is longer than its list's box shows from its start,
// whether the dialog loads it or the user picks it: "Distribution warehouse, No...", never the end.
TEST_F(DependencyEntry, LongNamesShowFromTheirStart) {
  // The 120 x's make the name much wider than the project box.
  const QString longName = QStringLiteral("Distribution warehouse, Northgate: ") + QString(120, QLatin1Char('x'));
  plant->SetProjectName(longName);
  Common::BroadcastNewThisProject();
  DependencyEntryForm* form = ModifyDependency(buildAfterSurvey);
  ASSERT_NE(form, nullptr);
  QComboBox* project = List(form, "ProjectRequiredCombo");
  // The project is the prerequisite's project, loaded by the dialog when it opens.
  EXPECT_EQ(project->currentText(), plant->BuildNodeText());
  EXPECT_LT(project->lineEdit()->width(), project->fontMetrics().horizontalAdvance(project->currentText()))
      << "the name is longer than the box";
  // A cursor at 0 shows the text from its first letter; the task box must do the same.
  EXPECT_EQ(project->lineEdit()->cursorPosition(), 0);
  EXPECT_EQ(List(form, "TaskRequiredCombo")->lineEdit()->cursorPosition(), 0);
  // Choosing the project again from the list, as a user would, must also leave the cursor at the
  // start.
  Choose(project, plant->BuildNodeText());
  EXPECT_EQ(project->lineEdit()->cursorPosition(), 0);
  PressCancel(form);
}

}  // namespace
