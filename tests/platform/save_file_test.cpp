// Saving a file whole or not at all, on a real small disk, and keeping its owner, group and mode:
// the helper that the status report, the Microsoft Project export, pxtool's outputs and every
// plan save through.

#include "GroupShare.h"
#include "SaveFile.h"
#include "SmallDisk.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cstring>
#include <functional>
#include <utility>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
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
      EXPECT_EQ(praxel::SaveWhole(path, QByteArray(size, 'n')),
                QStringLiteral("No space left on device (on the disk that holds %1)").arg(QFileInfo(path).absolutePath()));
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
  groupshare::MemberProcess member([&] { return "saved:" + save().toUtf8(); });
  return QString::fromUtf8(member.Said());
}

// A named pipe or a socket at the name, or at the end of a link there, is another kind of file: the
// save says so at once, opens nothing (a pipe nothing reads would hold it for good) and leaves it
// where it was.
TEST(SaveWhole, ANamedPipeOrASocketAtTheNameIsNeitherOpenedNorReplaced) {
  const QTemporaryDir folder;
  const QString pipe = folder.filePath(QStringLiteral("pipe"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QString socketPath = folder.filePath(QStringLiteral("socket"));
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(socket, 0);
  const auto closeSocket = qScopeGuard([&] { ::close(socket); });
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray socketName = QFile::encodeName(socketPath);
  ASSERT_LT(socketName.size(), qsizetype{sizeof address.sun_path});
  std::memcpy(address.sun_path, socketName.constData(), socketName.size());
  ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  const QString link = folder.filePath(QStringLiteral("link"));
  const struct {
    QString name;
    QString target;
    const char* kind;
  } cases[] = {
      {pipe, QString(), "a named pipe"},
      {socketPath, QString(), "a socket"},
      {link, pipe, "a named pipe"},
      {link, socketPath, "a socket"},
  };
  for (const auto& [name, target, kind] : cases) {
    SCOPED_TRACE(name.toStdString() + " " + kind);
    if (!target.isEmpty()) {
      QFile::remove(link);
      ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
    }
    const auto everything = [&] {
      return QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    const QStringList beside = everything();
    const ino_t before = FileNumber(name);
    EXPECT_EQ(praxel::SaveWhole(name, "new"), QStringLiteral("Not a regular file (%1)").arg(QLatin1String(kind)));
    EXPECT_EQ(FileNumber(name), before);
    EXPECT_EQ(everything(), beside);
  }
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

// The value of a file's extended attribute; empty when it has none of that name.
QByteArray Attribute(const QString& path, const char* name) {
  QByteArray value(4096, '\0');
  const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), name, value.data(), value.size());
  return size < 0 ? QByteArray() : value.left(size);
}

// The file's access list as getfacl writes it, without the header that names the file.
QString AccessList(const QString& path) {
  QProcess getfacl;
  getfacl.start(QStringLiteral("getfacl"), {QStringLiteral("--omit-header"), QStringLiteral("--numeric"), path});
  getfacl.waitForFinished(testsupport::kProgramPatienceMilliseconds);
  return QString::fromLocal8Bit(getfacl.readAllStandardOutput());
}

bool SetAccessList(const QString& path, const QString& entries, bool folderDefault = false) {
  QStringList arguments{folderDefault ? QStringLiteral("-d") : QString(), QStringLiteral("-m"), entries, path};
  arguments.removeAll(QString());
  return QProcess::execute(QStringLiteral("setfacl"), arguments) == 0;
}

// The plan's access list (640 and one other user who may read and write) and its other extended
// attributes stay, whoever saves it: root, who puts a new file in its place, or that user, who
// writes it over. A plan with no list of its own gains none from its folder's default list.
TEST(SaveWhole, KeepsTheAccessListAndTheExtendedAttributes) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  if (QProcess::execute(QStringLiteral("setfacl"), {QStringLiteral("--version")}) != 0) {
    GTEST_SKIP() << "setfacl is not installed (scripts/setup.sh installs acl)";
  }
  const QTemporaryDir folder;
  ASSERT_TRUE(SetOwnership(folder.path(), kSharedFolder));
  const QString path = folder.filePath(QStringLiteral("plan.pxa"));
  const QString member = QStringLiteral("u:%1:rw").arg(groupshare::kMember);
  for (const bool byTheMember : {false, true}) {
    SCOPED_TRACE(byTheMember ? "saved by the user the list names" : "saved by root");
    QFile::remove(path);
    testsupport::WriteFileBytes(path, "old");
    ASSERT_TRUE(SetOwnership(path, {groupshare::kOwner, groupshare::kProjectGroup, 0640}));
    if (!SetAccessList(path, member)) GTEST_SKIP() << "this file system keeps no access lists";
    ASSERT_EQ(::setxattr(QFile::encodeName(path).constData(), "user.origin", "kept", 4, 0), 0);
    const QString list = AccessList(path);
    ASSERT_TRUE(list.contains(QStringLiteral("user:%1:rw-").arg(groupshare::kMember))) << list.toStdString();

    const auto save = [&] { return praxel::SaveWhole(path, "new"); };
    EXPECT_EQ(byTheMember ? SavedByTheOtherMember(save) : "saved:" + save(), QStringLiteral("saved:"));
    EXPECT_EQ(testsupport::ReadFileBytes(path), "new");
    EXPECT_EQ(AccessList(path), list);
    EXPECT_EQ(Attribute(path, "user.origin"), "kept");
    EXPECT_EQ(OwnershipOf(path), (Ownership{groupshare::kOwner, groupshare::kProjectGroup, 0660}));
  }

  QFile::remove(path);
  testsupport::WriteFileBytes(path, "old");
  ASSERT_TRUE(SetOwnership(path, kSharedPlan));
  ASSERT_TRUE(SetAccessList(folder.path(), member, true));
  const QString plain = AccessList(path);
  ASSERT_EQ(praxel::SaveWhole(path, "new"), QString());
  EXPECT_EQ(AccessList(path), plain);
  EXPECT_EQ(Attribute(path, "system.posix_acl_access"), QByteArray());
}

// A file with a second name is written through, whoever saves it: both names keep one file that
// holds the new text.
TEST(SaveWhole, AFileWithASecondNameIsWrittenThroughWhoeverSavesIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run a save as another user";
  const QTemporaryDir folder;
  ASSERT_TRUE(SetOwnership(folder.path(), kSharedFolder));
  const QString path = folder.filePath(QStringLiteral("plan.pxa"));
  const QString second = folder.filePath(QStringLiteral("second name.pxa"));
  for (const bool byTheMember : {false, true}) {
    SCOPED_TRACE(byTheMember ? "by the other member" : "by root");
    QFile::remove(path);
    QFile::remove(second);
    testsupport::WriteFileBytes(path, QByteArray(3000, 'o'));
    ASSERT_TRUE(SetOwnership(path, kSharedPlan));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()), 0);
    const QByteArray text(5000, 'n');
    const auto save = [&] { return praxel::SaveWhole(path, text); };
    EXPECT_EQ(byTheMember ? SavedByTheOtherMember(save) : "saved:" + save(), QStringLiteral("saved:"));
    EXPECT_EQ(testsupport::ReadFileBytes(path), text);
    EXPECT_EQ(FileNumber(second), FileNumber(path));
    EXPECT_EQ(OwnershipOf(path), kSharedPlan);
    EXPECT_EQ(FilesIn(folder.path()), (QStringList{QStringLiteral("plan.pxa"), QStringLiteral("second name.pxa")}));
  }
}

// The shared plan in a folder that the member may not write (root's), with her own program data
// folder beside it: her saves of it go through the stand-in.
class SaveWholeThroughTheStandIn : public testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can run a save as another user";
    ASSERT_TRUE(SetOwnership(folder_.path(), {0, 0, 0755}));
    ASSERT_TRUE(QDir().mkdir(home_));
    ASSERT_TRUE(SetOwnership(home_, {groupshare::kMember, groupshare::kMemberGroup, 0700}));
    testsupport::WriteFileBytes(path_, QByteArray(3000, 'o'));
    ASSERT_TRUE(SetOwnership(path_, kSharedPlan));
  }

  const QTemporaryDir folder_;
  const QString home_ = folder_.filePath(QStringLiteral("home"));
  const QString path_ = folder_.filePath(QStringLiteral("plan.pxa"));
};

// A member may write the plan but not its folder: the text goes to his own folder first, and from
// there over the plan, which stays its owner's; nothing is left in either folder.
TEST_F(SaveWholeThroughTheStandIn, AFileTheUserMayWriteInAFolderHeMayNotIsWrittenOver) {
  const ino_t number = FileNumber(path_);
  const QByteArray text(5000, 'n');
  EXPECT_EQ(SavedByTheOtherMember([&] {
              qputenv("PRAXEL_HOME", QFile::encodeName(home_));
              return praxel::SaveWhole(path_, text);
            }),
            QStringLiteral("saved:"));
  EXPECT_EQ(testsupport::ReadFileBytes(path_), text);
  EXPECT_EQ(FileNumber(path_), number);
  EXPECT_EQ(OwnershipOf(path_), kSharedPlan);
  EXPECT_EQ(FilesIn(folder_.path()), QStringList{QStringLiteral("plan.pxa")});
  EXPECT_EQ(FilesIn(QDir(home_).filePath(QStringLiteral("saving"))), QStringList());
}

// The plan the member saves through the stand-in is replaced by a folder while she writes her
// text: her save is refused in words, and her text is not left behind in her own folder as if saved.
TEST_F(SaveWholeThroughTheStandIn, AFolderPutInPlaceOfThePlanRefusesTheSave) {
  int written[2];
  int go[2];
  ASSERT_EQ(::pipe(written), 0);
  ASSERT_EQ(::pipe(go), 0);
  const auto closePipes = qScopeGuard([&] {
    for (const int end : {written[0], written[1], go[0], go[1]}) ::close(end);
  });
  groupshare::MemberProcess member([&] {
    qputenv("PRAXEL_HOME", QFile::encodeName(home_));
    QSaveFile file(path_);
    if (!praxel::OpenForSave(file) || !praxel::WriteAll(file, QByteArray(5000, 'n'))) return QByteArray("not opened");
    char byte = 'w';
    if (::write(written[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 1) return QByteArray("not let go");
    return "said:" + praxel::CommitSave(file).toUtf8();
  });
  // The child's ends: a child that ends before it has written closes the pipe.
  for (int* end : {&written[1], &go[0]}) {
    ::close(*end);
    *end = -1;
  }
  char byte = 0;
  ASSERT_EQ(::read(written[0], &byte, 1), 1);
  ASSERT_TRUE(QFile::remove(path_));
  ASSERT_TRUE(QDir().mkdir(path_));
  ASSERT_EQ(::write(go[1], &byte, 1), 1);
  EXPECT_EQ(QString::fromUtf8(member.Said()), QStringLiteral("said:Not a regular file (a folder)"));
  EXPECT_TRUE(QFileInfo(path_).isDir());
  EXPECT_EQ(FilesIn(QDir(home_).filePath(QStringLiteral("saving"))), QStringList());
}

// With no room for the longer text the member's save stops before the plan is touched, and says
// whose the file is and why: on disks that can reserve a file's room ahead (tmpfs, ext4) and on
// one that cannot (ext3, as NFS). The plan is as it was, takes no more room than before, and
// nothing is left beside it.
TEST(SaveWhole, AGroupMemberOnAFullDiskOfAnyKindLeavesTheSharedFileAsItWas) {
  for (const auto& [name, kind] : {std::pair{"tmpfs", SmallDisk::Kind::Memory}, std::pair{"ext3", SmallDisk::Kind::Ext3},
                                   std::pair{"ext4", SmallDisk::Kind::Ext4}}) {
    SCOPED_TRACE(name);
    SmallDisk disk(2 << 20, kind);
    if (!disk.Mounted()) GTEST_SKIP() << qPrintable(disk.WhyNot());
    ASSERT_TRUE(SetOwnership(disk.Path(QString()), kSharedFolder));
    const QString path = disk.Path(QStringLiteral("plan.pxa"));
    const QByteArray old(5000, 'o');
    testsupport::WriteFileBytes(path, old);
    ASSERT_TRUE(SetOwnership(path, kSharedPlan));
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    // Room for the new text in a file of its own, but not for the plan to grow to it.
    const QByteArray text(400000, 'n');
    disk.LeaveFree(text.size() + 16384);

    const QString said = SavedByTheOtherMember([&] { return praxel::SaveWhole(path, text); });
    EXPECT_TRUE(said.startsWith(QStringLiteral("saved:%1 is owned by ").arg(path))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("No space left on device"))) << said.toStdString();
    EXPECT_EQ(testsupport::ReadFileBytes(path), old);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(after.st_blocks, before.st_blocks);
    EXPECT_EQ(OwnershipOf(path), kSharedPlan);
    EXPECT_EQ(FilesIn(disk.Path(QString())), (QStringList{QStringLiteral("fill.bin"), QStringLiteral("plan.pxa")}));
  }
}

}  // namespace
