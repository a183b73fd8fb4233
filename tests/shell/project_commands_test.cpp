// The Project and Template menus' Select and Delete, and the trees' popup: Delete, Expand all,
// Contract all and Set as active project.

#include "Bundle.h"
#include "Common.h"
#include "DateDependencies.h"
#include "FakeForms.h"
#include "Forms.h"
#include "MainForm.h"
#include "Notifications.h"
#include "ResourceCalendar.h"
#include "ShortDate.h"
#include "SliceOrder.h"
#include "SolveState.h"
#include "TestSupport.h"
#include "TreeDragDrop.h"
#include "TreeFixture.h"
#include "TreeNodes.h"
#include "TreeView.h"
#include "Prerequisites.h"
#include "Yassignment.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <QAction>
#include <QComboBox>
#include <QTreeWidgetItemIterator>

#include <functional>

namespace {

// The trees' popup and the menus, over whatever model the test starts with.
class PopupCommands : public TreeTest {
 protected:
  void Click(const char* entry) { mainForm->Control(QString::fromLatin1(entry))->trigger(); }

  // Selects the node and prepares the popup for it, as a right click does.
  void SelectForPopup(QTreeWidgetItem* node) {
    Press(node);
    mainForm->UpdatePopupMenu(Common::NodeTag(node), Common::NodeKind(node) == QLatin1String("g")
                                                         ? nullptr
                                                         : Common::FindObjectFromNode(node));
  }

  // The popup's Delete on the node, answered with Yes or No.
  void PopupDelete(QTreeWidgetItem* node, int answer) {
    SelectForPopup(node);
    prompter.Answer(answer);
    Click("PopupDeleteMenu");
  }

  static QStringList ProjectNames() {
    QStringList names;
    for (const Yproject* project : Common::Projects()) names.append(project->ProjectName());
    return names;
  }
};

// Over the trees' small model.
class ProjectCommands : public PopupCommands {
 protected:
  void SetUp() override {
    PopupCommands::SetUp();
    StartWithModel();
    Solve::SetSolveMode(Solve::ModeIdle);
  }
};

// A project goes with every project under its master, without a question when nothing changed;
// the first project left becomes active and a new solve is asked for.
TEST_F(ProjectCommands, DeleteTakesTheWholeGroupOfTheActiveProject) {
  Yproject* depot = AddProject(QStringLiteral("Depot"));
  Common::SetThisProject(fitOut);  // a subproject is active: its master's group goes
  Common::BroadcastNewThisProject();
  plant->SetDirty(false);
  fitOut->SetDirty(false);
  Click("ProjectDeleteMenu");
  EXPECT_TRUE(prompter.Asked().isEmpty());
  EXPECT_EQ(ProjectNames(), QStringList{QStringLiteral("Depot")});
  EXPECT_EQ(Common::ThisProject(), depot);
  EXPECT_EQ(mainForm->ProjectCombo()->currentText(), QStringLiteral("Depot"));
  EXPECT_EQ(Solve::SolveMode(), Solve::ModeRequested);

  Click("ProjectDeleteMenu");
  EXPECT_TRUE(Common::Projects().IsEmpty());
  EXPECT_EQ(Common::ThisProject(), nullptr);
}

TEST_F(ProjectCommands, DeleteWithUnsavedChangesAsksAndACancelledSaveKeepsEverything) {
  plant->SetDirty(true);
  prompter.Answer(praxel::AnswerYes);
  dialogs.SaveAnswer(QString());
  Click("ProjectDeleteMenu");
  ASSERT_EQ(prompter.Asked().size(), 1);
  EXPECT_EQ(prompter.Asked().at(0).title, QStringLiteral("Save All Changes To Disk"));
  EXPECT_TRUE(prompter.Asked().at(0).text.startsWith(QStringLiteral("Changes have been made to project Plant.")));
  EXPECT_EQ(ProjectNames().size(), 2);
  EXPECT_EQ(Common::ThisProject(), plant);

  prompter.Answer(praxel::AnswerNo);
  Click("ProjectDeleteMenu");
  EXPECT_TRUE(Common::Projects().IsEmpty());
}

// Its resources go with a template: refused while a project still uses one, in any journal.
TEST_F(ProjectCommands, ATemplateInUseIsNotDeleted) {
  staff->SetDirty(false);
  prompter.Answer(praxel::AnswerOk);
  Click("TemplateDeleteMenu");
  ASSERT_EQ(prompter.Asked().size(), 1);
  EXPECT_EQ(prompter.Asked().at(0).title, QStringLiteral("Template In Use"));
  EXPECT_TRUE(prompter.Asked().at(0).text.contains(QStringLiteral("Staff cannot be deleted")));
  EXPECT_EQ(Common::ThisTemplate(), staff);
  EXPECT_EQ(survey->AssignmentList.Item(0)->ResourceRequired(), ann);
}

TEST_F(ProjectCommands, DeletingTheLastUnusedTemplateLeavesNoneActive) {
  Common::FreeYlist(Common::Projects());
  Common::SetThisProject(nullptr);
  Common::BroadcastNewThisProject();
  staff->SetDirty(false);
  Click("TemplateDeleteMenu");
  EXPECT_TRUE(prompter.Asked().isEmpty());
  EXPECT_TRUE(Common::Templates().IsEmpty());
  EXPECT_EQ(Common::ThisTemplate(), nullptr);
  EXPECT_EQ(mainForm->TemplateCombo()->currentText(), QStringLiteral("<no templates>"));
}

// The popup's Delete asks by the node's kind; No changes nothing; Yes deletes the object, takes
// its node out of the tree, marks its owner changed and asks for a new solve.
TEST_F(ProjectCommands, PopupDeleteOfATaskAsksThenRemovesItAndMarksItsProjectChanged) {
  plant->SetDirty(false);
  PopupDelete(NodeOf(commission), praxel::AnswerNo);
  ASSERT_EQ(prompter.Asked().size(), 1);
  EXPECT_EQ(prompter.Asked().at(0).text, QStringLiteral("Are you sure you want to delete this task?"));
  EXPECT_EQ(prompter.Asked().at(0).title, QStringLiteral("Confirm Delete task"));
  EXPECT_NE(NodeOf(commission), nullptr);
  EXPECT_FALSE(plant->Dirty());

  // The task leaves the current journal (and the pool, when no journal keeps it).
  PopupDelete(NodeOf(commission), praxel::AnswerYes);
  EXPECT_EQ(NodeOf(commission), nullptr);
  const Ytask* left = plant->TaskList.Find(QStringLiteral("12"));
  EXPECT_TRUE(left == nullptr || !left->Include());
  EXPECT_TRUE(plant->Dirty());
  EXPECT_EQ(Common::DragNode(), nullptr);
  EXPECT_EQ(Solve::SolveMode(), Solve::ModeRequested);
}

// A task that others wait for takes their dependencies on it along, from the current journal on
// as it goes itself: the question names the waiting tasks (as seen from the task's project), No
// keeps everything, and after Yes no task waits for it and the tree shows it nowhere, not even
// as a dependency of the tasks that waited.
class DeletingAWaitedForTask : public ProjectCommands {
 protected:
  // Deletes the task that `later` waits for by `dependency`, once with No and once with Yes. The
  // nodes in `open` are opened first, top down, so that the dependency shows. Neither the task
  // nor the dependency is read after Yes: the pool takes back what no journal keeps.
  void DeleteAndCheck(Ytask* task, Ytask* later, Ydependency* dependency, const QList<const Ymodel*>& open,
                      const QString& waiting) {
    const QString caption = task->BuildNodeText();
    const QString dependencyKey = Common::MakeKey(dependency);
    for (const Ymodel* object : open) NodeOf(object)->setExpanded(true);
    ASSERT_NE(NodeOf(dependency), nullptr);
    const QString question = QStringLiteral(
                                 "Are you sure you want to delete this task?\n\nTasks that wait for it, whose "
                                 "dependencies on it will be deleted with it:\n") +
                             waiting;
    later->Project()->SetDirty(false);

    PopupDelete(NodeOf(task), praxel::AnswerNo);
    ASSERT_EQ(prompter.Asked().size(), 1);
    EXPECT_EQ(prompter.Asked().at(0).text, question);
    EXPECT_TRUE(dependency->Include());
    EXPECT_NE(NodeOf(dependency), nullptr);

    PopupDelete(NodeOf(task), praxel::AnswerYes);
    ASSERT_EQ(prompter.Asked().size(), 2);
    EXPECT_EQ(prompter.Asked().at(1).text, question);
    for (const Ydependency* left : later->DependencyList) {
      EXPECT_FALSE(left->Include() && left->TaskRequired() == task) << "a task still waits for the deleted one";
    }
    EXPECT_EQ(Common::FindNodeFromKey(ProjectTreeView(), dependencyKey), nullptr);
    for (const QString& line : Outline(ProjectTreeView())) {
      EXPECT_FALSE(line.contains(caption)) << line.toStdString();
    }
    EXPECT_TRUE(later->Project()->Dirty()) << "the waiting task's project has changed";
    SaveScreenshot(QStringLiteral("deleted-%1.png").arg(later->Description.toLower()));
    EXPECT_EQ(Solve::SolveMode(), Solve::ModeRequested);
  }
};

// Design's dependency on Survey, already left out of this journal, is not named; Build's other
// dependency stays.
TEST_F(DeletingAWaitedForTask, WithinItsProject) {
  DeleteAndCheck(survey, build, buildAfterSurvey, {build}, QStringLiteral("10: Build"));
  EXPECT_TRUE(buildAfterDesign->Include());
  EXPECT_NE(NodeOf(buildAfterDesign), nullptr);
}

// Wire, in the subproject Fit-out, waits for Plant's Build.
TEST_F(DeletingAWaitedForTask, FromASubproject) {
  ASSERT_EQ(wire->DependencyList.Items().size(), 1);
  DeleteAndCheck(build, wire, wire->DependencyList.Items().front(), {fitOutTask, wire},
                 QStringLiteral("(Fit-out) 1: Wire"));
}

TEST_F(ProjectCommands, PopupDeleteOfAResourceMarksItsTemplateChanged) {
  staff->SetDirty(false);
  PopupDelete(NodeOf(bo), praxel::AnswerYes);
  EXPECT_EQ(prompter.Asked().at(0).title, QStringLiteral("Confirm Delete resource"));
  EXPECT_EQ(NodeOf(bo), nullptr);
  EXPECT_FALSE(bo->Include());
  EXPECT_TRUE(staff->Dirty());
}

// A resource takes the assignments that book it along, from the current journal on: the question
// names their tasks, the earlier journal keeps them, their nodes leave the tree, and the solve
// books the resource nowhere.
TEST_F(PopupCommands, DeletingAResourceTakesItsAssignmentsAlongAndTheSolveBooksItNowhere) {
  StartProgram();
  staff = AddTemplate(QStringLiteral("Staff"));
  plant = AddStaffedChain(QStringLiteral("Plant"), staff, {1, 2, 3});  // Ann on every task
  bo = staff->FindOrCreateResource(2);
  bo->Description = QStringLiteral("Bo");
  QList<Yassignment*> bosAssignments;
  for (const char* id : {"1", "3"}) {
    auto* assignment = Common::NewY<Yassignment>(ytAssignment);
    assignment->SetTask(plant->TaskList.Find(QLatin1String(id)));
    assignment->SetResourceRequired(bo);
    bosAssignments.append(assignment);
  }
  staff->AddJournal(Day(7));  // the later journal current, everything in both
  plant->AddJournal(Day(7));
  Activate(staff, plant);
  const auto bosMinutes = [this] {
    std::int32_t minutes = 0;
    for (const Ytask* task : plant->TaskList) minutes += Solve::CountMinutes(*bo, task, Day(0), Day(28));
    return minutes;
  };
  ASSERT_TRUE(SolveNow());
  ASSERT_GT(bosMinutes(), 0);
  QStringList assignmentKeys;
  for (const Yassignment* assignment : bosAssignments) {
    NodeOf(assignment->Task())->setExpanded(true);
    ASSERT_NE(NodeOf(assignment), nullptr);
    assignmentKeys.append(Common::MakeKey(assignment));
  }

  PopupDelete(NodeOf(bo), praxel::AnswerYes);
  ASSERT_EQ(prompter.Asked().size(), 1);
  EXPECT_EQ(prompter.Asked().at(0).text,
            QStringLiteral("Are you sure you want to delete this resource?\n\nTasks it is assigned to, whose "
                           "assignments of it will be deleted with it:\n1: Task 1\n3: Task 3"));
  for (const Yassignment* assignment : bosAssignments) {
    EXPECT_EQ(assignment->IncludeField().Field().Values(), (QList<bool>{true, false}));
  }
  for (const QString& key : assignmentKeys) EXPECT_EQ(Common::FindNodeFromKey(ProjectTreeView(), key), nullptr);
  EXPECT_TRUE(plant->Dirty());
  EXPECT_TRUE(SolveNow()) << Solve::SolveMessage().toStdString();
  EXPECT_EQ(bosMinutes(), 0);
}

// With the subproject itself active, its tree is built again with the project at the top, and
// the list of projects holds it as a project of its own.
TEST_F(ProjectCommands, DeletingTheTaskThatTheActiveProjectStoodForPutsItAtTheTopOfItsTree) {
  Activate(staff, fitOut);
  ASSERT_EQ(Outline(ProjectTreeView()).first(), QStringLiteral("p Plant: Pump house +"));
  PopupDelete(NodeOf(fitOutTask), praxel::AnswerYes);
  const QString closed = QStringLiteral("    n no dependencies/assignments");
  EXPECT_EQ(Outline(ProjectTreeView()),
            (QStringList{QStringLiteral("p Fit-out +"), QStringLiteral("  t 1: Wire"), closed,
                         QStringLiteral("  t 2: Paint"), closed}));
  QComboBox* projects = mainForm->ProjectCombo();
  EXPECT_EQ(projects->count(), 2);
  EXPECT_EQ(projects->currentText(), QStringLiteral("Fit-out"));
}

// A project node is deleted as the Project menu deletes it: the group leaves the model and the
// active project follows, instead of a nameless project staying active.
TEST_F(ProjectCommands, PopupDeleteOfAProjectDeletesItsGroupThroughTheMenu) {
  Yproject* depot = AddProject(QStringLiteral("Depot"));
  plant->SetDirty(false);
  fitOut->SetDirty(false);
  PopupDelete(NodeOf(plant), praxel::AnswerYes);
  EXPECT_EQ(prompter.Asked().at(0).title, QStringLiteral("Confirm Delete project"));
  EXPECT_EQ(ProjectNames(), QStringList{QStringLiteral("Depot")});
  EXPECT_EQ(Common::ThisProject(), depot);
}

TEST_F(ProjectCommands, ContractAllClosesEveryNodeBelowTheRootsAndExpandAllOpensOneMoreLevel) {
  NodeOf(build)->setExpanded(true);
  SelectForPopup(NodeOf(survey));
  Click("PopupContractMenu");
  for (QTreeWidgetItemIterator it(ProjectTreeView()); *it != nullptr; ++it) {
    EXPECT_EQ((*it)->isExpanded(), (*it)->parent() == nullptr) << (*it)->text(0).toStdString();
  }
  EXPECT_TRUE(NodeOf(plant)->isExpanded());

  Click("PopupExpandMenu");
  EXPECT_TRUE(NodeOf(build)->isExpanded());
  EXPECT_TRUE(NodeOf(fitOutTask)->isExpanded());
  ASSERT_NE(NodeOf(wire), nullptr);  // the subproject's tasks are built now, still closed
  EXPECT_FALSE(NodeOf(wire)->isExpanded());

  Click("PopupExpandMenu");
  EXPECT_TRUE(NodeOf(wire)->isExpanded());
}

TEST_F(ProjectCommands, SetAsActiveProjectTakesTheProjectOfTheNode) {
  SelectForPopup(NodeOf(fitOutTask));
  EXPECT_TRUE(mainForm->Control(QStringLiteral("PopupSetActiveMenu"))->isEnabled());
  Click("PopupSetActiveMenu");
  EXPECT_EQ(Common::ThisProject(), fitOut);
  EXPECT_EQ(mainForm->ProjectCombo()->currentText(), QStringLiteral("Fit-out"));
}

TEST_F(ProjectCommands, SelectOpensItsHelpPage) {
  RegisterFake<FakeHelp>(QStringLiteral("HelpForm"));
  Click("ProjectSelectMenu");
  Click("TemplateSelectMenu");
  EXPECT_EQ(FormCalls(), (QStringList{QStringLiteral("HelpForm.DisplayHelpPage Project Select"),
                                      QStringLiteral("HelpForm.DisplayHelpPage Template Select")}));
}

// The sample plan as the user opens it: Warehouse, whose task 15 stands for the subproject
// Warehouse fit-out, active on the later of its two journals.
class SampleCommands : public PopupCommands {
 protected:
  void SetUp() override {
    PopupCommands::SetUp();
    StartProgram();
    dialogs.OpenAnswer(QStringLiteral(PRAXEL_SAMPLE));
    Click("FileOpenMenu");
    warehouse = Common::Projects().Find(QStringLiteral("Warehouse"));
    fitOut = Common::Projects().Find(QStringLiteral("Warehouse fit-out"));
    ASSERT_NE(warehouse, nullptr);
    ASSERT_NE(fitOut, nullptr);
    ASSERT_EQ(Common::ThisProject(), warehouse);
    standing = warehouse->TaskList.Find(QStringLiteral("15"));
    ASSERT_EQ(standing->Subproject(), fitOut);
  }

  // Journal > New with that date.
  void NewJournal(double date) {
    prompter.Type(praxel::ShortDateText(date));
    Click("JournalNewMenu");
  }

  Yproject* warehouse = nullptr;
  Yproject* fitOut = nullptr;
  Ytask* standing = nullptr;
};

// Unlinked from the later journal on, Warehouse fit-out is still Warehouse's subproject in the
// earlier one: choosing that journal, with either project active, moves both and every template
// without a word, and back again; a new journal between the two goes to both.
TEST_F(SampleCommands, AfterAnUnlinkTheProjectsLinkedInTheChosenJournalMoveTogether) {
  const double earlier = warehouse->JournalDates.at(0);
  const double later = warehouse->JournalDates.at(1);
  PopupDelete(NodeOf(standing), praxel::AnswerYes);
  ASSERT_EQ(fitOut->Parent(), nullptr);
  for (const Yproject* active : {warehouse, fitOut}) {
    SCOPED_TRACE(active->ProjectName().toStdString());
    ChooseProject(active);
    ChooseJournal(0);
    EXPECT_EQ(warehouse->Journal(), earlier);
    EXPECT_EQ(fitOut->Journal(), earlier);
    EXPECT_EQ(fitOut->Parent(), warehouse);
    for (const Ytemplate* templ : Common::Templates()) EXPECT_EQ(templ->Journal(), earlier);
    ChooseJournal(1);
    EXPECT_EQ(warehouse->Journal(), later);
    EXPECT_EQ(fitOut->Journal(), later);
    EXPECT_EQ(fitOut->Parent(), nullptr);
  }
  EXPECT_EQ(prompter.Asked().size(), 1) << "asked nothing beyond the delete";

  // On the earlier journal with Office move too, the plan solves: every project on one date.
  ChooseJournal(0);
  ChooseProject(Common::Projects().Find(QStringLiteral("Office move")));
  ChooseJournal(0);
  EXPECT_TRUE(SolveNow()) << Solve::SolveMessage().toStdString();

  // A journal between the two copies the earlier one, where the two are linked: both get it.
  ChooseProject(warehouse);
  const double between = earlier + 14;
  NewJournal(between);
  EXPECT_EQ(warehouse->Journal(), between);
  EXPECT_EQ(fitOut->Journal(), between);
  EXPECT_EQ(fitOut->Parent(), warehouse);
}

// Office move's task 9 waits for Warehouse's task 16, and its task 1 books Head office's resource 9.
// Warehouse's group and the templates go to a new journal of 1 July, which Office move has too
// (WithTheDate) or lacks (WithoutTheDate), while it stays on 6 April.
class DeletingAcrossJournals : public SampleCommands, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    SampleCommands::SetUp();
    office = Common::Projects().Find(QStringLiteral("Office move"));
    ASSERT_NE(office, nullptr);
    april = warehouse->JournalDates.at(1);
    july = april + 86;
    NewJournal(july);
    if (GetParam()) {
      ChooseProject(office);
      NewJournal(july);
      ChooseJournal(1);  // back to April, the templates with it
      ChooseProject(warehouse);
      ChooseJournal(1);
      ChooseJournal(2);  // the templates back to July with Warehouse
    }
    ASSERT_EQ(warehouse->Journal(), july);
    ASSERT_EQ(office->Journal(), april);
    for (const Ytemplate* templ : Common::Templates()) ASSERT_EQ(templ->Journal(), july);
    FindLinks();
    office->SetDirty(false);
  }

  // Task 16, resource 9, and the dependency and assignment of Office move that name them.
  void FindLinks() {
    warehouse = Common::Projects().Find(QStringLiteral("Warehouse"));
    office = Common::Projects().Find(QStringLiteral("Office move"));
    inspection = warehouse->TaskList.Find(QStringLiteral("16"));
    headOffice = Common::Templates().Find(QStringLiteral("Head office"));
    ASSERT_NE(headOffice, nullptr);
    for (Yresource* resource : headOffice->ResourceList) {
      if (resource->ResourceID() == 9) mover = resource;
    }
    ASSERT_NE(mover, nullptr);
    for (Ydependency* dependency : office->TaskList.Find(QStringLiteral("9"))->DependencyList) {
      if (dependency->TaskRequiredField().First() == inspection) onInspection = dependency;
    }
    ASSERT_NE(onInspection, nullptr);
    for (Yassignment* assignment : office->TaskList.Find(QStringLiteral("1"))->AssignmentList) {
      if (assignment->ResourceRequiredField().First() == mover) ofMover = assignment;
    }
    ASSERT_NE(ofMover, nullptr);
  }

  // The popup's Delete, answered Yes, on resource 9 in Head office's tree.
  void DeleteMover() {
    Common::SetThisTemplate(headOffice);
    Common::BroadcastNewThisTemplate();
    ASSERT_NE(NodeOf(mover), nullptr);
    PopupDelete(NodeOf(mover), praxel::AnswerYes);
  }

  // Saves everything, clears memory and opens the file again.
  void SaveAndOpenAgain() {
    const QString path = testsupport::DataFolderPath(QStringLiteral("across.pxa"));
    ASSERT_TRUE(Bundle::SaveAll(path));
    Common::FreeAllMemory();
    dialogs.OpenAnswer(path);
    Click("FileOpenMenu");
    ASSERT_EQ(Common::Projects().Find(QStringLiteral("Office move"))->Journal(), july);
    FindLinks();
  }

  Yproject* office = nullptr;
  Ytemplate* headOffice = nullptr;
  Ytask* inspection = nullptr;
  Yresource* mover = nullptr;
  Ydependency* onInspection = nullptr;
  Yassignment* ofMover = nullptr;
  double april = 0;
  double july = 0;
};

// Deleted in July, task 16 takes the dependency on it, and resource 9 the assignment of it, out of
// Office move's journals from that date on only: where Office move has none, out of none, and its
// changed flag stays as it was; the earlier journals, where 16 and 9 still are,
// keep them.
TEST_P(DeletingAcrossJournals, TakesOtherProjectsLinksOutOnlyFromTheDeletionsDateOn) {
  const bool officeHasTheDate = GetParam();
  struct Case {
    const char* name;
    std::function<void()> deleteIt;
    const Presence* deleted;
    const Presence* link;   // Office move's dependency or assignment
    const char* asked;      // the line of the question that names Office move's task
  };
  const QList<Case> cases = {
      {"task 16", [&] { PopupDelete(NodeOf(inspection), praxel::AnswerYes); }, &inspection->IncludeField(),
       &onInspection->IncludeField(), "(Office move) 9:"},
      {"resource 9", [&] { DeleteMover(); }, &mover->IncludeField(), &ofMover->IncludeField(), "(Office move) 1:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    office->SetDirty(false);
    const qsizetype asked = prompter.Asked().size();
    c.deleteIt();
    ASSERT_EQ(prompter.Asked().size(), asked + 1);
    EXPECT_EQ(prompter.Asked().last().text.contains(QLatin1String(c.asked)), officeHasTheDate);
    EXPECT_EQ(c.deleted->Field().Values(), (QList<bool>{true, true, false}));
    EXPECT_TRUE(c.link->In(office->CurrentIndex)) << "Office move's own journal keeps it";
    if (officeHasTheDate) {
      EXPECT_EQ(c.link->Field().Values(), (QList<bool>{true, true, false}));
      EXPECT_TRUE(office->Dirty());
    } else {
      EXPECT_FALSE(c.link->Field().Values().contains(false));
      EXPECT_FALSE(office->Dirty());
    }
  }
  EXPECT_EQ(onInspection->TaskRequired(), inspection);
  EXPECT_EQ(ofMover->ResourceRequired(), mover);
}

// Whichever way Office move comes to July, before the deletions (WithTheDate) or after them by
// Journal > New (WithoutTheDate), its July has neither the dependency on 16 nor the assignment of
// resource 9, its earlier journals have both, and so it is after a save: the solve stops at
// neither.
TEST_P(DeletingAcrossJournals, AJournalOnOrAfterTheDeletionsDateHasNothingTheyTookAway) {
  PopupDelete(NodeOf(inspection), praxel::AnswerYes);
  DeleteMover();
  ChooseProject(office);
  if (GetParam()) prompter.Answer(praxel::AnswerOk);  // "Journal Already Exists"
  NewJournal(july);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "in memory" : "saved and opened again");
    ASSERT_EQ(office->JournalDates.size(), 3);
    ASSERT_EQ(office->Journal(), july);
    EXPECT_EQ(onInspection->IncludeField().Field().Values(), (QList<bool>{true, true, false}));
    EXPECT_EQ(ofMover->IncludeField().Field().Values(), (QList<bool>{true, true, false}));
    SolveNow();
    const Ypooled* stoppedAt = Solve::SolveErrorObject();
    EXPECT_NE(stoppedAt, onInspection) << Solve::SolveMessage().toStdString();
    EXPECT_NE(stoppedAt, ofMover) << Solve::SolveMessage().toStdString();
    EXPECT_FALSE(Solve::SolveMessage().contains(QStringLiteral("excluded from the current journal")))
        << Solve::SolveMessage().toStdString();
    if (pass == 0) SaveAndOpenAgain();
  }
}

INSTANTIATE_TEST_SUITE_P(Office, DeletingAcrossJournals, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "WithTheDate" : "WithoutTheDate";
                         });

// Unlinked from the later journal on, Warehouse fit-out is still Warehouse's subproject in the
// earlier one. Project > Delete on either of the two (the one held there, or the one that holds
// it) says so and asks before anything goes. No changes nothing: the projects, their links and
// changed flags, the tree, the journal list and the status bar. Yes deletes it as the menu always
// does: the other one stays, with the link gone from every journal (the task that stood for the
// deleted one there gone with it).
class DeletingLinkedProjects : public SampleCommands, public testing::WithParamInterface<bool> {};

TEST_P(DeletingLinkedProjects, AProjectLinkedWithAnotherInEarlierJournalsAsksFirst) {
  const bool deletingTheHeld = GetParam();
  const double earlier = warehouse->JournalDates.at(0);
  PopupDelete(NodeOf(standing), praxel::AnswerYes);
  Yproject* deleted = deletingTheHeld ? fitOut : warehouse;
  Yproject* stays = deletingTheHeld ? warehouse : fitOut;
  ChooseProject(deleted);
  const QList<Yproject*> parents = fitOut->ParentField().Values();
  const QStringList outline = Outline(ProjectTreeView());
  const QStringList journals = Entries(mainForm->JournalCombo());
  const QString panel = mainForm->SolvePanelText();
  QList<bool> dirty;
  for (const Yproject* project : Common::Projects()) dirty.append(project->Dirty());
  const qsizetype asked = prompter.Asked().size();

  prompter.Answer(praxel::AnswerNo);
  Click("ProjectDeleteMenu");
  ASSERT_EQ(prompter.Asked().size(), asked + 1);
  EXPECT_EQ(prompter.Asked().last().title, QStringLiteral("Confirm Delete Project"));
  // Office move waits for tasks of each in both journals, and Warehouse fit-out for Warehouse's.
  const QString both = praxel::ShortDateText(earlier) + QStringLiteral(", ") +
                       praxel::ShortDateText(warehouse->JournalDates.at(1));
  QString waits = QStringLiteral("\n  Office move, whose tasks wait for tasks of %1 in the journal of %2")
                      .arg(deleted->ProjectName(), both);
  if (!deletingTheHeld) {
    waits.prepend(QStringLiteral("\n  Warehouse fit-out, whose tasks wait for tasks of Warehouse in the journal of ") + both);
  }
  EXPECT_EQ(prompter.Asked().last().text,
            QStringLiteral("In some journals a project to be deleted is linked with a project that stays:\n\n  "
                           "Warehouse fit-out, a subproject of Warehouse in the journal of ") +
                praxel::ShortDateText(earlier) + waits +
                QStringLiteral("\n\nDeleting it takes it out of those journals too: the tasks that stand for it there "
                               "are deleted with it, the projects it holds there will be projects of their own, and "
                               "dependencies on its tasks or on the tasks that stood for it will name no task.\n\n"
                               "Do you want to delete it?"));
  EXPECT_EQ(Common::Projects().Find(QStringLiteral("Warehouse fit-out")), fitOut);
  EXPECT_EQ(Common::Projects().Find(QStringLiteral("Warehouse")), warehouse);
  EXPECT_EQ(Common::ThisProject(), deleted);
  EXPECT_EQ(standing->Subproject(), fitOut);
  EXPECT_EQ(fitOut->ParentField().Values(), parents);
  QList<bool> dirtyAfter;
  for (const Yproject* project : Common::Projects()) dirtyAfter.append(project->Dirty());
  EXPECT_EQ(dirtyAfter, dirty);
  EXPECT_EQ(Outline(ProjectTreeView()), outline);
  EXPECT_EQ(Entries(mainForm->JournalCombo()), journals);
  EXPECT_EQ(mainForm->SolvePanelText(), panel);

  prompter.Answer(praxel::AnswerYes);
  prompter.Answer(praxel::AnswerNo);  // its unsaved changes go with it
  Click("ProjectDeleteMenu");
  ASSERT_EQ(prompter.Asked().size(), asked + 3);
  EXPECT_EQ(prompter.Asked().last().title, QStringLiteral("Save All Changes To Disk"));
  EXPECT_EQ(Common::Projects().Find(deleted->ProjectName()), nullptr);
  EXPECT_EQ(Common::Projects().Find(stays->ProjectName()), stays);
  if (deletingTheHeld) {
    // The task that stood for it on the earlier journal went with it.
    EXPECT_EQ(warehouse->TaskList.Find(QStringLiteral("15")), nullptr);
    EXPECT_TRUE(warehouse->Dirty());
  } else {
    EXPECT_EQ(fitOut->ParentField().Values().count(nullptr), fitOut->ParentField().Values().size());
  }
  EXPECT_NE(Common::ThisProject(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sample, DeletingLinkedProjects, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "TheHeldOne" : "TheOneThatHolds";
                         });

// A project that no other project holds or waits for in any journal goes as before, without that
// question.
TEST_F(SampleCommands, DeletingAGroupThatNoOtherProjectHoldsAsksNothingMore) {
  for (Yproject* project : Common::Projects()) project->SetDirty(false);
  ChooseProject(Common::Projects().Find(QStringLiteral("Office move")));
  Click("ProjectDeleteMenu");
  EXPECT_TRUE(prompter.Asked().isEmpty());
  EXPECT_EQ(Common::Projects().Find(QStringLiteral("Office move")), nullptr);
  EXPECT_EQ(Common::Projects().Find(QStringLiteral("Warehouse")), warehouse);
}

// Office move's tasks wait for tasks of Warehouse in both its journals, the earlier one included.
// Project > Delete of Warehouse's group says so before anything goes, and what the dependencies
// become: No leaves every project as it was; Yes leaves them naming no task, as the question said,
// and every journal of Office move solves.
TEST_F(SampleCommands, DeletingAGroupThatAnotherProjectWaitsForAsksFirst) {
  for (Yproject* project : Common::Projects()) project->SetDirty(false);
  Yproject* officeMove = Common::Projects().Find(QStringLiteral("Office move"));
  const int dateDependencies = testsupport::WaitsForNoTask(officeMove);
  const QString journals = praxel::ShortDateText(officeMove->JournalDates.at(0)) + QStringLiteral(", ") +
                           praxel::ShortDateText(officeMove->JournalDates.at(1));

  prompter.Answer(praxel::AnswerNo);
  Click("ProjectDeleteMenu");
  ASSERT_EQ(prompter.Asked().size(), 1);
  EXPECT_EQ(prompter.Asked().last().title, QStringLiteral("Confirm Delete Project"));
  EXPECT_EQ(prompter.Asked().last().text,
            QStringLiteral("In some journals a project to be deleted is linked with a project that stays:\n\n"
                           "  Office move, whose tasks wait for tasks of Warehouse fit-out in the journal of %1\n"
                           "  Office move, whose tasks wait for tasks of Warehouse in the journal of %1\n\n"
                           "Deleting it takes it out of those journals too: the tasks that stand for it there are "
                           "deleted with it, the projects it holds there will be projects of their own, and "
                           "dependencies on its tasks or on the tasks that stood for it will name no task.\n\n"
                           "Do you want to delete it?")
                .arg(journals));
  EXPECT_EQ(Common::Projects().Find(QStringLiteral("Warehouse")), warehouse);
  EXPECT_EQ(testsupport::WaitsForNoTask(officeMove), dateDependencies);
  EXPECT_FALSE(officeMove->Dirty());

  prompter.Answer(praxel::AnswerYes);
  Click("ProjectDeleteMenu");
  EXPECT_EQ(Common::Projects().Find(QStringLiteral("Warehouse")), nullptr);
  EXPECT_EQ(Common::Projects().Find(QStringLiteral("Warehouse fit-out")), nullptr);
  EXPECT_GT(testsupport::WaitsForNoTask(officeMove), dateDependencies);
  EXPECT_EQ(testsupport::WaitsForTheZeroDate(officeMove), QStringList());
  ChooseProject(officeMove);
  for (int journal = 0; journal < officeMove->NumJournals; ++journal) {
    ChooseJournal(journal);
    EXPECT_TRUE(SolveNow()) << Solve::SolveMessage().toStdString();
  }
}

// Deleting the task that stands for a subproject lets the subproject go as a project of its own
// from the current journal on: the question says so, nothing is left dangling, and the project
// is listed and shown at the top of its own tree. The earlier journal keeps it under Warehouse.
// Building inspection's dependency on the task waits from this journal on for the date it had,
// as the question says, and its node shows that date.
TEST_F(SampleCommands, DeletingASubprojectTaskLeavesItsProjectAProjectOfItsOwn) {
  Ytask* inspection = warehouse->TaskList.Find(QStringLiteral("16"));
  Ydependency* onStanding = nullptr;
  for (Ydependency* dependency : inspection->DependencyList) {
    if (dependency->TaskRequired() == standing) onStanding = dependency;
  }
  ASSERT_NE(onStanding, nullptr);
  const double waitedFor = onStanding->DepDate();
  ASSERT_NE(waitedFor, 0.0);
  QTreeWidgetItem* dependencyNode = Common::FindNodeFromObject(onStanding);  // its task's node opened
  ASSERT_NE(dependencyNode, nullptr);

  PopupDelete(NodeOf(standing), praxel::AnswerYes);
  ASSERT_EQ(prompter.Asked().size(), 1);
  EXPECT_EQ(prompter.Asked().at(0).title, QStringLiteral("Confirm Delete subproject"));
  EXPECT_EQ(prompter.Asked().at(0).text,
            QStringLiteral("Are you sure you want to delete this subproject?\n\nTasks that wait for it, whose "
                           "dependencies on it will name no task and keep their dates:\n16: Building inspection\n\n"
                           "The subproject Warehouse fit-out is not deleted: from this journal on it is a project of "
                           "its own, no longer part of Warehouse."));
  EXPECT_EQ(NodeOf(standing), nullptr);
  EXPECT_EQ(onStanding->TaskRequiredField().Values(), (QList<Ytask*>{standing, nullptr}));
  EXPECT_EQ(onStanding->DepDate(), waitedFor);
  EXPECT_EQ(NodeOf(onStanding), dependencyNode);
  EXPECT_EQ(dependencyNode->text(0), praxel::DateTimeText(waitedFor));
  EXPECT_EQ(fitOut->Parent(), nullptr);
  EXPECT_EQ(fitOut->ParentField().Values(), (QList<Yproject*>{warehouse, nullptr}));
  EXPECT_EQ(standing->IncludeField().Field().Values(), (QList<bool>{true, false}));
  EXPECT_TRUE(fitOut->Dirty());

  EXPECT_TRUE(SolveNow()) << Solve::SolveMessage().toStdString();
  EXPECT_TRUE(Solve::DanglingList().isEmpty());
  SaveScreenshot(QStringLiteral("subproject-deleted.png"));

  ChooseProject(fitOut);  // a top-level project is listed
  const QStringList outline = Outline(ProjectTreeView());
  ASSERT_FALSE(outline.isEmpty());
  EXPECT_EQ(outline.first(), QStringLiteral("p ") + fitOut->BuildNodeText() + QStringLiteral(" +"));

  // Saved, the plan opens again as it was, each journal with its own word.
  const QString saved = testsupport::DataFolderPath(QStringLiteral("detached.pxa"));
  dialogs.SaveAnswer(saved);
  Click("FileSaveMenu");
  Common::FreeAllMemory();
  Common::BroadcastNewThisProject();
  dialogs.OpenAnswer(saved);
  Click("FileOpenMenu");
  EXPECT_EQ(prompter.Asked().size(), 1) << "saved and opened without a word";
  warehouse = Common::Projects().Find(QStringLiteral("Warehouse"));
  fitOut = Common::Projects().Find(QStringLiteral("Warehouse fit-out"));
  ASSERT_NE(warehouse, nullptr);
  ASSERT_NE(fitOut, nullptr);
  EXPECT_EQ(fitOut->ParentField().Values(), (QList<Yproject*>{warehouse, nullptr}));
  EXPECT_EQ(warehouse->TaskList.Find(QStringLiteral("15"))->IncludeField().Field().Values(),
            (QList<bool>{true, false}));
  EXPECT_TRUE(SolveNow()) << Solve::SolveMessage().toStdString();
}

}  // namespace
