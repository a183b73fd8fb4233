// Three projects linked in a chain on one date, and the last of them given the first as its
// subproject on another date: Subproject Entry offers only what may be linked there, a link stops
// where it would close a loop, and every journal, given before, between and after the others by
// Journal > New, solves, in memory and in the saved file, which saves again as it was read. And
// Project > Delete of a group that another project waits for in an earlier journal only.

#include "SampleJournals.h"

#include "Common.h"
#include "ShortDate.h"
#include "SolveState.h"
#include "SubprojectEntryForm.h"
#include "TreeView.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Ytask.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <functional>

namespace {

class JournalLoops : public SampleJournals {
 protected:
  // K1, K2 and K3 each on 2 March and 6 April, and on 6 April K1 over K2 over K3: on 2 March each
  // stands alone.
  void ChainOnApril() {
    for (const char* name : {"K1", "K2", "K3"}) {
      ASSERT_NE(NewProject(QString::fromLatin1(name), april), nullptr);
      NewJournal(march);
      ChooseDate(april);
    }
    MakeActive(Find(QStringLiteral("K1")));
    Link(Find(QStringLiteral("K2")));
    MakeActive(Find(QStringLiteral("K2")));
    Link(Find(QStringLiteral("K3")));
    ASSERT_EQ(Find(QStringLiteral("K3"))->Master(), Find(QStringLiteral("K1")));
    ASSERT_EQ(Find(QStringLiteral("K3"))->ParentField().Get(0), nullptr) << Links();
  }

  // K1, K2 and K3 each on 2 March and 6 April, and from 2 March on K1 over K2 over K3; `beforeLinks`
  // runs first, with K3, the last made, active on 6 April.
  void ChainOnMarch(const std::function<void()>& beforeLinks = {}) {
    for (const char* name : {"K1", "K2", "K3"}) {
      ASSERT_NE(NewProject(QString::fromLatin1(name), march), nullptr);
      NewJournal(april);
    }
    if (beforeLinks) beforeLinks();
    ChooseProject(Find(QStringLiteral("K1")));
    ChooseDate(march);
    Link(Find(QStringLiteral("K2")));
    MakeActive(Find(QStringLiteral("K2")));
    Link(Find(QStringLiteral("K3")));
  }

  // The projects Subproject Entry offers the active project.
  QStringList Offered() {
    Click(QStringLiteral("Subproject"));
    SubprojectEntryForm* form = Open<SubprojectEntryForm>("SubprojectEntryForm");
    EXPECT_NE(form, nullptr);
    if (form == nullptr) return {};
    const QStringList offered = Entries(Field<QComboBox>(form, "ProjectCombo"));
    PressCancel(form);
    return offered;
  }

  // No project lies under itself on any date, whatever journal each has in force then.
  static void ExpectNoLoop() {
    for (const Yproject* start : Common::Projects()) {
      for (const double date : start->JournalDates) {
        QList<const Yproject*> passed;
        for (const Yproject* up = start; up != nullptr; up = up->ParentField().Get(up->JournalInForce(date))) {
          ASSERT_FALSE(passed.contains(up)) << start->ProjectName().toStdString() << " lies under itself on "
                                            << praxel::ShortDateText(date).toStdString();
          passed.append(up);
        }
      }
    }
  }

  // No loop and every journal solved, in memory and when saved and opened again; the file read
  // saves again byte for byte.
  void ExpectSolvedAndSavedAsRead(const QString& name) {
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass == 0 ? "in memory" : "saved and opened again");
      ExpectNoLoop();
      ExpectEveryJournalSolves();
      if (pass == 0) SaveAndOpenAgain(name + QStringLiteral(".pxa"));
    }
    const QString again = SaveAndOpenAgain(name + QStringLiteral("-again.pxa"));
    EXPECT_EQ(FileText(SaveAndOpenAgain(name + QStringLiteral("-third.pxa"))), FileText(again));
  }

  static std::string Links() {
    std::string all;
    for (const Yproject* project : Common::Projects()) {
      all += project->ProjectName().toStdString() + ":";
      for (int journal = 0; journal < project->NumJournals; ++journal) {
        const Yproject* parent = project->ParentField().Get(journal);
        all += ' ' + praxel::ShortDateText(project->JournalDates.at(journal)).toStdString() + '=' +
               (parent != nullptr ? parent->ProjectName().toStdString() : std::string("-"));
      }
      all += '\n';
    }
    return all;
  }
};

// On 2 March, which the chain's group gets by Journal > New, K3 takes K1: a link there holds on
// 2 March only, for on 6 April K1 holds K3 through K2. K3 is offered neither K1 nor K2 on 6 April.
TEST_F(JournalLoops, AProjectLinkedUnderItsOwnGrandchildOnAnEarlierDateHoldsThereOnly) {
  ChainOnApril();
  if (HasFatalFailure()) return;
  Yproject* k1 = Find(QStringLiteral("K1"));
  Yproject* k3 = Find(QStringLiteral("K3"));
  MakeActive(k3);
  const QStringList onApril = Offered();
  EXPECT_FALSE(onApril.contains(QStringLiteral("K1"))) << onApril.join(u',').toStdString();
  EXPECT_FALSE(onApril.contains(QStringLiteral("K2"))) << onApril.join(u',').toStdString();

  ChooseDate(march);
  ASSERT_EQ(k3->Journal(), march);
  ASSERT_TRUE(Offered().contains(QStringLiteral("K1"))) << "free on 2 March\n" << Links();
  Link(k1);
  EXPECT_EQ(k1->ParentField().Get(k1->JournalInForce(march)), k3);
  EXPECT_EQ(k1->ParentField().Get(k1->JournalInForce(april)), nullptr);
  ExpectNoLoop();
  ExpectEveryJournalSolves();

  for (const double date : {march + 14, july, march - 14}) {
    SCOPED_TRACE(praxel::ShortDateText(date).toStdString());
    MakeActive(k3->Master() != nullptr ? k3->Master() : k3);
    NewJournal(date);
    ExpectNoLoop();
    ExpectEveryJournalSolves();
  }
  ExpectSolvedAndSavedAsRead(QStringLiteral("grandchild-loop"));
}

// K1 over K2 over K3 on 2 March and 6 April; on 6 April K1 lets K2 go and K3 takes K1 there: K1 is
// under its grandchild of 2 March from 6 April on, and every journal, others added after, between
// and before, solves, also when saved and opened again.
TEST_F(JournalLoops, AProjectLinkedUnderItsOwnGrandchildOnALaterDate) {
  ASSERT_NO_FATAL_FAILURE(ChainOnMarch());
  Yproject* k1 = Find(QStringLiteral("K1"));
  Yproject* k2 = Find(QStringLiteral("K2"));
  Yproject* k3 = Find(QStringLiteral("K3"));
  ChooseProject(k1);
  ChooseDate(april);
  DeleteThroughTheTree(StandingTask(k1, k2));
  ASSERT_EQ(k2->Parent(), nullptr) << Links();
  MakeActive(k3);
  ASSERT_EQ(k3->Journal(), april);
  ASSERT_TRUE(Offered().contains(QStringLiteral("K1"))) << Links();
  Link(k1);
  EXPECT_EQ(k1->ParentField().Get(0), nullptr) << Links();
  EXPECT_EQ(k1->ParentField().Get(1), k3) << Links();
  ExpectNoLoop();
  ExpectEveryJournalSolves();
  for (const double date : {july, march + 14, march - 14}) {
    SCOPED_TRACE(praxel::ShortDateText(date).toStdString());
    ChooseProject(k2);
    NewJournal(date);
    ExpectNoLoop();
  }
  ExpectSolvedAndSavedAsRead(QStringLiteral("grandchild-later"));
}

// A file of an earlier build holds K1 over K2 over K3 over K1 on 6 April. Opened on 2 March, where
// K3 alone holds K1, and 6 April then chosen from each of the three, the trees show the loop once
// and the solve says in words what is wrong.
TEST_F(JournalLoops, AFileWithALoopOfThreeIsShownAndRefusedInWords) {
  ChainOnApril();
  if (HasFatalFailure()) return;
  Yproject* k1 = Find(QStringLiteral("K1"));
  Yproject* k3 = Find(QStringLiteral("K3"));
  MakeActive(k3);
  ChooseDate(march);
  Link(k1);
  k1->ParentField().SetValues({k3, k3});
  StandingTask(k3, k1)->IncludeField().SetSingle(true);
  ChooseProject(k3);
  const QString saved = SaveAndOpenAgain(QStringLiteral("loop-of-three.pxa"));
  for (const char* name : {"K1", "K2", "K3"}) {
    SCOPED_TRACE(name);
    OpenFile(saved);
    ASSERT_EQ(Common::ThisProject()->Journal(), march);
    MakeActive(Find(QString::fromLatin1(name)));
    ChooseDate(april);
    const QStringList outline = Outline(ProjectTreeView());
    ASSERT_FALSE(outline.isEmpty());
    EXPECT_EQ(Common::ThisProject(), Find(QString::fromLatin1(name)));
    // The walk up ends where it meets a project it passed: the loop is shown once, the first
    // project it closes on at the top, and the task that closes it below shows nothing of it again.
    EXPECT_EQ(outline.size(), 4) << outline.join(u'\n').toStdString();
    for (const char* shown : {"K1", "K2", "K3"}) {
      EXPECT_TRUE(outline.join(u'\n').contains(QString::fromLatin1(shown))) << shown;
    }
    EXPECT_FALSE(SolveNow());
    EXPECT_FALSE(Solve::SolveMessage().contains(QStringLiteral("Internal error"))) << Solve::SolveMessage().toStdString();
    EXPECT_TRUE(Solve::SolveMessage().contains(QStringLiteral("its own parent"))) << Solve::SolveMessage().toStdString();
  }
  EXPECT_FALSE(Messages().join(u'\n').contains(QStringLiteral("Internal error"))) << Messages().join(u'\n').toStdString();
}

// A file of an earlier build holds K1 over K2 over K3 on 2 March and 6 April, and on 6 April, its
// current journal, K1 also under K3 by a task K3 added there. Opened with each of the three made
// active, the tree shows each project's tasks once, however far each node is opened; the solve
// says in words what is wrong, and no internal error comes.
TEST_F(JournalLoops, AFileWithALoopOfThreeOnItsCurrentJournalShowsEachProjectOnce) {
  ASSERT_NO_FATAL_FAILURE(ChainOnMarch([this] { ASSERT_NE(NewTask(QStringLiteral("Work")), nullptr); }));
  Yproject* k1 = Find(QStringLiteral("K1"));
  Yproject* k2 = Find(QStringLiteral("K2"));
  Yproject* k3 = Find(QStringLiteral("K3"));
  ASSERT_EQ(k3->ParentField().Get(0), k2) << Links();
  ASSERT_EQ(k3->ParentField().Get(1), k2) << Links();
  MakeActive(k1);
  ChooseDate(april);
  MakeActive(k3);
  Ytask* closing = NewTask(QStringLiteral("Closing"));
  ASSERT_NE(closing, nullptr);
  // As an earlier build saved it: the link that closes the loop, made while K2 stood alone.
  k2->ParentField().SetValues({nullptr, nullptr});
  closing->SetSubproject(k1);
  k2->ParentField().SetValues({k1, k1});
  k1->ParentField().SetValues({nullptr, k3});
  ASSERT_EQ(closing->IncludeField().Field().Values(), (QList<bool>{false, true}));
  const QString saved = SaveAndOpenAgain(QStringLiteral("loop-on-current.pxa"));
  for (const char* name : {"K1", "K2", "K3"}) {
    SCOPED_TRACE(name);
    OpenFile(saved);
    ASSERT_EQ(Common::ThisProject()->Journal(), april);
    Common::SetThisProject(Find(QString::fromLatin1(name)));
    Common::BroadcastNewThisProject();
    // Every node opened, again and again, until none is left to open.
    for (int round = 0; round < 8; ++round) {
      for (QTreeWidgetItemIterator it(ProjectTreeView()); *it != nullptr; ++it) (*it)->setExpanded(true);
    }
    const QStringList outline = Outline(ProjectTreeView());
    EXPECT_LE(outline.filter(QStringLiteral("Work")).size(), 1) << outline.join(u'\n').toStdString();
    EXPECT_FALSE(outline.last().endsWith(QStringLiteral(": ") + Common::ThisProject()->ProjectName() + QStringLiteral(" +")))
        << outline.join(u'\n').toStdString();
    EXPECT_FALSE(SolveNow());
    EXPECT_TRUE(Solve::SolveMessage().contains(QStringLiteral("its own parent"))) << Solve::SolveMessage().toStdString();
  }
  EXPECT_FALSE(Messages().join(u'\n').contains(QStringLiteral("Internal error"))) << Messages().join(u'\n').toStdString();
}

// K3 takes K1 on 2 March (and so on 6 April), and K1 takes K2 on 6 April: K2 is not offered K3
// there, which would close the loop. On 2 March, where K2 stands alone, K2 takes K3, a link that
// holds there only. Every journal, others added after, between and before, still answers.
TEST_F(JournalLoops, TheLinkThatWouldCloseALoopOfThreeIsNotOffered) {
  for (const char* name : {"K1", "K2", "K3"}) {
    ASSERT_NE(NewProject(QString::fromLatin1(name), april), nullptr);
    NewJournal(march);
  }
  Yproject* k1 = Find(QStringLiteral("K1"));
  Yproject* k2 = Find(QStringLiteral("K2"));
  Yproject* k3 = Find(QStringLiteral("K3"));
  ChooseProject(k3);
  ASSERT_EQ(k3->Journal(), march);
  Link(k1);
  ASSERT_EQ(k1->ParentField().Get(0), k3) << Links();
  ASSERT_EQ(k1->ParentField().Get(1), k3) << Links();
  ChooseDate(april);
  MakeActive(k1);
  Link(k2);
  MakeActive(k2);
  EXPECT_FALSE(Offered().contains(QStringLiteral("K3")));
  // On 2 March K2 stands alone, and K3 may be taken there: the link holds there only.
  ChooseDate(march);
  Link(k3);
  EXPECT_EQ(k3->ParentField().Get(0), k2) << Links();
  EXPECT_EQ(k3->ParentField().Get(1), nullptr) << Links();
  MakeActive(k2);
  NewJournal(july);
  NewJournal(march + 14);
  NewJournal(march - 14);
  ExpectSolvedAndSavedAsRead(QStringLiteral("linked-three"));
}

}  // namespace

namespace {

// Office move's task 9 waits for Warehouse 16 on 2 March only (the dependency deleted on 6 April).
// Project > Delete of Warehouse's group asks first, naming that journal alone; answered Yes, every
// journal left solves or is refused in words, also when saved and opened again.
TEST_F(JournalLoops, ProjectDeleteOfAGroupAwaitedInAnEarlierJournalOnlyAsksAndAnswersInWords) {
  Yproject* office = Find(QStringLiteral("Office move"));
  Yproject* warehouse = Find(QStringLiteral("Warehouse"));
  Ytask* furniture = office->TaskList.Find(QStringLiteral("9"));
  Ydependency* waits = DependencyOn(furniture, warehouse->TaskList.Find(QStringLiteral("16")));
  ASSERT_NE(waits, nullptr);
  ChooseProject(office);
  ChooseDate(april);
  QTreeWidgetItem* node = NodeOf(furniture);
  ASSERT_NE(node, nullptr);
  node->setExpanded(true);
  ASSERT_FALSE(DeleteThroughTheTree(waits).isEmpty());
  ASSERT_TRUE(waits->IncludeField().In(0));
  ASSERT_FALSE(waits->IncludeField().In(1));

  MakeActive(warehouse);
  for (Yproject* project : Common::Projects()) project->SetDirty(false);
  prompter.Answer(praxel::AnswerYes);
  Click(QStringLiteral("ProjectDeleteMenu"));
  ASSERT_EQ(Find(QStringLiteral("Warehouse")), nullptr);
  bool asked = false;
  for (const auto& question : prompter.Asked()) {
    if (question.title != QStringLiteral("Confirm Delete Project")) continue;
    asked = true;
    EXPECT_TRUE(question.text.contains(QStringLiteral("Office move, whose tasks wait for tasks of Warehouse in the journal of ") +
                                       praxel::ShortDateText(march) + u'\n'))
        << question.text.toStdString();
  }
  EXPECT_TRUE(asked);
  ExpectSolvedAndSavedAsRead(QStringLiteral("awaited-earlier-only"));
}

// A task Office move adds on 6 April (left out on 2 March) waits for Warehouse 16, and its task 9
// for the new task: Project > Delete
// of Warehouse's group names the journals where an included task waits, and afterwards every
// journal solves, 2 March and a journal added before it included, in memory and saved again.
TEST_F(JournalLoops, ProjectDeleteOfAGroupAwaitedByATaskLeftOutOfAnEarlierJournal) {
  Yproject* office = Find(QStringLiteral("Office move"));
  Yproject* warehouse = Find(QStringLiteral("Warehouse"));
  ChooseProject(office);
  ChooseDate(april);
  Ytask* later = NewTask(QStringLiteral("Later"));
  ASSERT_NE(later, nullptr);
  WaitFor(later, warehouse->TaskList.Find(QStringLiteral("16")));
  WaitFor(office->TaskList.Find(QStringLiteral("9")), later);  // no dangling end
  ASSERT_FALSE(later->IncludeField().In(0));

  MakeActive(warehouse);
  for (Yproject* project : Common::Projects()) project->SetDirty(false);
  prompter.Answer(praxel::AnswerYes);
  Click(QStringLiteral("ProjectDeleteMenu"));
  ASSERT_EQ(Find(QStringLiteral("Warehouse")), nullptr);
  ASSERT_FALSE(prompter.Asked().isEmpty());
  EXPECT_TRUE(prompter.Asked().last().text.contains(QStringLiteral("Office move, whose tasks wait for tasks of Warehouse in the journal of ") +
                                                    praxel::ShortDateText(march) + QStringLiteral(", ") +
                                                    praxel::ShortDateText(april) + u'\n'))
      << prompter.Asked().last().text.toStdString();
  ChooseProject(office);
  NewJournal(march - 14);
  ExpectSolvedAndSavedAsRead(QStringLiteral("awaited-left-out"));
}

}  // namespace

namespace {

// The file of a loop of three projects on its current journal, as an earlier build saved it, opened
// with K1 active, which K3's task holds on 6 April: the tree's top node is the project where the
// walk up from K1 comes round, shown as a project's node since its parent cannot be shown above
// it. Answers that node.
class JournalLoopNodes : public SampleJournals {
 protected:
  QTreeWidgetItem* LoopOpenedWithK1AtTheTop() {
    for (const char* name : {"K1", "K2", "K3"}) {
      EXPECT_NE(NewProject(QString::fromLatin1(name), march), nullptr);
      NewJournal(april);
    }
    EXPECT_NE(NewTask(QStringLiteral("Work")), nullptr);
    Yproject* k1 = Find(QStringLiteral("K1"));
    Yproject* k2 = Find(QStringLiteral("K2"));
    Yproject* k3 = Find(QStringLiteral("K3"));
    ChooseProject(k1);
    ChooseDate(march);
    Link(k2);
    MakeActive(k2);
    Link(k3);
    MakeActive(k1);
    ChooseDate(april);
    MakeActive(k3);
    Ytask* closing = NewTask(QStringLiteral("Closing"));
    if (closing == nullptr) return nullptr;
    k2->ParentField().SetValues({nullptr, nullptr});
    closing->SetSubproject(k1);
    k2->ParentField().SetValues({k1, k1});
    k1->ParentField().SetValues({nullptr, k3});
    const QString saved = SaveAndOpenAgain(QStringLiteral("loop-top-node.pxa"));
    OpenFile(saved);
    Common::SetThisProject(Find(QStringLiteral("K1")));
    Common::BroadcastNewThisProject();
    EXPECT_FALSE(Messages().join(u'\n').contains(QStringLiteral("Internal error"))) << "on opening";
    QTreeWidgetItem* top = ProjectTreeView()->topLevelItemCount() > 0 ? ProjectTreeView()->topLevelItem(0) : nullptr;
    if (top == nullptr) return nullptr;
    EXPECT_EQ(Common::NodeKind(top), QStringLiteral("p"));
    EXPECT_NE(dynamic_cast<Yproject*>(Common::FindObjectFromNode(top)), nullptr);
    return top;
  }
};

// A double click on that node, as on any task's node to edit it: no internal error comes.
TEST_F(JournalLoopNodes, TheTopNodeOfALoopDoubleClickedEndsInNoInternalError) {
  QTreeWidgetItem* top = LoopOpenedWithK1AtTheTop();
  ASSERT_NE(top, nullptr);
  Press(top);
  const QPoint at = ProjectTreeView()->visualItemRect(top).center();
  QTest::mouseDClick(ProjectTreeView()->viewport(), Qt::LeftButton, {}, at);
  QApplication::processEvents();
  const QStringList internal = Messages().filter(QStringLiteral("Internal error"));
  EXPECT_TRUE(internal.isEmpty()) << internal.join(u'\n').toStdString();
}

// Delete from that node's menu, answered Yes throughout: the loop's projects go, with no internal
// error.
TEST_F(JournalLoopNodes, TheTopNodeOfALoopDeletedFromItsMenuEndsInNoInternalError) {
  QTreeWidgetItem* top = LoopOpenedWithK1AtTheTop();
  ASSERT_NE(top, nullptr);
  Press(top);
  mainForm->UpdatePopupMenu(Common::NodeTag(top), Common::FindObjectFromNode(top));
  for (int answer = 0; answer < 4; ++answer) prompter.Answer(praxel::AnswerYes);
  Click(QStringLiteral("PopupDeleteMenu"));
  prompter.TakeBackAnswers();
  const QStringList internal = Messages().filter(QStringLiteral("Internal error"));
  EXPECT_TRUE(internal.isEmpty()) << internal.join(u'\n').toStdString();
  // The loop is one group: it goes whole.
  for (const char* name : {"K1", "K2", "K3"}) EXPECT_EQ(Find(QString::fromLatin1(name)), nullptr) << name;
}

}  // namespace
