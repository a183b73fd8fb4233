// The journal commands: the status bar's journal list, Journal > New and Set as plan. Journals
// move together: the projects under one master and every template follow the active project.

#include "Bundle.h"
#include "Common.h"
#include "FakeForms.h"
#include "JournalSwitch.h"
#include "MainForm.h"
#include "Notifications.h"
#include "Pool.h"
#include "ShellFixture.h"
#include "ShortDate.h"
#include "SolveState.h"
#include "StatusPanels.h"
#include "TestSupport.h"
#include "TreeFixture.h"
#include "OleDate.h"
#include "Yproject.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace {

// Plant with its subproject Fit-out, and Web shop on its own, all three on journals Day(0) and
// Day(7) with Day(7) current; the templates Staff (the same two journals) and Crew (Day(0) only).
// A chart window records the journal notifications.
class JournalCommands : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    RegisterFake<FakeChart>(QStringLiteral("GanttForm"));
    StartProgram();
    staff = AddTemplate(QStringLiteral("Staff"), true);
    crew = AddTemplate(QStringLiteral("Crew"));
    plant = AddProject(QStringLiteral("Plant"));
    fitOut = AddProject(QStringLiteral("Fit-out"), plant);
    webShop = AddProject(QStringLiteral("Web shop"));
    for (Yproject* project : {plant, fitOut, webShop}) project->AddJournal(Day(7));
    Common::SetThisTemplate(staff);
    Common::SetThisProject(plant);
    Common::BroadcastNewThisTemplate();
    Common::BroadcastNewThisProject();
    Show(QStringLiteral("GanttForm"));
    FormCalls().clear();
  }

  // Journal > New, answered with these texts in turn.
  void NewJournal(const QStringList& answers) {
    for (const QString& answer : answers) prompter.Type(answer);
    mainForm->Control(QStringLiteral("JournalNewMenu"))->trigger();
  }

  static qsizetype JournalNotifications() { return FormCalls().count(QStringLiteral("GanttForm.NewJournal")); }

  Ytemplate* staff = nullptr;
  Ytemplate* crew = nullptr;
  Yproject* plant = nullptr;
  Yproject* fitOut = nullptr;
  Yproject* webShop = nullptr;
};

TEST_F(JournalCommands, TheListShowsTheActiveProjectsJournals) {
  QComboBox* list = mainForm->JournalCombo();
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->itemText(1), plant->JournalNodeText(1));
  EXPECT_EQ(list->currentIndex(), 1);
  EXPECT_TRUE(list->isEnabled());
}

TEST_F(JournalCommands, ChoosingAJournalMovesTheGroupAndEveryTemplateButNotOtherProjects) {
  ChooseJournal(0);
  EXPECT_EQ(plant->Journal(), Day(0));
  EXPECT_EQ(fitOut->Journal(), Day(0));
  EXPECT_EQ(staff->Journal(), Day(0));
  EXPECT_EQ(crew->Journal(), Day(0));
  EXPECT_EQ(webShop->Journal(), Day(7));
  EXPECT_EQ(JournalNotifications(), 1);
  EXPECT_EQ(mainForm->JournalCombo()->currentIndex(), 0);

  ChooseJournal(0);  // the current one: nothing happens
  EXPECT_EQ(JournalNotifications(), 1);
}

// A journal that a project of the group or a template lacks is not chosen half way: the question
// names each one that lacks it; No leaves every journal, the list and the windows as they were;
// Yes gives each of them the journal and moves the group and every template to it.
TEST_F(JournalCommands, AJournalThatSomeLackIsOfferedToThemAndNoChangesNothing) {
  // Wiring, under Fit-out, was made on the later journal and has no other.
  auto* wiring = Common::NewY<Yproject>(ytProject);
  wiring->SetProjectName(QStringLiteral("Wiring"));
  wiring->AddJournal(Day(7));
  wiring->SetParent(fitOut);
  struct Case {
    const char* name;
    int from;  // the list entry current before
    int to;    // the entry chosen
    QString lacking;
  };
  // Each case starts where the one before left everything; Crew has the earlier journal only.
  const QList<Case> cases = {
      {"a project of the group", 1, 0, QStringLiteral("project Wiring")},
      {"a template", 0, 1, QStringLiteral("template Crew")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(mainForm->JournalCombo()->currentIndex(), c.from);
    const QList<JournalHolder*> holders{plant, fitOut, wiring, webShop, staff, crew};
    QList<double> before;
    for (const JournalHolder* holder : holders) before.append(holder->Journal());
    const QStringList entries = Entries(mainForm->JournalCombo());
    const QString panel = mainForm->SolvePanelText();
    const qsizetype asked = prompter.Asked().size();
    FormCalls().clear();

    prompter.Answer(praxel::AnswerNo);
    ChooseJournal(c.to);
    ASSERT_EQ(prompter.Asked().size(), asked + 1);
    const auto& question = prompter.Asked().last();
    EXPECT_EQ(question.title, QStringLiteral("Confirm Add Journal"));
    const QString date = praxel::ShortDateText(Day(c.to == 0 ? 0 : 7));
    EXPECT_EQ(question.text,
              QStringLiteral("The projects of a group and every template go to a journal together, and these have no "
                             "journal of ") +
                  date + QStringLiteral(":\n\n  ") + c.lacking +
                  QStringLiteral("\n\nIf you continue, PRAXEL will add a journal of ") + date +
                  QStringLiteral(" to each of them and make it current.  If you do not, every project and template "
                                 "stays on its journal.\n\nDo you wish to continue?"));
    for (qsizetype i = 0; i < holders.size(); ++i) EXPECT_EQ(holders.at(i)->Journal(), before.at(i)) << i;
    EXPECT_EQ(Entries(mainForm->JournalCombo()), entries);
    EXPECT_EQ(mainForm->JournalCombo()->currentIndex(), c.from);
    EXPECT_EQ(mainForm->SolvePanelText(), panel);
    EXPECT_EQ(JournalNotifications(), 0);

    prompter.Answer(praxel::AnswerYes);
    ChooseJournal(c.to);
    for (const JournalHolder* holder : {plant, fitOut, wiring}) EXPECT_EQ(holder->Journal(), Day(c.to == 0 ? 0 : 7));
    EXPECT_EQ(staff->Journal(), plant->Journal());
    EXPECT_EQ(crew->Journal(), plant->Journal());
    EXPECT_EQ(webShop->Journal(), Day(7));
    EXPECT_EQ(wiring->JournalDates, (QList<double>{Day(0), Day(7)}));
    EXPECT_EQ(crew->JournalDates, (QList<double>{Day(0), Day(7)}).mid(0, c.to + 1));
    EXPECT_EQ(JournalNotifications(), 1);
    EXPECT_EQ(mainForm->JournalCombo()->currentIndex(), c.to);
  }
}

TEST_F(JournalCommands, WithOnlyATemplateTheListHoldsItsDatesAndMovesItAlone) {
  Common::SetThisProject(nullptr);
  Common::BroadcastNewThisProject();  // the chart closes with its project
  Show(QStringLiteral("GanttForm"));
  FormCalls().clear();
  QComboBox* list = mainForm->JournalCombo();
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->itemText(0), praxel::ShortDateText(Day(0)));
  ChooseJournal(0);
  EXPECT_EQ(staff->Journal(), Day(0));
  EXPECT_EQ(plant->Journal(), Day(7));
  EXPECT_EQ(JournalNotifications(), 1);
}

TEST_F(JournalCommands, WithNothingLoadedTheListIsOffAndNewWarns) {
  Common::FreeAllMemory();
  Common::BroadcastNewThisProject();
  Common::BroadcastNewThisTemplate();
  EXPECT_EQ(mainForm->JournalCombo()->currentText(), QStringLiteral("<journal n/a>"));
  EXPECT_FALSE(mainForm->JournalCombo()->isEnabled());
  prompter.Answer(praxel::AnswerOk);
  mainForm->Control(QStringLiteral("JournalNewMenu"))->trigger();
  ASSERT_EQ(prompter.Asked().size(), 1);
  EXPECT_EQ(prompter.Asked().at(0).title, QStringLiteral("No Projects in Memory"));
}

TEST_F(JournalCommands, NewAddsTheJournalToTheGroupAndEveryTemplateAndTellsEveryWindow) {
  NewJournal({praxel::ShortDateText(Day(-7))});
  ASSERT_EQ(prompter.Asked().size(), 1);
  EXPECT_EQ(prompter.Asked().at(0).title, QStringLiteral("Enter New Journal Date"));
  EXPECT_EQ(prompter.Asked().at(0).text, QStringLiteral("Please enter a new journal date:"));
  for (JournalHolder* holder : std::initializer_list<JournalHolder*>{plant, fitOut, staff, crew}) {
    EXPECT_EQ(holder->JournalDates.first(), Day(-7));
    EXPECT_EQ(holder->Journal(), Day(-7));
  }
  EXPECT_EQ(webShop->NumJournals, 2);
  EXPECT_EQ(mainForm->JournalCombo()->count(), 3);
  EXPECT_EQ(mainForm->JournalCombo()->currentIndex(), 0);
  // The views and the status bar follow the new journal.
  EXPECT_EQ(JournalNotifications(), 1);
}

TEST_F(JournalCommands, NewWithTheActiveDateSaysSoAndChangesNothing) {
  prompter.Answer(praxel::AnswerOk);
  NewJournal({praxel::ShortDateText(Day(7))});
  ASSERT_EQ(prompter.Asked().size(), 2);
  EXPECT_EQ(prompter.Asked().at(1).title, QStringLiteral("Journal Already Active"));
  EXPECT_EQ(prompter.Asked().at(1).text,
            QStringLiteral("The active journal has a date of ") + praxel::ShortDateText(Day(7)) + QStringLiteral("."));
  EXPECT_EQ(plant->NumJournals, 2);
  EXPECT_EQ(JournalNotifications(), 0);
}

TEST_F(JournalCommands, NewWithAnotherJournalsDateMakesThatOneActive) {
  prompter.Answer(praxel::AnswerOk);
  NewJournal({praxel::ShortDateText(Day(0))});
  ASSERT_EQ(prompter.Asked().size(), 2);
  EXPECT_EQ(prompter.Asked().at(1).title, QStringLiteral("Journal Already Exists"));
  EXPECT_EQ(plant->NumJournals, 2);
  EXPECT_EQ(plant->Journal(), Day(0));
  EXPECT_EQ(fitOut->Journal(), Day(0));
  EXPECT_EQ(staff->Journal(), Day(0));
  EXPECT_EQ(mainForm->JournalCombo()->currentIndex(), 0);
  EXPECT_EQ(JournalNotifications(), 1);
}

TEST_F(JournalCommands, NewAsksAgainAfterTextThatIsNoDateAndACancelChangesNothing) {
  NewJournal({QStringLiteral("abc"), QString()});
  ASSERT_EQ(prompter.Asked().size(), 2);
  EXPECT_EQ(prompter.Asked().at(0).defaultText, QString());
  EXPECT_EQ(prompter.Asked().at(1).defaultText, QStringLiteral("abc"));
  EXPECT_EQ(plant->NumJournals, 2);
  EXPECT_EQ(JournalNotifications(), 0);
}

TEST_F(JournalCommands, SetAsPlanMarksTheCurrentJournalOfEveryProjectOfTheGroup) {
  Yproject* wiring = AddProject(QStringLiteral("Wiring"), fitOut);
  wiring->AddJournal(Day(7));
  mainForm->Control(QStringLiteral("JournalSetAsPlanMenu"))->trigger();
  for (const Yproject* project : {plant, fitOut, wiring}) EXPECT_EQ(project->PlanIndex, 1) << project->ProjectName().toStdString();
  EXPECT_EQ(webShop->PlanIndex, 0);
  EXPECT_EQ(JournalNotifications(), 1);
  EXPECT_EQ(mainForm->JournalCombo()->itemText(1), plant->JournalNodeText(1));
}

// A file that an earlier version wrote with a group half switched (Fit-out on the earlier journal,
// Plant on the later, Crew without the later) opens as it was. Set as plan brings the group to the
// active project's journal first, as choosing that journal would, never to an internal error: it
// names what lacks the journal; No leaves every journal and plan as they were; Yes gives Crew the
// journal and marks the group's plan there.
TEST_F(JournalCommands, SetAsPlanBringsAGroupThatAFileLeftOnTwoJournalsToOne) {
  fitOut->SetJournal(Day(0));
  const QString path = testsupport::DataFolderPath(QStringLiteral("half-switched.pxa"));
  ASSERT_TRUE(Bundle::SaveAll(path));
  Common::FreeAllMemory();
  dialogs.OpenAnswer(path);
  mainForm->Control(QStringLiteral("FileOpenMenu"))->trigger();
  plant = Common::Projects().Find(QStringLiteral("Plant"));
  fitOut = Common::Projects().Find(QStringLiteral("Fit-out"));
  crew = Common::Templates().Find(QStringLiteral("Crew"));
  ASSERT_EQ(Common::ThisProject(), plant);
  ASSERT_EQ(plant->Journal(), Day(7));
  ASSERT_EQ(fitOut->Journal(), Day(0));
  const qsizetype asked = prompter.Asked().size();

  prompter.Answer(praxel::AnswerNo);
  mainForm->Control(QStringLiteral("JournalSetAsPlanMenu"))->trigger();
  ASSERT_EQ(prompter.Asked().size(), asked + 1);
  EXPECT_EQ(prompter.Asked().last().title, QStringLiteral("Confirm Add Journal"));
  EXPECT_TRUE(prompter.Asked().last().text.contains(QStringLiteral(":\n\n  template Crew\n\n")))
      << prompter.Asked().last().text.toStdString();
  EXPECT_EQ(fitOut->Journal(), Day(0));
  EXPECT_EQ(crew->NumJournals, 1);
  EXPECT_EQ(plant->PlanIndex, 0);
  EXPECT_EQ(fitOut->PlanIndex, 0);

  prompter.Answer(praxel::AnswerYes);
  mainForm->Control(QStringLiteral("JournalSetAsPlanMenu"))->trigger();
  ASSERT_EQ(prompter.Asked().size(), asked + 2);
  for (const Yproject* project : {plant, fitOut}) {
    EXPECT_EQ(project->Journal(), Day(7)) << project->ProjectName().toStdString();
    EXPECT_EQ(project->PlanIndex, 1) << project->ProjectName().toStdString();
  }
  for (const Ytemplate* templ : Common::Templates()) EXPECT_EQ(templ->Journal(), Day(7));
  EXPECT_EQ(mainForm->JournalCombo()->itemText(1), plant->JournalNodeText(1));
}

// The sample plan (Warehouse with its subproject Warehouse fit-out, and Office move, each on 2 Mar
// and 6 Apr 2026 with the later current, and two templates with the same journals) combined with a
// file of one template, Yard, whose only journal is of another date: File > Open, then File > Open
// again answering No.
class CombinedJournals : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    AddTemplate(QStringLiteral("Yard"));
    const QString yardFile = testsupport::DataFolderPath(QStringLiteral("yard.pxa"));
    QDir().mkpath(QFileInfo(yardFile).path());
    ASSERT_TRUE(Bundle::SaveAll(yardFile));
    Common::FreeAllMemory();
    StartProgram();
    Open(QStringLiteral(PRAXEL_SAMPLE));
    prompter.Answer(praxel::AnswerNo);
    Open(yardFile);
    ASSERT_EQ(prompter.Asked().size(), 1);  // whether to delete what is loaded first
    warehouse = Common::Projects().Find(QStringLiteral("Warehouse"));
    fitOut = Common::Projects().Find(QStringLiteral("Warehouse fit-out"));
    yard = Common::Templates().Find(QStringLiteral("Yard"));
    ASSERT_NE(warehouse, nullptr);
    ASSERT_NE(fitOut, nullptr);
    ASSERT_NE(yard, nullptr);
    ASSERT_EQ(Common::ThisProject(), warehouse);
    ASSERT_EQ(warehouse->CurrentIndex, 1);
  }

  void Open(const QString& path) {
    dialogs.OpenAnswer(path);
    mainForm->Control(QStringLiteral("FileOpenMenu"))->trigger();
  }

  Yproject* warehouse = nullptr;
  Yproject* fitOut = nullptr;
  Ytemplate* yard = nullptr;
};

// Choosing the earlier journal names the template that lacks it; No leaves the tree, the list
// and the status bar as they were, and every project and template on its journal; Yes gives Yard
// the journal and the group and every template go to it.
TEST_F(CombinedJournals, ATemplateWithoutTheChosenDateIsNamedAndNoChangesNothing) {
  const double earlier = warehouse->JournalDates.at(0);
  const double later = warehouse->JournalDates.at(1);
  const QStringList outline = Outline(ProjectTreeView());
  const QStringList entries = Entries(mainForm->JournalCombo());
  const QString panel = mainForm->SolvePanelText();

  prompter.Answer(praxel::AnswerNo);
  ChooseJournal(0);
  ASSERT_EQ(prompter.Asked().size(), 2);
  EXPECT_EQ(prompter.Asked().last().title, QStringLiteral("Confirm Add Journal"));
  EXPECT_TRUE(prompter.Asked().last().text.contains(QStringLiteral(":\n\n  template Yard\n\nIf you continue")))
      << prompter.Asked().last().text.toStdString();
  EXPECT_EQ(warehouse->Journal(), later);
  EXPECT_EQ(fitOut->Journal(), later);
  for (const Ytemplate* templ : Common::Templates()) {
    EXPECT_EQ(templ->Journal(), templ == yard ? Day(0) : later) << templ->TemplateName().toStdString();
  }
  EXPECT_EQ(yard->NumJournals, 1);
  EXPECT_EQ(Outline(ProjectTreeView()), outline);
  EXPECT_EQ(Entries(mainForm->JournalCombo()), entries);
  EXPECT_EQ(mainForm->JournalCombo()->currentIndex(), 1);
  EXPECT_EQ(mainForm->SolvePanelText(), panel);
  SaveScreenshot(QStringLiteral("journal-not-chosen.png"));

  prompter.Answer(praxel::AnswerYes);
  ChooseJournal(0);
  EXPECT_EQ(warehouse->Journal(), earlier);
  EXPECT_EQ(fitOut->Journal(), earlier);
  for (const Ytemplate* templ : Common::Templates()) EXPECT_EQ(templ->Journal(), earlier);
  EXPECT_EQ(yard->JournalDates, (QList<double>{Day(0), earlier}));
  EXPECT_EQ(mainForm->JournalCombo()->currentIndex(), 0);
  EXPECT_EQ(Entries(mainForm->JournalCombo()).at(0), warehouse->JournalNodeText(0));
}

// The sample plan given a third journal, 1 July 2026, and re-baselined on 6 April (Journal > Set as
// plan there), then looked at on 1 July, each step solved as the window solves it. The plan
// journal keeps what its own solve gave it whichever journals are looked at afterwards, and so do
// the late dates of 1 July, which aim at the finish the plan journal holds.
class PlanJournalCommands : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
    dialogs.OpenAnswer(QStringLiteral(PRAXEL_SAMPLE));
    mainForm->Control(QStringLiteral("FileOpenMenu"))->trigger();
    warehouse = Common::Projects().Find(QStringLiteral("Warehouse"));
    ASSERT_NE(warehouse, nullptr);
    ASSERT_TRUE(SolveSynced());
    NewJournal(QDate(2026, 7, 1));
    ASSERT_EQ(warehouse->NumJournals, 3);
    ChooseJournal(1);
    ASSERT_TRUE(SolveSynced()) << Solve::SolveMessage().toStdString();
    mainForm->Control(QStringLiteral("JournalSetAsPlanMenu"))->trigger();
    ASSERT_TRUE(SolveSynced()) << Solve::SolveMessage().toStdString();
    ASSERT_EQ(warehouse->PlanIndex, 1);
    ChooseJournal(2);
    ASSERT_TRUE(SolveSynced()) << Solve::SolveMessage().toStdString();
  }

  void NewJournal(const QDate& date) {
    prompter.Type(praxel::ShortDateText(praxel::ToOleDate(date)));
    mainForm->Control(QStringLiteral("JournalNewMenu"))->trigger();
    ASSERT_TRUE(SolveSynced());
  }

  // Solves as the window does; Office move, outside Warehouse's group, is brought to the chosen
  // date from the solver's panel, as the user answers its box.
  bool SolveSynced() {
    if (SolveNow()) return true;
    if (!Solve::SolveMessage().startsWith(QStringLiteral("Journal sync error"))) return false;
    prompter.Answer(praxel::AnswerYes);
    ClickPanel(mainForm->Panels()->SolvePanel());
    return SolveNow();
  }

  // Every task's dates and costs in the plan journal, or in the current one, of its project. Of the
  // plan journals only those after the first journal: Office move keeps its plan on 2 March, which
  // a look at 2 March solves.
  static QStringList Dates(bool plan) {
    QStringList dates;
    for (Yproject* project : Common::Projects()) {
      if (plan && project->JournalDates.at(project->PlanIndex) < praxel::ToOleDate(QDate(2026, 4, 6))) continue;
      const JournalSwitch journal(project, plan ? project->PlanIndex : project->CurrentIndex);
      for (const Ytask* task : project->TaskList) {
        QStringList fields{project->ProjectName(), QString::number(task->TaskID())};
        for (const double date : {task->EarlyStart(), task->EarlyFinish(), task->LateStart(), task->LateFinish()}) {
          fields << praxel::ShortDateText(date) + QStringLiteral(" ") + QString::number(date, 'g', 17);
        }
        fields << QString::number(task->LaborCost().ToDouble(), 'g', 17)
               << QString::number(task->MaterialCost().ToDouble(), 'g', 17);
        dates << fields.join(QLatin1Char(' '));
      }
    }
    return dates;
  }

  Yproject* warehouse = nullptr;
};

// Looking at the first journal and back: the plan journal and the late dates and slack of 1 July
// are those of the plan never looked at so.
TEST_F(PlanJournalCommands, LookingAtAnEarlierJournalAndBackChangesNothing) {
  const QStringList plan = Dates(true);
  const QStringList current = Dates(false);

  ChooseJournal(0);
  ASSERT_TRUE(SolveSynced()) << Solve::SolveMessage().toStdString();
  EXPECT_EQ(Dates(true), plan);
  ChooseJournal(2);
  ASSERT_TRUE(SolveSynced()) << Solve::SolveMessage().toStdString();
  EXPECT_EQ(Dates(true), plan);
  EXPECT_EQ(Dates(false), current);
}

// A new journal before every other one, and back to 1 July: the plan journal is where it was and
// holds what it held.
TEST_F(PlanJournalCommands, ANewFirstJournalLeavesThePlanJournalAlone) {
  const QStringList plan = Dates(true);
  const QStringList current = Dates(false);
  NewJournal(QDate(2026, 2, 1));
  ASSERT_EQ(warehouse->NumJournals, 4);
  ASSERT_EQ(warehouse->CurrentIndex, 0);
  EXPECT_EQ(warehouse->PlanIndex, 2);
  EXPECT_EQ(Dates(true), plan);
  ChooseJournal(3);
  ASSERT_TRUE(SolveSynced()) << Solve::SolveMessage().toStdString();
  EXPECT_EQ(Dates(true), plan);
  EXPECT_EQ(Dates(false), current);
}

}  // namespace
