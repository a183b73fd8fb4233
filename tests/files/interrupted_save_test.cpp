// A shared plan that another member of its group saves is written over in place, journalled: a
// save killed part of the way is found at the next open, in the window's open and in pxtool's,
// and its whole text is read, never the mix on the disk; two members saving at once do not mix;
// a save refused on a full disk says once that the plan is as it was.

#include "Bundle.h"
#include "Common.h"
#include "GroupShare.h"
#include "Pool.h"
#include "PxtoolRun.h"
#include "SaveFile.h"
#include "SaveJournal.h"
#include "ScriptedPrompter.h"
#include "SmallDisk.h"
#include "TestSupport.h"
#include "Yfile.h"
#include "Yproject.h"
#include "Ytask.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

#include <unistd.h>

namespace {

using groupshare::kSharedFolder;
using groupshare::kSharedPlan;
using groupshare::MemberProcess;
using groupshare::OwnershipOf;
using groupshare::SetOwnership;

class InterruptedSave : public testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can run a save as another member of the group";
    Common::FreeAllMemory();
    ASSERT_TRUE(SetOwnership(folder_.path(), kSharedFolder));
  }
  void TearDown() override {
    praxel::SetWriteOverHook(nullptr);
    Common::FreeAllMemory();
    EXPECT_TRUE(prompter_.AllAnswered());
  }

  QString Plan() const { return folder_.filePath(QStringLiteral("plan.pxa")); }

  // The plan "Plant" of `tasks` tasks, each described `description`, in memory.
  static void MakePlan(int tasks, const QString& description) {
    Common::FreeAllMemory();
    Yproject* project = Common::FindOrCreateProject(QStringLiteral("Plant"));
    project->AddJournal(46000.0);
    for (int id = 1; id <= tasks; ++id) project->FindOrCreateTask(id)->Description = description;
    Common::SetThisProject(project);
  }

  // The owner's plan of `tasks` tasks on the disk, shared with the group; gives back its text.
  QByteArray SharedPlanOf(int tasks, const QString& description) {
    MakePlan(tasks, description);
    EXPECT_TRUE(Bundle::SaveAll(Plan()));
    EXPECT_TRUE(SetOwnership(Plan(), kSharedPlan));
    return testsupport::ReadFileBytes(Plan());
  }

  // The text the plan in memory saves as, found by saving it where nobody else looks.
  QByteArray TextOfPlanInMemory() {
    const QString elsewhere = scratch_.filePath(QStringLiteral("plan.pxa"));
    EXPECT_TRUE(Bundle::SaveCopy(elsewhere));
    return testsupport::ReadFileBytes(elsewhere);
  }

  // The tasks' descriptions as the window's open reads the plan.
  static QStringList OpenedDescriptions(const QString& path) {
    Common::FreeAllMemory();
    QStringList descriptions;
    if (!Bundle::OpenBundle(path)) return {QStringLiteral("not opened")};
    const Yproject* project = Common::Projects().Find(QStringLiteral("Plant"));
    if (project == nullptr) return {QStringLiteral("no project")};
    for (const Ytask* task : project->TaskList) descriptions.append(task->Description);
    descriptions.removeDuplicates();
    return descriptions;
  }

  QStringList FilesBeside() const { return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

  QTemporaryDir folder_;
  QTemporaryDir scratch_;
  testsupport::ScriptedPrompter prompter_;
};

// The member's save is killed once its whole text is on the disk, and again half way through
// writing the plan over. The next open, by pxtool and by the window, says so and reads the whole
// new text; the member's next save puts it in place, and the open after that says nothing.
TEST_F(InterruptedSave, AKillWhileAMemberWritesThePlanOverIsFoundAtTheNextOpen) {
  for (const praxel::WriteOverStep step : {praxel::WriteOverStep::JournalInPlace, praxel::WriteOverStep::HalfWritten}) {
    SCOPED_TRACE(step == praxel::WriteOverStep::HalfWritten ? "half written" : "journal in place");
    const QByteArray old = SharedPlanOf(60, QStringLiteral("Old"));
    MakePlan(90, QStringLiteral("New, and longer than the old"));
    const QByteArray text = TextOfPlanInMemory();

    praxel::SetWriteOverHook([step](praxel::WriteOverStep reached) {
      if (reached == step) ::raise(SIGKILL);
    });
    MemberProcess killed([&] { return Bundle::SaveAll(Plan()) ? QByteArray("saved") : QByteArray("refused"); });
    EXPECT_EQ(killed.Signal(), SIGKILL);
    praxel::SetWriteOverHook(nullptr);
    const QByteArray onDisk = testsupport::ReadFileBytes(Plan());
    if (step == praxel::WriteOverStep::HalfWritten) {
      EXPECT_NE(onDisk, old);
      EXPECT_NE(onDisk, text);
    } else {
      EXPECT_EQ(onDisk, old);
    }
    const QString journal = praxel::JournalBeside(Plan());
    EXPECT_EQ(testsupport::ReadFileBytes(journal), text);

    const ToolRun resave = RunPxtool({QStringLiteral("resave"), Plan(), scratch_.filePath(QStringLiteral("out.pxa"))});
    EXPECT_EQ(resave.exitCode, 0) << resave.err.toStdString();
    EXPECT_TRUE(resave.err.contains(QStringLiteral("The last save of %1 was cut short").arg(Plan())))
        << resave.err.toStdString();
    EXPECT_TRUE(resave.err.contains(journal)) << resave.err.toStdString();
    EXPECT_EQ(testsupport::ReadFileBytes(scratch_.filePath(QStringLiteral("out.pxa"))), text);

    const qsizetype asked = prompter_.Asked().size();
    prompter_.Answer(praxel::AnswerOk);
    EXPECT_EQ(OpenedDescriptions(Plan()), QStringList{QStringLiteral("New, and longer than the old")});
    ASSERT_EQ(prompter_.Asked().size(), asked + 1);
    EXPECT_EQ(prompter_.Asked().last().title, QLatin1String(Yfile::kCutShortTitle));
    EXPECT_TRUE(prompter_.Asked().last().text.contains(journal)) << prompter_.Asked().last().text.toStdString();

    MemberProcess saver([&] { return Bundle::SaveAll(Plan()) ? QByteArray("saved") : QByteArray("refused"); });
    EXPECT_EQ(saver.Said(), "saved");
    EXPECT_EQ(testsupport::ReadFileBytes(Plan()), text);
    EXPECT_EQ(OwnershipOf(Plan()), kSharedPlan);
    EXPECT_EQ(FilesBeside(), QStringList{QStringLiteral("plan.pxa")});
    EXPECT_EQ(OpenedDescriptions(Plan()), QStringList{QStringLiteral("New, and longer than the old")});
    EXPECT_EQ(prompter_.Asked().size(), asked + 1);
  }
}

// A journal is opened in the plan's place only when whoever made it may write the plan: a member
// of a group that may only read the plan cannot have his text opened instead, one the plan's
// access list lets write it can.
TEST_F(InterruptedSave, AJournalOfSomeoneWhoMayNotWriteThePlanIsNotOpened) {
  SharedPlanOf(60, QStringLiteral("Old"));
  ASSERT_TRUE(SetOwnership(Plan(), {groupshare::kOwner, groupshare::kProjectGroup, 0640}));
  MakePlan(10, QStringLiteral("Planted"));
  const QString journal = praxel::JournalBeside(Plan());
  testsupport::WriteFileBytes(journal, TextOfPlanInMemory());
  ASSERT_TRUE(SetOwnership(journal, {groupshare::kMember, groupshare::kProjectGroup, 0640}));

  EXPECT_EQ(OpenedDescriptions(Plan()), QStringList{QStringLiteral("Old")});
  EXPECT_TRUE(prompter_.Asked().isEmpty());

  if (QProcess::execute(QStringLiteral("setfacl"), {QStringLiteral("-m"), QStringLiteral("u:%1:rw").arg(groupshare::kMember), Plan()}) != 0) {
    GTEST_SKIP() << "no access lists here (scripts/setup.sh installs acl)";
  }
  prompter_.Answer(praxel::AnswerOk);
  EXPECT_EQ(OpenedDescriptions(Plan()), QStringList{QStringLiteral("Planted")});
  ASSERT_EQ(prompter_.Asked().size(), 1);
  EXPECT_EQ(prompter_.Asked()[0].title, QLatin1String(Yfile::kCutShortTitle));
}

// Whether `pid` waits for a lock on a file (a line "-> FLOCK ... pid ..." of /proc/locks).
bool WaitsForALock(pid_t pid) {
  QFile locks(QStringLiteral("/proc/locks"));
  if (!locks.open(QIODevice::ReadOnly)) return false;
  const QByteArray number = ' ' + QByteArray::number(pid) + ' ';
  for (const QByteArray& line : locks.readAll().split('\n')) {
    if (line.contains("->") && line.contains(number)) return true;
  }
  return false;
}

// One member's save stops half way through writing the plan over; the other member saves
// meanwhile, and waits for the first to end. Both say they saved, and the plan holds the second
// save's text whole.
TEST_F(InterruptedSave, TwoMembersSavingAtOnceDoNotMix) {
  SharedPlanOf(60, QStringLiteral("Old"));
  int reached[2], go[2];
  ASSERT_EQ(::pipe(reached), 0);
  ASSERT_EQ(::pipe(go), 0);
  praxel::SetWriteOverHook([&](praxel::WriteOverStep step) {
    if (step != praxel::WriteOverStep::HalfWritten) return;
    char byte = 'x';
    if (::write(reached[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 1) ::_exit(3);
  });
  MakePlan(90, QStringLiteral("First member's"));
  MemberProcess first([&] { return Bundle::SaveAll(Plan()) ? QByteArray("saved") : QByteArray("refused"); });
  char byte = 0;
  ASSERT_EQ(::read(reached[0], &byte, 1), 1);
  praxel::SetWriteOverHook(nullptr);

  MakePlan(70, QStringLiteral("Second member's"));
  const QByteArray second = TextOfPlanInMemory();
  MemberProcess other([&] { return Bundle::SaveAll(Plan()) ? QByteArray("saved") : QByteArray("refused"); });
  // The second save waits for the first, or, should it not, ends while the first is half way.
  for (int waited = 0; !WaitsForALock(other.Pid()) && !other.Ended() && waited < testsupport::kEventPatienceMilliseconds;
       waited += 10) {
    QThread::msleep(10);
  }
  EXPECT_FALSE(other.Ended()) << "the second save did not wait for the first";
  ASSERT_EQ(::write(go[1], &byte, 1), 1);
  EXPECT_EQ(first.Said(), "saved");
  EXPECT_EQ(other.Said(), "saved");
  EXPECT_TRUE(testsupport::ReadFileBytes(Plan()) == second) << "the plan is no whole save";
  EXPECT_EQ(FilesBeside(), QStringList{QStringLiteral("plan.pxa")});
  for (const int end : {reached[0], reached[1], go[0], go[1]}) ::close(end);
}

// A member's save on a full disk is refused before the plan is touched; the message says so once.
TEST_F(InterruptedSave, AMembersSaveOnAFullDiskSaysOnceThatThePlanIsAsItWas) {
  SmallDisk disk(256 * 1024);
  if (!disk.Mounted()) GTEST_SKIP() << qPrintable(disk.WhyNot());
  ASSERT_TRUE(SetOwnership(disk.Path(QString()), kSharedFolder));
  const QString plan = disk.Path(QStringLiteral("plan.pxa"));
  MakePlan(20, QStringLiteral("Old"));
  ASSERT_TRUE(Bundle::SaveAll(plan));
  ASSERT_TRUE(SetOwnership(plan, kSharedPlan));
  const QByteArray old = testsupport::ReadFileBytes(plan);
  MakePlan(400, QStringLiteral("New, and much longer than the old"));
  // Room for the new text in a file of its own, but not for the plan to grow to it.
  disk.LeaveFree(TextOfPlanInMemory().size() + 4096);

  MemberProcess member([&] {
    testsupport::ScriptedPrompter prompter;
    prompter.Answer(praxel::AnswerCancel);
    Bundle::SaveAll(plan);
    return prompter.Asked().isEmpty() ? QByteArray() : prompter.Asked().last().text.toUtf8();
  });
  const QString said = QString::fromUtf8(member.Said());
  EXPECT_TRUE(said.contains(QStringLiteral("No space left on device"))) << said.toStdString();
  EXPECT_EQ(said.count(QStringLiteral("as it was")), 1) << said.toStdString();
  EXPECT_EQ(testsupport::ReadFileBytes(plan), old);
  EXPECT_EQ(QDir(disk.Path(QString())).entryList(QDir::Files | QDir::Hidden),
            (QStringList{QStringLiteral("fill.bin"), QStringLiteral("plan.pxa")}));
}

}  // namespace
