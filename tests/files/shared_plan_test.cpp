// A plan in a folder shared by a project's group, resaved with pxtool by root and by another
// member of the group: it stays its owner's, in its group, with its mode, and holds the new text.

#include "GroupShare.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

using groupshare::kSharedPlan;
using groupshare::OwnershipOf;
using groupshare::SetOwnership;

// Runs only when the effective user ID is 0, because giving files to other users and switching the
// child's identity both need root.
TEST(SharedPlan, ResavedByRootOrAnotherMemberStaysItsOwners) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give files to other users and run pxtool as one";
  const QTemporaryDir folder;
  ASSERT_TRUE(SetOwnership(folder.path(), groupshare::kSharedFolder));
  const QString source = folder.filePath(QStringLiteral("source.pxa"));
  const QByteArray text = testsupport::ReadFileBytes(QStringLiteral(PRAXEL_TEST_DATA "/roundtrip.pxa"));
  testsupport::WriteFileBytes(source, text);
  // The source belongs to root with mode 0644, so pxtool can still read it after the child has
  // switched to the other member.
  ASSERT_TRUE(SetOwnership(source, {0, 0, 0644}));
  // The other member's program data folder.
  const QString home = folder.filePath(QStringLiteral("home"));
  ASSERT_TRUE(QDir().mkdir(home));
  // The other member owns PRAXEL_HOME with mode 0700, so pxtool running as that member has a data
  // folder it can use.
  ASSERT_TRUE(SetOwnership(home, {groupshare::kMember, groupshare::kMemberGroup, 0700}));
  const QString plan = folder.filePath(QStringLiteral("plan.pxa"));

  for (const bool byTheOtherMember : {false, true}) {
    SCOPED_TRACE(byTheOtherMember ? "by the other member" : "by root");
    // Each pass resets the plan to a short stub with the shared ownership and mode, so the checks
    // see what this run of pxtool wrote, not what the last pass left.
    testsupport::WriteFileBytes(plan, "PROJECT\r\n");
    ASSERT_TRUE(SetOwnership(plan, kSharedPlan));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    environment.insert(QStringLiteral("PRAXEL_HOME"), home);
    process.setProcessEnvironment(environment);
    if (byTheOtherMember) {
      process.setChildProcessModifier([] {
        // Runs in the forked child before exec. If the switch fails, the child exits with 125 at
        // once, and the exit-code check fails instead of pxtool running as root.
        if (!groupshare::BecomeTheOtherMember()) ::_exit(125);
      });
    }
    process.start(QStringLiteral(PRAXEL_PXTOOL), {QStringLiteral("resave"), source, plan});
    ASSERT_TRUE(process.waitForFinished(testsupport::kProgramPatienceMilliseconds));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(testsupport::ReadFileBytes(plan), text);
    EXPECT_EQ(OwnershipOf(plan), kSharedPlan);
    // Exactly these two files remain, hidden ones included, so the resave leaves no extra file
    // beside the plan. The home folder is a directory and is not listed.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("plan.pxa"), QStringLiteral("source.pxa")}));
  }
}

}  // namespace
