// Saving a file whole or not at all, on a real small disk, and keeping its owner, group and mode:
// the helper that the status report, the Microsoft Project export, pxtool's outputs and every
// plan save through.

#include "GroupShare.h"
#include "SaveFile.h"
#include "SmallDisk.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <utility>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(SaveWhole, AFullDiskOrAReadOnlyFolderKeepsTheOldFileAndSaysWhy) {
  SmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << qPrintable(disk.WhyNot());
  const QString path = disk.Path(QStringLiteral("report.rtf"));
  const QByteArray old(5000, 'o');
  ASSERT_EQ(praxel::SaveWhole(path, old), QString());
  ASSERT_EQ(testsupport::ReadFileBytes(path), old);

  // Smaller than the disk's buffer and larger, with no room and with a page.
  for (const qsizetype size : {qsizetype{6000}, qsizetype{40000}}) {
    for (const qint64 room : {qint64{0}, qint64{4096}}) {
      SCOPED_TRACE(testing::Message() << size << " bytes, room " << room);
      disk.LeaveFree(room);
      EXPECT_EQ(praxel::SaveWhole(path, QByteArray(size, 'n')), QStringLiteral("No space left on device"));
      EXPECT_EQ(testsupport::ReadFileBytes(path), old);
      EXPECT_EQ(QDir(disk.Path(QString())).entryList(QDir::Files),
                (QStringList{QStringLiteral("fill.bin"), QStringLiteral("report.rtf")}));
    }
  }
  disk.LeaveFree(1 << 20);
  ASSERT_TRUE(disk.MakeReadOnly());
  EXPECT_FALSE(praxel::SaveWhole(path, QByteArray(10, 'n')).isEmpty());
  EXPECT_EQ(testsupport::ReadFileBytes(path), old);
}

using groupshare::kSharedFolder;
using groupshare::kSharedPlan;
using groupshare::Ownership;
using groupshare::OwnershipOf;
using groupshare::SetOwnership;

ino_t FileNumber(const QString& path) {
  struct stat status {};
  return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

QStringList FilesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Runs `save` in a child process as the other member of the group, and gives back "saved:" and
// what it returned.
QString SavedByTheOtherMember(const std::function<QString()>& save) {
  int channel[2];
  if (::pipe(channel) != 0) return QStringLiteral("no pipe");
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    const QByteArray said =
        groupshare::BecomeTheOtherMember() ? "saved:" + save().toUtf8() : QByteArray("cannot become another user");
    for (qsizetype done = 0; done < said.size();) {
      const ssize_t put = ::write(channel[1], said.constData() + done, static_cast<size_t>(said.size() - done));
      if (put <= 0) break;
      done += put;
    }
    ::_exit(0);
  }
  ::close(channel[1]);
  QByteArray heard;
  char buffer[4096];
  for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) heard.append(buffer, got);
  ::close(channel[0]);
  ::waitpid(child, nullptr, 0);
  return QString::fromUtf8(heard);
}

// Saved by root, a file keeps its owner, group and mode, whoever's it is; a new file has the mode
// the umask gives.
TEST(SaveWhole, KeepsTheOwnerGroupAndModeOfTheFileItReplaces) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  const testsupport::UmaskScope umask(027);
  const QTemporaryDir folder;
  const struct {
    const char* name;
    Ownership before;
  } cases[] = {
      {"a member's file shared with the group", kSharedPlan},
      {"another user's private file", {groupshare::kMember, groupshare::kMemberGroup, 0600}},
      {"root's file in another group, open to all", {0, groupshare::kProjectGroup, 0644}},
      {"a file others may write but not read", {groupshare::kOwner, groupshare::kMemberGroup, 0602}},
  };
  for (const auto& [name, before] : cases) {
    SCOPED_TRACE(name);
    const QString path = folder.filePath(QStringLiteral("plan.pxa"));
    testsupport::WriteFileBytes(path, "old");
    ASSERT_TRUE(SetOwnership(path, before));
    ASSERT_EQ(praxel::SaveWhole(path, "new"), QString());
    EXPECT_EQ(testsupport::ReadFileBytes(path), "new");
    EXPECT_EQ(OwnershipOf(path), before);
    QFile::remove(path);
  }
  const QString fresh = folder.filePath(QStringLiteral("new.pxa"));
  ASSERT_EQ(praxel::SaveWhole(fresh, "new"), QString());
  EXPECT_EQ(OwnershipOf(fresh), (Ownership{0, ::getegid(), 0640}));
}

// Another member of the group cannot give the new file to the plan's owner, so the plan is written
// over where it is: it stays its owner's, in its group, with its mode, and holds the whole new
// text, longer or shorter than the old; nothing is left beside it.
TEST(SaveWhole, AGroupMemberWritesAnotherMembersSharedFileOverItself) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run a save as another user";
  const QTemporaryDir folder;
  ASSERT_TRUE(SetOwnership(folder.path(), kSharedFolder));
  const QString path = folder.filePath(QStringLiteral("plan.pxa"));
  for (const auto& [before, after] : {std::pair{5000, 12000}, std::pair{12000, 3000}}) {
    SCOPED_TRACE(testing::Message() << before << " bytes saved as " << after);
    testsupport::WriteFileBytes(path, QByteArray(before, 'o'));
    ASSERT_TRUE(SetOwnership(path, kSharedPlan));
    const ino_t number = FileNumber(path);
    const QByteArray text(after, 'n');
    EXPECT_EQ(SavedByTheOtherMember([&] { return praxel::SaveWhole(path, text); }), QStringLiteral("saved:"));
    EXPECT_EQ(testsupport::ReadFileBytes(path), text);
    EXPECT_EQ(OwnershipOf(path), kSharedPlan);
    EXPECT_EQ(FileNumber(path), number);
    EXPECT_EQ(FilesIn(folder.path()), QStringList{QStringLiteral("plan.pxa")});
  }
}

// With no room for the longer text the member's save stops before the plan is touched, and says
// whose the file is and why.
TEST(SaveWhole, AGroupMemberOnAFullDiskLeavesTheSharedFileAsItWas) {
  SmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << qPrintable(disk.WhyNot());
  ASSERT_TRUE(SetOwnership(disk.Path(QString()), kSharedFolder));
  const QString path = disk.Path(QStringLiteral("plan.pxa"));
  const QByteArray old(5000, 'o');
  testsupport::WriteFileBytes(path, old);
  ASSERT_TRUE(SetOwnership(path, kSharedPlan));
  // Room for the new text in a file of its own, but not for the plan to grow to it.
  const QByteArray text(12000, 'n');
  disk.LeaveFree(12288);

  const QString said = SavedByTheOtherMember([&] { return praxel::SaveWhole(path, text); });
  EXPECT_TRUE(said.startsWith(QStringLiteral("saved:%1 is owned by ").arg(path))) << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("No space left on device"))) << said.toStdString();
  EXPECT_EQ(testsupport::ReadFileBytes(path), old);
  EXPECT_EQ(OwnershipOf(path), kSharedPlan);
  EXPECT_EQ(FilesIn(disk.Path(QString())), (QStringList{QStringLiteral("fill.bin"), QStringLiteral("plan.pxa")}));
}

}  // namespace
