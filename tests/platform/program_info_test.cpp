#include "ProgramInfo.h"
#include "TestSupport.h"
#include "praxel_version.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <sys/stat.h>

using namespace praxel;

namespace {

// The folder holds the backups of every plan, so the program makes it, and the folders above it
// that are missing, for the user alone, whatever the umask. A folder the user named stays as
// the user made it.
TEST(ProgramInfo, DataFolderIsPraxelHomeAndIsCreated) {
  const testsupport::UmaskScope umask(022);
  const QByteArray saved = qgetenv("PRAXEL_HOME");
  const QString above = QDir::tempPath() + QStringLiteral("/praxel-info-test");
  const QString folder = above + QStringLiteral("/nested");
  const auto restore = qScopeGuard([&] {
    qputenv("PRAXEL_HOME", saved);
    QDir(above).removeRecursively();
  });
  QDir(above).removeRecursively();
  qputenv("PRAXEL_HOME", folder.toLocal8Bit());
  EXPECT_EQ(ProgramDataFolder(), folder);
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_EQ(testsupport::ModeOf(folder), 0700);
  EXPECT_EQ(testsupport::ModeOf(above), 0700);

  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
  EXPECT_EQ(ProgramDataFolder(), folder);
  EXPECT_EQ(testsupport::ModeOf(folder), 0755);
}

// The user's data folder for Praxel is made private, and closed to others when an earlier version
// made it open to them.
TEST(ProgramInfo, DataFolderFallsBackToTheUsersDataFolder) {
  const testsupport::UmaskScope umask(022);
  const QByteArray saved = qgetenv("PRAXEL_HOME");
  const QByteArray savedData = qgetenv("XDG_DATA_HOME");
  const auto restore = qScopeGuard([&] {
    qputenv("PRAXEL_HOME", saved);
    if (savedData.isEmpty()) qunsetenv("XDG_DATA_HOME"); else qputenv("XDG_DATA_HOME", savedData);
  });
  const QString dataHome = testsupport::ProgramDataFolder() + QStringLiteral("/xdg");
  const QString folder = dataHome + QStringLiteral("/Praxel");
  QDir(dataHome).removeRecursively();
  qunsetenv("PRAXEL_HOME");
  qputenv("XDG_DATA_HOME", dataHome.toLocal8Bit());
  EXPECT_EQ(ProgramDataFolder(), folder);
  EXPECT_EQ(testsupport::ModeOf(folder), 0700);

  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
  EXPECT_EQ(ProgramDataFolder(), folder);
  EXPECT_EQ(testsupport::ModeOf(folder), 0700);
}

TEST(ProgramInfo, ProgramFileIsThisTestProgram) {
  EXPECT_EQ(ProgramFilePath(), QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
  EXPECT_EQ(ModuleFilePath(reinterpret_cast<const void*>(&ProgramFilePath)), ProgramFilePath());
  EXPECT_TRUE(FileChangeDate(ProgramFilePath()).isValid());
  EXPECT_FALSE(FileChangeDate(QStringLiteral("/no/such/file")).isValid());
}

TEST(ProgramInfo, VersionTextWritesMinorAndRevisionTogether) {
  EXPECT_EQ(VersionText({2, 5, 1}), QStringLiteral("2.51"));
  EXPECT_EQ(VersionText({1, 0, 0}), QStringLiteral("1.00"));
  EXPECT_EQ(VersionText({3, 12, 7}), QStringLiteral("3.127"));
  const ProgramVersion version = CurrentVersion();
  EXPECT_EQ(version.major, PRAXEL_VERSION_MAJOR);
  EXPECT_EQ(version.minor, PRAXEL_VERSION_MINOR);
  EXPECT_EQ(version.revision, PRAXEL_VERSION_PATCH);
}

}  // namespace
