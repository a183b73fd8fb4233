/*
 * Test fixture for the shell tests. SetUp resets the model, settings, solver state and fake-form
 * records so each test starts from nothing. StartProgram then builds the real main window,
 * dismisses the welcome form and waits for the first size check. The helpers build templates and
 * projects on fixed journal dates, drive a solve to its end and pick list entries as a user would.
 * Every wait goes through RunUntil, which pumps the Qt event loop on the test thread so that
 * timers, solves and form loads can advance.
 */
#include "ShellFixture.h"

#include "Common.h"
#include "FakeForms.h"
#include "Forms.h"
#include "MainForm.h"
#include "CrashAnalysis.h"
#include "OleDate.h"
#include "Notifications.h"
#include "OpenViews.h"
#include "Poll.h"
#include "RiskAnalysis.h"
#include "Pool.h"
#include "Settings.h"
#include "SolveState.h"
#include "StatusPanels.h"
#include "TestSupport.h"
#include "TrySolve.h"
#include "WelcomeForm.h"
#include "Yassignment.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>
#include <QTimer>

namespace {

// Given to Solve::SetPumpInterval in every SetUp, so a test that changes the pump interval (the
// analysis test sets 0) does not affect the next test.
constexpr int kDefaultPumpInterval = 5;

}  // namespace

// OLE dates count whole days in their integer part, so Day(7) is the same weekday one week after
// Day(0).
double Day(int offset) { return praxel::ToOleDate(QDate(2024, 1, 1)) + offset; }

void ClickPanel(QLabel* panel) {
  // Only a press is sent, at (2,2) inside the panel with the matching global point, so a handler
  // that reacts on press sees a click within the panel.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), panel->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(panel, &press);
}

void ShellTest::SetUp() {
  testsupport::ClearProgramDataFolder();
  Settings::ForgetStore();
  Common::FreeAllMemory();
  Solve::InstallSolver();
  Solve::SetSolveMode(Solve::ModeIdle);
  Solve::ClearSolveErrorObject();
  FormCalls().clear();
  // These statics of the fake forms outlive a test, so they are cleared here rather than left from
  // the previous test.
  FakeTree::selected = nullptr;
  FakeDialog::modified = nullptr;
  // What the analyses and views keep for the program's run.
  Solve::SetTeamIncrement(0);
  Solve::SetRiskIterations(0);
  Solve::ClearCrashItems();
  Solve::SetPumpInterval(kDefaultPumpInterval);
  Common::SetSpreadsheetType(0);
}

void ShellTest::TearDown() {
  // The window goes first, while the makers and the model it was built with still exist; the
  // scripted answers are checked last.
  mainForm.reset();
  for (const QString& name : registered_) Forms::Unregister(name);
  Common::FreeAllMemory();
  Solve::SetSolveMode(Solve::ModeIdle);
  Solve::ClearSolveErrorObject();
  EXPECT_TRUE(prompter.AllAnswered());
  EXPECT_TRUE(dialogs.AllAnswered());
}

// The condition is tested before any pumping, so one that already holds returns true at once. Each
// round processes events for up to 10 ms and then sleeps 1 ms. The result is false once
// kEventPatienceMilliseconds have passed without the condition holding.
bool ShellTest::RunUntil(const std::function<bool()>& condition) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > testsupport::kEventPatienceMilliseconds) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

void ShellTest::SaveScreenshot(const QString& name) const {
  // Nothing is saved unless PRAXEL_SCREENSHOTS is set and non-empty; the name is taken relative to
  // that folder.
  if (const QByteArray dir = qgetenv("PRAXEL_SCREENSHOTS"); !dir.isEmpty()) {
    mainForm->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name));
  }
}

void ShellTest::WaitForResizePoll() {
  // Two ticks of the poll after now: the first may have begun before the change. On a busy
  // machine a tick can come late, so the wait is counted in ticks, not in time.
  int ticks = 0;
  // The lambda captures the local ticks by reference, so the connection must be removed before
  // this function returns.
  const QMetaObject::Connection counting =
      QObject::connect(mainForm->ResizeTimer(), &QTimer::timeout, mainForm.get(), [&ticks] { ++ticks; });
  EXPECT_TRUE(RunUntil([&ticks] { return ticks >= 2; })) << "the size poll did not tick";
  QObject::disconnect(counting);
}

MainForm& ShellTest::StartProgram(bool keepWelcome) {
  mainForm = std::make_unique<MainForm>();
  mainForm->show();
  // The welcome form opens on the window's first activation, after show returns, so it is waited
  // for before Ok is clicked.
  EXPECT_TRUE(RunUntil([] { return Forms::Find(QStringLiteral("WelcomeForm")) != nullptr; }));
  if (!keepWelcome) {
    if (auto* welcome = qobject_cast<WelcomeForm*>(Forms::Find(QStringLiteral("WelcomeForm")))) welcome->OkCommand()->click();
  }
  // The first size check lays out the status bar and fills its lists.
  EXPECT_TRUE(RunUntil([this] {
    // Ready when the project list has entries and panel 5 is a third of the client width, by
    // integer division: a client 900 wide gives 300.
    return mainForm->ProjectCombo()->count() > 0 &&
           mainForm->Panels()->PanelRect(5).width() == mainForm->ClientSize().width() / 3;
  }));
  return *mainForm;
}

FormHost& ShellTest::MainHost() const { return *mainForm; }

void ShellTest::Register(const QString& name, std::function<QWidget*()> make) {
  Forms::Register(name, std::move(make));
  // Kept so that TearDown unregisters exactly the names this test added.
  registered_.append(name);
}

QWidget* ShellTest::Show(const QString& name) {
  QWidget* form = Forms::Load(name);
  mainForm->ShowForm(form);
  return form;
}

Ytemplate* ShellTest::AddTemplate(const QString& name, bool twoJournals) {
  auto* templ = Common::NewY<Ytemplate>(ytTemplate);
  templ->SetTemplateName(name);
  templ->AddJournal(Day(0));
  if (twoJournals) templ->AddJournal(Day(7));
  // Cleared last so that the added journals do not count as unsaved changes.
  templ->SetDirty(false);
  return templ;
}

Yproject* ShellTest::AddProject(const QString& name, Yproject* parent) {
  auto* project = Common::NewY<Yproject>(ytProject);
  project->SetProjectName(name);
  project->AddJournal(Day(0));
  if (parent != nullptr) project->SetParent(parent);
  project->SetDirty(false);
  return project;
}

Yproject* ShellTest::AddMasterWithoutFinish(const QString& name, Yproject* project, double journal) {
  Yproject* master = AddProject(name);
  // Task 1 of the master stands for the subproject; it is excluded only after the new journal has
  // been added everywhere.
  Ytask* standing = master->FindOrCreateTask(1);
  standing->SetSubproject(project);
  for (Yproject* each : Common::Projects()) each->AddJournal(journal);
  for (Ytemplate* each : Common::Templates()) each->AddJournal(journal);
  standing->SetInclude(false);
  return master;
}

Yproject* ShellTest::AddStaffedChain(const QString& name, Ytemplate* templ, const QList<int>& taskIds) {
  // An existing resource 1 is reused, so every chain built on one template is staffed by the same
  // resource.
  Yresource* resource = templ->ResourceList.Find(QStringLiteral("1"));
  if (resource == nullptr) {
    templ->FindOrCreateShift(QStringLiteral("Day"));
    resource = templ->FindOrCreateResource(1);
    resource->Description = QStringLiteral("Ann");
  }
  Yproject* project = AddProject(name);
  project->SetSolveRules(1);
  Ytask* previous = nullptr;
  // Each task gets 480 most-likely and an 8-hour assignment. The first task depends on the date
  // Day(0), and each later task requires the one before it: for {1,2,3}, task 2 waits on 1 and
  // task 3 on 2.
  for (const int id : taskIds) {
    Ytask* task = project->FindOrCreateTask(id);
    task->Description = QStringLiteral("Task %1").arg(id);
    task->SetMostLikely(480);
    auto* start = Common::NewY<Ydependency>(ytDependency);
    start->SetTask(task);
    if (previous == nullptr) {
      start->SetDepDate(Day(0));
    } else {
      start->SetTaskRequired(previous);
    }
    previous = task;
    auto* assignment = Common::NewY<Yassignment>(ytAssignment);
    assignment->SetTask(task);
    assignment->SetResourceRequired(resource);
    assignment->SetHours(8);
  }
  project->SetDirty(false);
  templ->SetDirty(false);
  return project;
}

bool ShellTest::SolveNow() {
  Solve::RestartSolve();
  // A solve that never ends fails the test here, not as a solve that failed.
  if (!RunUntil([] { return Solve::SolveMode() == Solve::ModeIdle || Solve::SolveMode() == Solve::ModeError; })) {
    ADD_FAILURE() << "the solve did not end";
  }
  // A plan with a task waiting for a subproject without a task completes with a note on it.
  return Solve::SolveMode() == Solve::ModeIdle && Solve::SolveMessage().startsWith(QLatin1String("Solve complete"));
}

void ShellTest::ChooseJournal(int index) const {
  QComboBox* list = mainForm->JournalCombo();
  list->setCurrentIndex(index);
  // setCurrentIndex does not emit activated, which Qt sends only for user interaction, so it is
  // emitted by hand.
  emit list->activated(index);
}

QStringList ShellTest::Entries(const QComboBox* list) {
  QStringList entries;
  for (int index = 0; index < list->count(); ++index) entries.append(list->itemText(index));
  return entries;
}

void ShellTest::ChooseProject(const Yproject* project) const {
  QComboBox* projects = mainForm->ProjectCombo();
  const int listed = projects->findText(project->ProjectName());
  // A failed ASSERT returns from this helper only; the calling test goes on.
  ASSERT_GE(listed, 0) << project->ProjectName().toStdString();
  projects->setCurrentIndex(listed);
  emit projects->activated(listed);
  ASSERT_EQ(Common::ThisProject(), project);
}

void ShellTest::Activate(Ytemplate* templ, Yproject* project) {
  Common::SetThisTemplate(templ);
  Common::SetThisProject(project);
  // Both are set before either broadcast, so listeners never see a new template with a stale
  // project.
  Common::BroadcastNewThisTemplate();
  Common::BroadcastNewThisProject();
}

Yproject* ShellTest::StartWithSolvedPlant(const QList<int>& taskIds) {
  StartProgram();
  Ytemplate* staff = AddTemplate(QStringLiteral("Staff"));
  Yproject* plant = AddStaffedChain(QStringLiteral("Plant"), staff, taskIds);
  Activate(staff, plant);
  EXPECT_TRUE(SolveNow());
  // Cleared so that a test sees only the form calls its own steps cause.
  FormCalls().clear();
  return plant;
}
