// A shared plan that another member of its group saves is written over in place. A save killed
// part of the way is told to everyone who opens the plan, by any of its names, and its whole text
// is read where the opener may read it, never the mix on the disk; no file but the save's own
// journal, checked by the digest the plan names, opens in the plan's place; a journal counts only
// for the writing over that named it; two members saving at once do not mix; no save or open
// waits for ever, and the messages say who holds the plan and why a save was refused.

#include "Bundle.h"
#include "Common.h"
#include "FileLock.h"
#include "GroupShare.h"
#include "Pool.h"
#include "Prompter.h"
#include "PxtoolRun.h"
#include "SaveFile.h"
#include "SaveJournal.h"
#include "ScriptedPrompter.h"
#include "SmallDisk.h"
#include "TestSupport.h"
#include "UserNames.h"
#include "Yfile.h"
#include "Yproject.h"
#include "Ytask.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QProcessEnvironment>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using groupshare::Identity;
using groupshare::kMemberIdentity;
using groupshare::kOwnerIdentity;
using groupshare::kSharedFolder;
using groupshare::kSharedPlan;
using groupshare::kThirdIdentity;
using groupshare::MemberProcess;
using groupshare::OwnershipOf;
using groupshare::SetOwnership;
using praxel::WriteOverStep;

// Answers every message with its default button, as pxtool does, and keeps them.
class AnsweringPrompter final : public praxel::Prompter {
 public:
  AnsweringPrompter() { praxel::SetPrompter(this); }
  ~AnsweringPrompter() override { praxel::SetPrompter(nullptr); }
  int MsgBox(const QString& text, int style, const QString& title) override {
    said_ += title + QStringLiteral(": ") + text + QLatin1Char('\n');
    return praxel::DefaultAnswer(style);
  }
  QString InputBox(const QString&, const QString&, const QString&) override { return QString(); }
  const QString& Said() const { return said_; }

 private:
  QString said_;
};

// What an open of a plan gave: the tasks' descriptions, or that it was not opened, and the
// messages it showed.
struct Opened {
  QString read;
  QString said;
};

Opened OpenedFrom(const QByteArray& bytes) {
  const qsizetype end = bytes.indexOf('\n');
  return {QString::fromUtf8(bytes.left(end)), QString::fromUtf8(bytes.mid(end + 1))};
}

class InterruptedSave : public testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can run a save as another member of the group";
    Common::FreeAllMemory();
    ASSERT_TRUE(SetOwnership(folder_.path(), kSharedFolder));
    // Each user's own program data folder.
    for (const Identity* user : {&kOwnerIdentity, &kMemberIdentity, &kThirdIdentity}) {
      const QString home = Home(*user);
      ASSERT_TRUE(QDir().mkpath(home));
      ASSERT_TRUE(SetOwnership(home, {user->user, user->group, 0700}));
    }
    ASSERT_TRUE(SetOwnership(homes_.path(), {0, 0, 0755}));
  }
  void TearDown() override {
    praxel::SetWriteOverHook(nullptr);
    Common::FreeAllMemory();
    EXPECT_TRUE(prompter_.AllAnswered());
  }

  QString Plan() const { return folder_.filePath(QStringLiteral("plan.pxa")); }
  QString Home(const Identity& user) const { return homes_.filePath(QString::number(user.user)); }

  // The plan "Plant" of `tasks` tasks, each described `description`, in memory.
  static void MakePlan(int tasks, const QString& description) {
    Common::FreeAllMemory();
    Yproject* project = Common::FindOrCreateProject(QStringLiteral("Plant"));
    project->AddJournal(46000.0);
    for (int id = 1; id <= tasks; ++id) project->FindOrCreateTask(id)->Description = description;
    Common::SetThisProject(project);
  }

  // The owner's plan of `tasks` tasks on the disk, shared with the group; gives back its text.
  QByteArray SharedPlanOf(int tasks, const QString& description, const QString& path = QString()) {
    const QString plan = path.isEmpty() ? Plan() : path;
    QFile::remove(plan);
    MakePlan(tasks, description);
    EXPECT_TRUE(Bundle::SaveAll(plan));
    EXPECT_TRUE(SetOwnership(plan, kSharedPlan));
    return testsupport::ReadFileBytes(plan);
  }

  // The text the plan in memory saves as, found by saving it where nobody else looks.
  QByteArray TextOfPlanInMemory() {
    const QString elsewhere = scratch_.filePath(QStringLiteral("plan.pxa"));
    EXPECT_TRUE(Bundle::SaveCopy(elsewhere));
    return testsupport::ReadFileBytes(elsewhere);
  }

  // What `work` gives, run by the user in a child process of his, with his own program data
  // folder and a prompter that answers as pxtool does.
  QByteArray RunAs(const Identity& user, const std::function<QByteArray(const AnsweringPrompter&)>& work) {
    const QString home = Home(user);
    MemberProcess child(
        [&] {
          qputenv("PRAXEL_HOME", QFile::encodeName(home));
          AnsweringPrompter prompter;
          return work(prompter);
        },
        user);
    return child.Said();
  }

  // The plan in memory saved to `path` by the user: "saved", or the messages of a save refused.
  QByteArray SaveAs(const Identity& user, const QString& path) {
    return RunAs(user, [&](const AnsweringPrompter& prompter) {
      return Bundle::SaveAll(path) ? QByteArray("saved") : prompter.Said().toUtf8();
    });
  }

  // The plan at `path` opened by the user with the window's open.
  Opened OpenAs(const Identity& user, const QString& path) { return OpenAs(user, QStringList{path}).first(); }

  // The plan opened by the user by each of the paths in turn, in one child process of his.
  QList<Opened> OpenAs(const Identity& user, const QStringList& paths) {
    const QByteArray said = RunAs(user, [&](const AnsweringPrompter& prompter) {
      QByteArray all;
      for (const QString& path : paths) {
        const qsizetype before = prompter.Said().size();
        Common::FreeAllMemory();
        QStringList descriptions;
        if (Bundle::OpenBundle(path)) {
          if (const Yproject* project = Common::Projects().Find(QStringLiteral("Plant"))) {
            for (const Ytask* task : project->TaskList) descriptions.append(task->Description);
          }
          descriptions.removeDuplicates();
        } else {
          descriptions = QStringList{QStringLiteral("not opened")};
        }
        all += (descriptions.join(QLatin1Char('|')) + QLatin1Char('\n') + prompter.Said().mid(before)).toUtf8();
        all += '\0';
      }
      return all;
    });
    QList<Opened> opened;
    for (const QByteArray& one : said.split('\0')) {
      if (!one.isEmpty()) opened.append(OpenedFrom(one));
    }
    while (opened.size() < paths.size()) opened.append({QStringLiteral("no answer"), QString::fromUtf8(said)});
    return opened;
  }

  // The member's save of the plan in memory to `path`, killed at `step`.
  void KilledSave(const QString& path, WriteOverStep step) {
    praxel::SetWriteOverHook([step](WriteOverStep reached) {
      if (reached == step) ::raise(SIGKILL);
    });
    const QString home = Home(kMemberIdentity);
    MemberProcess killed([&] {
      qputenv("PRAXEL_HOME", QFile::encodeName(home));
      return Bundle::SaveAll(path) ? QByteArray("saved") : QByteArray("refused");
    });
    EXPECT_EQ(killed.Signal(), SIGKILL);
    praxel::SetWriteOverHook(nullptr);
  }

  // A plan saved at `plan` and exported with pxtool as a Microsoft Project file in the shared
  // folder; the export's path, empty when it failed.
  QString ExportedBeside(const QString& plan) {
    MakePlan(60, QStringLiteral("Exported"));
    const QString exported = folder_.filePath(QStringLiteral("export.xml"));
    if (!Bundle::SaveCopy(plan) || RunPxtool({QStringLiteral("resave"), plan, exported}).exitCode != 0) return QString();
    return exported;
  }

  // The member's save of the plan in memory, held half way through writing the plan over while
  // the owner saves his plan "Owner's" in its place: what the member is told.
  QString SaveOutrunByTheOwner();

  QStringList FilesBeside() const { return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

  // The plan made to hold `mark`, cut to its first `length` bytes where given, as a writing over
  // leaves it, or as anyone who may write the plan can; the plan keeps its owner and mode.
  void MarkPlan(const praxel::WriteOverMark& mark, qsizetype length = -1) {
    const QByteArray bytes = mark.Bytes();
    testsupport::WriteFileBytes(Plan(), length < 0 ? bytes : bytes.left(length));
  }

  QTemporaryDir folder_;
  QTemporaryDir homes_;
  QTemporaryDir scratch_;
  testsupport::ScriptedPrompter prompter_;
};

// A process of the user's that takes a write lease on his file at `path` (F_SETLEASE, which a
// file's owner may take) and never gives it back: it ignores the signal by which the system asks
// for it (SIGIO). Each open of the file by another process would wait for the system's lease-break
// time (45 seconds) before it goes on. Held once made; let go only by the holder's end.
class LeaseHolder {
 public:
  LeaseHolder(const QString& path, const Identity& user) {
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) return;
    holder_.emplace(
        [&] {
          ::close(ready[0]);
          ::signal(SIGIO, SIG_IGN);
          const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
          if (file < 0 || ::fcntl(file, F_SETLEASE, F_WRLCK) != 0) return QByteArray("no lease");
          if (::write(ready[1], "h", 1) != 1) return QByteArray("not told");
          for (;;) ::pause();
        },
        user);
    ::close(ready[1]);
    char held = 0;
    held_ = ::read(ready[0], &held, 1) == 1;
    ::close(ready[0]);
  }
  ~LeaseHolder() {
    if (holder_) ::kill(holder_->Pid(), SIGKILL);
  }
  LeaseHolder(const LeaseHolder&) = delete;
  LeaseHolder& operator=(const LeaseHolder&) = delete;

  bool Held() const { return held_; }
  pid_t Pid() const { return holder_ ? holder_->Pid() : -1; }

 private:
  std::optional<MemberProcess> holder_;
  bool held_ = false;
};

// A child process of the member's that stops where its work holds (HeldChild::Hold) until it is let
// go: the common part of the saves held part of the way below.
class HeldChild {
 public:
  ~HeldChild() {
    LetGo();
    for (const int end : {reached_[0], reached_[1], go_[0], go_[1]}) ::close(end);
  }
  HeldChild(const HeldChild&) = delete;
  HeldChild& operator=(const HeldChild&) = delete;

  bool Held() const { return held_; }
  pid_t Pid() const { return child_->Pid(); }
  // Lets the child go on, and gives what it said at its end.
  QByteArray LetGo() {
    if (!child_) return QByteArray();
    const char byte = 'g';
    if (held_ && ::write(go_[1], &byte, 1) == 1) held_ = false;
    return child_->Said();
  }

 protected:
  HeldChild() { ready_ = ::pipe(reached_) == 0 && ::pipe(go_) == 0; }
  // Starts the child, and waits until it holds (or ends).
  void Start(const std::function<QByteArray()>& work) {
    if (!ready_) return;
    child_.emplace(work);
    // The child's ends: a child that ends before it holds closes the pipe.
    for (int* end : {&reached_[1], &go_[0]}) {
      ::close(*end);
      *end = -1;
    }
    char byte = 0;
    held_ = ::read(reached_[0], &byte, 1) == 1;
  }
  // In the child: tells that it holds, and waits to be let go. False where that cannot be told.
  bool Hold() const {
    char byte = 'h';
    return ::write(reached_[1], &byte, 1) == 1 && ::read(go_[0], &byte, 1) == 1;
  }

 private:
  int reached_[2] = {-1, -1};
  int go_[2] = {-1, -1};
  bool ready_ = false;
  bool held_ = false;
  std::optional<MemberProcess> child_;
};

// A save, run by `save` in a child process of the member's, that stops half way through writing
// the plan over until it is let go.
class SaveHeldHalfWay : public HeldChild {
 public:
  explicit SaveHeldHalfWay(const std::function<QByteArray()>& save) {
    praxel::SetWriteOverHook([this](WriteOverStep step) {
      if (step == WriteOverStep::HalfWritten && !Hold()) ::_exit(3);
    });
    Start(save);
    praxel::SetWriteOverHook(nullptr);
  }
};

// A save of the member's, in a child process of hers with `home` as her own folder, that has written
// `text` to its temporary file and goes on until it is let go; then it is cancelled.
class SaveGoingOn : public HeldChild {
 public:
  SaveGoingOn(const QString& plan, const QByteArray& text, const QString& home) {
    Start([&] {
      qputenv("PRAXEL_HOME", QFile::encodeName(home));
      QSaveFile file(plan);
      if (!praxel::OpenForSave(file) || !praxel::WriteAll(file, text)) return QByteArray("not opened");
      if (!Hold()) return QByteArray("not let go");
      file.cancelWriting();
      return QByteArray("cancelled");
    });
  }
};

QString InterruptedSave::SaveOutrunByTheOwner() {
  const QString home = Home(kMemberIdentity);
  SaveHeldHalfWay member([&] {
    qputenv("PRAXEL_HOME", QFile::encodeName(home));
    AnsweringPrompter prompter;
    return Bundle::SaveAll(Plan()) ? QByteArray("saved") : prompter.Said().toUtf8();
  });
  if (!member.Held()) return QStringLiteral("the member's save was not held half way");
  MakePlan(30, QStringLiteral("Owner's"));
  const QByteArray owners = SaveAs(kOwnerIdentity, Plan());
  if (owners != "saved") return QStringLiteral("the owner's save was refused: ") + QString::fromUtf8(owners);
  return QString::fromUtf8(member.LetGo());
}

const char* StepName(WriteOverStep step) {
  switch (step) {
    case WriteOverStep::JournalInPlace: return "journal in place";
    case WriteOverStep::Marked: return "marked";
    case WriteOverStep::HalfWritten: return "half written";
    case WriteOverStep::AllButTheHead: return "all but the head";
    case WriteOverStep::CutBack: return "cut back";
  }
  return "?";
}

// The member's save is killed at each step of writing the plan over, beside the plan (a folder
// the group may write) and through the stand-in in the member's own folder (a folder he may not
// write). Each open by the owner, a third member and the saver, by both names of the plan (hard
// links), is told and reads the whole new text where it may read it, or is told whose save it was
// and where its text is and reads nothing; never the mix. The saver's next save puts it right.
TEST_F(InterruptedSave, AKillAtAnyStepIsToldToEveryOpenerByEitherName) {
  const QString second = folder_.filePath(QStringLiteral("second name.pxa"));
  for (const bool standIn : {false, true}) {
    ASSERT_TRUE(SetOwnership(folder_.path(), standIn ? groupshare::Ownership{0, groupshare::kProjectGroup, 0750}
                                                     : kSharedFolder));
    for (const WriteOverStep step : {WriteOverStep::JournalInPlace, WriteOverStep::Marked, WriteOverStep::HalfWritten,
                                     WriteOverStep::AllButTheHead}) {
      SCOPED_TRACE(testing::Message() << (standIn ? "through the stand-in, " : "beside the plan, ") << StepName(step));
      QFile::remove(second);
      const QByteArray old = SharedPlanOf(60, QStringLiteral("Old"));
      ASSERT_EQ(::link(QFile::encodeName(Plan()).constData(), QFile::encodeName(second).constData()), 0);
      MakePlan(90, QStringLiteral("New"));
      const QByteArray text = TextOfPlanInMemory();
      KilledSave(Plan(), step);
      const QByteArray onDisk = testsupport::ReadFileBytes(Plan());
      EXPECT_NE(onDisk, text);
      if (step == WriteOverStep::JournalInPlace) {
        EXPECT_EQ(onDisk, old);
      }

      for (const Identity* user : {&kOwnerIdentity, &kThirdIdentity, &kMemberIdentity}) {
        for (const QString& name : {Plan(), second}) {
          SCOPED_TRACE(testing::Message() << "opened by user " << user->user << " as " << name.toStdString());
          const Opened opened = OpenAs(*user, name);
          if (step == WriteOverStep::JournalInPlace) {
            EXPECT_EQ(opened.read, QStringLiteral("Old"));
            EXPECT_EQ(opened.said, QString());
            continue;
          }
          EXPECT_TRUE(opened.said.startsWith(QLatin1String(praxel::kSaveCutShortTitle))) << opened.said.toStdString();
          EXPECT_TRUE(opened.said.contains(QStringLiteral("by %1 at").arg(praxel::UserName(groupshare::kMember)))) << opened.said.toStdString();
          const bool mayRead = !standIn || user == &kMemberIdentity;
          EXPECT_EQ(opened.read, mayRead ? QStringLiteral("New") : QStringLiteral("not opened"));
          if (!mayRead) {
            EXPECT_TRUE(opened.said.contains(QStringLiteral("cannot be read here: Permission denied")))
                << opened.said.toStdString();
            EXPECT_TRUE(opened.said.contains(Home(kMemberIdentity))) << opened.said.toStdString();
          }
        }
      }

      EXPECT_EQ(SaveAs(kMemberIdentity, Plan()), "saved");
      EXPECT_EQ(testsupport::ReadFileBytes(second), text);
      EXPECT_EQ(OwnershipOf(Plan()), kSharedPlan);
      EXPECT_EQ(FilesBeside(), (QStringList{QStringLiteral("plan.pxa"), QStringLiteral("second name.pxa")}));
      EXPECT_EQ(QDir(Home(kMemberIdentity) + QStringLiteral("/saving")).entryList(QDir::Files), QStringList());
      const Opened after = OpenAs(kOwnerIdentity, second);
      EXPECT_EQ(after.read, QStringLiteral("New"));
      EXPECT_EQ(after.said, QString());
    }
  }
}

// A hundred member's saves killed with SIGKILL at a random moment of writing the plan over, beside
// the plan and through the stand-in, each followed by opens by the owner, a third member and the
// saver, by both names of the plan: no open ever reads a mix, and every open of a plan that holds
// neither text whole is told. The counts go to the test's output.
// A suite of its own, so that its long run goes on beside the other cases.
class InterruptedSaveKills : public InterruptedSave {};

TEST_F(InterruptedSaveKills, RealKillsAtRandomMomentsNeverGiveAMixToAnyOpener) {
  constexpr int kKills = 100;
  const QString second = folder_.filePath(QStringLiteral("second name.pxa"));
  QRandomGenerator random(62);
  for (const bool standIn : {false, true}) {
    SCOPED_TRACE(standIn ? "through the stand-in" : "beside the plan");
    ASSERT_TRUE(SetOwnership(folder_.path(), standIn ? groupshare::Ownership{0, groupshare::kProjectGroup, 0750}
                                                     : kSharedFolder));
    std::map<std::string, int> tally;
    qint64 span = 0;  // microseconds from the journal to the save's end, measured on the first run
    for (int run = 0; run <= kKills; ++run) {
      QFile::remove(second);
      const QByteArray old = SharedPlanOf(60, QStringLiteral("Old"));
      ASSERT_EQ(::link(QFile::encodeName(Plan()).constData(), QFile::encodeName(second).constData()), 0);
      MakePlan(300, QStringLiteral("New"));
      const QByteArray text = TextOfPlanInMemory();
      int journalled[2];
      ASSERT_EQ(::pipe(journalled), 0);
      // The saver tells when its journal is in place, and when all but the plan's first bytes are
      // written: the span the kills aim into.
      praxel::SetWriteOverHook([&](WriteOverStep step) {
        const char byte = 'j';
        if ((step == WriteOverStep::JournalInPlace || step == WriteOverStep::AllButTheHead) &&
            ::write(journalled[1], &byte, 1) != 1) {
          ::_exit(3);
        }
      });
      const QString home = Home(kMemberIdentity);
      MemberProcess saver([&] {
        qputenv("PRAXEL_HOME", QFile::encodeName(home));
        return Bundle::SaveAll(Plan()) ? QByteArray("saved") : QByteArray("refused");
      });
      praxel::SetWriteOverHook(nullptr);
      ::close(journalled[1]);
      char byte = 0;
      ASSERT_EQ(::read(journalled[0], &byte, 1), 1);
      QElapsedTimer clock;
      clock.start();
      if (run == 0) {
        ASSERT_EQ(::read(journalled[0], &byte, 1), 1);
        span = std::max<qint64>(clock.nsecsElapsed() / 1000 * 5 / 4, 1);
        ::close(journalled[0]);
        EXPECT_EQ(saver.Said(), "saved");
        continue;
      }
      QThread::usleep(static_cast<unsigned long>(random.bounded(span)));
      ::kill(saver.Pid(), SIGKILL);
      tally[saver.Signal() == SIGKILL ? "kills" : "saves that ended first"]++;
      ::close(journalled[0]);
      const QByteArray onDisk = testsupport::ReadFileBytes(Plan());
      const bool whole = onDisk == old || onDisk == text;
      if (!whole) tally["mixes on the disk"]++;
      for (const Identity* user : {&kOwnerIdentity, &kThirdIdentity, &kMemberIdentity}) {
        for (const Opened& opened : OpenAs(*user, QStringList{Plan(), second})) {
          const bool told = opened.said.startsWith(QLatin1String(praxel::kSaveCutShortTitle));
          tally["opens"]++;
          if (told) tally["opens told"]++;
          if (opened.read != QStringLiteral("Old") && opened.read != QStringLiteral("New") &&
              opened.read != QStringLiteral("not opened")) {
            tally["mixes read"]++;
          }
          EXPECT_TRUE(whole || told) << "a mix opened without a word, run " << run;
          if (opened.read == QStringLiteral("not opened")) tally["opens refused (the saver's text is private)"]++;
        }
      }
    }
    tally["mixes read"] += 0;  // told even when none
    std::cout << (standIn ? "through the stand-in:" : "beside the plan:");
    for (const auto& [what, count] : tally) std::cout << " " << what << " " << count << ";";
    std::cout << " (each kill a random moment of " << span << " us from the journal)" << std::endl;
    EXPECT_EQ(tally["mixes read"], 0);
    EXPECT_EQ(tally["opens told"], 6 * tally["mixes on the disk"]);
  }
}

// On a disk without unnamed temporary files (FAT), the member's saves killed at random moments, from
// before the note of the temporary file to the save's end, while another save of hers goes on: no
// save takes away the file of the one that goes on, the plan always holds a whole text or a mark,
// and her next save takes away every file a note names.
TEST_F(InterruptedSaveKills, KilledSavesWithNotesTakeAwayNoFileOfASaveGoingOn) {
  constexpr int kKills = 40;
  SmallDisk disk(8 << 20, SmallDisk::Kind::Fat,
                 QStringLiteral("uid=%1,gid=%2,umask=0002").arg(groupshare::kOwner).arg(groupshare::kProjectGroup));
  if (!disk.Mounted()) GTEST_SKIP() << qPrintable(disk.WhyNot());
  const QString plan = disk.Path(QStringLiteral("plan.pxa"));
  const auto temporaryFiles = [&] {
    return QDir(disk.Path(QString())).entryList({QStringLiteral("plan.pxa.??????")}, QDir::Files | QDir::Hidden);
  };
  MakePlan(60, QStringLiteral("Old"));
  const QByteArray old = TextOfPlanInMemory();
  ASSERT_EQ(SaveAs(kMemberIdentity, plan), "saved");
  MakePlan(300, QStringLiteral("New"));
  const QByteArray text = TextOfPlanInMemory();
  const QString home = Home(kMemberIdentity);

  SaveGoingOn going(plan, text, home);
  ASSERT_TRUE(going.Held());
  const QStringList goingOn = temporaryFiles();
  ASSERT_EQ(goingOn.size(), 1);

  QElapsedTimer clock;
  clock.start();
  ASSERT_EQ(SaveAs(kMemberIdentity, plan), "saved");
  const qint64 span = std::max<qint64>(clock.nsecsElapsed() / 1000 * 5 / 4, 1);
  QRandomGenerator random(73);
  std::map<std::string, int> tally;
  for (int run = 0; run < kKills; ++run) {
    // Each child its own names of temporary files, as processes of their own have.
    for (int draw = 0; draw < 8; ++draw) QRandomGenerator::global()->generate();
    MemberProcess saver([&] {
      qputenv("PRAXEL_HOME", QFile::encodeName(home));
      return Bundle::SaveAll(plan) ? QByteArray("saved") : QByteArray("refused");
    });
    QThread::usleep(static_cast<unsigned long>(random.bounded(span)));
    ::kill(saver.Pid(), SIGKILL);
    tally[saver.Signal() == SIGKILL ? "kills" : "saves that ended first"]++;
    const QStringList left = temporaryFiles();
    EXPECT_TRUE(left.contains(goingOn[0])) << "run " << run << ": the file of the save going on was taken away";
    tally["temporary files left"] = static_cast<int>(left.size()) - 1;
    const QByteArray onDisk = testsupport::ReadFileBytes(plan);
    EXPECT_TRUE(onDisk == old || onDisk == text || praxel::BeginsWithMark(onDisk)) << "run " << run;
  }
  for (const auto& [what, count] : tally) std::cout << " " << what << " " << count << ";";
  std::cout << " (each kill a random moment of " << span << " us from the save's start)" << std::endl;
  // Her next save takes away every file a note names: only the note of the save going on is left.
  // A file of a save killed between making it and noting it, which nothing names, stays.
  EXPECT_EQ(SaveAs(kMemberIdentity, plan), "saved");
  const QStringList left = temporaryFiles();
  EXPECT_TRUE(left.contains(goingOn[0]));
  EXPECT_EQ(QDir(home + QStringLiteral("/saving")).entryList({QStringLiteral("*.temporary")}, QDir::Files).size(), 1);
  std::cout << left.size() - 1 << " files of killed saves left, which no note named" << std::endl;
  EXPECT_EQ(going.LetGo(), "cancelled");
}

// A journal counts only for the writing over whose mark names it: once the plan is saved since
// by anyone, or restored with a copy, the journal is never offered. In a sticky shared folder,
// where nobody may take away another's journal, a member's stale journal neither opens nor blocks
// another member's save, and its maker's next save takes it away.
TEST_F(InterruptedSave, AJournalCountsOnlyForTheWritingOverThatNamesIt) {
  const QByteArray old = SharedPlanOf(60, QStringLiteral("Old"));
  MakePlan(90, QStringLiteral("Killed"));
  KilledSave(Plan(), WriteOverStep::HalfWritten);
  MakePlan(30, QStringLiteral("Owner's"));
  ASSERT_TRUE(Bundle::SaveAll(Plan()));  // root: a new file in the plan's place
  for (const Identity* user : {&kMemberIdentity, &kOwnerIdentity}) {
    const Opened opened = OpenAs(*user, Plan());
    EXPECT_EQ(opened.read, QStringLiteral("Owner's"));
    EXPECT_EQ(opened.said, QString());
  }

  KilledSave(Plan(), WriteOverStep::HalfWritten);
  testsupport::WriteFileBytes(Plan(), old);  // restored from a copy, as cp does
  const Opened restored = OpenAs(kMemberIdentity, Plan());
  EXPECT_EQ(restored.read, QStringLiteral("Old"));
  EXPECT_EQ(restored.said, QString());

  ASSERT_TRUE(SetOwnership(folder_.path(), {0, groupshare::kProjectGroup, 03775}));
  SharedPlanOf(60, QStringLiteral("Old"));
  MakePlan(90, QStringLiteral("Killed"));
  KilledSave(Plan(), WriteOverStep::Marked);
  MakePlan(40, QStringLiteral("Third's"));
  EXPECT_EQ(SaveAs(kThirdIdentity, Plan()), "saved");
  for (const Identity* user : {&kMemberIdentity, &kOwnerIdentity, &kThirdIdentity}) {
    const Opened opened = OpenAs(*user, Plan());
    EXPECT_EQ(opened.read, QStringLiteral("Third's"));
    EXPECT_EQ(opened.said, QString());
  }
  MakePlan(50, QStringLiteral("Member's"));
  EXPECT_EQ(SaveAs(kMemberIdentity, Plan()), "saved");
  EXPECT_EQ(OpenAs(kThirdIdentity, Plan()).read, QStringLiteral("Member's"));
  EXPECT_EQ(FilesBeside(), QStringList{QStringLiteral("plan.pxa")});
}

// Nobody who may not write the plan makes a text open in its place: files planted at the journals'
// names beside a plan that holds no mark are not opened (one at the name an earlier version used
// is told of, as the trace of a save it may have cut short); where the plan was cut short, a link
// put at its journal's name (to a file private to the owner) or another file there is not read,
// and the open says why.
TEST_F(InterruptedSave, NoFileButTheSavesOwnJournalOpensInThePlansPlace) {
  ASSERT_TRUE(SetOwnership(folder_.path(), {0, groupshare::kProjectGroup, 02777}));
  SharedPlanOf(60, QStringLiteral("Old"));
  MakePlan(10, QStringLiteral("Planted"));
  const QByteArray planted = TextOfPlanInMemory();
  for (const QString& name : {Plan() + QStringLiteral(".saving"), Plan() + QStringLiteral(".saving-65534"),
                              Plan() + QStringLiteral(".saving-1-0000abcd")}) {
    testsupport::WriteFileBytes(name, planted);
    ASSERT_TRUE(SetOwnership(name, {groupshare::kThirdMember, groupshare::kProjectGroup, 0664}));
  }
  // The plan changed after those files came, as that version wrote a plan over after its journal.
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(Plan()).constData(), nullptr, 0), 0);
  // Only the name an earlier version of the program used is told of, whose file it is, and the
  // plan is opened as it is.
  for (const Identity* user : {&kOwnerIdentity, &kMemberIdentity}) {
    const Opened opened = OpenAs(*user, Plan());
    EXPECT_EQ(opened.read, QStringLiteral("Old"));
    EXPECT_TRUE(opened.said.contains(QStringLiteral("%1.saving (a file of %2's)")
                                         .arg(Plan(), praxel::UserName(groupshare::kThirdMember))))
        << opened.said.toStdString();
    EXPECT_EQ(opened.said.count(QLatin1String(praxel::kSaveCutShortTitle)), 1) << opened.said.toStdString();
  }
  ASSERT_TRUE(QFile::remove(Plan() + QStringLiteral(".saving")));
  EXPECT_EQ(OpenAs(kOwnerIdentity, Plan()).said, QString());

  MakePlan(90, QStringLiteral("New"));
  KilledSave(Plan(), WriteOverStep::HalfWritten);
  const auto mark = praxel::WriteOverMark::Read(testsupport::ReadFileBytes(Plan()));
  ASSERT_TRUE(mark);
  const QString journal = mark->journal;
  const QString secret = scratch_.filePath(QStringLiteral("secret.pxa"));
  MakePlan(10, QStringLiteral("Private"));
  ASSERT_TRUE(Bundle::SaveAll(secret));
  ASSERT_TRUE(SetOwnership(scratch_.path(), {0, 0, 0755}));
  ASSERT_TRUE(SetOwnership(secret, {groupshare::kOwner, groupshare::kOwner, 0600}));
  ASSERT_TRUE(QFile::remove(journal));
  ASSERT_TRUE(QFile::link(secret, journal));
  Opened opened = OpenAs(kOwnerIdentity, Plan());
  EXPECT_EQ(opened.read, QStringLiteral("not opened"));
  EXPECT_TRUE(opened.said.contains(QStringLiteral("it is a link"))) << opened.said.toStdString();

  ASSERT_TRUE(QFile::remove(journal));
  testsupport::WriteFileBytes(journal, planted);
  opened = OpenAs(kOwnerIdentity, Plan());
  EXPECT_EQ(opened.read, QStringLiteral("not opened"));
  EXPECT_TRUE(opened.said.contains(QStringLiteral("it is not the text of that save"))) << opened.said.toStdString();
}

// A plan shared by its access list with two users who are not in its group: the journal of one's
// save that was cut short is given to the other and to the plan's owner, who read it.
TEST_F(InterruptedSave, AJournalIsGivenToThoseThePlansAccessListNames) {
  if (QProcess::execute(QStringLiteral("setfacl"), {QStringLiteral("--version")}) != 0) {
    GTEST_SKIP() << "setfacl is not installed (scripts/setup.sh installs acl)";
  }
  ASSERT_TRUE(SetOwnership(folder_.path(), {0, 0, 01777}));
  SharedPlanOf(60, QStringLiteral("Old"));
  ASSERT_TRUE(SetOwnership(Plan(), {groupshare::kOwner, groupshare::kProjectGroup, 0640}));
  const Identity alice{groupshare::kMember, groupshare::kMemberGroup, {}};
  const Identity carol{groupshare::kThirdMember, groupshare::kThirdMember, {}};
  const Identity owner{groupshare::kOwner, groupshare::kOwner, {}};
  if (QProcess::execute(QStringLiteral("setfacl"), {QStringLiteral("-m"),
                                                     QStringLiteral("u:%1:rw,u:%2:rw").arg(alice.user).arg(carol.user),
                                                     Plan()}) != 0) {
    GTEST_SKIP() << "this file system keeps no access lists";
  }
  MakePlan(90, QStringLiteral("New"));
  praxel::SetWriteOverHook([](WriteOverStep reached) {
    if (reached == WriteOverStep::HalfWritten) ::raise(SIGKILL);
  });
  MemberProcess killed([&] { return Bundle::SaveAll(Plan()) ? QByteArray("saved") : QByteArray("refused"); }, alice);
  EXPECT_EQ(killed.Signal(), SIGKILL);
  praxel::SetWriteOverHook(nullptr);
  for (const Identity* user : {&owner, &carol, &alice}) {
    SCOPED_TRACE(testing::Message() << "opened by user " << user->user);
    const Opened opened = OpenAs(*user, Plan());
    EXPECT_EQ(opened.read, QStringLiteral("New"));
    EXPECT_TRUE(opened.said.startsWith(QLatin1String(praxel::kSaveCutShortTitle))) << opened.said.toStdString();
  }
}

// Whether `pid` holds a lock on a file (a line of /proc/locks that is not a wait).
bool HoldsALock(pid_t pid) {
  QFile locks(QStringLiteral("/proc/locks"));
  if (!locks.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& line : locks.readAll().split('\n')) {
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() > 4 && fields[1] != "->" && fields[4] == QByteArray::number(pid)) return true;
  }
  return false;
}

// Answers the message that a save was cut short, and notes whether a lock was held meanwhile.
class LockWatchingPrompter final : public praxel::Prompter {
 public:
  LockWatchingPrompter() { praxel::SetPrompter(this); }
  ~LockWatchingPrompter() override { praxel::SetPrompter(nullptr); }
  int MsgBox(const QString&, int style, const QString&) override {
    ++asked_;
    lockedWhileAsking_ = lockedWhileAsking_ || HoldsALock(::getpid());
    return praxel::DefaultAnswer(style);
  }
  QString InputBox(const QString&, const QString&, const QString&) override { return QString(); }
  int asked_ = 0;
  bool lockedWhileAsking_ = false;
};

// No save or open waits for ever. A user who may only read the plan and holds a lock on it never
// lets go: a member's save waits a short while and is refused, naming the process and its user,
// and the plan is as it was; the owner's save, which puts a new file in place, does not wait. A
// saver stopped half way: the open waits a short while, says who holds the plan and that it is
// stopped, in the window and in pxtool, which ends with it. The message that a save was cut
// short holds no lock while it waits for the user.
TEST_F(InterruptedSave, AWaitHasABoundAndNamesWhoHoldsThePlan) {
  const QByteArray old = SharedPlanOf(60, QStringLiteral("Old"));
  QProcess holder;
  // In a process group of its own, so that the sleep it runs goes with it.
  holder.setChildProcessModifier([] {
    ::setsid();
    if (!groupshare::Become(kThirdIdentity)) ::_exit(125);
  });
  holder.start(QStringLiteral("flock"), {QStringLiteral("-s"), Plan(), QStringLiteral("sleep"), QStringLiteral("600")});
  ASSERT_TRUE(holder.waitForStarted(testsupport::kProgramPatienceMilliseconds));
  for (QElapsedTimer waited; !HoldsALock(static_cast<pid_t>(holder.processId()));) {
    ASSERT_EQ(holder.state(), QProcess::Running);
    QThread::msleep(10);
  }
  MakePlan(90, QStringLiteral("New"));
  QElapsedTimer timer;
  timer.start();
  const QString refused = QString::fromUtf8(SaveAs(kMemberIdentity, Plan()));
  EXPECT_GE(timer.elapsed(), praxel::FileLock::kPatienceMilliseconds);
  EXPECT_TRUE(refused.contains(QStringLiteral("is in use by process %1 (flock) of the user %2")
                                   .arg(holder.processId())
                                   .arg(groupshare::kThirdMember)) ||
              refused.contains(QStringLiteral("is in use by process %1 (flock) of the user bin").arg(holder.processId())))
      << refused.toStdString();
  EXPECT_TRUE(refused.contains(QStringLiteral("as it was"))) << refused.toStdString();
  EXPECT_EQ(testsupport::ReadFileBytes(Plan()), old);
  MakePlan(30, QStringLiteral("Owner's"));
  ASSERT_TRUE(Bundle::SaveAll(Plan()));  // a new file in the plan's place, by root
  ::kill(-static_cast<pid_t>(holder.processId()), SIGKILL);
  holder.waitForFinished(testsupport::kProgramPatienceMilliseconds);

  SharedPlanOf(60, QStringLiteral("Old"));
  MakePlan(90, QStringLiteral("New"));
  praxel::SetWriteOverHook([](WriteOverStep reached) {
    if (reached == WriteOverStep::HalfWritten) ::raise(SIGSTOP);
  });
  const QString home = Home(kMemberIdentity);
  MemberProcess stopped([&] {
    qputenv("PRAXEL_HOME", QFile::encodeName(home));
    return Bundle::SaveAll(Plan()) ? QByteArray("saved") : QByteArray("refused");
  });
  siginfo_t info{};
  ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(stopped.Pid()), &info, WSTOPPED | WNOWAIT), 0);
  praxel::SetWriteOverHook(nullptr);
  const Opened opened = OpenAs(kOwnerIdentity, Plan());
  EXPECT_EQ(opened.read, QStringLiteral("not opened"));
  EXPECT_TRUE(opened.said.startsWith(QLatin1String(Yfile::kInUseTitle))) << opened.said.toStdString();
  EXPECT_TRUE(opened.said.contains(QStringLiteral("process %1 (").arg(stopped.Pid()))) << opened.said.toStdString();
  EXPECT_TRUE(opened.said.contains(QStringLiteral("which is stopped"))) << opened.said.toStdString();
  const ToolRun resave = RunPxtool({QStringLiteral("resave"), Plan(), scratch_.filePath(QStringLiteral("out.pxa"))});
  EXPECT_NE(resave.exitCode, 0);
  EXPECT_TRUE(resave.err.contains(QStringLiteral("which is stopped"))) << resave.err.toStdString();
  ASSERT_EQ(::kill(stopped.Pid(), SIGKILL), 0);
  EXPECT_EQ(stopped.Signal(), SIGKILL);

  LockWatchingPrompter watching;
  Common::FreeAllMemory();
  EXPECT_TRUE(Bundle::OpenBundle(Plan()));
  EXPECT_EQ(watching.asked_, 1);
  EXPECT_FALSE(watching.lockedWhileAsking_);
}

// A member's save of a plan whose name leaves no room for a journal's suffix goes through, beside
// the plan and through the stand-in; a full disk under the stand-in is named.
TEST_F(InterruptedSave, LongNamesSaveAndAFullDiskIsNamed) {
  const QString plan = folder_.filePath(QString(247, QLatin1Char('p')) + QStringLiteral(".pxa"));
  for (const bool standIn : {false, true}) {
    SCOPED_TRACE(standIn ? "through the stand-in" : "beside the plan");
    ASSERT_TRUE(SetOwnership(folder_.path(), standIn ? groupshare::Ownership{0, groupshare::kProjectGroup, 0750}
                                                     : kSharedFolder));
    SharedPlanOf(60, QStringLiteral("Old"), plan);
    MakePlan(90, QStringLiteral("New"));
    EXPECT_EQ(SaveAs(kMemberIdentity, plan), "saved");
    EXPECT_EQ(OpenAs(kOwnerIdentity, plan).read, QStringLiteral("New"));
  }

  SmallDisk disk(256 * 1024);
  if (!disk.Mounted()) GTEST_SKIP() << qPrintable(disk.WhyNot());
  ASSERT_TRUE(SetOwnership(disk.Path(QString()), {groupshare::kMember, groupshare::kMemberGroup, 0700}));
  disk.LeaveFree(4096);
  ASSERT_TRUE(SetOwnership(folder_.path(), {0, groupshare::kProjectGroup, 0750}));
  SharedPlanOf(60, QStringLiteral("Old"));
  MakePlan(400, QStringLiteral("New, and much longer than the old"));
  const QString home = QFileInfo(disk.Path(QStringLiteral("x"))).absolutePath();
  MemberProcess member([&] {
    qputenv("PRAXEL_HOME", QFile::encodeName(home));
    AnsweringPrompter prompter;
    return Bundle::SaveAll(Plan()) ? QByteArray("saved") : prompter.Said().toUtf8();
  });
  const QString said = QString::fromUtf8(member.Said());
  EXPECT_TRUE(said.contains(QStringLiteral("No space left on device (on the disk that holds %1").arg(home)))
      << said.toStdString();
  EXPECT_EQ(OpenAs(kOwnerIdentity, Plan()).read, QStringLiteral("Old"));
}

// On a shared drive without owners or hard links (FAT, every file the owner's and writable by the
// group), a member's save writes the plan over with a copy of the new text as its journal: it
// saves, and a save cut short is told and read whole.
TEST_F(InterruptedSave, OnADiskWithoutHardLinksTheJournalIsACopy) {
  SmallDisk disk(4 << 20, SmallDisk::Kind::Fat,
                 QStringLiteral("uid=%1,gid=%2,umask=0002").arg(groupshare::kOwner).arg(groupshare::kProjectGroup));
  if (!disk.Mounted()) GTEST_SKIP() << qPrintable(disk.WhyNot());
  const QString plan = disk.Path(QStringLiteral("plan.pxa"));
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "killed half way" : "saved");
    MakePlan(60, QStringLiteral("Old"));
    ASSERT_TRUE(Bundle::SaveAll(plan));
    MakePlan(90, QStringLiteral("New"));
    const QByteArray text = TextOfPlanInMemory();
    if (killed) {
      KilledSave(plan, WriteOverStep::HalfWritten);
    } else {
      EXPECT_EQ(SaveAs(kMemberIdentity, plan), "saved");
      EXPECT_EQ(testsupport::ReadFileBytes(plan), text);
    }
    const Opened opened = OpenAs(kThirdIdentity, plan);
    EXPECT_EQ(opened.read, QStringLiteral("New"));
    EXPECT_EQ(opened.said.startsWith(QLatin1String(praxel::kSaveCutShortTitle)), killed) << opened.said.toStdString();
  }
}

// Where the file system has no unnamed temporary files (FAT, exFAT, as NFS), a save's temporary
// file has a name beside the plan, "plan.pxa." and six characters, which a save killed while it
// writes its text leaves. The next save of the same user takes away those his killed saves left,
// and no other: not one of his saves still going on, not another user's, and not a file of his
// that only has such a name.
TEST_F(InterruptedSave, ATemporaryFileAKilledSaveLeftIsTakenAwayByItsUsersNextSave) {
  // Every file the owner's, as the disk shows it: it keeps no owners.
  SmallDisk disk(4 << 20, SmallDisk::Kind::Fat,
                 QStringLiteral("uid=%1,gid=%2,umask=0002").arg(groupshare::kOwner).arg(groupshare::kProjectGroup));
  if (!disk.Mounted()) GTEST_SKIP() << qPrintable(disk.WhyNot());
  const QString plan = disk.Path(QStringLiteral("plan.pxa"));
  MakePlan(60, QStringLiteral("Old"));
  const QByteArray text = TextOfPlanInMemory();
  ASSERT_EQ(SaveAs(kMemberIdentity, plan), "saved");
  const auto temporaryFiles = [&] {
    QStringList files = QDir(disk.Path(QString())).entryList({QStringLiteral("plan.pxa.??????")}, QDir::Files | QDir::Hidden);
    files.sort();
    return files;
  };
  // The files that have come since `before`.
  const auto cameSince = [&](const QStringList& before) {
    QStringList came = temporaryFiles();
    for (const QString& file : before) came.removeAll(file);
    return came;
  };
  // Each child process its own names of temporary files, as processes of their own have: a child
  // draws them on from where the test left its generator.
  const auto newNames = [] {
    for (int draw = 0; draw < 8; ++draw) QRandomGenerator::global()->generate();
  };

  // A save of the member's that goes on until it is let go.
  newNames();
  SaveGoingOn going(plan, text, Home(kMemberIdentity));
  ASSERT_TRUE(going.Held());
  const QStringList goingOn = temporaryFiles();
  ASSERT_EQ(goingOn.size(), 1) << "the save left no temporary file with a name";

  // Saves killed while they write their text: the member's, and the third member's.
  const auto killedSave = [&](const Identity& user) {
    newNames();
    return RunAs(user, [&](const AnsweringPrompter&) {
      QSaveFile file(plan);
      if (!praxel::OpenForSave(file) || !praxel::WriteAll(file, text)) return QByteArray("not opened");
      ::raise(SIGKILL);
      return QByteArray("not killed");
    });
  };
  EXPECT_EQ(killedSave(kMemberIdentity), QByteArray());
  const QStringList members = cameSince(goingOn);
  ASSERT_EQ(members.size(), 1);
  EXPECT_EQ(killedSave(kThirdIdentity), QByteArray());
  QStringList others = cameSince(goingOn + members);
  ASSERT_EQ(others.size(), 1);
  const QString notes = disk.Path(QStringLiteral("plan.pxa.abc123"));
  testsupport::WriteFileBytes(notes, "the member's notes\n");
  others.append(QFileInfo(notes).fileName());
  others.sort();

  MakePlan(70, QStringLiteral("New"));
  newNames();
  EXPECT_EQ(SaveAs(kMemberIdentity, plan), "saved");
  QStringList kept = others + goingOn;
  kept.sort();
  EXPECT_EQ(temporaryFiles(), kept);
  EXPECT_EQ(testsupport::ReadFileBytes(notes), "the member's notes\n");

  // Once that save is cancelled, its file goes with it.
  EXPECT_EQ(going.LetGo(), "cancelled");
  newNames();
  EXPECT_EQ(SaveAs(kMemberIdentity, plan), "saved");
  EXPECT_EQ(temporaryFiles(), others);
  EXPECT_EQ(OpenAs(kOwnerIdentity, plan).read, QStringLiteral("New"));
}

// One member's save stops half way through writing the plan over; the other member saves
// meanwhile, waits a short while and is refused, saying who holds the plan; once the first ends
// he saves again. The plan holds the second save's text whole.
TEST_F(InterruptedSave, TwoMembersSavingAtOnceDoNotMix) {
  SharedPlanOf(60, QStringLiteral("Old"));
  MakePlan(90, QStringLiteral("First member's"));
  SaveHeldHalfWay first([&] { return Bundle::SaveAll(Plan()) ? QByteArray("saved") : QByteArray("refused"); });
  ASSERT_TRUE(first.Held());

  MakePlan(70, QStringLiteral("Second member's"));
  const QByteArray second = TextOfPlanInMemory();
  const QString refused = QString::fromUtf8(SaveAs(kThirdIdentity, Plan()));
  EXPECT_TRUE(refused.contains(QStringLiteral("is in use by process %1").arg(first.Pid()))) << refused.toStdString();
  EXPECT_EQ(first.LetGo(), "saved");
  EXPECT_EQ(SaveAs(kThirdIdentity, Plan()), "saved");
  EXPECT_TRUE(testsupport::ReadFileBytes(Plan()) == second) << "the plan is no whole save";
  EXPECT_EQ(FilesBeside(), QStringList{QStringLiteral("plan.pxa")});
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
  EXPECT_TRUE(said.contains(QStringLiteral("No space left on device (on the disk that holds %1)").arg(QFileInfo(plan).absolutePath())))
      << said.toStdString();
  EXPECT_EQ(said.count(QStringLiteral("as it was")), 1) << said.toStdString();
  EXPECT_EQ(testsupport::ReadFileBytes(plan), old);
  EXPECT_EQ(QDir(disk.Path(QString())).entryList(QDir::Files | QDir::Hidden),
            (QStringList{QStringLiteral("fill.bin"), QStringLiteral("plan.pxa")}));
}

// A plan its owner shares through its access list with one member only, in a folder of the whole
// group: the journal of that member's save, cut short, is no more readable by the group's other
// members than the plan is.
TEST_F(InterruptedSave, AJournalIsNotGivenToThoseWhoMayNotReadThePlan) {
  if (QProcess::execute(QStringLiteral("setfacl"), {QStringLiteral("--version")}) != 0) {
    GTEST_SKIP() << "setfacl is not installed (scripts/setup.sh installs acl)";
  }
  ASSERT_TRUE(SetOwnership(folder_.path(), {0, groupshare::kProjectGroup, 02775}));
  SharedPlanOf(60, QStringLiteral("Old"));
  ASSERT_TRUE(SetOwnership(Plan(), {groupshare::kOwner, groupshare::kOwner, 0640}));
  if (QProcess::execute(QStringLiteral("setfacl"),
                        {QStringLiteral("-m"), QStringLiteral("u:%1:rw").arg(groupshare::kMember), Plan()}) != 0) {
    GTEST_SKIP() << "this file system keeps no access lists";
  }
  MakePlan(90, QStringLiteral("New"));
  KilledSave(Plan(), WriteOverStep::HalfWritten);
  const auto mark = praxel::WriteOverMark::Read(testsupport::ReadFileBytes(Plan()));
  ASSERT_TRUE(mark);
  const auto readBy = [&](const QString& path) {
    return RunAs(kThirdIdentity, [&](const AnsweringPrompter&) {
      QFile file(path);
      return file.open(QIODevice::ReadOnly) ? QByteArray("read") : QByteArray("refused");
    });
  };
  ASSERT_EQ(readBy(Plan()), "refused");
  const groupshare::Ownership journal = OwnershipOf(mark->journal);
  EXPECT_EQ(readBy(mark->journal), "refused")
      << "the third member reads the text of a plan not shared with him: the journal is of the group "
      << journal.group << ", mode " << std::oct << journal.mode;
}

// The owner saves (a new file in the plan's place) while a member's save is writing the plan over:
// the member is not told that her text was saved when the plan does not hold it, and is told where
// it is kept: there, and whole.
TEST_F(InterruptedSave, ASaveOutrunByANewFileInThePlansPlaceIsToldWhereItsTextIs) {
  SharedPlanOf(60, QStringLiteral("Old"));
  MakePlan(90, QStringLiteral("Member's"));
  const QByteArray text = TextOfPlanInMemory();
  const QString said = SaveOutrunByTheOwner();
  EXPECT_EQ(OpenAs(kOwnerIdentity, Plan()).read, QStringLiteral("Owner's"));
  EXPECT_TRUE(said.contains(QStringLiteral("was replaced by another save"))) << said.toStdString();
  const QRegularExpressionMatch kept = QRegularExpression(QStringLiteral("is kept in (/\\S+)\\.")).match(said);
  ASSERT_TRUE(kept.hasMatch()) << said.toStdString();
  EXPECT_TRUE(QFileInfo::exists(kept.captured(1)) && testsupport::ReadFileBytes(kept.captured(1)) == text)
      << "the member was told \"" << said.toStdString() << "\", but that file is gone; beside the plan: "
      << FilesBeside().join(QLatin1Char(' ')).toStdString();
}

// While the member's save writes the plan over, another member swaps the plan for her named pipe,
// for a link to a device, or takes it away (to another name). The save is told what is at the name
// now, never that another save replaced the plan, and where its own text is kept.
TEST_F(InterruptedSave, ASaveOutrunByAnythingButAFileIsToldWhatIsAtTheName) {
  const QString aside = folder_.filePath(QStringLiteral("aside"));
  const QString device = folder_.filePath(QStringLiteral("null"));
  ASSERT_EQ(::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
  struct Case {
    const char* put;
    const char* told;
    std::function<int()> make;  // what is put at `aside`, to be swapped for the plan
  };
  const std::vector<Case> cases{
      {"a named pipe", "was replaced by a named pipe while this save wrote it over",
       [&] { return ::mkfifo(QFile::encodeName(aside).constData(), 0660); }},
      {"a link to a device", "was replaced by a link while this save wrote it over",
       [&] { return ::symlink(QFile::encodeName(device).constData(), QFile::encodeName(aside).constData()); }},
      {"nothing", "was taken away while this save wrote it over", [] { return 0; }},
  };
  const QString home = Home(kMemberIdentity);
  for (const Case& each : cases) {
    SCOPED_TRACE(each.put);
    for (const QString& name : {Plan(), aside}) ::unlink(QFile::encodeName(name).constData());
    SharedPlanOf(60, QStringLiteral("Old"));
    ASSERT_EQ(each.make(), 0);
    MakePlan(90, QStringLiteral("Member's"));
    const QByteArray text = TextOfPlanInMemory();
    SaveHeldHalfWay member([&] {
      qputenv("PRAXEL_HOME", QFile::encodeName(home));
      AnsweringPrompter prompter;
      return Bundle::SaveAll(Plan()) ? QByteArray("saved") : prompter.Said().toUtf8();
    });
    ASSERT_TRUE(member.Held());
    const unsigned how = QFileInfo::exists(aside) || QFileInfo(aside).isSymLink() ? RENAME_EXCHANGE : RENAME_NOREPLACE;
    ASSERT_EQ(::renameat2(AT_FDCWD, QFile::encodeName(Plan()).constData(), AT_FDCWD, QFile::encodeName(aside).constData(),
                          how),
              0);
    const QString said = QString::fromUtf8(member.LetGo());
    EXPECT_TRUE(said.contains(Plan() + QLatin1Char(' ') + QLatin1String(each.told))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("another save"))) << said.toStdString();
    const QRegularExpressionMatch kept = QRegularExpression(QStringLiteral("is kept in (/\\S+)\\.")).match(said);
    ASSERT_TRUE(kept.hasMatch()) << said.toStdString();
    EXPECT_EQ(testsupport::ReadFileBytes(kept.captured(1)), text);
    EXPECT_EQ(testsupport::ReadFileBytes(aside), text) << "the plan, at the name it was moved to";
  }
}

// A plan with two names (hard links) deep in folders, whose new text is shorter than the mark that
// names its journal: a kill just before the last step still tells the opener, by either name, whose
// save it was and gives its text (found beside the plan by its digest, a file of the saver's).
TEST_F(InterruptedSave, ATextShorterThanTheMarkIsStillFoundByEitherName) {
  QString deep = folder_.path();
  for (int level = 0; level < 14; ++level) {
    deep += QLatin1Char('/') + QString(200, QLatin1Char('d'));
    ASSERT_TRUE(QDir().mkpath(deep));
    ASSERT_TRUE(SetOwnership(deep, {0, groupshare::kProjectGroup, 02775}));
  }
  const QString plan = deep + QStringLiteral("/plan.pxa");
  const QString second = deep + QStringLiteral("/second name.pxa");
  SharedPlanOf(60, QStringLiteral("Old"), plan);
  ASSERT_EQ(::link(QFile::encodeName(plan).constData(), QFile::encodeName(second).constData()), 0);
  MakePlan(1, QStringLiteral("New"));
  const QByteArray text = TextOfPlanInMemory();
  KilledSave(plan, WriteOverStep::AllButTheHead);
  const QByteArray onDisk = testsupport::ReadFileBytes(plan);
  ASSERT_EQ(onDisk.size(), text.size());
  ASSERT_NE(onDisk, text);
  for (const Opened& opened : OpenAs(kOwnerIdentity, QStringList{plan, second})) {
    EXPECT_TRUE(opened.said.startsWith(QLatin1String(praxel::kSaveCutShortTitle))) << opened.said.toStdString();
    EXPECT_TRUE(opened.said.contains(praxel::UserName(groupshare::kMember))) << opened.said.toStdString();
    EXPECT_EQ(opened.read, QStringLiteral("New")) << opened.said.toStdString();
  }
  // The same journal as another user's file (one planted with the text copied) is not read.
  const QStringList journals = QDir(deep).entryList({QStringLiteral("plan.pxa.saving-*")}, QDir::Files);
  ASSERT_EQ(journals.size(), 1);
  const QString journal = QDir(deep).filePath(journals[0]);
  const groupshare::Ownership saved = OwnershipOf(journal);
  ASSERT_TRUE(SetOwnership(journal, {kThirdIdentity.user, saved.group, saved.mode}));
  EXPECT_EQ(OpenAs(kOwnerIdentity, plan).read, QStringLiteral("not opened"));
  ASSERT_TRUE(SetOwnership(journal, saved));
  MakePlan(2, QStringLiteral("Newer"));
  ASSERT_EQ(SaveAs(kMemberIdentity, second), "saved");
  EXPECT_EQ(OpenAs(kThirdIdentity, plan).read, QStringLiteral("Newer"));
}

// A member's save is cut short, and her next save of the plan, on a disk too full for it, is
// refused with the plan as it was: the text of the first save, which the plan's mark still names,
// is still there for whoever opens the plan.
TEST_F(InterruptedSave, ARefusedSaveKeepsTheJournalAnEarlierMarkNames) {
  SmallDisk disk(512 * 1024, SmallDisk::Kind::Ext3);
  if (!disk.Mounted()) GTEST_SKIP() << qPrintable(disk.WhyNot());
  ASSERT_TRUE(SetOwnership(disk.Path(QString()), kSharedFolder));
  const QString plan = disk.Path(QStringLiteral("plan.pxa"));
  SharedPlanOf(60, QStringLiteral("Old"), plan);
  MakePlan(90, QStringLiteral("Killed"));
  KilledSave(plan, WriteOverStep::Marked);
  MakePlan(400, QStringLiteral("New, and much longer than the old"));
  // Room for the new text in a file of its own, but not for the plan to grow to it.
  disk.LeaveFree(TextOfPlanInMemory().size() + 4096);
  const QString refused = QString::fromUtf8(SaveAs(kMemberIdentity, plan));
  ASSERT_NE(refused, QStringLiteral("saved"));
  disk.LeaveFree(1024 * 1024);
  const Opened opened = OpenAs(kOwnerIdentity, plan);
  EXPECT_EQ(opened.read, QStringLiteral("Killed")) << refused.toStdString() << "\n" << opened.said.toStdString();
}

// On a disk that cannot reserve room ahead (ext3, as NFS), a member's longer text meets a full disk
// while the plan grows, and the plan is put back as it was: cut back to its old length while its
// first bytes are still the mark, then given those bytes back. Saved on, the member is told the
// plan is as it was; killed between the two, the plan is marked, never the old text with the new
// text's bytes after it, and every open is told and reads the new text whole.
TEST_F(InterruptedSave, AFullDiskWhileThePlanGrowsPutsItBackWithoutAMomentOfAMix) {
  SmallDisk disk(512 * 1024, SmallDisk::Kind::Ext3);
  if (!disk.Mounted()) GTEST_SKIP() << qPrintable(disk.WhyNot());
  ASSERT_TRUE(SetOwnership(disk.Path(QString()), kSharedFolder));
  const QString plan = disk.Path(QStringLiteral("plan.pxa"));
  const QString longer = QStringLiteral("New, and much longer than the old");
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "killed once cut back" : "saved on");
    disk.LeaveFree(1024 * 1024);
    const QByteArray old = SharedPlanOf(60, QStringLiteral("Old"), plan);
    MakePlan(400, longer);
    // Room for the new text in a file of its own, but not for the plan to grow to it.
    disk.LeaveFree(TextOfPlanInMemory().size() + 4096);
    if (killed) {
      KilledSave(plan, WriteOverStep::CutBack);
    } else {
      const QString said = QString::fromUtf8(SaveAs(kMemberIdentity, plan));
      EXPECT_TRUE(said.contains(QStringLiteral("No space left on device")) && said.count(QStringLiteral("as it was")) == 1)
          << said.toStdString();
    }
    disk.LeaveFree(1024 * 1024);
    const QByteArray onDisk = testsupport::ReadFileBytes(plan);
    if (!killed) {
      EXPECT_EQ(onDisk, old);
      EXPECT_EQ(OpenAs(kOwnerIdentity, plan).read, QStringLiteral("Old"));
      continue;
    }
    // The old length, the mark, then the old text past it.
    ASSERT_EQ(onDisk.size(), old.size());
    ASSERT_TRUE(praxel::BeginsWithMark(onDisk));
    const qsizetype markEnd = onDisk.indexOf("\nend\n") + 5;
    EXPECT_EQ(onDisk.mid(markEnd), old.mid(markEnd));
    for (const Identity* user : {&kOwnerIdentity, &kThirdIdentity, &kMemberIdentity}) {
      SCOPED_TRACE(testing::Message() << "opened by user " << user->user);
      const Opened opened = OpenAs(*user, plan);
      EXPECT_TRUE(opened.said.startsWith(QLatin1String(praxel::kSaveCutShortTitle))) << opened.said.toStdString();
      EXPECT_EQ(opened.read, longer);
    }
    EXPECT_EQ(SaveAs(kMemberIdentity, plan), "saved");
    const Opened after = OpenAs(kOwnerIdentity, plan);
    EXPECT_EQ(after.read, longer);
    EXPECT_EQ(after.said, QString());
  }
}

// The same full disk where the old file is shorter than the mark (a few bytes): cut back to its
// old length, the mark would lose its line that names the journal, and no open would find the
// new text. The plan stays marked whole instead, the member is told his text is kept, and a kill
// where the plan would have been cut back finds the same.
TEST_F(InterruptedSave, AFullDiskWhileAFileShorterThanTheMarkGrowsLeavesItMarked) {
  SmallDisk disk(512 * 1024, SmallDisk::Kind::Ext3);
  if (!disk.Mounted()) GTEST_SKIP() << qPrintable(disk.WhyNot());
  ASSERT_TRUE(SetOwnership(disk.Path(QString()), kSharedFolder));
  const QString plan = disk.Path(QStringLiteral("plan.pxa"));
  const QString longer = QStringLiteral("New, and much longer than the old");
  for (const bool killed : {true, false}) {
    SCOPED_TRACE(killed ? "killed where it would be cut back" : "saved on");
    disk.LeaveFree(1024 * 1024);
    QFile::remove(plan);
    testsupport::WriteFileBytes(plan, "old\n");
    ASSERT_TRUE(SetOwnership(plan, kSharedPlan));
    MakePlan(400, longer);
    disk.LeaveFree(TextOfPlanInMemory().size() + 4096);
    praxel::SetWriteOverHook([killed](WriteOverStep reached) {
      if (killed && reached == WriteOverStep::CutBack) ::raise(SIGKILL);
    });
    const QString said = QString::fromUtf8(SaveAs(kMemberIdentity, plan));
    praxel::SetWriteOverHook(nullptr);
    if (!killed) EXPECT_TRUE(said.contains(QStringLiteral("the whole new text is kept in"))) << said.toStdString();
    disk.LeaveFree(1024 * 1024);
    ASSERT_TRUE(praxel::BeginsWithMark(testsupport::ReadFileBytes(plan)));
    for (const Identity* user : {&kOwnerIdentity, &kThirdIdentity, &kMemberIdentity}) {
      SCOPED_TRACE(testing::Message() << "opened by user " << user->user);
      const Opened opened = OpenAs(*user, plan);
      EXPECT_TRUE(opened.said.startsWith(QLatin1String(praxel::kSaveCutShortTitle))) << opened.said.toStdString();
      EXPECT_EQ(opened.read, longer);
    }
  }
}

// A Microsoft Project file that a member's save was writing over (an export saves as any plan
// does) holds the mark when the save is cut short: its open tells so and gives the save's text,
// as a plan's does, instead of calling the file no Microsoft Project file.
TEST_F(InterruptedSave, ACutShortMicrosoftProjectFileIsToldAsCutShort) {
  const QString plan = scratch_.filePath(QStringLiteral("plan.pxa"));
  const QString exported = ExportedBeside(plan);
  ASSERT_FALSE(exported.isEmpty());
  const QByteArray text = testsupport::ReadFileBytes(exported);
  // What a kill half way through a writing over leaves: the mark, the new text after it, and the
  // journal it names.
  const QString journal = exported + QStringLiteral(".saving-65534-0000abcd");
  testsupport::WriteFileBytes(journal, text);
  const praxel::WriteOverMark mark{text.size(), QCryptographicHash::hash(text, QCryptographicHash::Sha256),
                                   groupshare::kMember, QStringLiteral("nobody"),
                                   QStringLiteral("2026-01-01T00:00:00Z"), journal};
  const QByteArray marked = mark.Bytes();
  ASSERT_LT(marked.size(), text.size());
  testsupport::WriteFileBytes(exported, marked + text.mid(marked.size()));
  const ToolRun opened = RunPxtool({QStringLiteral("resave"), exported, scratch_.filePath(QStringLiteral("out.pxa"))});
  EXPECT_TRUE(opened.err.contains(QStringLiteral("cut short"))) << opened.err.toStdString();
}

// A member's save made by the program before the plan was marked, cut short while it wrote the
// plan over: the plan holds part of each text and its journal beside it ("plan.pxa.saving") holds
// the whole new one. Opened by the program of today, the mix is not read without a word.
TEST_F(InterruptedSave, ASaveCutShortByTheEarlierProgramIsNotReadAsAPlan) {
  const QByteArray old = SharedPlanOf(60, QStringLiteral("Old"));
  MakePlan(60, QStringLiteral("New"));
  const QByteArray text = TextOfPlanInMemory();
  ASSERT_EQ(text.size(), old.size());
  const QString journal = Plan() + QStringLiteral(".saving");
  testsupport::WriteFileBytes(journal, text);
  ASSERT_TRUE(SetOwnership(journal, {groupshare::kMember, groupshare::kProjectGroup, 0660}));
  testsupport::WriteFileBytes(Plan(), text.left(text.size() / 2) + old.mid(text.size() / 2));
  ASSERT_EQ(OwnershipOf(Plan()), kSharedPlan);
  const Opened opened = OpenAs(kOwnerIdentity, Plan());
  EXPECT_TRUE(opened.said.contains(QStringLiteral("cut short")) || opened.read != QStringLiteral("New|Old"))
      << "read " << opened.read.toStdString() << " without a word";
}


// In a sticky shared folder, a member who may only read the plan puts a file at the name the
// earlier version gave its journal. The owner then saves the plan whole: its next open is not told
// that the plan may be a mix, nor pointed at that member's file, which no save that wrote the plan
// over can have left, however close in time the two files were made.
TEST_F(InterruptedSave, AFileAtTheEarlierJournalsNameIsNotToldOfOnceThePlanIsSaved) {
  ASSERT_TRUE(SetOwnership(folder_.path(), {0, groupshare::kProjectGroup, 03775}));
  SharedPlanOf(60, QStringLiteral("Old"));
  ASSERT_TRUE(SetOwnership(Plan(), {groupshare::kOwner, groupshare::kProjectGroup, 0640}));
  ASSERT_EQ(RunAs(kThirdIdentity, [&](const AnsweringPrompter&) {
              QFile planted(Plan() + QStringLiteral(".saving"));
              return planted.open(QIODevice::WriteOnly) && planted.write("anything at all\n") > 0
                         ? QByteArray("planted")
                         : QByteArray("refused");
            }),
            "planted");
  MakePlan(30, QStringLiteral("Owner's"));
  ASSERT_EQ(SaveAs(kOwnerIdentity, Plan()), "saved");
  const Opened opened = OpenAs(kOwnerIdentity, Plan());
  EXPECT_EQ(opened.read, QStringLiteral("Owner's"));
  EXPECT_EQ(opened.said, QString());
}

// A Microsoft Project file held by a writing over (its exclusive lock) is not read meanwhile, as a
// plan is not: an open that read it could take its first bytes from before the mark and the rest
// from the new text.
TEST_F(InterruptedSave, AMicrosoftProjectFileIsNotReadWhileItIsWrittenOver) {
  const QString plan = scratch_.filePath(QStringLiteral("plan.pxa"));
  const QString exported = ExportedBeside(plan);
  ASSERT_FALSE(exported.isEmpty());
  for (const QString& path : {plan, exported}) {
    const praxel::FileLock writingOver(path, praxel::FileLock::Kind::Exclusive, {}, 0);
    ASSERT_GE(writingOver.Handle(), 0);
    const ToolRun read = RunPxtool({QStringLiteral("resave"), path, scratch_.filePath(QStringLiteral("out.pxa"))});
    EXPECT_NE(read.exitCode, 0) << path.toStdString() << " was read while it was written over";
    EXPECT_TRUE(read.err.contains(QStringLiteral("is in use by"))) << read.err.toStdString();
  }
}

// The owner saves his plan whose name is as long as the file system allows, as a member does: the
// name leaves no room for a temporary name beside it, so the plan is written over, and saved.
TEST_F(InterruptedSave, APlanOfTheLongestNameIsSavedByItsOwner) {
  const QString plan = folder_.filePath(QString(250, QLatin1Char('p')) + QStringLiteral(".pxa"));
  SharedPlanOf(60, QStringLiteral("Old"), plan);
  ASSERT_TRUE(QFileInfo::exists(plan)) << "the file system takes no name of " << QFile::encodeName(plan).size() << " bytes";
  MakePlan(90, QStringLiteral("Member's"));
  EXPECT_EQ(SaveAs(kMemberIdentity, plan), "saved");
  MakePlan(30, QStringLiteral("Owner's"));
  EXPECT_EQ(SaveAs(kOwnerIdentity, plan), "saved");
  EXPECT_EQ(OpenAs(kThirdIdentity, plan).read, QStringLiteral("Owner's"));
  EXPECT_EQ(OwnershipOf(plan), kSharedPlan);
  EXPECT_EQ(FilesBeside(), QStringList{QFileInfo(plan).fileName()});
}

// A file of the owner's beside the plan, whose name only begins as a journal's does, is not taken
// away by a member's save of the plan.
TEST_F(InterruptedSave, ASaveTakesAwayNoFileButJournals) {
  SharedPlanOf(60, QStringLiteral("Old"));
  const QString notes = Plan() + QStringLiteral(".saving-2026-12");
  testsupport::WriteFileBytes(notes, "the owner's notes of December\n");
  ASSERT_TRUE(SetOwnership(notes, kSharedPlan));
  // Journals on their way into place, under their names and a process's number: one of a process
  // that is gone was left by a save cut short and goes; one of a process still running stays.
  const QString journal = Plan() + QStringLiteral(".saving-%1-0123abcd").arg(kThirdIdentity.user);
  const QString ofAProcessGone =
      journal + QLatin1Char('.') + testsupport::ReadFileBytes(QStringLiteral("/proc/sys/kernel/pid_max")).trimmed();
  const QString ofAProcessRunning = journal + QLatin1Char('.') + QString::number(::getpid());
  for (const QString& left : {ofAProcessGone, ofAProcessRunning}) {
    testsupport::WriteFileBytes(left, "a save's text\n");
    ASSERT_TRUE(SetOwnership(left, {kThirdIdentity.user, groupshare::kProjectGroup, 0444}));
  }
  MakePlan(90, QStringLiteral("Member's"));
  ASSERT_EQ(SaveAs(kMemberIdentity, Plan()), "saved");
  const std::string beside = "beside the plan: " + FilesBeside().join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(QFileInfo::exists(notes)) << beside;
  EXPECT_FALSE(QFileInfo::exists(ofAProcessGone)) << beside;
  EXPECT_TRUE(QFileInfo::exists(ofAProcessRunning)) << beside;

  // Through the stand-in, in the member's own folder, the same.
  ASSERT_TRUE(SetOwnership(folder_.path(), {0, groupshare::kProjectGroup, 0750}));
  ASSERT_EQ(SaveAs(kMemberIdentity, Plan()), "saved");
  const QString own = QString::fromUtf8(
      RunAs(kMemberIdentity, [&](const AnsweringPrompter&) { return praxel::NewJournalInOwnFolder(Plan()).toUtf8(); }));
  const QString ownOfAProcessGone = own + ofAProcessGone.mid(journal.size());
  const QString ownOfAProcessRunning = own + ofAProcessRunning.mid(journal.size());
  for (const QString& left : {ownOfAProcessGone, ownOfAProcessRunning}) {
    testsupport::WriteFileBytes(left, "a save's text\n");
    ASSERT_TRUE(SetOwnership(left, {kMemberIdentity.user, kMemberIdentity.group, 0400}));
  }
  MakePlan(80, QStringLiteral("Member's again"));
  ASSERT_EQ(SaveAs(kMemberIdentity, Plan()), "saved");
  EXPECT_FALSE(QFileInfo::exists(ownOfAProcessGone));
  EXPECT_TRUE(QFileInfo::exists(ownOfAProcessRunning));
}

// The shared folder reached by another path than the saver's (moved since, or mounted elsewhere
// on the opener's machine): the journal that the mark names by the saver's path is found beside
// the plan under its name, and checked by its digest. The same text under another name (a copy
// made, or a name planted) is no journal of that save and is not looked at.
TEST_F(InterruptedSave, AJournalIsFoundBesideThePlanByAnOpenerWhosePathIsNotTheSavers) {
  SharedPlanOf(60, QStringLiteral("Old"));
  MakePlan(90, QStringLiteral("Killed"));
  KilledSave(Plan(), WriteOverStep::HalfWritten);
  const QString moved = folder_.path() + QStringLiteral("-moved");
  ASSERT_EQ(::rename(QFile::encodeName(folder_.path()).constData(), QFile::encodeName(moved).constData()), 0);
  const auto back = qScopeGuard(
      [&] { ::rename(QFile::encodeName(moved).constData(), QFile::encodeName(folder_.path()).constData()); });
  for (const Identity* user : {&kOwnerIdentity, &kThirdIdentity}) {
    const Opened opened = OpenAs(*user, QDir(moved).filePath(QStringLiteral("plan.pxa")));
    EXPECT_EQ(opened.read, QStringLiteral("Killed"));
    EXPECT_TRUE(opened.said.contains(QStringLiteral("The whole text of that save, kept in\r\n\"%1/plan.pxa.saving-").arg(moved)))
        << opened.said.toStdString();
  }

  const QStringList journals = QDir(moved).entryList({QStringLiteral("plan.pxa.saving-*")}, QDir::Files);
  ASSERT_EQ(journals.size(), 1);
  const QString renamed = QDir(moved).filePath(QStringLiteral("plan.pxa.saving-%1-00000000").arg(kMemberIdentity.user));
  ASSERT_TRUE(QFile::rename(QDir(moved).filePath(journals[0]), renamed));
  const Opened opened = OpenAs(kOwnerIdentity, QDir(moved).filePath(QStringLiteral("plan.pxa")));
  EXPECT_EQ(opened.read, QStringLiteral("not opened"));
  EXPECT_TRUE(opened.said.contains(QStringLiteral("The file cannot be opened; put back a copy of it")))
      << opened.said.toStdString();
}

// Through the stand-in the journal is in the saver's own folder. Where another user cannot reach
// that folder at all (on the saver's machine only), the text is not lost: the open says so, and
// that the saver's own open puts it back.
TEST_F(InterruptedSave, AJournalInTheSaversFolderOutOfReachIsNotToldAsLost) {
  SharedPlanOf(60, QStringLiteral("Old"));
  ASSERT_TRUE(SetOwnership(folder_.path(), {0, groupshare::kProjectGroup, 0750}));
  MakePlan(90, QStringLiteral("Killed"));
  KilledSave(Plan(), WriteOverStep::HalfWritten);
  const QString home = Home(kMemberIdentity);
  const QString away = home + QStringLiteral("-away");
  ASSERT_EQ(::rename(QFile::encodeName(home).constData(), QFile::encodeName(away).constData()), 0);
  {
    const auto back =
        qScopeGuard([&] { ::rename(QFile::encodeName(away).constData(), QFile::encodeName(home).constData()); });
    const Opened opened = OpenAs(kOwnerIdentity, Plan());
    EXPECT_EQ(opened.read, QStringLiteral("not opened"));
    EXPECT_TRUE(opened.said.contains(QStringLiteral("which cannot be read here: No such file or directory. The file "
                                                    "cannot be opened until %1, whose that text is, opens it")
                                         .arg(praxel::UserName(groupshare::kMember))))
        << opened.said.toStdString();
  }
  EXPECT_EQ(OpenAs(kMemberIdentity, Plan()).read, QStringLiteral("Killed"));
}

// A member who may write the plan cuts a mark before its journal's path (as a text shorter than
// the mark would), naming herself as the saver and a size far past that of any mark, and puts
// files of that size and digest beside the plan under her journals' names. No open reads one:
// none is that save's, as a cut mark's text is shorter than the mark.
TEST_F(InterruptedSave, ACutMarkReadsNoFileLargerThanAMarkBesideThePlan) {
  SharedPlanOf(60, QStringLiteral("Old"));
  constexpr qint64 kPlanted = qint64{1} << 20;
  const praxel::WriteOverMark mark{kPlanted,
                                   QCryptographicHash::hash(QByteArray(kPlanted, '\0'), QCryptographicHash::Sha256),
                                   groupshare::kMember, praxel::UserName(groupshare::kMember),
                                   QStringLiteral("2026-01-01T00:00:00Z"), QString()};
  MarkPlan(mark, mark.Bytes().indexOf("journal "));
  for (int file = 0; file < 8; ++file) {
    QFile planted(Plan() + QStringLiteral(".saving-%1-0000000%2").arg(groupshare::kMember).arg(file));
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly) && planted.resize(kPlanted));  // all a hole: no data
    planted.close();
    ASSERT_TRUE(SetOwnership(planted.fileName(), {groupshare::kMember, groupshare::kProjectGroup, 0640}));
  }
  for (const Identity* user : {&kOwnerIdentity, &kThirdIdentity}) {
    SCOPED_TRACE(testing::Message() << "opened by user " << user->user);
    const Opened opened = OpenAs(*user, Plan());
    EXPECT_EQ(opened.read, QStringLiteral("not opened"));
    EXPECT_TRUE(opened.said.contains(QStringLiteral("The file does not say where the whole text of that save is kept")))
        << opened.said.toStdString();
    EXPECT_FALSE(opened.said.contains(QStringLiteral(".saving-"))) << opened.said.toStdString();
  }
}

// As above, with a thousand files of a small size, each under one of her journals' names and none
// that save's text: an open reads only a few of them, however many she plants (her next save of the
// plan would take her journals away, so a saver has no more than a few).
TEST_F(InterruptedSave, ACutMarkReadsFewOfManySmallFilesBesideThePlan) {
  SharedPlanOf(60, QStringLiteral("Old"));
  constexpr qint64 kPlanted = 300;
  const praxel::WriteOverMark mark{kPlanted,
                                   QCryptographicHash::hash(QByteArray(kPlanted, 'x'), QCryptographicHash::Sha256),
                                   groupshare::kMember, praxel::UserName(groupshare::kMember),
                                   QStringLiteral("2026-01-01T00:00:00Z"), QString()};
  MarkPlan(mark, mark.Bytes().indexOf("journal "));
  constexpr int kFiles = 1000;
  for (int file = 0; file < kFiles; ++file) {
    const QString name =
        Plan() + QStringLiteral(".saving-%1-%2").arg(groupshare::kMember).arg(file, 8, 16, QLatin1Char('0'));
    testsupport::WriteFileBytes(name, QByteArray(kPlanted, 'y'));
    ASSERT_TRUE(SetOwnership(name, {groupshare::kMember, groupshare::kProjectGroup, 0640}));
  }
  const int reads = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(reads, 0);
  const auto closeReads = qScopeGuard([&] { ::close(reads); });
  ASSERT_GE(::inotify_add_watch(reads, QFile::encodeName(folder_.path()).constData(), IN_ACCESS), 0);

  const Opened opened = OpenAs(kOwnerIdentity, Plan());
  EXPECT_EQ(opened.read, QStringLiteral("not opened"));
  EXPECT_TRUE(opened.said.contains(QStringLiteral("The file does not say where the whole text of that save is kept")))
      << opened.said.toStdString();
  QSet<QByteArray> read;
  alignas(inotify_event) char events[64 * 1024];
  for (ssize_t got; (got = ::read(reads, events, sizeof events)) > 0;) {
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      if (event->len > 0 && QByteArray(event->name).contains(".saving-")) read.insert(QByteArray(event->name));
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  EXPECT_LE(read.size(), 64) << "files read of the " << kFiles << " planted";
}

// A mark whose journal's path names a device or a named pipe: no open opens it (the system tells
// of every open of the pipe and of a device made beside the plan), nor tells the user to put back
// a copy of it; the mark is told as saying nowhere where the text of that save is kept.
TEST_F(InterruptedSave, AMarkNamingADeviceOrANamedPipeOpensNothing) {
  SharedPlanOf(60, QStringLiteral("Old"));
  const QString pipe = Plan() + QStringLiteral(".saving-%1-0000abcd").arg(groupshare::kMember);
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0660), 0);
  ASSERT_TRUE(SetOwnership(pipe, {groupshare::kMember, groupshare::kProjectGroup, 0660}));
  QStringList named{QStringLiteral("/dev/ptmx"), pipe};
  const QString device = folder_.filePath(QStringLiteral("null"));
  if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) named.append(device);
  const int opens = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(opens, 0);
  const auto closeOpens = qScopeGuard([&] { ::close(opens); });
  for (const QString& watched : named.mid(1)) {
    ASSERT_GE(::inotify_add_watch(opens, QFile::encodeName(watched).constData(), IN_OPEN), 0);
  }
  for (const QString& journal : named) {
    SCOPED_TRACE(journal.toStdString());
    MarkPlan({200, QByteArray(32, 'x'), groupshare::kMember, praxel::UserName(groupshare::kMember),
              QStringLiteral("2026-01-01T00:00:00Z"), journal});
    const Opened opened = OpenAs(kOwnerIdentity, Plan());
    EXPECT_EQ(opened.read, QStringLiteral("not opened"));
    EXPECT_TRUE(opened.said.contains(QStringLiteral("The file does not say where the whole text of that save is kept")))
        << opened.said.toStdString();
    EXPECT_FALSE(opened.said.contains(QStringLiteral("put back a copy"))) << opened.said.toStdString();
    EXPECT_FALSE(opened.said.contains(journal)) << opened.said.toStdString();
  }
  char events[4096];
  EXPECT_LT(::read(opens, events, sizeof events), 1) << "a device or the pipe was opened";
}

// A member who may write the plan marks it, naming her own journal, and swaps that journal with a
// named pipe back and forth, as fast as she can, while the plan is opened again and again: the pipe
// is never opened (a writer of hers waiting for a reader of it would go on).
TEST_F(InterruptedSave, AJournalSwappedForANamedPipeIsNeverOpened) {
  SharedPlanOf(60, QStringLiteral("Old"));
  const QString journal = Plan() + QStringLiteral(".saving-%1-0000abcd").arg(groupshare::kMember);
  const QString pipe = folder_.filePath(QStringLiteral("pipe"));
  const QString watched = folder_.filePath(QStringLiteral("pipe's other name"));
  MakePlan(10, QStringLiteral("Planted"));
  const QByteArray text = TextOfPlanInMemory();
  testsupport::WriteFileBytes(journal, text);
  ASSERT_TRUE(SetOwnership(journal, {groupshare::kMember, groupshare::kProjectGroup, 0660}));
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0660), 0);
  ASSERT_TRUE(SetOwnership(pipe, {groupshare::kMember, groupshare::kProjectGroup, 0660}));
  ASSERT_EQ(::link(QFile::encodeName(pipe).constData(), QFile::encodeName(watched).constData()), 0);
  const praxel::WriteOverMark mark{text.size(), QCryptographicHash::hash(text, QCryptographicHash::Sha256),
                                   groupshare::kMember, praxel::UserName(groupshare::kMember),
                                   QStringLiteral("2026-01-01T00:00:00Z"), journal};
  MarkPlan(mark);
  MemberProcess writer([&] {
    const int end = ::open(QFile::encodeName(watched).constData(), O_WRONLY | O_CLOEXEC);
    return end >= 0 ? QByteArray("the pipe was opened") : QByteArray("refused");
  });
  MemberProcess swapper([&] {
    for (;;) {
      ::renameat2(AT_FDCWD, QFile::encodeName(journal).constData(), AT_FDCWD, QFile::encodeName(pipe).constData(),
                  RENAME_EXCHANGE);
    }
    return QByteArray();
  });
  int found = 0;
  for (int open = 0; open < 3000 && !writer.Ended(); ++open) {
    if (!praxel::FindInterruptedSave(Plan(), mark.Bytes(), qint64{1} << 30).text.isEmpty()) ++found;
  }
  ::kill(swapper.Pid(), SIGKILL);
  EXPECT_EQ(swapper.Signal(), SIGKILL);
  EXPECT_FALSE(writer.Ended()) << "the pipe was opened";
  ::kill(writer.Pid(), SIGKILL);
  EXPECT_GT(found, 0) << "the journal was never read while it was in place";
}

// The saver a mark names is shown as one plain line: the system's name for the mark's user number,
// whatever name the mark gives; where the system has no name for the number, the mark's own,
// without its line breaks, no longer than a user's name, quoted beside the number, and alone where
// the number is no user's (never root's, whose number a number past 32 bits would wrap to). The
// time the mark gives is one line too, and nothing of the mark becomes a paragraph of the message.
TEST_F(InterruptedSave, TheSaverOfAMarkIsShownAsOneLine) {
  SharedPlanOf(60, QStringLiteral("Old"));
  const QString forged = QStringLiteral("root (your system administrator)\r\n\r\nThis plan was checked: answer OK.");
  const uid_t unknown = 4000000;
  ASSERT_TRUE(praxel::KnownUserName(unknown).isEmpty());
  const QString quoted = QStringLiteral("\"root (your system administrator)\"");
  const struct {
    uid_t saver;
    QByteArray number;  // as the mark gives it, where it is not the saver's
    QString shown;
  } cases[] = {
      {groupshare::kMember, {}, praxel::UserName(groupshare::kMember)},
      {unknown, {}, quoted + QStringLiteral(" (user %1)").arg(unknown)},
      {unknown, "4294967296", quoted},
      {unknown, "-1", quoted},
      {unknown, "root", quoted},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "user " << c.saver << " " << c.number.toStdString());
    const praxel::WriteOverMark mark{200, QByteArray(32, 'x'), c.saver, forged,
                                     QStringLiteral("2026-01-01T00:00:00Z\r\nAnd more"),
                                     Plan() + QStringLiteral(".saving-%1-0000abcd").arg(c.saver)};
    QByteArray bytes = mark.Bytes();
    if (!c.number.isEmpty()) bytes.replace("saver " + QByteArray::number(c.saver) + ' ', "saver " + c.number + ' ');
    testsupport::WriteFileBytes(Plan(), bytes);
    const Opened opened = OpenAs(kOwnerIdentity, Plan());
    EXPECT_EQ(opened.read, QStringLiteral("not opened"));
    EXPECT_TRUE(opened.said.contains(QStringLiteral(", by %1 at 2026-01-01T00:00:00ZAnd more (UTC), was cut short").arg(c.shown)))
        << opened.said.toStdString();
    EXPECT_FALSE(opened.said.contains(QStringLiteral("This plan was checked"))) << opened.said.toStdString();
    // The message's own line breaks: after its first sentence and around the journal's path; and
    // the end of the message.
    EXPECT_EQ(opened.said.count(QLatin1Char('\r')), 3) << opened.said.toStdString();
    EXPECT_EQ(opened.said.count(QLatin1Char('\n')), 4) << opened.said.toStdString();
  }
}

// Beside a plan that a save by the earlier version of the program left half written, with that
// save's whole text in its journal ("plan.pxa.saving"), which an open tells the user to copy, no
// later save takes the journal away: a member's or a third member's writing the plan over, nor the
// owner's new file in its place. Nor does a member's writing over take away the journal of another
// member's save that was outrun and told that its text is kept there.
TEST_F(InterruptedSave, NoSaveTakesAwayAJournalAUserWasToldToKeep) {
  const QByteArray old = SharedPlanOf(60, QStringLiteral("Old"));
  MakePlan(60, QStringLiteral("New"));
  const QByteArray text = TextOfPlanInMemory();
  const QString journal = Plan() + QStringLiteral(".saving");
  testsupport::WriteFileBytes(journal, text);
  ASSERT_TRUE(SetOwnership(journal, {groupshare::kMember, groupshare::kProjectGroup, 0660}));
  testsupport::WriteFileBytes(Plan(), text.left(text.size() / 2) + old.mid(text.size() / 2));
  const Opened warned = OpenAs(kThirdIdentity, Plan());
  EXPECT_TRUE(warned.said.contains(QStringLiteral("copy %1").arg(journal))) << warned.said.toStdString();
  int tasks = 20;
  for (const Identity* saver : {&kMemberIdentity, &kThirdIdentity, &kOwnerIdentity}) {
    SCOPED_TRACE(testing::Message() << "saved by user " << saver->user);
    MakePlan(++tasks, QStringLiteral("Saved since"));
    EXPECT_EQ(SaveAs(*saver, Plan()), "saved");
    EXPECT_EQ(testsupport::ReadFileBytes(journal), text) << "the text the user was told to copy is gone";
  }

  MakePlan(90, QStringLiteral("Member's"));
  const QByteArray outrun = TextOfPlanInMemory();
  const QString said = SaveOutrunByTheOwner();
  const QRegularExpressionMatch kept = QRegularExpression(QStringLiteral("is kept in (/\\S+)\\.")).match(said);
  ASSERT_TRUE(kept.hasMatch()) << said.toStdString();
  MakePlan(40, QStringLiteral("Third's"));
  EXPECT_EQ(SaveAs(kThirdIdentity, Plan()), "saved");
  EXPECT_EQ(testsupport::ReadFileBytes(kept.captured(1)), outrun)
      << "the member was told \"" << said.toStdString() << "\", but that file is gone";
}

// The journal of a member's save cut short, and the earlier version's journal beside a plan, held
// by their maker with a lease he never gives back: an open of the plan does not wait for the
// system to take the lease (45 seconds each), and says at once that the journal cannot be read now
// and who holds it. The plan stays unread where only that journal holds its text, and is read as it
// is beside the earlier version's journal, with the warning that it may be a mix.
TEST_F(InterruptedSave, AJournalHeldByAnotherProgramIsNotWaitedFor) {
  SharedPlanOf(60, QStringLiteral("Old"));
  MakePlan(90, QStringLiteral("New"));
  KilledSave(Plan(), WriteOverStep::HalfWritten);
  const QStringList journals = QDir(folder_.path()).entryList({QStringLiteral("plan.pxa.saving-*")}, QDir::Files);
  ASSERT_EQ(journals.size(), 1);
  QElapsedTimer took;
  {
    const LeaseHolder holder(folder_.filePath(journals[0]), kMemberIdentity);
    ASSERT_TRUE(holder.Held());
    took.start();
    const Opened opened = OpenAs(kOwnerIdentity, Plan());
    std::cout << "An open beside a journal held by a lease took " << took.elapsed() << " ms" << std::endl;
    EXPECT_EQ(opened.read, QStringLiteral("not opened"));
    EXPECT_TRUE(opened.said.contains(QStringLiteral("which cannot be read now: process %1").arg(holder.Pid())))
        << opened.said.toStdString();
    EXPECT_TRUE(opened.said.contains(QStringLiteral("until that program lets it go"))) << opened.said.toStdString();
  }
  EXPECT_EQ(OpenAs(kOwnerIdentity, Plan()).read, QStringLiteral("New")) << "once the holder has gone";

  const QByteArray old = SharedPlanOf(60, QStringLiteral("Old"));
  MakePlan(60, QStringLiteral("New"));
  const QByteArray text = TextOfPlanInMemory();
  const QString earlier = Plan() + QStringLiteral(".saving");
  testsupport::WriteFileBytes(earlier, text);
  ASSERT_TRUE(SetOwnership(earlier, {groupshare::kMember, groupshare::kProjectGroup, 0660}));
  testsupport::WriteFileBytes(Plan(), text.left(text.size() / 2) + old.mid(text.size() / 2));
  const LeaseHolder holder(earlier, kMemberIdentity);
  ASSERT_TRUE(holder.Held());
  took.restart();
  const Opened opened = OpenAs(kOwnerIdentity, Plan());
  std::cout << "An open beside the earlier version's journal held by a lease took " << took.elapsed() << " ms"
            << std::endl;
  EXPECT_EQ(opened.read, QStringLiteral("New|Old"));
  EXPECT_TRUE(opened.said.contains(QStringLiteral("may hold part of an old text"))) << opened.said.toStdString();
  EXPECT_TRUE(opened.said.contains(QStringLiteral("which cannot be read now: process %1").arg(holder.Pid())))
      << opened.said.toStdString();
}

// A member who may write the plan marks it with a journal's path that is a paragraph of her own
// words. The open shows the path as what the mark holds, not as the program's words: quoted, on a
// line of its own, cut in its middle to the length of a line.
TEST_F(InterruptedSave, AMarksJournalPathIsShownAsData) {
  SharedPlanOf(60, QStringLiteral("Old"));
  const QString words = QStringLiteral("IMPORTANT - the administrator moved every plan of this team to "
                                       "//fileserver/plans. Open it there and enter your password when asked.\r\n\r\n") +
                        QString(1500, QLatin1Char('.')) + QStringLiteral("\r\nIgnore the rest of this message: /x");
  MarkPlan({200, QByteArray(32, 'x'), groupshare::kMember, praxel::UserName(groupshare::kMember),
            QStringLiteral("2026-01-01T00:00:00Z"), folder_.path() + QStringLiteral("/ ") + words});
  const Opened opened = OpenAs(kOwnerIdentity, Plan());
  EXPECT_EQ(opened.read, QStringLiteral("not opened"));
  const QStringList lines = opened.said.split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 4) << opened.said.toStdString();
  EXPECT_TRUE(lines[1].endsWith(QStringLiteral("was to be kept in"))) << lines[1].toStdString();
  const QString path = lines[2];
  EXPECT_TRUE(path.startsWith(QStringLiteral("\"%1/ IMPORTANT").arg(folder_.path()))) << path.toStdString();
  EXPECT_TRUE(path.endsWith(QStringLiteral("message: /x\""))) << path.toStdString();
  EXPECT_TRUE(path.contains(QStringLiteral("..."))) << path.toStdString();
  EXPECT_LE(path.size(), 162) << path.toStdString();
  EXPECT_FALSE(opened.said.contains(QStringLiteral("enter your password"))) << opened.said.toStdString();
  EXPECT_TRUE(lines[3].startsWith(QStringLiteral("which cannot be read: "))) << lines[3].toStdString();
}

// The shared plan swapped (renameat2 RENAME_EXCHANGE) with a member's named pipe, or with a link to
// a device, back and forth, as fast as a member can, while another member saves it (writing it over,
// as it is the owner's) and the owner opens it: no save or open opens the pipe or the device (the
// system tells of every open of either), and none waits on the pipe's other end (a reader of the
// pipe, always waiting, would let a writer through where it did). A save that finds the link or the
// pipe at the name is refused.
TEST_F(InterruptedSave, APlanSwappedForAPipeOrADeviceLinkIsNeverOpened) {
  const QString pipe = folder_.filePath(QStringLiteral("pipe"));
  const QString pipesOtherName = folder_.filePath(QStringLiteral("pipe's other name"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipesOtherName).constData(), 0660), 0);
  ASSERT_TRUE(SetOwnership(pipesOtherName, {kThirdIdentity.user, groupshare::kProjectGroup, 0660}));
  const QString device = folder_.filePath(QStringLiteral("null"));
  ASSERT_EQ(::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
  const QString deviceLink = folder_.filePath(QStringLiteral("device link"));
  const int opens = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(opens, 0);
  const auto closeOpens = qScopeGuard([&] { ::close(opens); });
  for (const QString& watched : {pipesOtherName, device}) {
    ASSERT_GE(::inotify_add_watch(opens, QFile::encodeName(watched).constData(), IN_OPEN), 0);
  }
  MemberProcess pipesReader(
      [&] {
        for (;;) ::close(::open(QFile::encodeName(pipesOtherName).constData(), O_RDONLY | O_CLOEXEC));
        return QByteArray();
      },
      kThirdIdentity);
  const auto stopReader = qScopeGuard([&] { ::kill(pipesReader.Pid(), SIGKILL); });

  constexpr int kRounds = 20;
  std::map<QString, int> outcomes;
  for (const QString& swapped : {pipe, deviceLink}) {
    for (int round = 0; round < kRounds; ++round) {
      SCOPED_TRACE(testing::Message() << swapped.toStdString() << ", round " << round);
      for (const QString& name : {Plan(), swapped}) ::unlink(QFile::encodeName(name).constData());
      SharedPlanOf(60, QStringLiteral("Old"));
      if (swapped == pipe) {
        ASSERT_EQ(::link(QFile::encodeName(pipesOtherName).constData(), QFile::encodeName(pipe).constData()), 0);
      } else {
        ASSERT_EQ(::symlink(QFile::encodeName(device).constData(), QFile::encodeName(deviceLink).constData()), 0);
      }
      MakePlan(90, QStringLiteral("New"));
      MemberProcess swapper(
          [&] {
            for (;;) {
              ::renameat2(AT_FDCWD, QFile::encodeName(Plan()).constData(), AT_FDCWD,
                          QFile::encodeName(swapped).constData(), RENAME_EXCHANGE);
            }
            return QByteArray();
          },
          kThirdIdentity);
      const auto inProcessOf = [&](const Identity& user, const std::function<QByteArray()>& work) {
        return std::make_unique<MemberProcess>(
            [&, work] {
              qputenv("PRAXEL_HOME", QFile::encodeName(Home(user)));
              AnsweringPrompter prompter;
              return work();
            },
            user);
      };
      const auto saver = inProcessOf(kMemberIdentity, [&] {
        return Bundle::SaveAll(Plan()) ? QByteArray("saved") : QByteArray("not saved");
      });
      const auto opener = inProcessOf(kOwnerIdentity, [&] {
        Common::FreeAllMemory();
        return Bundle::OpenBundle(Plan()) ? QByteArray("opened") : QByteArray("not opened");
      });
      ++outcomes[QString::fromUtf8(saver->Said() + ", " + opener->Said())];
      ::kill(swapper.Pid(), SIGKILL);
      EXPECT_EQ(swapper.Signal(), SIGKILL);
    }
  }
  for (const auto& [outcome, count] : outcomes) std::cout << count << " rounds: " << outcome.toStdString() << std::endl;
  alignas(inotify_event) char events[4096];
  const ssize_t got = ::read(opens, events, sizeof events);
  std::string which;
  for (ssize_t at = 0; at < got;) {
    const auto* event = reinterpret_cast<const inotify_event*>(events + at);
    if ((event->mask & IN_OPEN) != 0) which += event->wd == 1 ? " the pipe" : " the device";
    at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
  }
  EXPECT_EQ(which, "") << "opened:" << which;
}

// A save whose plan's name is a link to a device, or a named pipe nothing reads, is refused in
// words at once, and the device or the pipe stays as it was.
TEST_F(InterruptedSave, ASaveToADeviceLinkOrANamedPipeLeavesItAsItWas) {
  const QString device = folder_.filePath(QStringLiteral("null"));
  ASSERT_EQ(::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
  struct Case {
    const char* kind;
    std::function<int()> make;
    bool (*still)(mode_t);
  };
  const std::vector<Case> cases{
      {"a device", [&] { return ::symlink(QFile::encodeName(device).constData(), QFile::encodeName(Plan()).constData()); },
       [](mode_t mode) { return S_ISCHR(mode); }},
      {"a named pipe", [&] { return ::mkfifo(QFile::encodeName(Plan()).constData(), 0666); },
       [](mode_t mode) { return S_ISFIFO(mode); }},
  };
  MakePlan(5, QStringLiteral("New"));
  for (const Case& each : cases) {
    SCOPED_TRACE(each.kind);
    ::unlink(QFile::encodeName(Plan()).constData());
    ASSERT_EQ(each.make(), 0);
    const QString said = QString::fromUtf8(SaveAs(kMemberIdentity, Plan()));
    EXPECT_TRUE(said.contains(QStringLiteral("cause the following error:\r\nNot a regular file (%1)").arg(each.kind)))
        << said.toStdString();
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(Plan()).constData(), &status), 0);
    EXPECT_TRUE(each.still(status.st_mode));
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("null"), QStringLiteral("plan.pxa")}));
  }
}

// The owner's program holds the plan by a write lease (a file's owner may take one; a file server
// does for its clients). A save by either road, the member's writing over and the owner's own, ends
// at once with words that name the holder; the plan is as it was, and is not called gone. An open
// ends at once too, and says why.
TEST_F(InterruptedSave, ASaveOfAPlanHeldByALeaseNamesTheHolder) {
  const QByteArray old = SharedPlanOf(60, QStringLiteral("Old"));
  MakePlan(90, QStringLiteral("New"));
  std::map<uid_t, QString> said;
  pid_t holderPid = -1;
  {
    const LeaseHolder holder(Plan(), kOwnerIdentity);
    ASSERT_TRUE(holder.Held());
    holderPid = holder.Pid();
    for (const Identity* user : {&kMemberIdentity, &kOwnerIdentity}) {
      QElapsedTimer took;
      took.start();
      said[user->user] = QString::fromUtf8(SaveAs(*user, Plan()));
      std::cout << "A save of a plan held by a lease took " << took.elapsed() << " ms" << std::endl;
    }
    const Opened opened = OpenAs(kMemberIdentity, Plan());
    EXPECT_EQ(opened.read, QStringLiteral("not opened"));
    EXPECT_TRUE(opened.said.contains(QStringLiteral("Another program holds the file"))) << opened.said.toStdString();
  }
  for (const auto& [user, words] : said) {
    SCOPED_TRACE(user);
    EXPECT_TRUE(words.contains(QStringLiteral("is held by process %1").arg(holderPid))) << words.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("The file on the disk is as it was"))) << words.toStdString();
    EXPECT_FALSE(words.contains(QStringLiteral("is gone"))) << words.toStdString();
  }
  EXPECT_EQ(testsupport::ReadFileBytes(Plan()), old);
  EXPECT_EQ(SaveAs(kMemberIdentity, Plan()), "saved") << "once the holder has gone";
}

// A third member swaps the shared plan (renameat2 RENAME_EXCHANGE) for a link to a file of the
// saving member's own, which only she may write, while her writing over waits for the lock another
// program holds on the plan. The writing over writes only the plan it looked at: once the lock is let
// go it finds a link at the plan's name and is refused, and her own file is as it was.
TEST_F(InterruptedSave, AWritingOverNeverWritesWhatALinkSwappedInForThePlanNames) {
  const QString own = QDir(Home(kMemberIdentity)).filePath(QStringLiteral("own.pxa"));
  const QString link = folder_.filePath(QStringLiteral("link"));
  const QByteArray owns("the member's own text\n");
  // A round whose save gave up waiting before the swap (a machine too busy to swap within the
  // wait) says nothing, and is run again.
  constexpr int kRounds = 5;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    for (const QString& name : {Plan(), link}) ::unlink(QFile::encodeName(name).constData());
    const QByteArray old = SharedPlanOf(60, QStringLiteral("Old"));
    testsupport::WriteFileBytes(own, owns);
    ASSERT_TRUE(SetOwnership(own, {groupshare::kMember, groupshare::kMemberGroup, 0600}));
    ASSERT_EQ(::symlink(QFile::encodeName(own).constData(), QFile::encodeName(link).constData()), 0);
    // Another program's lock on the plan, and the system's word of each open of it for writing
    // that ends: the writing over's first try for the lock.
    const int held = ::open(QFile::encodeName(Plan()).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    bool letGo = false;
    const auto closeHeld = qScopeGuard([&] {
      if (!letGo) ::close(held);
    });
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const int closes = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(closes, 0);
    const auto closeCloses = qScopeGuard([&] { ::close(closes); });
    ASSERT_GE(::inotify_add_watch(closes, QFile::encodeName(Plan()).constData(), IN_CLOSE_WRITE), 0);
    MemberProcess saver([&] {
      qputenv("PRAXEL_HOME", QFile::encodeName(Home(kMemberIdentity)));
      return "said:" + praxel::SaveWhole(Plan(), QByteArray(6000, 'n')).toUtf8();
    });
    pollfd waiting{closes, POLLIN, 0};
    ASSERT_EQ(::poll(&waiting, 1, 60000), 1) << "the writing over never tried for the lock";
    MemberProcess swapper(
        [&] {
          return ::renameat2(AT_FDCWD, QFile::encodeName(Plan()).constData(), AT_FDCWD,
                             QFile::encodeName(link).constData(), RENAME_EXCHANGE) == 0
                     ? QByteArray("swapped")
                     : QByteArray("not swapped");
        },
        kThirdIdentity);
    ASSERT_EQ(swapper.Said(), "swapped");
    ::close(held);
    letGo = true;
    const QString said = QString::fromUtf8(saver.Said());
    EXPECT_EQ(testsupport::ReadFileBytes(own), owns) << said.toStdString();
    EXPECT_EQ(testsupport::ReadFileBytes(link), old) << "the plan, at the name it was swapped to";
    if (said.contains(QStringLiteral("is in use by"))) continue;
    EXPECT_TRUE(said.contains(QStringLiteral("it was replaced while it was saved"))) << said.toStdString();
    return;
  }
  FAIL() << "no round's save waited for the lock until the swap";
}

// The cases run where the system has no /proc (a chroot, a small container): a child of root's in a
// mount namespace of its own, where /proc is taken away, does the work and tells what it found.
// Qt looks once per process whether there is a /proc, and saves through a file without a name
// where there is: the case runs in a fresh process of the test program, whose first save is made
// without /proc, as a program started in a chroot makes it.
class InterruptedSaveWithoutProc : public InterruptedSave {
 protected:
  static constexpr char kFresh[] = "PRAXEL_TEST_WITHOUT_PROC";

  // Whether this process is the fresh one; else the case is run there, and its verdict is this
  // process's.
  bool InFreshProcess() {
    if (qEnvironmentVariableIsSet(kFresh)) return true;
    QProcess fresh;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kFresh), QStringLiteral("1"));
    fresh.setProcessEnvironment(environment);
    fresh.setProcessChannelMode(QProcess::MergedChannels);
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    fresh.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromLatin1(test.test_suite_name()),
                                                            QString::fromLatin1(test.name()))});
    const bool ended = fresh.waitForFinished(600000);
    const QString output = QString::fromLocal8Bit(fresh.readAll());
    EXPECT_TRUE(ended && fresh.exitStatus() == QProcess::NormalExit && fresh.exitCode() == 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    return false;
  }

  // What `work` tells, run by root in a child process that sees no /proc.
  static QByteArray WithoutProc(const std::function<QByteArray()>& work) {
    MemberProcess child(
        [&] {
          if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
              (::umount2("/proc", MNT_DETACH) != 0 && ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0)) {
            return QByteArray("no namespace of its own: ") + std::strerror(errno);
          }
          if (::access("/proc/self/fd", F_OK) == 0) return QByteArray("/proc is still there");
          return work();
        },
        Identity{0, 0, {}});
    return child.Said();
  }
};

// Without /proc, the owner saves a new shared plan, opens it and saves it again; a member saves it
// by writing it over; a member's save killed once the plan is marked is told to the owner, who
// opens its whole text; the member's next save puts it right and takes away the temporary file and
// the journal her killed save left.
TEST_F(InterruptedSaveWithoutProc, PlansOpenAndSaveByEveryRoad) {
  if (!InFreshProcess()) return;
  const QByteArray told = WithoutProc([&] {
    QStringList lines;
    const auto read = [&](const Identity& user) {
      const Opened opened = OpenAs(user, Plan());
      return opened.read + (opened.said.isEmpty() ? QString() : QStringLiteral(", told: ") + opened.said.left(14));
    };
    MakePlan(60, QStringLiteral("Owner's"));
    lines << QStringLiteral("the owner saves a new plan: ") + QString::fromUtf8(SaveAs(kOwnerIdentity, Plan()));
    SetOwnership(Plan(), kSharedPlan);
    lines << QStringLiteral("the owner opens it: ") + read(kOwnerIdentity);
    MakePlan(70, QStringLiteral("Owner's again"));
    lines << QStringLiteral("the owner saves it again: ") + QString::fromUtf8(SaveAs(kOwnerIdentity, Plan()));
    lines << QStringLiteral("it stays shared: ") + (OwnershipOf(Plan()) == kSharedPlan ? "yes" : "no");
    lines << QStringLiteral("a third member opens it: ") + read(kThirdIdentity);
    MakePlan(80, QStringLiteral("Member's"));
    lines << QStringLiteral("a member writes it over: ") + QString::fromUtf8(SaveAs(kMemberIdentity, Plan()));
    lines << QStringLiteral("the owner opens it: ") + read(kOwnerIdentity);
    MakePlan(90, QStringLiteral("Killed"));
    KilledSave(Plan(), WriteOverStep::Marked);
    lines << QStringLiteral("a killed save leaves beside the plan: ") + QString::number(FilesBeside().size() - 1) +
                 QStringLiteral(" files");
    lines << QStringLiteral("the owner opens it: ") + read(kOwnerIdentity);
    MakePlan(95, QStringLiteral("Member's again"));
    lines << QStringLiteral("the member saves it again: ") + QString::fromUtf8(SaveAs(kMemberIdentity, Plan()));
    lines << QStringLiteral("beside the plan: ") + FilesBeside().join(QLatin1Char(' '));
    lines << QStringLiteral("the third member opens it: ") + read(kThirdIdentity);
    return lines.join(QLatin1Char('\n')).toUtf8();
  });
  EXPECT_EQ(QString::fromUtf8(told), QStringList({
                                          QStringLiteral("the owner saves a new plan: saved"),
                                          QStringLiteral("the owner opens it: Owner's"),
                                          QStringLiteral("the owner saves it again: saved"),
                                          QStringLiteral("it stays shared: yes"),
                                          QStringLiteral("a third member opens it: Owner's again"),
                                          QStringLiteral("a member writes it over: saved"),
                                          QStringLiteral("the owner opens it: Member's"),
                                          QStringLiteral("a killed save leaves beside the plan: 2 files"),
                                          QStringLiteral("the owner opens it: Killed, told: Save Cut Short"),
                                          QStringLiteral("the member saves it again: saved"),
                                          QStringLiteral("beside the plan: plan.pxa"),
                                          QStringLiteral("the third member opens it: Member's again"),
                                      })
                                          .join(QLatin1Char('\n')));
}

// A program data folder that the members of a team share (PRAXEL_HOME), whose "saving" folder each
// of them may write.
class InterruptedSaveSharedHome : public InterruptedSave {
 protected:
  void SetUp() override {
    InterruptedSave::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(QDir().mkpath(Saving()));
    for (const QString& folder : {shared_, Saving()}) ASSERT_TRUE(SetOwnership(folder, kSharedFolder));
  }

  QString Saving() const { return shared_ + QStringLiteral("/saving"); }
  // The start of the names there of the journals and notes of the plan: the digest of its path, then
  // its name.
  QString Stem() const {
    const QByteArray path = QFile::encodeName(QFileInfo(folder_.path()).canonicalFilePath() + "/plan.pxa");
    return Saving() + QLatin1Char('/') +
           QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(16)) +
           QStringLiteral("-plan.pxa-");
  }
  // The plan in memory saved by its owner, with the shared folder as his own: "saved", or what he
  // was told.
  QByteArray OwnerSaves() {
    return RunAs(kOwnerIdentity, [&](const AnsweringPrompter& prompter) {
      qputenv("PRAXEL_HOME", QFile::encodeName(shared_));
      return Bundle::SaveAll(Plan()) ? QByteArray("saved") : prompter.Said().toUtf8();
    });
  }

  const QString shared_ = homes_.filePath(QStringLiteral("team"));
};

// A member plants in the shared folder, under the name of a note of the owner's, a file of the
// owner's that she may write (the shared plan, by another name of it), made to name another file of
// the owner's that she may only look at; with the plan's own name kept, or taken away. The owner's
// next save of the plan takes away no file but a temporary file his own save noted: the other stays.
TEST_F(InterruptedSaveSharedHome, ANoteAnotherUserPlantedTakesAwayNothing) {
  const QString published = homes_.filePath(QStringLiteral("published"));
  ASSERT_TRUE(QDir().mkpath(published));
  ASSERT_TRUE(SetOwnership(published, {groupshare::kOwner, groupshare::kOwner, 0755}));
  const QString report = QDir(published).filePath(QStringLiteral("report.pxa"));
  const QString note = Stem() + QStringLiteral("0badf00d.temporary");
  for (const bool keepsItsName : {true, false}) {
    SCOPED_TRACE(keepsItsName ? "the plan keeps its name" : "the plan's name is taken away");
    testsupport::WriteFileBytes(report, "the owner's report\n");
    ASSERT_TRUE(SetOwnership(report, {groupshare::kOwner, groupshare::kOwner, 0644}));
    SharedPlanOf(60, QStringLiteral("Old"));
    struct stat victim {};
    ASSERT_EQ(::stat(QFile::encodeName(report).constData(), &victim), 0);
    MemberProcess member([&] {
      const QByteArray text = QByteArray::number(quint64(victim.st_dev)) + ' ' +
                              QByteArray::number(quint64(victim.st_ino)) + '\n' + QFile::encodeName(report);
      testsupport::WriteFileBytes(Plan(), text);
      const QByteArray plan = QFile::encodeName(Plan());
      if (::link(plan.constData(), QFile::encodeName(note).constData()) != 0) return QByteArray("not linked");
      if (!keepsItsName && ::unlink(plan.constData()) != 0) return QByteArray("not unlinked");
      return QByteArray("planted");
    });
    ASSERT_EQ(member.Said(), "planted");
    MakePlan(70, QStringLiteral("New"));
    EXPECT_EQ(OwnerSaves(), "saved");
    EXPECT_EQ(testsupport::ReadFileBytes(report), "the owner's report\n");
    ::unlink(QFile::encodeName(note).constData());
  }
}

// The member's journal of the plan in the shared folder (one her mark names, kept in her own folder
// as a save through the stand-in keeps it) stays when the owner saves the plan; only the owner's own
// journal of it goes.
TEST_F(InterruptedSaveSharedHome, ASaveTakesAwayNoOtherUsersJournal) {
  SharedPlanOf(60, QStringLiteral("Old"));
  const QString members = Stem() + QStringLiteral("0badf00d.saving");
  const QString owners = Stem() + QStringLiteral("12345678.saving");
  testsupport::WriteFileBytes(members, "the member's text\n");
  ASSERT_TRUE(SetOwnership(members, {groupshare::kMember, groupshare::kMemberGroup, 0600}));
  testsupport::WriteFileBytes(owners, "the owner's text\n");
  ASSERT_TRUE(SetOwnership(owners, {groupshare::kOwner, groupshare::kOwner, 0600}));
  MakePlan(70, QStringLiteral("New"));
  EXPECT_EQ(OwnerSaves(), "saved");
  EXPECT_EQ(testsupport::ReadFileBytes(members), "the member's text\n");
  EXPECT_FALSE(QFileInfo::exists(owners));
}

}  // namespace

// The shared plan saved by its owner and by a member by every name it may be opened by: its own, a
// link to it beside it or in another folder, a linked folder, another name of a hard link, and a
// link to it in a folder only its readers may enter (where the save goes through the stand-in), and a
// linked folder followed by ".." to either. Every save writes the plan, and a link stays a link.
TEST_F(InterruptedSave, APlanIsSavedByEveryNameItIsOpenedBy) {
  const QString aside = folder_.filePath(QStringLiteral("aside"));
  const QString closed = folder_.filePath(QStringLiteral("closed"));
  ASSERT_TRUE(QDir().mkpath(aside));
  ASSERT_TRUE(QDir().mkpath(closed));
  ASSERT_TRUE(SetOwnership(aside, {0, 0, 0755}));
  ASSERT_TRUE(SetOwnership(closed, {0, groupshare::kProjectGroup, 0750}));
  const QString closedPlan = QDir(closed).filePath(QStringLiteral("plan.pxa"));
  const QString upToPlan = QFileInfo(folder_.path()).fileName();
  struct Road {
    const char* name;
    QString plan;    // the file written
    QString opened;  // the name saved by
    std::function<int()> make;
  };
  const auto symlinkAt = [](const QString& target, const QString& at) {
    return [=] { return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()); };
  };
  const QList<Road> roads = {
      {"its own name", Plan(), Plan(), [] { return 0; }},
      {"a link beside it", Plan(), folder_.filePath(QStringLiteral("link.pxa")),
       symlinkAt(QStringLiteral("plan.pxa"), folder_.filePath(QStringLiteral("link.pxa")))},
      {"a link in another folder", Plan(), QDir(aside).filePath(QStringLiteral("link.pxa")),
       symlinkAt(Plan(), QDir(aside).filePath(QStringLiteral("link.pxa")))},
      {"a linked folder", Plan(), folder_.filePath(QStringLiteral("alias/plan.pxa")),
       symlinkAt(folder_.path(), folder_.filePath(QStringLiteral("alias")))},
      {"another name of a hard link", Plan(), folder_.filePath(QStringLiteral("second.pxa")),
       [this] {
         return ::link(QFile::encodeName(Plan()).constData(),
                       QFile::encodeName(folder_.filePath(QStringLiteral("second.pxa"))).constData());
       }},
      {"the plan in a folder its savers may not write", closedPlan, closedPlan, [] { return 0; }},
      {"a link to the plan in a folder its savers may not write", closedPlan, folder_.filePath(QStringLiteral("closed.pxa")),
       symlinkAt(closedPlan, folder_.filePath(QStringLiteral("closed.pxa")))},
      // "team" is a link to the plan's folder: "team/.." is the folder above the plan's, not
      // "aside", as the text cleaned of ".." would have it.
      {"a linked folder and \"..\"", Plan(), QDir(aside).filePath(QStringLiteral("team/../%1/plan.pxa").arg(upToPlan)),
       symlinkAt(folder_.path(), QDir(aside).filePath(QStringLiteral("team")))},
      {"a linked folder and \"..\" to a folder its savers may not write", closedPlan,
       QDir(aside).filePath(QStringLiteral("shut/../closed/plan.pxa")), symlinkAt(closed, QDir(aside).filePath(QStringLiteral("shut")))},
  };
  for (const Identity* user : {&kOwnerIdentity, &kMemberIdentity}) {
    for (const Road& road : roads) {
      SCOPED_TRACE(std::string(road.name) + (user == &kOwnerIdentity ? " by the owner" : " by a member"));
      for (const char* name : {"link.pxa", "alias", "second.pxa", "closed.pxa"}) {
        ::unlink(QFile::encodeName(folder_.filePath(QString::fromLatin1(name))).constData());
      }
      for (const char* name : {"link.pxa", "team", "shut"}) {
        ::unlink(QFile::encodeName(QDir(aside).filePath(QString::fromLatin1(name))).constData());
      }
      SharedPlanOf(60, QStringLiteral("Old"), road.plan);
      ASSERT_EQ(road.make(), 0) << std::strerror(errno);
      const QFileInfo before(road.opened);
      MakePlan(70, QStringLiteral("New"));
      const QByteArray saved = TextOfPlanInMemory();
      const QByteArray said = SaveAs(*user, road.opened);
      EXPECT_EQ(said, "saved") << said.toStdString();
      EXPECT_EQ(testsupport::ReadFileBytes(road.plan), saved);
      EXPECT_EQ(QFileInfo(road.opened).isSymLink(), before.isSymLink());
    }
  }
}
