#pragma once

// The sample plan opened in the real main window, and the journal commands a planner gives it:
// Project > New, Subproject Entry, Task and Dependency Entry, the journal list, Journal > New and
// the trees' Delete.

#include "DialogFixture.h"

#include "Bundle.h"
#include "Common.h"
#include "EntryForm.h"
#include "MainForm.h"
#include "Notifications.h"
#include "ProjectEntryForm.h"
#include "ShortDate.h"
#include "SolveState.h"
#include "SubprojectEntryForm.h"
#include "TestSupport.h"
#include "TreeNodes.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QTreeWidgetItem>

#include <algorithm>

// A road through the window's commands, walked by a member of the test fixture `Fixture`, and the
// name its case is given.
template <class Fixture>
struct WindowRoad {
  const char* name;
  void (Fixture::*walk)();
};

// The sample plan as the user opens it: Warehouse (with its subproject Warehouse fit-out) and
// Office move, each on 2 March and 6 April 2026 with the later current, and the templates on the
// same two journals.
class SampleJournals : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    OpenFile(QStringLiteral(PRAXEL_SAMPLE));
    march = Find(QStringLiteral("Warehouse"))->JournalDates.at(0);
    april = Find(QStringLiteral("Warehouse"))->JournalDates.at(1);
    july = april + 86;
  }

  void OpenFile(const QString& path) {
    Common::FreeAllMemory();
    Common::BroadcastNewThisProject();
    dialogs.OpenAnswer(path);
    Click(QStringLiteral("FileOpenMenu"));
    ASSERT_NE(Common::ThisProject(), nullptr) << path.toStdString();
  }

  static Yproject* Find(const QString& name) { return Common::Projects().Find(name); }

  // Project > New: a project of that name on the proposed initial journal, or on `journal`.
  Yproject* NewProject(const QString& name, double journal = 0) {
    Click(QStringLiteral("Project"));
    ProjectEntryForm* form = Open<ProjectEntryForm>("ProjectEntryForm");
    EXPECT_NE(form, nullptr);
    if (form == nullptr) return nullptr;
    Fill(form, "ProjectNameText", name);
    if (journal != 0) Fill(form, "InitialJournalText", praxel::DateTimeText(journal));
    PressOk(form);
    EXPECT_EQ(Common::ThisProject(), Find(name));
    return Find(name);
  }

  // Programme, on its proposed journal or on `journal`, over Warehouse: Programme.
  Yproject* ProgrammeOverWarehouse(double journal = 0) {
    Yproject* programme = NewProject(QStringLiteral("Programme"), journal);
    if (programme != nullptr) Link(Find(QStringLiteral("Warehouse")));
    return programme;
  }

  // Subproject Entry on the active project, linking `child` under a new task.
  void Link(const Yproject* child) {
    Click(QStringLiteral("Subproject"));
    SubprojectEntryForm* form = Open<SubprojectEntryForm>("SubprojectEntryForm");
    ASSERT_NE(form, nullptr);
    Choose(Field<QComboBox>(form, "ProjectCombo"), child->ProjectName());
    PressOk(form);
    ASSERT_EQ(Open<SubprojectEntryForm>("SubprojectEntryForm"), nullptr) << Messages().join(u'\n').toStdString();
  }

  // The project becomes the active one: from the status bar's list where it is listed, else by the
  // trees' "Set as active project" on the task that stands for it, its parent made active first.
  void MakeActive(const Yproject* project) {
    if (mainForm->ProjectCombo()->findText(project->ProjectName()) >= 0) {
      ChooseProject(project);
      return;
    }
    if (Common::ThisProject() != project->Parent()) MakeActive(project->Parent());
    const Ytask* standing = nullptr;
    for (const Ytask* task : project->Parent()->TaskList) {
      if (task->Include() && task->Subproject() == project) standing = task;
    }
    ASSERT_NE(standing, nullptr);
    QTreeWidgetItem* node = NodeOf(standing);
    ASSERT_NE(node, nullptr);
    Press(node);
    mainForm->UpdatePopupMenu(Common::NodeTag(node), Common::FindObjectFromNode(node));
    Click(QStringLiteral("PopupSetActiveMenu"));
    ASSERT_EQ(Common::ThisProject(), project);
  }

  // Picks the active project's journal of that date in the status bar's list; when some project
  // or template lacks it, the question that comes is answered Yes.
  void ChooseDate(double date, bool offered = false) {
    const int index = static_cast<int>(Common::ThisProject()->JournalDates.indexOf(date));
    ASSERT_GE(index, 0) << praxel::ShortDateText(date).toStdString();
    if (offered) prompter.Answer(praxel::AnswerYes);
    ChooseJournal(index);
  }

  // Task Entry on the active project: a task of that description, as the dialog proposes it.
  Ytask* NewTask(const QString& description) {
    Yproject* project = Common::ThisProject();
    const int id = project->HighestTaskID() + 1;
    Click(QStringLiteral("Task"));
    EntryForm* form = Open<EntryForm>("TaskEntryForm");
    EXPECT_NE(form, nullptr);
    if (form == nullptr) return nullptr;
    Fill(form, "DescriptionText", description);
    PressOk(form);
    EXPECT_EQ(Open<EntryForm>("TaskEntryForm"), nullptr) << Messages().join(u'\n').toStdString();
    return project->TaskList.Find(QString::number(id));
  }

  // Dependency Entry on `task`: it starts when `required` finishes.
  void WaitFor(Ytask* task, const Ytask* required) {
    Press(NodeOf(task));
    Click(QStringLiteral("Dependency"));
    EntryForm* form = Open<EntryForm>("DependencyEntryForm");
    ASSERT_NE(form, nullptr);
    Field<QRadioButton>(form, "TaskOption")->click();
    Choose(Field<QComboBox>(form, "ProjectRequiredCombo"), required->Project()->BuildNodeText());
    Choose(Field<QComboBox>(form, "TaskRequiredCombo"), required->BuildNodeText());
    PressOk(form);
    ASSERT_EQ(Open<EntryForm>("DependencyEntryForm"), nullptr) << Messages().join(u'\n').toStdString();
    ASSERT_FALSE(task->DependencyList.Items().isEmpty());
    const Ydependency* made = task->DependencyList.Items().last();
    ASSERT_EQ(made->TaskRequired(), required);
    ASSERT_EQ(made->ToPercent(), 0);
  }

  // Journal > New with that date.
  void NewJournal(double date) {
    prompter.Type(praxel::ShortDateText(date));
    Click(QStringLiteral("JournalNewMenu"));
  }

  // Every journal date of every loaded project, each solved with every project and template on
  // it: a project or template without a journal of the date gets one, as Journal > New on its
  // group would give it.
  void ExpectEveryJournalSolves() {
    QList<double> dates;
    for (const Yproject* project : Common::Projects()) dates.append(project->JournalDates);
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    for (const double date : dates) {
      for (Yproject* project : Common::Projects()) project->AddJournal(date);
      for (Ytemplate* templ : Common::Templates()) templ->AddJournal(date);
      Common::BroadcastNewJournal();
      const bool solved = SolveNow();
      const auto* at = dynamic_cast<const Ytask*>(Solve::SolveErrorObject());
      EXPECT_TRUE(solved) << praxel::ShortDateText(date).toStdString() << ": "
                              << Solve::SolveMessage().toStdString() << " at "
                              << (at != nullptr ? (at->Project()->ProjectName() + u' ' + at->Key()).toStdString() : "");
    }
  }

  // Saves every loaded project and template in the test's folder and opens the file again.
  QString SaveAndOpenAgain(const QString& name) {
    const QString path = testsupport::DataFolderPath(name);
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(Bundle::SaveAll(path));
    OpenFile(path);
    return path;
  }

  // The dependency of `task` that waits for `required` in some journal of the task's project.
  static Ydependency* DependencyOn(const Ytask* task, const Ytask* required) {
    for (Ydependency* dependency : task->DependencyList) {
      const Yproject* project = task->Project();
      for (int journal = 0; journal < project->NumJournals; ++journal) {
        if (dependency->TaskRequiredField().Get(journal) == required) return dependency;
      }
    }
    return nullptr;
  }

  // The trees' Delete on the node of the task (or resource), answered Yes: the question asked.
  QString DeleteThroughTheTree(const Ymodel* object) {
    QTreeWidgetItem* node = NodeOf(object);
    EXPECT_NE(node, nullptr);
    if (node == nullptr) return QString();
    Press(node);
    mainForm->UpdatePopupMenu(Common::NodeTag(node), object);
    prompter.Answer(praxel::AnswerYes);
    Click(QStringLiteral("PopupDeleteMenu"));
    return prompter.Asked().isEmpty() ? QString() : prompter.Asked().last().text;
  }

  static QString FileText(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
  }

  // The task of `master` that stands for `child`, in any journal.
  static Ytask* StandingTask(const Yproject* master, const Yproject* child) {
    for (Ytask* task : master->TaskList) {
      if (task->Subproject() == child) return task;
    }
    return nullptr;
  }

  double march = 0;
  double april = 0;
  double july = 0;
};
