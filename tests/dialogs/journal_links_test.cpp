// Journals across linked projects, driven as the user drives them on the sample plan: Project >
// New, Subproject Entry, the journal list, Journal > New and the trees' Delete. After each road
// every journal of every loaded project solves, and the saved file holds what the questions said.

#include "SampleJournals.h"

#include "Bundle.h"
#include "ByJournal.h"
#include "Common.h"
#include "DateDependencies.h"
#include "DependencyEntryForm.h"
#include "EntryForm.h"
#include "MainForm.h"
#include "Notifications.h"
#include "ProjectEntryForm.h"
#include "ShortDate.h"
#include "SolveState.h"
#include "SubprojectEntryForm.h"
#include "TestSupport.h"
#include "TreeNodes.h"
#include "Yassignment.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QSet>
#include <QTreeWidgetItem>

#include <algorithm>

namespace {

// A master given a journal dated before it took its subproject holds the task that stands for
// the subproject left out there, as a task added on a later journal is, and so every task, of any
// project, that can start only after it; the subproject's own earlier journals stay as they were.
// A link made on such a journal holds there and no later than the link that was there before.
// Every road to such a journal leaves every journal solvable, in memory and in the saved file.
class EarlierMasterJournals;

using EarlierJournalRoad = WindowRoad<EarlierMasterJournals>;

class EarlierMasterJournals : public SampleJournals, public testing::WithParamInterface<EarlierJournalRoad> {
 public:
  // Programme on 6 April over Warehouse; with Warehouse active, 2 March chosen: Programme lacks it
  // and is offered it.
  void ConfirmAddJournal() {
    ProgrammeOverWarehouse();
    MarchChosenOnWarehouse();
  }

  // Warehouse made active and 2 March chosen: Programme lacks it and is offered it.
  void MarchChosenOnWarehouse() {
    MakeActive(Find(QStringLiteral("Warehouse")));
    ChooseDate(march, true);
    ASSERT_FALSE(prompter.Asked().isEmpty());
    EXPECT_EQ(prompter.Asked().last().title, QStringLiteral("Confirm Add Journal"));
    EXPECT_TRUE(prompter.Asked().last().text.contains(QStringLiteral("\n  project Programme\n")))
        << prompter.Asked().last().text.toStdString();
    const Yproject* programme = Find(QStringLiteral("Programme"));
    ASSERT_EQ(programme->JournalDates, (QList<double>{march, april}));
    EXPECT_EQ(StandingTask(programme, Find(QStringLiteral("Warehouse")))->IncludeField().Field().Values(),
              (QList<bool>{false, true}));
  }

  // Journal > New on Programme with a date before every other: its group and the templates get it.
  void NewEarlierJournal() {
    ProgrammeOverWarehouse();
    NewJournal(march - 29);
    ASSERT_EQ(Find(QStringLiteral("Programme"))->JournalDates, (QList<double>{march - 29, april}));
    EXPECT_EQ(Find(QStringLiteral("Warehouse"))->Journal(), march - 29);
  }

  // Programme made on 1 July: the link takes Warehouse's group there; then 6 April chosen with
  // Warehouse active.
  void ProgrammeOnALaterDate() {
    ProgrammeOverWarehouse(july);
    MakeActive(Find(QStringLiteral("Warehouse")));
    ChooseDate(april, true);
    EXPECT_EQ(Find(QStringLiteral("Programme"))->Journal(), april);
  }

  // K1 over K2, which has an earlier journal of its own; that date chosen with K2 active.
  void TwoNewProjects() {
    PairOfNewProjects();
    MakeActive(Find(QStringLiteral("K2")));
    ChooseDate(march - 1, true);
    EXPECT_EQ(Find(QStringLiteral("K1"))->Journal(), march - 1);
  }

  // Programme's task 2 can start only when Warehouse, its task 1, finishes, and its task 3 only
  // after task 2: neither was there before the link; 2 March chosen with Warehouse active.
  void TasksWaitingForTheLink() {
    ProgrammeOverWarehouse();
    TasksWaitingFor(StandingTask(Find(QStringLiteral("Programme")), Find(QStringLiteral("Warehouse"))));
    MarchChosenOnWarehouse();
    for (const char* id : {"2", "3"}) {
      EXPECT_EQ(Find(QStringLiteral("Programme"))->TaskList.Find(QString::fromLatin1(id))->IncludeField().Field().Values(),
                (QList<bool>{false, true}))
          << id;
    }
  }

  // Programme made on 1 July over Warehouse, with the two tasks waiting for the link; 6 April
  // chosen with Warehouse active.
  void TasksWaitingForALaterLink() {
    ProgrammeOverWarehouse(july);
    TasksWaitingFor(StandingTask(Find(QStringLiteral("Programme")), Find(QStringLiteral("Warehouse"))));
    MakeActive(Find(QStringLiteral("Warehouse")));
    ChooseDate(april, true);
    ASSERT_EQ(Find(QStringLiteral("Programme"))->JournalDates, (QList<double>{april, july}));
  }

  // The tasks waiting for the link on 2 March, then Journal > New between 2 March and 6 April,
  // with Warehouse active and with Programme active: on 2 March each is a group of its own.
  void NewJournalsBetween() {
    TasksWaitingForTheLink();
    NewJournal(march + 14);
    MakeActive(Find(QStringLiteral("Programme")));
    NewJournal(march + 21);
    EXPECT_EQ(Find(QStringLiteral("Programme"))->JournalDates, (QList<double>{march, march + 21, april}));
    EXPECT_EQ(Find(QStringLiteral("Warehouse"))->JournalDates, (QList<double>{march, march + 14, april}));
  }

  // A project of its own, made on 6 April, whose task can start only when Programme's task that
  // stands for Warehouse finishes. Programme gets 2 March as Warehouse's group chooses it; the
  // project gets it by Journal > New, before Programme or after.
  void AProjectOutsideWaitingForTheLink(bool outsideFirst) {
    ProgrammeOverWarehouse();
    const Ytask* standing = StandingTask(Find(QStringLiteral("Programme")), Find(QStringLiteral("Warehouse")));
    Yproject* outside = NewProject(QStringLiteral("Outside"), april);
    ASSERT_NE(outside, nullptr);
    Ytask* opening = NewTask(QStringLiteral("Opening"));
    ASSERT_NE(opening, nullptr);
    WaitFor(opening, standing);
    if (outsideFirst) NewJournal(march);
    MakeActive(Find(QStringLiteral("Warehouse")));
    ChooseDate(march, true);
    if (!outsideFirst) {
      MakeActive(outside);
      NewJournal(march);
    }
    ASSERT_EQ(outside->JournalDates, (QList<double>{march, april}));
    EXPECT_EQ(opening->IncludeField().Field().Values(), (QList<bool>{false, true}));
  }
  void OutsideGetsTheDateFirst() { AProjectOutsideWaitingForTheLink(true); }
  void OutsideGetsTheDateLast() { AProjectOutsideWaitingForTheLink(false); }

  // After the link reached Programme's new 2 March journal, Programme links Warehouse again on
  // 2 March, where Warehouse stands alone: the new task holds it on 2 March, the first task on
  // 6 April, one task for Warehouse in each journal.
  void LinkAgainOnTheEarlierDate() {
    ConfirmAddJournal();
    Yproject* programme = Find(QStringLiteral("Programme"));
    Yproject* warehouse = Find(QStringLiteral("Warehouse"));
    MakeActive(programme);
    ASSERT_EQ(programme->Journal(), march);
    Link(warehouse);
    EXPECT_EQ(warehouse->ParentField().Get(0), programme);
    EXPECT_EQ(warehouse->ParentField().Get(1), programme);
    const Ytask* first = programme->TaskList.Find(QStringLiteral("1"));
    const Ytask* second = programme->TaskList.Find(QStringLiteral("2"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Subproject(), warehouse);
    EXPECT_EQ(first->IncludeField().Field().Values(), (QList<bool>{false, true}));
    EXPECT_EQ(second->IncludeField().Field().Values(), (QList<bool>{true, false}));
    warehouseAloneInMarch = false;
  }

  // After Programme's link reached its new 2 March journal, a second programme made on 2 March
  // links Warehouse there: it holds Warehouse on 2 March, Programme on 6 April.
  void AnotherMasterOnTheEarlierDate() {
    ConfirmAddJournal();
    Yproject* second = NewProject(QStringLiteral("Second programme"), march);
    ASSERT_NE(second, nullptr);
    Yproject* warehouse = Find(QStringLiteral("Warehouse"));
    Link(warehouse);
    EXPECT_EQ(warehouse->ParentField().Get(warehouse->JournalInForce(march)), second);
    EXPECT_EQ(warehouse->ParentField().Get(warehouse->JournalInForce(april)), Find(QStringLiteral("Programme")));
    warehouseAloneInMarch = false;
  }

  // After the link made again on 2 March, the task that stands for Warehouse deleted there (the
  // later link stays), or on 6 April (the earlier one stays).
  void DeleteTheEarlierLink() { DeleteALinkOn(march); }
  void DeleteTheLaterLink() { DeleteALinkOn(april); }
  void DeleteALinkOn(double date) {
    LinkAgainOnTheEarlierDate();
    Yproject* programme = Find(QStringLiteral("Programme"));
    Yproject* warehouse = Find(QStringLiteral("Warehouse"));
    ChooseDate(date);
    Ytask* standing = nullptr;
    for (Ytask* task : programme->TaskList) {
      if (task->Include() && task->Subproject() == warehouse) standing = task;
    }
    ASSERT_NE(standing, nullptr);
    Press(NodeOf(standing));
    mainForm->UpdatePopupMenu(Common::NodeTag(NodeOf(standing)), standing);
    prompter.Answer(praxel::AnswerYes);
    Click(QStringLiteral("PopupDeleteMenu"));
    EXPECT_EQ(warehouse->ParentField().Get(warehouse->JournalInForce(date)), nullptr);
    const double other = date == march ? april : march;
    EXPECT_EQ(warehouse->ParentField().Get(warehouse->JournalInForce(other)), programme);
  }

  // After Programme's link reached its new 2 March journal, where Warehouse stands alone, Warehouse
  // takes Programme as its subproject there: the link holds on 2 March and stops at 6 April, where
  // Programme holds Warehouse, so that no journal holds two projects that hold each other.
  void LinkedTheOtherWayOnTheEarlierDate() {
    ConfirmAddJournal();
    Yproject* programme = Find(QStringLiteral("Programme"));
    Yproject* warehouse = Find(QStringLiteral("Warehouse"));
    ASSERT_EQ(Common::ThisProject(), warehouse);
    ASSERT_EQ(warehouse->Journal(), march);
    Link(programme);
    EXPECT_EQ(programme->ParentField().Values(), (QList<Yproject*>{warehouse, nullptr}));
    EXPECT_EQ(warehouse->ParentField().Values(), (QList<Yproject*>{nullptr, programme}));
    EXPECT_EQ(StandingTask(warehouse, programme)->IncludeField().Field().Values(), (QList<bool>{true, false}));
    ChooseDate(april);
    EXPECT_EQ(warehouse->Master(), programme);
  }

  // Programme takes Warehouse on 6 April and lets it go on 1 July; Warehouse goes back to 2 March
  // alone, where Programme gets a journal by Journal > New and links it again, and so does it on
  // 1 July: three tasks, each standing for Warehouse where Programme holds it.
  void UnlinkedThenLinkedAgainOnTwoDates() {
    ProgrammeOverWarehouse();
    Yproject* programme = Find(QStringLiteral("Programme"));
    Yproject* warehouse = Find(QStringLiteral("Warehouse"));
    NewJournal(july);
    DeleteThroughTheTree(StandingTask(programme, warehouse));
    ASSERT_EQ(warehouse->Parent(), nullptr);
    MakeActive(warehouse);
    ChooseDate(march);
    MakeActive(programme);
    NewJournal(march);
    ASSERT_EQ(programme->Journal(), march);
    Link(warehouse);
    ChooseDate(july);
    Link(warehouse);
    EXPECT_EQ(warehouse->ParentField().Values(), (QList<Yproject*>{programme, programme, programme}));
    warehouseAloneInMarch = false;
  }

  // Warehouse holding Programme on 2 March and Programme holding Warehouse on 6 April, given
  // journals between, after and before them by Journal > New.
  void NewJournalsAroundLinksBothWays() {
    LinkedTheOtherWayOnTheEarlierDate();
    MakeActive(Find(QStringLiteral("Warehouse")));
    ChooseDate(march);
    NewJournal(march + 14);
    ChooseDate(april);
    NewJournal(july);
    NewJournal(march - 14);
    warehouseAloneInMarch = false;
  }

  // The pair linked into a third project made on 1 July, which then gets a journal before every
  // other by Journal > New.
  void PairLinkedIntoAThirdProject() {
    PairOfNewProjects();
    NewProject(QStringLiteral("Third"), july);
    Link(Find(QStringLiteral("K1")));
    NewJournal(march - 29);
    for (const char* name : {"Third", "K1", "K2"}) {
      EXPECT_EQ(Find(QString::fromLatin1(name))->Journal(), march - 29) << name;
    }
  }

 protected:
  // Tasks 2 and 3 of the active project: 2 waits for `standing`, 3 for 2.
  void TasksWaitingFor(const Ytask* standing) {
    Ytask* handover = NewTask(QStringLiteral("Handover"));
    ASSERT_NE(handover, nullptr);
    WaitFor(handover, standing);
    Ytask* opening = NewTask(QStringLiteral("Opening"));
    ASSERT_NE(opening, nullptr);
    WaitFor(opening, handover);
  }

  // Whether Warehouse is left standing alone on 2 March (no road but a link made there).
  bool warehouseAloneInMarch = true;

  // K1 on 6 April over K2, made on 1 March.
  void PairOfNewProjects() {
    Yproject* k2 = NewProject(QStringLiteral("K2"), march - 1);
    Yproject* k1 = NewProject(QStringLiteral("K1"), april);
    ASSERT_NE(k2, nullptr);
    ASSERT_NE(k1, nullptr);
    Link(k2);
    ASSERT_EQ(k2->JournalDates, (QList<double>{march - 1, april}));
    ASSERT_EQ(k2->ParentField().Values(), (QList<Yproject*>{nullptr, k1}));
  }

  // Where a master's task for a subproject is included, the subproject is held by that master,
  // and by that task alone.
  static void ExpectStandingTasksMatchTheLinks() {
    for (Yproject* master : Common::Projects()) {
      QSet<std::pair<int, const Yproject*>> held;
      for (Ytask* task : master->TaskList) {
        const Yproject* child = task->Subproject();
        if (child == nullptr) continue;
        for (int journal = 0; journal < master->NumJournals; ++journal) {
          const double date = master->JournalDates.at(journal);
          if (!task->IncludeField().In(journal)) continue;
          EXPECT_FALSE(held.contains({journal, child}))
              << "two tasks of " << master->ProjectName().toStdString() << " stand for " << child->ProjectName().toStdString()
              << " on " << praxel::ShortDateText(date).toStdString();
          held.insert({journal, child});
          EXPECT_EQ(child->ParentField().Get(child->JournalInForce(date)), master)
              << master->ProjectName().toStdString() << " holds " << child->ProjectName().toStdString() << " on "
              << praxel::ShortDateText(date).toStdString();
        }
      }
    }
    // A project that is a subproject on a date has its master's task standing for it there.
    for (const Yproject* child : Common::Projects()) {
      for (int journal = 0; journal < child->NumJournals; ++journal) {
        const Yproject* master = child->ParentField().Get(journal);
        if (master == nullptr) continue;
        const int held = master->JournalInForce(child->JournalDates.at(journal));
        const auto stands = [&](const Ytask* task) { return task->Subproject() == child && task->IncludeField().In(held); };
        EXPECT_TRUE(std::any_of(master->TaskList.begin(), master->TaskList.end(), stands))
            << child->ProjectName().toStdString() << " is claimed by " << master->ProjectName().toStdString()
            << " on " << praxel::ShortDateText(child->JournalDates.at(journal)).toStdString() << " with no task for it";
      }
    }
  }
};

TEST_P(EarlierMasterJournals, LeaveTheStandingTaskOutAndEveryJournalSolves) {
  (this->*GetParam().walk)();
  if (HasFatalFailure()) return;
  // Warehouse's own journals of before the link are as they were: it stands alone there.
  const Yproject* warehouse = Find(QStringLiteral("Warehouse"));
  for (int journal = 0; journal < warehouse->NumJournals && warehouseAloneInMarch; ++journal) {
    if (warehouse->JournalDates.at(journal) <= march) EXPECT_EQ(warehouse->ParentField().Get(journal), nullptr);
  }
  ExpectStandingTasksMatchTheLinks();
  ExpectEveryJournalSolves();

  SaveAndOpenAgain(QStringLiteral("earlier-master.pxa"));
  ExpectStandingTasksMatchTheLinks();
  ExpectEveryJournalSolves();
  // What was read is saved as it was read.
  const QString again = SaveAndOpenAgain(QStringLiteral("earlier-master-again.pxa"));
  EXPECT_EQ(FileText(SaveAndOpenAgain(QStringLiteral("earlier-master-third.pxa"))), FileText(again));
}

INSTANTIATE_TEST_SUITE_P(
    Roads, EarlierMasterJournals,
    testing::Values(EarlierJournalRoad{"ConfirmAddJournal", &EarlierMasterJournals::ConfirmAddJournal},
                    EarlierJournalRoad{"NewEarlierJournal", &EarlierMasterJournals::NewEarlierJournal},
                    EarlierJournalRoad{"ProgrammeOnALaterDate", &EarlierMasterJournals::ProgrammeOnALaterDate},
                    EarlierJournalRoad{"TwoNewProjects", &EarlierMasterJournals::TwoNewProjects},
                    EarlierJournalRoad{"PairLinkedIntoAThirdProject",
                                       &EarlierMasterJournals::PairLinkedIntoAThirdProject},
                    EarlierJournalRoad{"TasksWaitingForTheLink", &EarlierMasterJournals::TasksWaitingForTheLink},
                    EarlierJournalRoad{"TasksWaitingForALaterLink", &EarlierMasterJournals::TasksWaitingForALaterLink},
                    EarlierJournalRoad{"NewJournalsBetween", &EarlierMasterJournals::NewJournalsBetween},
                    EarlierJournalRoad{"OutsideGetsTheDateFirst", &EarlierMasterJournals::OutsideGetsTheDateFirst},
                    EarlierJournalRoad{"OutsideGetsTheDateLast", &EarlierMasterJournals::OutsideGetsTheDateLast},
                    EarlierJournalRoad{"LinkAgainOnTheEarlierDate", &EarlierMasterJournals::LinkAgainOnTheEarlierDate},
                    EarlierJournalRoad{"AnotherMasterOnTheEarlierDate",
                                       &EarlierMasterJournals::AnotherMasterOnTheEarlierDate},
                    EarlierJournalRoad{"DeleteTheEarlierLink", &EarlierMasterJournals::DeleteTheEarlierLink},
                    EarlierJournalRoad{"DeleteTheLaterLink", &EarlierMasterJournals::DeleteTheLaterLink},
                    EarlierJournalRoad{"LinkedTheOtherWayOnTheEarlierDate",
                                       &EarlierMasterJournals::LinkedTheOtherWayOnTheEarlierDate},
                    EarlierJournalRoad{"UnlinkedThenLinkedAgainOnTwoDates",
                                       &EarlierMasterJournals::UnlinkedThenLinkedAgainOnTwoDates},
                    EarlierJournalRoad{"NewJournalsAroundLinksBothWays",
                                       &EarlierMasterJournals::NewJournalsAroundLinksBothWays}),
    [](const testing::TestParamInfo<EarlierJournalRoad>& info) { return std::string(info.param.name); });

// Office move gets a journal of 1 February, before the first of Warehouse's group. A task of the
// group that Office move waits for, deleted in that first journal, is gone on every date: the
// question names Office move's task, and its dependency on the deleted task goes from every
// journal, the earlier one included, never left waiting for no task, in memory and in the saved
// file. Warehouse's task 16 is the only one its task 17 waits for, which no plan then solves;
// deleting Warehouse fit-out's task 7 leaves every journal solvable.
TEST_F(SampleJournals, ADeleteInAFirstJournalTakesTheDependencyOutOfEveryJournal) {
  struct Case {
    const char* project;  // the deleted task's
    const char* task;
    const char* waiting;  // Office move's task
    const char* named;    // as the question names it
    bool solves;
  };
  const QList<Case> cases = {
      {"Warehouse", "16", "9", "(Office move) 9: Furniture installation", false},
      {"Warehouse fit-out", "7", "5", "(Office move) 5: ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.project);
    OpenFile(QStringLiteral(PRAXEL_SAMPLE));
    ChooseProject(Find(QStringLiteral("Office move")));
    NewJournal(march - 29);
    ASSERT_EQ(Find(QStringLiteral("Office move"))->JournalDates, (QList<double>{march - 29, march, april}));
    ChooseProject(Find(QStringLiteral("Warehouse")));
    ChooseDate(march);
    Yproject* holder = Find(QString::fromLatin1(c.project));
    MakeActive(holder);
    ASSERT_EQ(holder->CurrentIndex, 0);
    const Ytask* waiting = Find(QStringLiteral("Office move"))->TaskList.Find(QString::fromLatin1(c.waiting));
    const qsizetype dependencies = waiting->DependencyList.Count();
    const qsizetype asked = prompter.Asked().size();

    Ytask* deleted = holder->TaskList.Find(QString::fromLatin1(c.task));
    QTreeWidgetItem* node = NodeOf(deleted);
    ASSERT_NE(node, nullptr);
    Press(node);
    mainForm->UpdatePopupMenu(Common::NodeTag(node), deleted);
    prompter.Answer(praxel::AnswerYes);
    Click(QStringLiteral("PopupDeleteMenu"));
    ASSERT_EQ(prompter.Asked().size(), asked + 1);
    EXPECT_TRUE(prompter.Asked().last().text.contains(QLatin1Char('\n') + QString::fromUtf8(c.named)))
        << prompter.Asked().last().text.toStdString();
    EXPECT_EQ(holder->TaskList.Find(QString::fromLatin1(c.task)), nullptr) << "gone from every journal";

    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass == 0 ? "in memory" : "saved and opened again");
      const Yproject* office = Find(QStringLiteral("Office move"));
      waiting = office->TaskList.Find(QString::fromLatin1(c.waiting));
      ASSERT_NE(waiting, nullptr);
      EXPECT_EQ(waiting->DependencyList.Count(), dependencies - 1);
      for (const Ydependency* dependency : waiting->DependencyList) {
        for (int journal = 0; journal < office->NumJournals; ++journal) {
          if (dependency->IncludeField().In(journal)) EXPECT_NE(dependency->TaskRequiredField().Get(journal), nullptr);
        }
      }
      if (pass == 0) {
        const QString saved = FileText(SaveAndOpenAgain(QStringLiteral("first-journal-delete.pxa")));
        // Office move's only date dependency is its task 1's, as in the sample.
        QString officeMove = saved.mid(saved.indexOf(QStringLiteral("ProjectName,Office move")));
        if (const qsizetype next = officeMove.indexOf(QStringLiteral("\nPROJECT")); next >= 0) officeMove.truncate(next);
        EXPECT_EQ(officeMove.count(QStringLiteral("TaskRequired,\"\"")), 1);
        EXPECT_FALSE(saved.contains(QStringLiteral("TaskRequired,") + QString::fromLatin1(c.project) + u',' +
                                    QString::fromLatin1(c.task)));
      }
    }
    if (c.solves) ExpectEveryJournalSolves();
  }
}

// Office move's task 5 waits for Warehouse fit-out 7 on 1 February and 6 April, and for Warehouse
// fit-out 5 in its 2 March journal between them. Warehouse fit-out 7, deleted in its first journal
// (2 March), is gone on every date: the question names Office move 5, whose dependency leaves the
// two journals where it waits for 7 and stays on 2 March waiting for 5, in memory and in the saved
// file, never waiting for no task.
TEST_F(SampleJournals, ADeleteLeavesAnEarlierJournalWaitingForAnotherTaskAsItWas) {
  Yproject* office = Find(QStringLiteral("Office move"));
  Yproject* fitOut = Find(QStringLiteral("Warehouse fit-out"));
  Ytask* racking = fitOut->TaskList.Find(QStringLiteral("7"));
  Ydependency* waits = DependencyOn(office->TaskList.Find(QStringLiteral("5")), racking);
  ASSERT_NE(waits, nullptr);
  ChooseProject(office);
  NewJournal(march - 29);
  ChooseDate(march);
  waits->SetTaskRequired(fitOut->TaskList.Find(QStringLiteral("5")));  // 2 March and 6 April
  ChooseDate(april);
  waits->SetTaskRequired(racking);  // 6 April again
  ChooseProject(Find(QStringLiteral("Warehouse")));
  ChooseDate(march);
  MakeActive(fitOut);
  ASSERT_EQ(fitOut->CurrentIndex, 0);
  const int dateDependencies = testsupport::WaitsForNoTask(office);
  EXPECT_TRUE(DeleteThroughTheTree(racking).contains(QStringLiteral("\n(Office move) 5: ")));
  ASSERT_EQ(fitOut->TaskList.Find(QStringLiteral("7")), nullptr) << "gone from every journal";

  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "in memory" : "saved and opened again");
    office = Find(QStringLiteral("Office move"));
    fitOut = Find(QStringLiteral("Warehouse fit-out"));
    const Ytask* cabling = office->TaskList.Find(QStringLiteral("5"));
    ASSERT_NE(cabling, nullptr);
    waits = DependencyOn(cabling, fitOut->TaskList.Find(QStringLiteral("5")));
    ASSERT_NE(waits, nullptr);
    EXPECT_EQ(waits->IncludeField().Field().Values(), (QList<bool>{false, true, false}));
    EXPECT_EQ(testsupport::WaitsForNoTask(office), dateDependencies);
    if (pass == 0) SaveAndOpenAgain(QStringLiteral("first-journal-delete-named-another.pxa"));
  }
  ExpectEveryJournalSolves();
}

// Warehouse fit-out's task 9 waits for its task 7 on 2 March and 6 April and for its task 5 on a
// new journal of 1 July. Task 7 deleted on 6 April takes that dependency out of 6 April alone, and
// the tree its node; deleted on 1 July, where the dependency waits for 5, nothing of task 9
// changes and the question does not name it. Every journal solves afterwards, also when opened
// again.
TEST_F(SampleJournals, ADeleteLeavesALaterJournalWaitingForAnotherTaskAsItWas) {
  struct Case {
    double deletedOn;
    QList<bool> presence;  // of task 9's dependency on 2 March, 6 April and 1 July
  };
  for (const Case& c : {Case{april, {true, false, true}}, Case{july, {true, true, true}}}) {
    SCOPED_TRACE(praxel::ShortDateText(c.deletedOn).toStdString());
    OpenFile(QStringLiteral(PRAXEL_SAMPLE));
    ChooseProject(Find(QStringLiteral("Warehouse")));
    NewJournal(july);
    Yproject* fitOut = Find(QStringLiteral("Warehouse fit-out"));
    Ytask* racking = fitOut->TaskList.Find(QStringLiteral("7"));
    Ytask* final = fitOut->TaskList.Find(QStringLiteral("9"));
    Ydependency* waits = DependencyOn(final, racking);
    ASSERT_NE(waits, nullptr);
    ASSERT_EQ(fitOut->Journal(), july);
    waits->SetTaskRequired(fitOut->TaskList.Find(QStringLiteral("5")));
    ChooseDate(c.deletedOn);
    MakeActive(fitOut);
    QTreeWidgetItem* finalNode = NodeOf(final);
    ASSERT_NE(finalNode, nullptr);
    finalNode->setExpanded(true);
    ASSERT_NE(NodeOf(waits), nullptr);

    const bool leaves = c.presence.contains(false);
    const int dateDependencies = testsupport::WaitsForNoTask(fitOut);
    EXPECT_EQ(DeleteThroughTheTree(racking).contains(QStringLiteral("\n9: ")), leaves);
    EXPECT_EQ(NodeOf(waits) == nullptr, leaves);
    EXPECT_EQ(testsupport::ByJournal(fitOut, [waits] { return waits->Include(); }), c.presence);
    fitOut->CurrentIndex = 2;
    EXPECT_EQ(waits->TaskRequired(), fitOut->TaskList.Find(QStringLiteral("5")));
    fitOut->CurrentIndex = static_cast<int>(fitOut->JournalDates.indexOf(c.deletedOn));
    EXPECT_EQ(testsupport::WaitsForNoTask(fitOut), dateDependencies);
    ExpectEveryJournalSolves();
    SaveAndOpenAgain(QStringLiteral("later-journal-delete-named-another.pxa"));
    EXPECT_EQ(testsupport::WaitsForNoTask(Find(QStringLiteral("Warehouse fit-out"))), dateDependencies);
    ExpectEveryJournalSolves();
  }
}

// A link takes the templates along to the master's date, as choosing a journal does: the solve
// finds every project and template of the group on one date.
TEST_F(SampleJournals, ALinkBringsTheTemplatesToTheMastersDate) {
  Yproject* programme = NewProject(QStringLiteral("Programme"), july);
  ASSERT_NE(programme, nullptr);
  for (const Ytemplate* templ : Common::Templates()) ASSERT_EQ(templ->Journal(), april);
  Link(Find(QStringLiteral("Warehouse")));
  for (const char* name : {"Programme", "Warehouse", "Warehouse fit-out"}) {
    EXPECT_EQ(Find(QString::fromLatin1(name))->Journal(), july) << name;
  }
  for (const Ytemplate* templ : Common::Templates()) {
    EXPECT_EQ(templ->Journal(), july) << templ->TemplateName().toStdString();
    EXPECT_TRUE(templ->JournalDefined(april));
  }
  EXPECT_EQ(mainForm->JournalCombo()->currentText(), programme->JournalNodeText(programme->CurrentIndex));
}

// The windows hear of the journal a link takes the templates to, as they hear of a journal chosen:
// the template tree shows the active template as it stands on the master's date. Here a resource
// deleted from 1 July on, while the templates are back on 6 April.
TEST_F(SampleJournals, ALinkShowsTheTemplatesAsTheyStandOnTheMastersDate) {
  ChooseProject(Find(QStringLiteral("Office move")));
  NewJournal(july);
  Ytemplate* templ = Common::ThisTemplate();
  ASSERT_NE(templ, nullptr);
  ASSERT_EQ(templ->Journal(), july);
  Yresource* leaving = templ->ResourceList.Items().last();
  Press(NodeOf(leaving));
  mainForm->UpdatePopupMenu(Common::NodeTag(NodeOf(leaving)), leaving);
  prompter.Answer(praxel::AnswerYes);
  Click(QStringLiteral("PopupDeleteMenu"));
  ASSERT_FALSE(leaving->Include());
  ChooseDate(april);
  ASSERT_EQ(templ->Journal(), april);
  ASSERT_NE(NodeOf(leaving), nullptr);

  ASSERT_NE(NewProject(QStringLiteral("Programme"), july), nullptr);
  Link(Find(QStringLiteral("Warehouse")));
  ASSERT_EQ(templ->Journal(), july);
  EXPECT_EQ(NodeOf(leaving), nullptr) << Outline(TemplateTreeView()).join(u'\n').toStdString();
  SaveScreenshot(QStringLiteral("linked-on-the-masters-date.png"));
  const QStringList shown = Outline(TemplateTreeView());
  Common::BroadcastNewJournal();
  EXPECT_EQ(Outline(TemplateTreeView()), shown) << "as a journal choice shows it";
}

// Programme takes Warehouse on 6 April and lets it go on 1 July; its task's ID changed on 6 April
// in Subproject Entry leaves Warehouse a project of its own on 1 July, where no task stands for
// it, and listed there.
TEST_F(SampleJournals, ModifyingTheLinksTaskKeepsALaterUnlink) {
  Yproject* programme = NewProject(QStringLiteral("Programme"));
  ASSERT_NE(programme, nullptr);
  Yproject* warehouse = Find(QStringLiteral("Warehouse"));
  Click(QStringLiteral("Subproject"));
  SubprojectEntryForm* form = Open<SubprojectEntryForm>("SubprojectEntryForm");
  ASSERT_NE(form, nullptr);
  Choose(Field<QComboBox>(form, "ProjectCombo"), warehouse->ProjectName());
  PressOk(form);
  NewJournal(july);
  Ytask* standing = StandingTask(programme, warehouse);
  Press(NodeOf(standing));
  mainForm->UpdatePopupMenu(Common::NodeTag(NodeOf(standing)), standing);
  prompter.Answer(praxel::AnswerYes);
  Click(QStringLiteral("PopupDeleteMenu"));
  ChooseDate(april);

  Press(NodeOf(standing));
  mainForm->UpdatePopupMenu(Common::NodeTag(NodeOf(standing)), standing);
  Modify();
  form = Open<SubprojectEntryForm>("SubprojectEntryForm");
  ASSERT_NE(form, nullptr);
  Fill(form, "TaskIdText", QStringLiteral("5"));
  PressOk(form);
  EXPECT_EQ(standing->TaskID(), 5);
  EXPECT_EQ(warehouse->ParentField().Get(warehouse->JournalInForce(april)), programme);
  EXPECT_EQ(warehouse->ParentField().Get(warehouse->JournalInForce(july)), nullptr);
  ChooseDate(july);
  EXPECT_TRUE(Entries(mainForm->ProjectCombo()).contains(warehouse->ProjectName()));
  ExpectEveryJournalSolves();
}

// Warehouse fit-out, unlinked from 1 July on, saved with the plan on 6 April and opened again:
// choosing 1 July lists it as a project of its own, and choosing it shows it at the top of its
// tree; back on 6 April it is Warehouse's subproject, listed no more.
TEST_F(SampleJournals, AProjectUnlinkedInALaterJournalIsListedThereAfterASwitch) {
  Yproject* warehouse = Find(QStringLiteral("Warehouse"));
  NewJournal(july);
  Ytask* standing = warehouse->TaskList.Find(QStringLiteral("15"));
  Press(NodeOf(standing));
  mainForm->UpdatePopupMenu(Common::NodeTag(NodeOf(standing)), standing);
  prompter.Answer(praxel::AnswerYes);
  Click(QStringLiteral("PopupDeleteMenu"));
  ASSERT_EQ(Find(QStringLiteral("Warehouse fit-out"))->Parent(), nullptr);
  ChooseDate(april);
  SaveAndOpenAgain(QStringLiteral("unlinked-later.pxa"));
  warehouse = Find(QStringLiteral("Warehouse"));
  Yproject* fitOut = Find(QStringLiteral("Warehouse fit-out"));
  ASSERT_EQ(Common::ThisProject(), warehouse);
  ASSERT_EQ(warehouse->Journal(), april);
  EXPECT_FALSE(Entries(mainForm->ProjectCombo()).contains(fitOut->ProjectName()));

  ChooseDate(july);
  ASSERT_EQ(fitOut->Journal(), july);
  EXPECT_TRUE(Entries(mainForm->ProjectCombo()).contains(fitOut->ProjectName()));
  ChooseProject(fitOut);
  const QStringList outline = Outline(ProjectTreeView());
  ASSERT_FALSE(outline.isEmpty());
  EXPECT_TRUE(outline.first().startsWith(QStringLiteral("p ") + fitOut->BuildNodeText())) << outline.first().toStdString();

  ChooseProject(warehouse);
  ChooseDate(april);
  EXPECT_FALSE(Entries(mainForm->ProjectCombo()).contains(fitOut->ProjectName()));
  ExpectEveryJournalSolves();
}

// Programme takes Warehouse on 6 April and gets 2 March afterwards, where its task for Warehouse is
// left out and Warehouse stands alone. Linking Warehouse there again, by Programme or by Office
// move, holds it on 2 March without taking it from Programme on 6 April unasked: on every date
// one included task at most stands for each project, that of its parent, also when opened again.
// Linked again by Programme, every journal solves. Office move has tasks of its own: linked to it,
// Warehouse's end and Office move's are two ends of one family on 2 March, refused as "Dangling
// tasks" until the planner ties them, as any link into a project with tasks is.
TEST_F(SampleJournals, ASubprojectLinkedAgainOnAnEarlierJournalKeepsEveryJournalSolvable) {
  for (const char* relinker : {"Programme", "Office move"}) {
    SCOPED_TRACE(relinker);
    OpenFile(QStringLiteral(PRAXEL_SAMPLE));
    ASSERT_NE(NewProject(QStringLiteral("Programme")), nullptr);
    Link(Find(QStringLiteral("Warehouse")));
    MakeActive(Find(QStringLiteral("Warehouse")));
    ChooseDate(march, true);
    ASSERT_EQ(Find(QStringLiteral("Warehouse"))->Parent(), nullptr);
    ChooseProject(Find(QString::fromLatin1(relinker)));
    if (Common::ThisProject()->Journal() != march) ChooseDate(march);
    ASSERT_EQ(Common::ThisProject()->Journal(), march);
    Click(QStringLiteral("Subproject"));
    SubprojectEntryForm* form = Open<SubprojectEntryForm>("SubprojectEntryForm");
    ASSERT_NE(form, nullptr);
    if (!Entries(Field<QComboBox>(form, "ProjectCombo")).contains(QStringLiteral("Warehouse"))) {
      PressCancel(form);
      continue;
    }
    Choose(Field<QComboBox>(form, "ProjectCombo"), QStringLiteral("Warehouse"));
    PressOk(form);
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass == 0 ? "in memory" : "saved and opened again");
      for (const Yproject* child : Common::Projects()) {
        for (int journal = 0; journal < child->NumJournals; ++journal) {
          const double date = child->JournalDates.at(journal);
          QStringList standing;
          for (const Yproject* master : Common::Projects()) {
            for (const Ytask* task : master->TaskList) {
              if (task->Subproject() == child && task->IncludeField().In(master->JournalInForce(date)) &&
                  master->JournalDates.contains(date)) {
                standing.append(master->ProjectName() + u' ' + task->Key());
              }
            }
          }
          EXPECT_LE(standing.size(), 1) << child->ProjectName().toStdString() << " on "
                                        << praxel::ShortDateText(date).toStdString() << ": "
                                        << standing.join(u',').toStdString();
        }
      }
      if (QLatin1String(relinker) == QLatin1String("Programme")) ExpectEveryJournalSolves();
      if (pass == 0) SaveAndOpenAgain(QStringLiteral("linked-again-earlier.pxa"));
    }
  }
}

// Fit-out 7, which Office move 5 waits for, deleted on 6 April, then the group given a journal
// before every other by Journal > New, and 7 deleted again there: it is gone on every date, no
// journal of Office move waits for it or for no task, and every journal solves, also when opened
// again.
TEST_F(SampleJournals, ADeleteAgainInANewFirstJournalLeavesNothingWaitingForIt) {
  Yproject* fitOut = Find(QStringLiteral("Warehouse fit-out"));
  // Office move's only date dependency is its task 1's, one in each journal.
  const Yproject* office = Find(QStringLiteral("Office move"));
  const int dateDependencies = testsupport::WaitsForNoTask(office) / office->NumJournals;
  ChooseProject(Find(QStringLiteral("Office move")));
  NewJournal(march - 29);
  ChooseProject(Find(QStringLiteral("Warehouse")));
  ChooseDate(april);
  MakeActive(fitOut);
  ASSERT_FALSE(DeleteThroughTheTree(fitOut->TaskList.Find(QStringLiteral("7"))).isEmpty());
  ChooseProject(Find(QStringLiteral("Warehouse")));
  NewJournal(march - 60);
  ChooseDate(march - 60);
  MakeActive(fitOut);
  Ytask* racking = fitOut->TaskList.Find(QStringLiteral("7"));
  ASSERT_NE(racking, nullptr);
  EXPECT_TRUE(DeleteThroughTheTree(racking).contains(QStringLiteral("\n(Office move) 5: ")));
  EXPECT_EQ(fitOut->TaskList.Find(QStringLiteral("7")), nullptr) << "gone from every journal";
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "in memory" : "saved and opened again");
    const Yproject* office = Find(QStringLiteral("Office move"));
    EXPECT_EQ(testsupport::WaitsForNoTask(office), dateDependencies * office->NumJournals) << "task 1's date alone";
    ExpectEveryJournalSolves();
    if (pass == 0) {
      const QString saved = FileText(SaveAndOpenAgain(QStringLiteral("deleted-again-first.pxa")));
      EXPECT_FALSE(saved.contains(QStringLiteral("TaskRequired,Warehouse fit-out,7")));
    }
  }
}

// Site crews' resource 5, which fit-out and Office move tasks book, and a fit-out task booking it,
// deleted in either order on 6 April and 2 March, Office move having a journal of 1 February
// before every other (and the templates with it): no included assignment books no resource, and
// none books resource 5 where its deletion reached. (Fit-out 1 books resource 5 alone: where it is gone,
// the solve asks for a resource there, as it should.)
TEST_F(SampleJournals, ATaskAndTheResourceItBooksDeletedInDifferentJournalsLeaveNoAssignmentOfNothing) {
  struct Case {
    const char* name;
    bool resourceFirst;
  };
  for (const Case& c : {Case{"resource on 6 April, task on 2 March", true}, Case{"task on 6 April, resource on 2 March", false}}) {
    SCOPED_TRACE(c.name);
    OpenFile(QStringLiteral(PRAXEL_SAMPLE));
    ChooseProject(Find(QStringLiteral("Office move")));
    NewJournal(march - 29);
    Ytemplate* crews = Common::Templates().Find(QStringLiteral("Site crews"));
    ASSERT_NE(crews, nullptr);
    Yresource* five = crews->ResourceList.Find(QStringLiteral("5"));
    ASSERT_NE(five, nullptr);
    Yproject* fitOut = Find(QStringLiteral("Warehouse fit-out"));
    Ytask* booking = nullptr;
    for (Ytask* task : fitOut->TaskList) {
      for (const Yassignment* assignment : task->AssignmentList) {
        if (assignment->ResourceRequired() == five) booking = task;  // the last, which starts no chain
      }
    }
    ASSERT_NE(booking, nullptr);
    const auto deleteResource = [&] {
      Common::SetThisTemplate(crews);
      Common::BroadcastNewThisTemplate();
      ASSERT_FALSE(DeleteThroughTheTree(five).isEmpty());
    };
    const auto deleteTask = [&] {
      MakeActive(fitOut);
      ASSERT_FALSE(DeleteThroughTheTree(booking).isEmpty());
    };
    // Journal > New on Office move took the templates to 1 February; a journal chosen on Warehouse
    // brings them back to its date.
    ChooseProject(Find(QStringLiteral("Warehouse")));
    ChooseDate(march);
    ChooseDate(april);
    ASSERT_EQ(crews->Journal(), april);
    c.resourceFirst ? deleteResource() : deleteTask();
    ChooseProject(Find(QStringLiteral("Warehouse")));
    ChooseDate(march);
    ASSERT_EQ(crews->Journal(), march);
    c.resourceFirst ? deleteTask() : deleteResource();
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass == 0 ? "in memory" : "saved and opened again");
      const Yresource* gone = Common::Templates().Find(QStringLiteral("Site crews"))->ResourceList.Find(QStringLiteral("5"));
      const double goneFrom = c.resourceFirst ? april : march;
      for (const Yproject* project : Common::Projects()) {
        for (const Ytask* task : project->TaskList) {
          for (const Yassignment* assignment : task->AssignmentList) {
            for (int journal = 0; journal < project->NumJournals; ++journal) {
              if (project->JournalDates.at(journal) >= goneFrom && assignment->IncludeField().In(journal)) {
                EXPECT_TRUE(gone == nullptr || !assignment->Names(*gone, journal)) << "resource 5 is gone from this date on";
              }
              if (task->IncludeField().In(journal) && assignment->IncludeField().In(journal)) {
                EXPECT_NE(assignment->ResourceRequiredField().Get(journal), nullptr)
                    << project->ProjectName().toStdString() << ' ' << task->Key().toStdString() << " journal " << journal;
              }
            }
          }
        }
      }
      if (pass == 0) SaveAndOpenAgain(QStringLiteral("task-and-resource.pxa"));
    }
  }
}

// Fit-out 9 waits for fit-out 7 on 2 March and 6 April; on 6 April the planner makes it wait for
// a date instead through the dependency's dialog. Choosing 2 March again, whose solve dates the
// dependency on task 7 there, leaves 6 April's typed date as it was: a solve writes into later
// journals what it dates, never over a date the planner typed. So it is when saved and opened.
TEST_F(SampleJournals, ASolveOfAnEarlierJournalKeepsALaterJournalsTypedPrerequisiteDate) {
  Yproject* fitOut = Find(QStringLiteral("Warehouse fit-out"));
  Ytask* final = fitOut->TaskList.Find(QStringLiteral("9"));
  Ydependency* waits = DependencyOn(final, fitOut->TaskList.Find(QStringLiteral("7")));
  ASSERT_NE(waits, nullptr);
  MakeActive(fitOut);
  ASSERT_EQ(fitOut->Journal(), april);
  QTreeWidgetItem* finalNode = NodeOf(final);
  ASSERT_NE(finalNode, nullptr);
  finalNode->setExpanded(true);
  ASSERT_NE(NodeOf(waits), nullptr);
  Press(NodeOf(waits));
  Modify();
  DependencyEntryForm* form = Open<DependencyEntryForm>("DependencyEntryForm");
  ASSERT_NE(form, nullptr);
  const double typed = april + 44;
  Field<QRadioButton>(form, "DateOption")->click();
  Fill(form, "DateText", praxel::ShortDateText(typed));
  PressOk(form);
  ASSERT_EQ(Open<DependencyEntryForm>("DependencyEntryForm"), nullptr) << Messages().join(u'\n').toStdString();
  ASSERT_EQ(waits->TaskRequired(), nullptr);
  ASSERT_EQ(waits->DepDate(), typed);

  ChooseDate(march);
  ChooseProject(Find(QStringLiteral("Office move")));
  ChooseDate(march);
  ASSERT_TRUE(SolveNow()) << Solve::SolveMessage().toStdString();
  EXPECT_NE(waits->TaskRequiredField().Get(0), nullptr);
  EXPECT_EQ(waits->DepDateField().Get(1), typed) << praxel::ShortDateText(waits->DepDateField().Get(1)).toStdString();
  EXPECT_EQ(waits->DepDateField().Get(1), typed);
  SaveAndOpenAgain(QStringLiteral("typed-prerequisite-date.pxa"));
  fitOut = Find(QStringLiteral("Warehouse fit-out"));
  waits = fitOut->TaskList.Find(QStringLiteral("9"))->DependencyList.Items().front();
  for (const Ydependency* dependency : fitOut->TaskList.Find(QStringLiteral("9"))->DependencyList) {
    if (dependency->TaskRequiredField().Get(1) == nullptr) waits = const_cast<Ydependency*>(dependency);
  }
  EXPECT_EQ(waits->DepDateField().Get(1), typed);
}

// An earlier build let a link made on an earlier journal reach a later one where the linked
// project holds the linking one: the file holds Programme and Warehouse holding each other on
// 6 April. Opened on 2 March, 6 April chosen shows the two in the tree, the one reached first at
// the top as a project's node, and the solve says in words what is wrong.
TEST_F(SampleJournals, AFileWithProjectsHoldingEachOtherIsShownAndRefusedInWords) {
  Yproject* programme = ProgrammeOverWarehouse();
  ASSERT_NE(programme, nullptr);
  Yproject* warehouse = Find(QStringLiteral("Warehouse"));
  MakeActive(warehouse);
  ChooseDate(march, true);
  Link(programme);
  programme->ParentField().SetValues({warehouse, warehouse});
  StandingTask(warehouse, programme)->IncludeField().SetSingle(true);
  MakeActive(warehouse);
  SaveAndOpenAgain(QStringLiteral("holding-each-other.pxa"));
  ASSERT_EQ(Common::ThisProject()->Journal(), march);

  ChooseDate(april);
  const QStringList outline = Outline(ProjectTreeView());
  EXPECT_EQ(outline.value(0), QStringLiteral("p Programme +"));
  EXPECT_TRUE(outline.value(1).startsWith(QStringLiteral("  s 1: Warehouse:"))) << outline.value(1).toStdString();
  EXPECT_FALSE(SolveNow());
  EXPECT_TRUE(Solve::SolveMessage().contains(QStringLiteral("its own parent"))) << Solve::SolveMessage().toStdString();
}

// Warehouse fit-out, unlinked on 6 April, is still Warehouse's subproject on 2 March. A programme
// made on 2 March, where a link it makes is made, is not offered fit-out, though fit-out is a
// project of its own on the journal it is on: linked there, it would be taken from Warehouse
// behind its standing task's back. Warehouse, alone on 2 March, is offered and linked there.
TEST_F(SampleJournals, SubprojectEntryOffersOnlyProjectsFreeOnTheMastersDate) {
  Yproject* warehouse = Find(QStringLiteral("Warehouse"));
  Yproject* fitOut = Find(QStringLiteral("Warehouse fit-out"));
  DeleteThroughTheTree(warehouse->TaskList.Find(QStringLiteral("15")));
  ASSERT_EQ(fitOut->Parent(), nullptr);
  ASSERT_EQ(fitOut->ParentField().Get(0), warehouse);
  Yproject* programme = NewProject(QStringLiteral("Programme"), march);
  ASSERT_NE(programme, nullptr);
  ASSERT_EQ(fitOut->Journal(), april);

  Click(QStringLiteral("Subproject"));
  SubprojectEntryForm* form = Open<SubprojectEntryForm>("SubprojectEntryForm");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Entries(Field<QComboBox>(form, "ProjectCombo")),
            (QStringList{SubprojectEntryForm::Prompt(), QStringLiteral("Warehouse"), QStringLiteral("Office move")}));
  PressCancel(form);
  Link(warehouse);
  EXPECT_EQ(fitOut->ParentField().Values(), (QList<Yproject*>{warehouse, nullptr}));
  EXPECT_EQ(warehouse->ParentField().Get(0), programme);
  ExpectEveryJournalSolves();
}

// Programme holds Warehouse on 6 April and lets it go on 1 July, where Project > Delete then takes
// Warehouse's group: the question names Programme's hold on 6 April and says that the task
// standing for Warehouse there is deleted with it. Left standing for no project, that task would
// wait for nothing, and 6 April, a journal no command of the planner's there broke, would be
// refused ("Missing to-start dependency").
TEST_F(SampleJournals, ProjectDeleteOfAProjectHeldInAnEarlierJournalLeavesEveryJournalSolvable) {
  Yproject* programme = ProgrammeOverWarehouse();
  ASSERT_NE(programme, nullptr);
  Yproject* warehouse = Find(QStringLiteral("Warehouse"));
  const Ytask* standing = StandingTask(programme, warehouse);
  ASSERT_NE(standing, nullptr);
  const QString standingKey = standing->Key();
  NewJournal(july);
  DeleteThroughTheTree(standing);
  ASSERT_EQ(warehouse->Parent(), nullptr);
  MakeActive(warehouse);
  for (Yproject* project : Common::Projects()) project->SetDirty(false);
  prompter.Answer(praxel::AnswerYes);
  Click(QStringLiteral("ProjectDeleteMenu"));
  ASSERT_EQ(Find(QStringLiteral("Warehouse")), nullptr);
  EXPECT_TRUE(prompter.Asked().last().text.contains(QStringLiteral("Warehouse, a subproject of Programme in the journal of ") +
                                                    praxel::ShortDateText(april)));
  EXPECT_TRUE(prompter.Asked().last().text.contains(QStringLiteral("the tasks that stand for it there are deleted with it")))
      << prompter.Asked().last().text.toStdString();
  EXPECT_EQ(programme->TaskList.Find(standingKey), nullptr);
  EXPECT_TRUE(programme->Dirty());
  ExpectEveryJournalSolves();
}
}  // namespace

