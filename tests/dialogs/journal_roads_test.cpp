// Roads a planner takes through the journals of the sample plan, each driven by the window's own
// commands and ending in a saved file. Every journal of every project of that file is then chosen
// and solved, one after another: each solves, its dates are those a fresh open of the file gives
// it when it alone is chosen and solved (so no journal's dates depend on which journals were looked
// at before), the plan journals keep the dates of their own solves, and the file resaves as it was
// read.

#include "SampleJournals.h"
#include "TemplateEntryForm.h"
#include "Yshift.h"
#include "Ytemplate.h"

#include <QMap>

#include <cmath>
#include <optional>
#include <utility>

namespace {

// One task's dates in one journal, to the minute, and its slack (late finish less early finish).
struct TaskDates {
  qint64 earlyStart = 0;
  qint64 earlyFinish = 0;
  qint64 lateStart = 0;
  qint64 lateFinish = 0;
  qint64 slack = 0;
};

// The dates of the tasks of a journal, by project and task key.
using TaskOf = std::pair<QString, QString>;
using JournalResult = QMap<TaskOf, TaskDates>;

// A journal of the saved file: a project and a date.
using JournalOf = std::pair<QString, double>;

qint64 Minutes(double date) { return std::llround(date * 24 * 60); }

QString MinutesText(qint64 minutes, bool span) {
  if (span) return QString::number(static_cast<double>(minutes) / (24 * 60), 'f', 3) + QStringLiteral(" days");
  return minutes == 0 ? QStringLiteral("none") : praxel::DateTimeText(static_cast<double>(minutes) / (24 * 60));
}

// The dates of `project`'s tasks included in its journal `journal`, as stored there.
void AddDates(const Yproject* project, int journal, JournalResult& result) {
  for (const Ytask* task : project->TaskList) {
    if (!task->IncludeField().In(journal)) continue;
    TaskDates dates;
    dates.earlyStart = Minutes(task->EarlyStartField().Get(journal));
    dates.earlyFinish = Minutes(task->EarlyFinishField().Get(journal));
    dates.lateStart = Minutes(task->LateStartField().Get(journal));
    dates.lateFinish = Minutes(task->LateFinishField().Get(journal));
    dates.slack = dates.lateFinish - dates.earlyFinish;
    result.insert({project->ProjectName(), task->Key()}, dates);
  }
}

std::string TaskText(const TaskOf& task) { return (task.first + u' ' + task.second).toStdString(); }

// Every difference between two results of one journal, one failure each, under `what`.
void ExpectSameDates(const JournalResult& got, const JournalResult& expected, const std::string& what,
                     const char* expectedAs) {
  struct Field {
    const char* name;
    qint64 TaskDates::*value;
    bool span;
  };
  static const Field fields[] = {{"early start", &TaskDates::earlyStart, false},
                                 {"early finish", &TaskDates::earlyFinish, false},
                                 {"late start", &TaskDates::lateStart, false},
                                 {"late finish", &TaskDates::lateFinish, false},
                                 {"slack", &TaskDates::slack, true}};
  for (auto task = expected.cbegin(); task != expected.cend(); ++task) {
    const auto found = got.constFind(task.key());
    if (found == got.cend()) {
      ADD_FAILURE() << what << ": task " << TaskText(task.key()) << " is not there, " << expectedAs << " it is";
      continue;
    }
    for (const Field& field : fields) {
      const qint64 have = (*found).*field.value;
      const qint64 want = (*task).*field.value;
      if (have == want) continue;
      ADD_FAILURE() << what << ": task " << TaskText(task.key()) << ": " << field.name << ' '
                    << MinutesText(have, field.span).toStdString() << ", " << expectedAs << ' '
                    << MinutesText(want, field.span).toStdString();
    }
  }
  for (auto task = got.cbegin(); task != got.cend(); ++task) {
    if (!expected.contains(task.key())) {
      ADD_FAILURE() << what << ": task " << TaskText(task.key()) << " is there, " << expectedAs << " it is not";
    }
  }
}

class JournalRoads;

using JournalRoad = WindowRoad<JournalRoads>;

class JournalRoads : public SampleJournals, public testing::WithParamInterface<JournalRoad> {
 public:
  // The same command in a project's first journal and in a later one: fit-out's task 7, which
  // Office move's task 5 waits for, deleted; a task of Office move added that waits for
  // Warehouse's handover, and that Office move's last task waits for.
  void DeleteInTheFirstJournal() { DeleteRacking(march); }
  void DeleteInALaterJournal() { DeleteRacking(april); }
  void TaskAddedInTheFirstJournal() { AddTaskWaitingForHandover(march); }
  void TaskAddedInALaterJournal() { AddTaskWaitingForHandover(april); }

  // Office move gets 1 February, before Warehouse's first journal; then that delete in Warehouse's
  // first journal and in its later one.
  void EarlierProjectThenDeleteInTheFirstJournal() {
    OfficeMoveFromFebruary();
    DeleteRacking(march);
  }
  void EarlierProjectThenDeleteInALaterJournal() {
    OfficeMoveFromFebruary();
    DeleteRacking(april);
  }

  // A group joined in either direction: the old Warehouse linked under a new Programme; a new
  // Annex, whose task waits for Office move's first, linked under the old Office move, whose last
  // task then waits for it (a second end of the family until then).
  void OldProjectUnderANewMaster() {
    ASSERT_NE(NewProject(QStringLiteral("Programme")), nullptr);
    Link(Find(QStringLiteral("Warehouse")));
    Settle();
  }
  void NewProjectUnderAnOldMaster() {
    ASSERT_NE(NewProject(QStringLiteral("Annex")), nullptr);
    Ytask* signage = NewTask(QStringLiteral("Signage"));
    ASSERT_NE(signage, nullptr);
    WaitFor(signage, Find(QStringLiteral("Office move"))->TaskList.Find(QStringLiteral("1")));
    Settle();
    Yproject* office = Find(QStringLiteral("Office move"));
    ChooseProject(office);
    Link(Find(QStringLiteral("Annex")));
    WaitFor(office->TaskList.Find(QStringLiteral("14")), StandingTask(office, Find(QStringLiteral("Annex"))));
    Settle();
  }

  // Warehouse under a new Programme made on a date before every journal or after every one,
  // or made on the proposed date and given such a date by Journal > New after the link; and the
  // earlier date offered to Programme as Warehouse's group chooses 2 March.
  void NewMasterMadeEarlier() { ProgrammeOverWarehouse(march - 29); }
  void NewMasterMadeLater() { ProgrammeOverWarehouse(july); }
  void NewMasterGivenAnEarlierJournal() {
    ProgrammeOverWarehouse(0);
    NewJournal(march - 29);
    Settle();
  }
  void NewMasterGivenALaterJournal() {
    ProgrammeOverWarehouse(0);
    NewJournal(july);
    Settle();
  }
  void NewMasterOfferedAnEarlierJournal() {
    ProgrammeOverWarehouse(0);
    GoTo(Find(QStringLiteral("Warehouse")), march);
    Settle();
  }

  // Set as plan on a later journal (6 April, 1 July added after it), then 1 July, 2 March and
  // 1 July again looked at, each solved as the window solves it.
  void PlanSetOnALaterJournal() {
    ChooseProject(Find(QStringLiteral("Warehouse")));
    NewJournal(july);
    Settle();
    GoTo(Find(QStringLiteral("Warehouse")), april);
    Settle();
    Click(QStringLiteral("JournalSetAsPlanMenu"));
    Settle();
    for (const double date : {july, march, july}) {
      GoTo(Find(QStringLiteral("Warehouse")), date);
      Settle();
    }
  }

  // Set as plan on 6 April, then fit-out's task 7 deleted on 2 March: the delete reaches the plan
  // journal, which the solve after the delete solves first, so that 2 March's late dates aim at
  // the finish it has now.
  void PlanSetThenDeleteInTheFirstJournal() {
    GoTo(Find(QStringLiteral("Warehouse")), april);
    Click(QStringLiteral("JournalSetAsPlanMenu"));
    Settle();
    DeleteRacking(march);
  }

  // Journal > New of 1 February, before every journal, and Warehouse's roof cladding deleted there:
  // the delete reaches the plan journal of 2 March. 6 April, chosen next, is dated the same before
  // and after 2 March is looked at: its late dates aim at the plan's finish without the roof.
  void DeleteBeforeThePlanJournal() {
    DeleteRoofBeforeThePlanJournal();
    ExpectAprilDatedAlikeAfterMarchIsLookedAt();
  }

  // 6 April, chosen, is dated the same before and after 2 March is looked at.
  void ExpectAprilDatedAlikeAfterMarchIsLookedAt() {
    Yproject* warehouse = Find(QStringLiteral("Warehouse"));
    GoTo(warehouse, april);
    Settle();
    const JournalResult first = CurrentDates();
    GoTo(warehouse, march);
    Settle();
    GoTo(warehouse, april);
    Settle();
    ExpectSameDates(CurrentDates(), first, "6 April after 2 March was looked at", "before it");
  }

  // The same with a template made first on a date of its own: the solve of 2 March gives it a
  // journal of that date, as choosing 2 March gives it one.
  void DeleteBeforeThePlanJournalWithATemplateWithoutItsDate() {
    Click(QStringLiteral("Template"));
    TemplateEntryForm* form = Open<TemplateEntryForm>("TemplateEntryForm");
    ASSERT_NE(form, nullptr);
    Fill(form, "TemplateNameText", QStringLiteral("Crew"));
    PressOk(form);
    const Ytemplate* crew = Common::Templates().Find(QStringLiteral("Crew"));
    ASSERT_NE(crew, nullptr);
    ASSERT_FALSE(crew->JournalDefined(march));
    Settle();
    DeleteBeforeThePlanJournal();
  }

  // The same with an unrelated project made on 6 April first: 2 March cannot be solved without a
  // journal of it for that project, so 6 April's solve says its late dates aim at the plan as it
  // was. Giving the project that journal, as choosing 2 March everywhere does, lets the plan be
  // solved, and the note goes.
  void DeleteBeforeThePlanJournalWithAProjectWithoutItsDate() {
    Yproject* warehouse = Find(QStringLiteral("Warehouse"));
    ASSERT_NE(NewProject(QStringLiteral("Extra"), april), nullptr);
    Settle();
    DeleteRoofBeforeThePlanJournal();
    const QString note = QStringLiteral("late dates aim at the plan journal of ") + praxel::ShortDateText(march) +
                         QStringLiteral(" as its last solve left it: a change reached it since, and project Extra has "
                                        "no journal of that date to solve it on");
    EXPECT_TRUE(Solve::SolveMessage().contains(note)) << Solve::SolveMessage().toStdString();
    GoTo(warehouse, march);
    Settle();
    GoTo(warehouse, april);
    Settle();
    EXPECT_EQ(Solve::SolveMessage(), QStringLiteral("Solve complete"));
  }

  // A project made on a date before the plan journal changes nothing on the plan's date, which it
  // has no journal of: no solve speaks of the plan journal.
  void ProjectMadeBeforeThePlanJournal() {
    ASSERT_NE(NewProject(QStringLiteral("Early"), march - 29), nullptr);
    Settle();
    GoTo(Find(QStringLiteral("Warehouse")), april);
    Settle();
    EXPECT_EQ(Solve::SolveMessage(), QStringLiteral("Solve complete"));
  }

  // A file of Office move alone (the sample without Warehouse's group) is opened beside the sample
  // without Office move (File > Open, No to deleting what is loaded): Office move shares the head
  // office's and the site crews' people with Warehouse again on 2 March, its plan journal, and on
  // 6 April. 6 April is dated the same before and after 2 March is looked at.
  void ProjectSharingPeopleCombinedFromAFile() {
    MakeActive(Find(QStringLiteral("Warehouse")));
    DeleteActiveProject();
    ASSERT_EQ(Find(QStringLiteral("Warehouse")), nullptr);
    const QString alone = SavedAs(QStringLiteral("office-alone.pxa"));
    OpenFile(QStringLiteral(PRAXEL_SAMPLE));
    MakeActive(Find(QStringLiteral("Office move")));
    DeleteActiveProject();
    ASSERT_EQ(Find(QStringLiteral("Office move")), nullptr);
    CombinedWithTheSampleSolved(alone);
    ASSERT_NE(Find(QStringLiteral("Office move")), nullptr);
    ExpectAprilDatedAlikeAfterMarchIsLookedAt();
  }

  // A file of the sample's templates alone, their shifts working mornings only, is opened beside
  // the sample (File > Open, No to deleting what is loaded): the templates read into the loaded
  // ones of their names, and every project's people work half days on every date, 2 March, the
  // plan journal, among them. 6 April is dated the same before and after 2 March is looked at.
  void TemplatesCombinedFromAFile() {
    MakeActive(Find(QStringLiteral("Warehouse")));
    DeleteActiveProject();
    MakeActive(Find(QStringLiteral("Office move")));
    DeleteActiveProject();
    ASSERT_TRUE(Common::Projects().IsEmpty());
    for (Ytemplate* templ : Common::Templates()) MorningsOnly(*templ);
    const QString mornings = SavedAs(QStringLiteral("templates-mornings.pxa"));
    OpenFile(QStringLiteral(PRAXEL_SAMPLE));
    CombinedWithTheSampleSolved(mornings);
    ASSERT_NE(Find(QStringLiteral("Warehouse")), nullptr);
    ExpectAprilDatedAlikeAfterMarchIsLookedAt();
  }

  // Everything loaded saved in the test's folder under that name; answers the file's path.
  static QString SavedAs(const QString& name) {
    const QString path = testsupport::DataFolderPath(name);
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(Bundle::SaveAll(path));
    return path;
  }

  // Every shift of the template works mornings only: its afternoon hours take the standard noon
  // hour, which has no normal time.
  static void MorningsOnly(Ytemplate& templ) {
    for (Yshift* shift : templ.ShiftList) {
      for (int hour = 13; hour < 17; ++hour) shift->SetMatrix(hour, Yshift::StandardHour(12));
    }
  }

  // The sample's 2 March and 6 April solved, then `file` opened beside what is loaded (File >
  // Open, No to deleting what is loaded).
  void CombinedWithTheSampleSolved(const QString& file) {
    Yproject* warehouse = Find(QStringLiteral("Warehouse"));
    GoTo(warehouse, march);
    Settle();
    GoTo(warehouse, april);
    Settle();
    dialogs.OpenAnswer(file);
    prompter.Answer(praxel::AnswerNo);
    Click(QStringLiteral("FileOpenMenu"));
    prompter.TakeBackAnswers();
  }

  // On 6 April every shift of the sample's templates is given mornings only, as the Shift dialog's
  // OK saves it: a shift's hours are the same in every journal, so its people work half days on
  // 2 March, the plan journal, too. 6 April is dated the same before and after 2 March is looked at.
  void ShiftChangedInALaterJournal() {
    Yproject* warehouse = Find(QStringLiteral("Warehouse"));
    GoTo(warehouse, april);
    Settle();
    for (Ytemplate* templ : Common::Templates()) {
      ASSERT_EQ(templ->Journal(), april) << templ->TemplateName().toStdString();
      MorningsOnly(*templ);
      templ->SetDirty(true);
    }
    Settle();
    ExpectAprilDatedAlikeAfterMarchIsLookedAt();
  }

  // Project > Delete of the active project's group, answered Yes, its unsaved changes let go.
  void DeleteActiveProject() {
    prompter.Answer(praxel::AnswerYes);
    prompter.Answer(praxel::AnswerNo);
    Click(QStringLiteral("ProjectDeleteMenu"));
    prompter.TakeBackAnswers();
  }

  // Project > Delete of Office move on 6 April, answered Yes: it leaves every journal, the plan
  // journal of 2 March among them, where it shared the head office's and the site crews' people
  // with Warehouse. 6 April is dated the same before and after 2 March is looked at.
  void ProjectSharingPeopleDeletedInALaterJournal() {
    Yproject* office = Find(QStringLiteral("Office move"));
    GoTo(office, april);
    Settle();
    MakeActive(office);
    DeleteActiveProject();
    ASSERT_EQ(Find(QStringLiteral("Office move")), nullptr);
    ExpectAprilDatedAlikeAfterMarchIsLookedAt();
  }

  // Journal > New of 1 February and Warehouse's roof cladding deleted there; then 6 April chosen.
  void DeleteRoofBeforeThePlanJournal() {
    Yproject* warehouse = Find(QStringLiteral("Warehouse"));
    ChooseProject(warehouse);
    NewJournal(march - 29);
    Settle();
    MakeActive(warehouse);
    EXPECT_FALSE(DeleteThroughTheTree(warehouse->TaskList.Find(QStringLiteral("11"))).isEmpty());
    Settle();
    GoTo(warehouse, april);
    Settle();
  }

  // The dates of every project's current journal.
  static JournalResult CurrentDates() {
    JournalResult result;
    for (const Yproject* project : Common::Projects()) AddDates(project, project->CurrentIndex, result);
    return result;
  }

  // Set as plan on 6 April, then the new task of Office move waiting for Warehouse's handover
  // added on 2 March: it reaches the plan journal, which the solve after it solves first.
  void PlanSetThenTaskAddedInTheFirstJournal() {
    GoTo(Find(QStringLiteral("Warehouse")), april);
    Click(QStringLiteral("JournalSetAsPlanMenu"));
    Settle();
    AddTaskWaitingForHandover(march);
  }

  // Set as plan on 6 April, then a new Programme made on 2 March takes Warehouse there: the link
  // reaches the plan journal, which the solve after it solves first.
  void PlanSetThenLinkInTheFirstJournal() {
    GoTo(Find(QStringLiteral("Warehouse")), april);
    Click(QStringLiteral("JournalSetAsPlanMenu"));
    Settle();
    GoTo(Find(QStringLiteral("Warehouse")), march);
    Settle();
    ProgrammeOverWarehouse(march);
  }

  // Set as plan on 6 April, then Journal > New before every journal: the plan stays on 6 April.
  void PlanSetThenAnEarlierJournal() {
    Yproject* warehouse = Find(QStringLiteral("Warehouse"));
    GoTo(warehouse, april);
    Click(QStringLiteral("JournalSetAsPlanMenu"));
    Settle();
    NewJournal(march - 29);
    Settle();
    EXPECT_EQ(warehouse->JournalDates.at(warehouse->PlanIndex), april);
  }

  // Programme takes Warehouse on 6 April; then fit-out's task 7 deleted on 2 March, which
  // Programme is given as Warehouse's group chooses it.
  void GroupJoinedThenDeleteInTheFirstJournal() {
    ProgrammeOverWarehouse(0);
    DeleteRacking(march);
  }

  // Journal > New between Warehouse's two journals, and fit-out's task 7 deleted there.
  void DeleteInAJournalBetween() {
    ChooseProject(Find(QStringLiteral("Warehouse")));
    NewJournal(march + 14);
    Settle();
    Yproject* fitOut = Find(QStringLiteral("Warehouse fit-out"));
    MakeActive(fitOut);
    EXPECT_FALSE(DeleteThroughTheTree(fitOut->TaskList.Find(QStringLiteral("7"))).isEmpty());
    Settle();
  }

  // Programme takes Warehouse on 6 April and lets it go on a new journal of 1 July, where Office
  // move takes it, its last task then waiting for it.
  void RelinkedUnderAnotherMasterLater() {
    ProgrammeOverWarehouse(0);
    Yproject* programme = Find(QStringLiteral("Programme"));
    Yproject* warehouse = Find(QStringLiteral("Warehouse"));
    NewJournal(july);
    Settle();
    EXPECT_FALSE(DeleteThroughTheTree(StandingTask(programme, warehouse)).isEmpty());
    Settle();
    Yproject* office = Find(QStringLiteral("Office move"));
    ChooseProject(office);
    ASSERT_EQ(office->Journal(), july);
    Link(warehouse);
    const Ytask* standing = StandingTask(office, warehouse);
    ASSERT_NE(standing, nullptr);
    WaitFor(office->TaskList.Find(QStringLiteral("14")), standing);
    Settle();
  }

  // Programme takes Warehouse on 2 March (and so on 6 April), its Reception waiting for Warehouse's
  // first task and for Warehouse's finish; it lets Warehouse go on a new journal of 1 July, where
  // Project > Delete then takes Warehouse's group, answered Yes.
  void ProjectLetGoLaterThenDeleted() {
    GoTo(Find(QStringLiteral("Warehouse")), march);
    Settle();
    ProgrammeOverWarehouse(march);
    Yproject* programme = Find(QStringLiteral("Programme"));
    Yproject* warehouse = Find(QStringLiteral("Warehouse"));
    const Ytask* standing = StandingTask(programme, warehouse);
    ASSERT_NE(standing, nullptr);
    ChooseProject(programme);
    Ytask* reception = NewTask(QStringLiteral("Reception"));
    ASSERT_NE(reception, nullptr);
    WaitFor(reception, warehouse->TaskList.Find(QStringLiteral("1")));
    WaitFor(reception, standing);
    Settle();
    NewJournal(july);
    Settle();
    EXPECT_FALSE(DeleteThroughTheTree(standing).isEmpty());
    Settle();
    MakeActive(warehouse);
    prompter.Answer(praxel::AnswerYes);
    prompter.Answer(praxel::AnswerNo);  // its unsaved changes go with it
    Click(QStringLiteral("ProjectDeleteMenu"));
    prompter.TakeBackAnswers();
    ASSERT_EQ(Find(QStringLiteral("Warehouse")), nullptr);
    EXPECT_EQ(programme->TaskList.Count(), 1) << "the task that stood for Warehouse went with it";
    Settle();
  }

  // Programme over Warehouse on 2 March, given 6 April, its Reception waiting for the task that
  // stands for Warehouse and for nothing else; that task deleted through the tree on 2 March,
  // Programme's first journal and its plan journal, where the delete frees it, and on 6 April.
  void SubprojectDeletedInTheFirstJournal() { ProgrammeLetsWarehouseGoOn(march); }
  void SubprojectDeletedInALaterJournal() { ProgrammeLetsWarehouseGoOn(april); }

  // Programme takes Warehouse on 6 April, after Warehouse's first journal, its Reception waiting
  // only for the task that stands for Warehouse; that task deleted there, in Programme's only
  // journal, and Programme then given 2 March.
  void SubprojectOfANewMasterDeletedThenAnEarlierJournal() {
    ProgrammeOverWarehouse(0);
    Yproject* programme = Find(QStringLiteral("Programme"));
    Yproject* warehouse = Find(QStringLiteral("Warehouse"));
    ASSERT_EQ(programme->JournalDates, QList<double>{april});
    ReceptionWaitingOnlyFor(StandingTask(programme, warehouse));
    DeleteStandingTask(programme, warehouse);
    GoTo(warehouse, march);
    Settle();
  }

  // A new Annex, whose task waits for Office move's first, linked under the old Office move on
  // 6 April, Office move's last task then waiting for it; the task that stands for Annex deleted
  // there, the first journal it has.
  void SubprojectOfAnOldMasterDeleted() {
    NewProjectUnderAnOldMaster();
    DeleteStandingTask(Find(QStringLiteral("Office move")), Find(QStringLiteral("Annex")));
  }

  // Warehouse fit-out unlinked on a new journal of 1 July (Warehouse's task 15 deleted there), the
  // file saved with the group back on 6 April.
  void UnlinkedInALaterJournal() {
    Yproject* warehouse = Find(QStringLiteral("Warehouse"));
    ChooseProject(warehouse);
    NewJournal(july);
    Settle();
    EXPECT_FALSE(DeleteThroughTheTree(warehouse->TaskList.Find(QStringLiteral("15"))).isEmpty());
    Settle();
    GoTo(warehouse, april);
    Settle();
  }

 protected:
  // The solve the window runs after a command, once every group is on the active project's date
  // (the solver refuses loaded projects on different dates).
  void Settle() {
    Yproject* active = Common::ThisProject();
    ASSERT_NE(active, nullptr);
    GoTo(active, active->Journal());
    const bool solved = SolveNow();
    EXPECT_TRUE(solved) << "road step on " << praxel::ShortDateText(active->Journal()).toStdString() << ": "
                        << Solve::SolveMessage().toStdString();
  }

  // `project` made active and its journal of `date` chosen in the status bar's list; every other
  // group then brought to the date as a planner must before a solve, by the list where it has the
  // date and by Journal > New where it has not. Every question to add journals is answered Yes.
  void GoTo(Yproject* project, double date) {
    MakeActive(project);
    ChooseOffered(date);
    for (int round = 0; round < Common::Projects().Count(); ++round) {
      Yproject* behind = nullptr;
      for (const QString& name : Entries(mainForm->ProjectCombo())) {
        Yproject* listed = Find(name);
        if (listed != nullptr && listed->Journal() != date) {
          behind = listed;
          break;
        }
      }
      if (behind == nullptr) break;
      ChooseProject(behind);
      if (behind->JournalDefined(date)) {
        ChooseOffered(date);
      } else {
        NewJournal(date);
      }
    }
    for (const Yproject* loaded : Common::Projects()) {
      ASSERT_EQ(loaded->Journal(), date) << loaded->ProjectName().toStdString() << " is not on "
                                         << praxel::ShortDateText(date).toStdString();
    }
    MakeActive(project);
  }

  // The active project's journal of `date` chosen; the question whether to add the date to the
  // projects and templates that go with it, when it comes, answered Yes.
  void ChooseOffered(double date) {
    const qsizetype asked = prompter.Asked().size();
    prompter.Answer(praxel::AnswerYes);
    ChooseDate(date);
    if (prompter.Asked().size() == asked) prompter.TakeBackAnswers();
  }

  // Warehouse fit-out's task 7 deleted through the tree on `date`, where its group stands.
  void DeleteRacking(double date) {
    GoTo(Find(QStringLiteral("Warehouse")), date);
    Settle();
    Yproject* fitOut = Find(QStringLiteral("Warehouse fit-out"));
    MakeActive(fitOut);
    EXPECT_TRUE(DeleteThroughTheTree(fitOut->TaskList.Find(QStringLiteral("7"))).contains(QStringLiteral("\n(Office move) 5: ")));
    Settle();
  }

  // A task of Office move, added on `date`, that waits for Warehouse's handover, and that Office
  // move's last task waits for (a task nothing waits for would be a second end of the family).
  void AddTaskWaitingForHandover(double date) {
    Yproject* office = Find(QStringLiteral("Office move"));
    GoTo(office, date);
    Settle();
    Ytask* walkThrough = NewTask(QStringLiteral("Walk-through"));
    ASSERT_NE(walkThrough, nullptr);
    WaitFor(walkThrough, Find(QStringLiteral("Warehouse"))->TaskList.Find(QStringLiteral("17")));
    WaitFor(office->TaskList.Find(QStringLiteral("14")), walkThrough);
    Settle();
  }

  // Programme over Warehouse on 2 March, given 6 April, its Reception waiting only for the task
  // that stands for Warehouse; that task deleted on `date`.
  void ProgrammeLetsWarehouseGoOn(double date) {
    Yproject* warehouse = Find(QStringLiteral("Warehouse"));
    GoTo(warehouse, march);
    Settle();
    ProgrammeOverWarehouse(march);
    Yproject* programme = Find(QStringLiteral("Programme"));
    ReceptionWaitingOnlyFor(StandingTask(programme, warehouse));
    NewJournal(april);
    Settle();
    GoTo(programme, date);
    Settle();
    DeleteStandingTask(programme, warehouse);
  }

  // A task Reception of the active project that waits for `standing` and for nothing else.
  void ReceptionWaitingOnlyFor(const Ytask* standing) {
    ASSERT_NE(standing, nullptr);
    ChooseProject(standing->Project());
    Ytask* reception = NewTask(QStringLiteral("Reception"));
    ASSERT_NE(reception, nullptr);
    WaitFor(reception, standing);
    Settle();
  }

  // The trees' "Delete this subproject" on the task of `master` that stands for `child`, answered
  // Yes: the question says what waits for it keeps its date.
  void DeleteStandingTask(Yproject* master, const Yproject* child) {
    MakeActive(master);
    const Ytask* standing = StandingTask(master, child);
    ASSERT_NE(standing, nullptr);
    EXPECT_TRUE(DeleteThroughTheTree(standing).contains(
        QStringLiteral("Tasks that wait for it, whose dependencies on it will name no task and keep their dates:\n")));
    Settle();
  }

  // Office move given 1 February by Journal > New.
  void OfficeMoveFromFebruary() {
    ChooseProject(Find(QStringLiteral("Office move")));
    NewJournal(march - 29);
  }

  // Programme, on `journal` (its proposed date when 0), over Warehouse.
  void ProgrammeOverWarehouse(double journal) {
    ASSERT_NE(SampleJournals::ProgrammeOverWarehouse(journal), nullptr);
    Settle();
  }

  // Every journal of every project of the file, project by project as the file lists them, the
  // latest date first: each plan journal is then solved before the earlier journals are looked at.
  static QList<JournalOf> EveryJournal() {
    QList<JournalOf> journals;
    for (const Yproject* project : Common::Projects()) {
      for (qsizetype index = project->JournalDates.size() - 1; index >= 0; --index) {
        journals.append({project->ProjectName(), project->JournalDates.at(index)});
      }
    }
    return journals;
  }

  // The plan journal of every project of the file.
  static QList<JournalOf> PlanJournals() {
    QList<JournalOf> plans;
    for (const Yproject* project : Common::Projects()) {
      plans.append({project->ProjectName(), project->JournalDates.at(project->PlanIndex)});
    }
    return plans;
  }

  // The projects of the file with a journal of each date.
  static QMap<double, QStringList> HoldersOfDates() {
    QMap<double, QStringList> holders;
    for (const Yproject* project : Common::Projects()) {
      for (const double date : project->JournalDates) holders[date].append(project->ProjectName());
    }
    return holders;
  }

  // The journal chosen as the user chooses it and solved: the dates then stored on its date by the
  // projects that the file gave a journal of it; none when it did not solve.
  std::optional<JournalResult> ChooseAndSolve(const JournalOf& journal, const QStringList& holders,
                                              const std::string& what) {
    Yproject* project = Find(journal.first);
    EXPECT_NE(project, nullptr) << what;
    if (project == nullptr) return std::nullopt;
    GoTo(project, journal.second);
    if (HasFatalFailure()) return std::nullopt;
    const qsizetype asked = prompter.Asked().size();
    const bool solved = SolveNow();
    const auto* at = dynamic_cast<const Ytask*>(Solve::SolveErrorObject());
    EXPECT_TRUE(solved) << what << ": " << Solve::SolveMessage().toStdString() << " at "
                        << (at != nullptr ? (at->Project()->ProjectName() + u' ' + at->Key()).toStdString() : "");
    EXPECT_EQ(prompter.Asked().size(), asked) << what << ": "
                                              << (prompter.Asked().isEmpty() ? QString() : prompter.Asked().last().text).toStdString();
    if (!solved) return std::nullopt;
    JournalResult result;
    for (const QString& name : holders) {
      const Yproject* holder = Find(name);
      AddDates(holder, holder->CurrentIndex, result);
    }
    return result;
  }

  // The saved file opened and saved again at once, byte for byte the same.
  void ExpectResavedAsItWas(const QString& path, const QString& again) {
    const QString before = FileText(path);
    OpenFile(path);
    const QString resaved = testsupport::DataFolderPath(again);
    ASSERT_TRUE(Bundle::SaveAll(resaved));
    const QStringList was = before.split(u'\n');
    const QStringList is = FileText(resaved).split(u'\n');
    for (qsizetype line = 0; line < std::max(was.size(), is.size()); ++line) {
      const QString old = line < was.size() ? was.at(line) : QStringLiteral("<end>");
      const QString now = line < is.size() ? is.at(line) : QStringLiteral("<end>");
      if (old != now) {
        ADD_FAILURE() << path.toStdString() << " resaved differs at line " << line + 1 << ": " << old.toStdString()
                      << " -> " << now.toStdString();
        return;
      }
    }
  }
};

void PrintTo(const JournalRoad& road, std::ostream* out) { *out << road.name; }

std::string RoadName(const testing::TestParamInfo<JournalRoad>& info) { return info.param.name; }

std::string JournalText(const JournalOf& journal) {
  return journal.first.toStdString() + " on " + praxel::ShortDateText(journal.second).toStdString();
}

TEST_P(JournalRoads, EveryJournalSolvesAsItDoesAlone) {
  const std::string road = GetParam().name;
  {
    SCOPED_TRACE("road " + road);
    (this->*GetParam().walk)();
  }
  if (HasFatalFailure()) return;
  const QString saved = testsupport::DataFolderPath(QString::fromStdString(road) + QStringLiteral(".pxa"));
  QDir().mkpath(QFileInfo(saved).path());
  ASSERT_TRUE(Bundle::SaveAll(saved));
  ExpectResavedAsItWas(saved, QString::fromStdString(road) + QStringLiteral("-resaved.pxa"));

  // Each journal alone: the file opened afresh, that journal chosen and solved.
  OpenFile(saved);
  const QList<JournalOf> journals = EveryJournal();
  const QList<JournalOf> plans = PlanJournals();
  const QMap<double, QStringList> holders = HoldersOfDates();
  QMap<JournalOf, JournalResult> alone;  // of the journals that solved
  for (const JournalOf& journal : journals) {
    OpenFile(saved);
    const std::string what = "road " + road + ", " + JournalText(journal) + " chosen alone";
    const std::optional<JournalResult> result = ChooseAndSolve(journal, holders.value(journal.second), what);
    if (HasFatalFailure()) return;
    if (result) alone.insert(journal, *result);
  }

  // Every journal one after another in one session.
  OpenFile(saved);
  QList<JournalOf> looked;
  for (const JournalOf& journal : journals) {
    const std::string what = "road " + road + ", " + JournalText(journal) + " chosen after " +
                             std::to_string(looked.size()) + " other journals";
    const std::optional<JournalResult> result = ChooseAndSolve(journal, holders.value(journal.second), what);
    if (HasFatalFailure()) return;
    if (result && alone.contains(journal)) ExpectSameDates(*result, alone.value(journal), what, "on a fresh open");
    if (result) looked.append(journal);
    // A plan journal solved keeps the dates of its own solve, whichever journals are solved after.
    for (const JournalOf& plan : plans) {
      if (!looked.contains(plan) || !alone.contains(plan)) continue;
      const Yproject* project = Find(plan.first);
      JournalResult kept;
      AddDates(project, static_cast<int>(project->JournalDates.indexOf(plan.second)), kept);
      const JournalResult& solvedAlone = alone[plan];
      JournalResult own;
      for (auto task = solvedAlone.cbegin(); task != solvedAlone.cend(); ++task) {
        if (task.key().first == plan.first) own.insert(task.key(), *task);
      }
      ExpectSameDates(kept, own, "road " + road + ", plan journal " + JournalText(plan) + " after " + JournalText(journal),
                      "its own solve");
    }
  }

  // The file as the last solve left it resaves as it was read.
  const QString solved = testsupport::DataFolderPath(QString::fromStdString(road) + QStringLiteral("-solved.pxa"));
  ASSERT_TRUE(Bundle::SaveAll(solved));
  ExpectResavedAsItWas(solved, QString::fromStdString(road) + QStringLiteral("-solved-resaved.pxa"));
}

INSTANTIATE_TEST_SUITE_P(
    Roads, JournalRoads,
    testing::Values(
        JournalRoad{"DeleteInTheFirstJournal", &JournalRoads::DeleteInTheFirstJournal},
        JournalRoad{"DeleteInALaterJournal", &JournalRoads::DeleteInALaterJournal},
        JournalRoad{"TaskAddedInTheFirstJournal", &JournalRoads::TaskAddedInTheFirstJournal},
        JournalRoad{"TaskAddedInALaterJournal", &JournalRoads::TaskAddedInALaterJournal},
        JournalRoad{"EarlierProjectThenDeleteInTheFirstJournal", &JournalRoads::EarlierProjectThenDeleteInTheFirstJournal},
        JournalRoad{"EarlierProjectThenDeleteInALaterJournal", &JournalRoads::EarlierProjectThenDeleteInALaterJournal},
        JournalRoad{"OldProjectUnderANewMaster", &JournalRoads::OldProjectUnderANewMaster},
        JournalRoad{"NewProjectUnderAnOldMaster", &JournalRoads::NewProjectUnderAnOldMaster},
        JournalRoad{"NewMasterMadeEarlier", &JournalRoads::NewMasterMadeEarlier},
        JournalRoad{"NewMasterMadeLater", &JournalRoads::NewMasterMadeLater},
        JournalRoad{"NewMasterGivenAnEarlierJournal", &JournalRoads::NewMasterGivenAnEarlierJournal},
        JournalRoad{"NewMasterGivenALaterJournal", &JournalRoads::NewMasterGivenALaterJournal},
        JournalRoad{"NewMasterOfferedAnEarlierJournal", &JournalRoads::NewMasterOfferedAnEarlierJournal},
        JournalRoad{"PlanSetOnALaterJournal", &JournalRoads::PlanSetOnALaterJournal},
        JournalRoad{"UnlinkedInALaterJournal", &JournalRoads::UnlinkedInALaterJournal},
        JournalRoad{"PlanSetThenLinkInTheFirstJournal", &JournalRoads::PlanSetThenLinkInTheFirstJournal},
        JournalRoad{"PlanSetThenTaskAddedInTheFirstJournal", &JournalRoads::PlanSetThenTaskAddedInTheFirstJournal},
        JournalRoad{"DeleteInAJournalBetween", &JournalRoads::DeleteInAJournalBetween},
        JournalRoad{"PlanSetThenAnEarlierJournal", &JournalRoads::PlanSetThenAnEarlierJournal},
        JournalRoad{"GroupJoinedThenDeleteInTheFirstJournal", &JournalRoads::GroupJoinedThenDeleteInTheFirstJournal},
        JournalRoad{"RelinkedUnderAnotherMasterLater", &JournalRoads::RelinkedUnderAnotherMasterLater},
        JournalRoad{"PlanSetThenDeleteInTheFirstJournal", &JournalRoads::PlanSetThenDeleteInTheFirstJournal},
        JournalRoad{"DeleteBeforeThePlanJournal", &JournalRoads::DeleteBeforeThePlanJournal},
        JournalRoad{"ProjectLetGoLaterThenDeleted", &JournalRoads::ProjectLetGoLaterThenDeleted},
        JournalRoad{"SubprojectDeletedInTheFirstJournal", &JournalRoads::SubprojectDeletedInTheFirstJournal},
        JournalRoad{"SubprojectDeletedInALaterJournal", &JournalRoads::SubprojectDeletedInALaterJournal},
        JournalRoad{"SubprojectOfANewMasterDeletedThenAnEarlierJournal",
                    &JournalRoads::SubprojectOfANewMasterDeletedThenAnEarlierJournal},
        JournalRoad{"SubprojectOfAnOldMasterDeleted", &JournalRoads::SubprojectOfAnOldMasterDeleted},
        JournalRoad{"DeleteBeforeThePlanJournalWithATemplateWithoutItsDate",
                    &JournalRoads::DeleteBeforeThePlanJournalWithATemplateWithoutItsDate},
        JournalRoad{"DeleteBeforeThePlanJournalWithAProjectWithoutItsDate",
                    &JournalRoads::DeleteBeforeThePlanJournalWithAProjectWithoutItsDate},
        JournalRoad{"ProjectMadeBeforeThePlanJournal", &JournalRoads::ProjectMadeBeforeThePlanJournal},
        JournalRoad{"ProjectSharingPeopleCombinedFromAFile",
                    &JournalRoads::ProjectSharingPeopleCombinedFromAFile},
        JournalRoad{"ProjectSharingPeopleDeletedInALaterJournal",
                    &JournalRoads::ProjectSharingPeopleDeletedInALaterJournal},
        JournalRoad{"TemplatesCombinedFromAFile", &JournalRoads::TemplatesCombinedFromAFile},
        JournalRoad{"ShiftChangedInALaterJournal", &JournalRoads::ShiftChangedInALaterJournal}),
    RoadName);

}  // namespace

namespace {

using PlanJournalNotes = SampleJournals;

// A task made on 1 February with no dependency reaches the plan journal of 2 March, and is deleted
// again on 6 April only: 2 March's solve is refused ("Missing to-start dependency"), so 6 April's
// solve says its late dates aim at the plan as its last solve left it.
TEST_F(PlanJournalNotes, ALaterSolveSaysAChangedPlanJournalWasRefused) {
  Yproject* warehouse = Find(QStringLiteral("Warehouse"));
  ChooseProject(warehouse);
  NewJournal(march - 29);
  Ytask* alone = NewTask(QStringLiteral("Waits for nothing"));
  ASSERT_NE(alone, nullptr);
  EXPECT_FALSE(SolveNow());
  ChooseDate(april);
  EXPECT_FALSE(DeleteThroughTheTree(alone).isEmpty());
  ASSERT_TRUE(SolveNow()) << Solve::SolveMessage().toStdString();
  const QString note = QStringLiteral("late dates aim at the plan journal of ") + praxel::ShortDateText(march) +
                       QStringLiteral(" as its last solve left it: a change reached it since, and it could not be "
                                      "solved again (choose it to see why)");
  EXPECT_TRUE(Solve::SolveMessage().contains(note)) << Solve::SolveMessage().toStdString();
}

}  // namespace
