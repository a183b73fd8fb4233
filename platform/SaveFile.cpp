#include "SaveFile.h"

#include "FileLock.h"
#include "HandleIo.h"
#include "ProgramInfo.h"
#include "SaveJournal.h"
#include "SystemHandle.h"
#include "UserNames.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariant>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <utility>

#include <acl/libacl.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace praxel {

namespace {

// The file a save opened with a stand-in in the user's own folder is to reach in the end.
constexpr char kTargetProperty[] = "praxelSaveTarget";

std::function<void(WriteOverStep)>& StepHook() {
  static std::function<void(WriteOverStep)> hook;
  return hook;
}

void Reached(WriteOverStep step) {
  if (StepHook()) StepHook()(step);
}

QString SystemError(int error) { return qt_error_string(error); }

// The system's words for an error number; empty for none.
QString Said(int error) { return error == 0 ? QString() : SystemError(error); }

// The system's words for an error, and for a full disk also which disk: the one that holds
// `where`.
QString ErrorAt(int error, const QString& where) {
  if (error != ENOSPC && error != EDQUOT) return SystemError(error);
  return QStringLiteral("%1 (on the disk that holds %2)").arg(SystemError(error), QFileInfo(where).absolutePath());
}

// The system's words for an error as they stand, naming the disk that holds `where` when they
// are those of a full disk.
QString NamingTheDisk(const QString& error, const QString& where) {
  for (const int full : {ENOSPC, EDQUOT}) {
    if (error == SystemError(full)) return ErrorAt(full, where);
  }
  return error;
}

// Drops a file opened with OpenForSave: the temporary file goes, the target stays as it was.
void Discard(QSaveFile& file) {
  file.cancelWriting();
  file.commit();  // removes the temporary file
}

// The names of a file's extended attributes; none on a file system that has none, nothing when
// they cannot be read.
std::optional<QList<QByteArray>> AttributeNames(int handle) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const ssize_t size = ::flistxattr(handle, nullptr, 0);
    if (size < 0) return errno == ENOTSUP ? std::optional(QList<QByteArray>()) : std::nullopt;
    QByteArray names(size, '\0');
    const ssize_t got = size == 0 ? 0 : ::flistxattr(handle, names.data(), static_cast<size_t>(size));
    if (got < 0 && errno == ERANGE) continue;  // more came meanwhile
    if (got < 0) return std::nullopt;
    names.truncate(got);
    QList<QByteArray> list = names.split('\0');
    list.removeAll(QByteArray());
    return list;
  }
  return std::nullopt;
}

std::optional<QByteArray> AttributeValue(int handle, const QByteArray& name) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const ssize_t size = ::fgetxattr(handle, name.constData(), nullptr, 0);
    if (size < 0) return std::nullopt;
    QByteArray value(size, '\0');
    const ssize_t got = size == 0 ? 0 : ::fgetxattr(handle, name.constData(), value.data(), static_cast<size_t>(size));
    if (got < 0 && errno == ERANGE) continue;
    if (got < 0) return std::nullopt;
    value.truncate(got);
    return value;
  }
  return std::nullopt;
}

// Gives the new file the extended attributes of the one it replaces, its access list (ACL) among
// them, and takes away those it has that the other has not (a list the folder gives new files).
// False when they cannot all be given.
bool TakeAttributes(int handle, int target) {
  const auto wanted = AttributeNames(target);
  const auto own = AttributeNames(handle);
  if (!wanted || !own) return false;
  for (const QByteArray& name : *own) {
    if (!wanted->contains(name) && ::fremovexattr(handle, name.constData()) != 0) return false;
  }
  for (const QByteArray& name : *wanted) {
    const auto value = AttributeValue(target, name);
    if (!value || ::fsetxattr(handle, name.constData(), value->constData(), static_cast<size_t>(value->size()), 0) != 0) {
      return false;
    }
  }
  return true;
}

// Gives the finished temporary file the owner, group, mode and extended attributes of the file it
// is to replace, open as `target`. False when they cannot all be given: only root gives a file to
// another user, and a user gives it only to a group he is in.
bool TakeOwnerAndMode(int handle, int target, const struct stat& status) {
  struct stat own {};
  if (target < 0 || ::fstat(handle, &own) != 0) return false;
  if ((own.st_uid != status.st_uid || own.st_gid != status.st_gid) &&
      ::fchown(handle, status.st_uid, status.st_gid) != 0) {
    return false;
  }
  // After the owner: a change of owner clears the set-user and set-group bits. The mode after
  // the access list, which it agrees with.
  return TakeAttributes(handle, target) && ::fchmod(handle, status.st_mode & 07777) == 0;
}

// Cuts `to` to `size` and syncs it. Returns the error, empty when done.
QString EndAt(int to, off_t size) {
  if (::ftruncate(to, size) != 0 || ::fsync(to) != 0) return SystemError(errno);
  return QString();
}

// Gives back the room a reservation took beyond the file's end before the disk ran out: a hole
// punched where the file system can, else a cut at the end, which drops what lies beyond it.
void GiveBackRoom(int handle, const struct stat& target) {
  struct stat now {};
  if (::fstat(handle, &now) != 0 || now.st_blocks <= target.st_blocks) return;
  const off_t end = (target.st_size + now.st_blksize - 1) / now.st_blksize * now.st_blksize;
  ::fallocate(handle, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, end, now.st_blocks * off_t{512});
  if (::fstat(handle, &now) == 0 && now.st_blocks > target.st_blocks) ::ftruncate(handle, target.st_size);
}

// Gives the journal to those who may read the plan: the plan's group (where the saver is in it),
// its mode's reading bits, its access list with all writing taken away, and its owner, who may
// not be the saver. What cannot be given is not: whoever may then not read the journal is told
// where it is.
void GiveToReadersOf(int journal, int plan, const struct stat& target) {
  // A saver not in the plan's group leaves the journal in a group of his (or the folder's): the
  // plan's group has no right to it, and that group none either.
  struct stat own {};
  const bool inGroup = ::fchown(journal, static_cast<uid_t>(-1), target.st_gid) == 0 ||
                       (::fstat(journal, &own) == 0 && own.st_gid == target.st_gid);
  ::fchmod(journal, (target.st_mode & (inGroup ? 0444 : 0404)) | 0400);
  acl_t list = ::acl_get_fd(plan);
  if (list == nullptr) return;
  bool ownerNamed = target.st_uid == ::geteuid();
  acl_entry_t entry;
  for (int which = ACL_FIRST_ENTRY; ::acl_get_entry(list, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
    acl_permset_t permissions;
    acl_tag_t tag;
    if (::acl_get_permset(entry, &permissions) != 0 || ::acl_get_tag_type(entry, &tag) != 0) continue;
    ::acl_delete_perm(permissions, ACL_WRITE);
    ::acl_delete_perm(permissions, ACL_EXECUTE);
    if (tag == ACL_GROUP_OBJ && !inGroup) ::acl_delete_perm(permissions, ACL_READ);
    if (tag == ACL_USER) {
      auto* named = static_cast<uid_t*>(::acl_get_qualifier(entry));
      if (named != nullptr && *named == target.st_uid) {
        ::acl_add_perm(permissions, ACL_READ);
        ownerNamed = true;
      }
      ::acl_free(named);
    }
    ::acl_set_permset(entry, permissions);
  }
  if (!ownerNamed && ::acl_create_entry(&list, &entry) == 0) {
    acl_permset_t permissions;
    ::acl_set_tag_type(entry, ACL_USER);
    ::acl_set_qualifier(entry, &target.st_uid);
    if (::acl_get_permset(entry, &permissions) == 0) {
      ::acl_clear_perms(permissions);
      ::acl_add_perm(permissions, ACL_READ);
      ::acl_set_permset(entry, permissions);
    }
  }
  if (::acl_calc_mask(&list) == 0) ::acl_set_fd(journal, list);
  ::acl_free(list);
}

// Whether linking failed because the file system has no hard links, or none across its disks.
bool NoLinkHere(int error) { return error == EPERM || error == EXDEV || error == EMLINK || error == ENOTSUP || error == EOPNOTSUPP; }

// Puts the finished text, open as `handle` (and `from` to read), where it outlives a crash, as the
// journal `journal`: the file itself linked there, or, on a file system without hard links, a copy.
// Given to the plan's readers, synced, and its name on the disk. Returns the error, empty when done.
QString PutJournalAt(const QString& journal, int handle, int from, off_t size, int plan, const struct stat& target) {
  QDir().mkpath(QFileInfo(journal).absolutePath());
  const QByteArray name = Encoded(journal);
  const QByteArray linked = name + '.' + QByteArray::number(::getpid());
  ::unlink(linked.constData());
  std::optional<SystemHandle> copy;
  if (::linkat(AT_FDCWD, ProcPath(handle).constData(), AT_FDCWD, linked.constData(), AT_SYMLINK_FOLLOW) == 0) {
    GiveToReadersOf(handle, plan, target);
  } else {
    if (!NoLinkHere(errno)) return ErrorAt(errno, journal);
    copy.emplace(::open(linked.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600));
    if (!copy->Valid()) return ErrorAt(errno, journal);
    QString error = Said(CopyRange(from, copy->Get(), 0, size));
    if (error.isEmpty() && ::fsync(copy->Get()) != 0) error = ErrorAt(errno, journal);
    if (!error.isEmpty()) {
      ::unlink(linked.constData());
      return NamingTheDisk(error, journal);
    }
    GiveToReadersOf(copy->Get(), plan, target);
  }
  if (::rename(linked.constData(), name.constData()) != 0) {
    const int error = errno;
    ::unlink(linked.constData());
    return ErrorAt(error, journal);
  }
  // The name reaches the disk before the plan is written over, so that it outlives a crash.
  SyncFolderOf(journal);
  return QString();
}

// Puts the journal beside the plan, or, where that cannot be (its folder takes no new file, or a
// file of another user's stands at the name in a sticky folder), in the saver's own folder.
// Returns the journal's path, or empty with `error` saying why neither could be.
QString PutJournal(int handle, int from, off_t size, const QString& path, bool standIn, int plan,
                   const struct stat& target, QString& error) {
  error.clear();
  for (const QString& journal : {standIn ? QString() : NewJournalBeside(path), NewJournalInOwnFolder(path)}) {
    if (journal.isEmpty()) continue;
    const QString failed = PutJournalAt(journal, handle, from, size, plan, target);
    if (failed.isEmpty()) return journal;
    if (error.isEmpty()) error = failed;
  }
  return QString();
}

// Why the new text cannot simply take the file's place.
QString WhyWrittenOver(const QString& path, const struct stat& target, bool standIn) {
  if (standIn) {
    return QStringLiteral("the folder of %1 takes no new file, so it is saved by writing the file over").arg(path);
  }
  if (!RoomForATemporaryName(path)) {
    return QStringLiteral("the name of %1 leaves no room for a temporary name beside it, so it is saved by writing "
                          "the file over")
        .arg(path);
  }
  if (target.st_nlink > 1) {
    return QStringLiteral("%1 has other names (hard links), which a new file in its place would not keep").arg(path);
  }
  if (target.st_uid != ::geteuid()) {
    return QStringLiteral("%1 is owned by %2, and saving a new file in its place would take it from them")
        .arg(path, UserName(target.st_uid));
  }
  return QStringLiteral("%1 is in the group %2, or has access rights, which a new file in its place could not keep")
      .arg(path, GroupName(target.st_gid));
}

// Grows the marked file from `size` bytes to the new text's length, with the new text's bytes
// beyond that, and syncs it: on a file system that cannot reserve room, a full disk stops the save
// here, while all but the file's first bytes are still its old text.
QString GrowFirst(int from, int to, off_t size, off_t textSize) {
  QString error;
  if (textSize > size) error = Said(CopyRange(from, to, size, textSize));
  if (error.isEmpty() && ::fsync(to) != 0) error = SystemError(errno);
  return error;
}

// Saves the finished temporary file's text by writing it over the target, for a target that a new
// file cannot replace: another user's file in a folder shared by a group, saved by a member of
// the group; a file with other names; a file in a folder the user may not write.
//
// Putting the temporary file in its place would take the file from its owner (it would become
// the saver's, in the saver's group, and the owner might no longer open it), split it from its
// other names, or cannot be done at all, and refusing would leave the group no way to save a
// plan whose owner made it writable for them. Writing over the file keeps its owner, group,
// mode, access list and names. The steps, and how an open finds a writing over cut short, are in
// SaveJournal.h; here also:
// - the room for the new text is taken first where the file system can reserve it, and where it
//   cannot, the file is grown to its new length first, so that a full disk or a spent quota stops
//   the save before anything is changed;
// - another writing over or a read of the file is waited for, a short while (FileLock).
// Sets `untouched` to whether the file is as it was.
QString WriteOver(int handle, const QString& path, bool standIn, bool& untouched) {
  untouched = true;
  const FileLock lock(path, FileLock::Kind::Exclusive);
  if (lock.Busy()) return InUseText(path, lock) + QStringLiteral(". It can be saved again once that ends");
  struct stat target {};
  if (lock.Handle() < 0 || ::fstat(lock.Handle(), &target) != 0) return QStringLiteral("%1 is gone").arg(path);
  const auto refusedFor = [&](const QString& reason) {
    return WhyWrittenOver(path, target, standIn) +
           QStringLiteral("; it cannot be written over either: %1. It can be saved under another name.").arg(reason);
  };
  const auto refused = [&](int error) { return refusedFor(ErrorAt(error, path)); };
  QString journal;
  const auto cutShort = [&](const QString& reason) {
    untouched = false;
    return QStringLiteral("%1 could not be written over: %2. It holds part of the new text only; "
                          "the whole new text is kept in %3, and opening %1 gives it back.")
        .arg(path, reason, journal);
  };
  const SystemHandle from(::open(ProcPath(handle).constData(), O_RDONLY | O_CLOEXEC));
  if (!from.Valid()) return refused(errno);
  struct stat text {};
  if (::fstat(handle, &text) != 0) return refused(errno);
  const std::optional<QByteArray> digest = DigestOf(from.Get(), text.st_size);
  if (!digest) return refused(EIO);
  const SystemHandle to(::open(Encoded(path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW));
  struct stat opened {};
  if (!to.Valid()) return refused(errno);
  if (::fstat(to.Get(), &opened) != 0 || opened.st_dev != target.st_dev || opened.st_ino != target.st_ino) {
    return refusedFor(QStringLiteral("it was replaced while it was saved"));
  }
  const auto markSize = static_cast<off_t>(WriteOverMark::kLargest);
  const off_t room = std::max(text.st_size, markSize);
  bool reserved = ::fallocate(to.Get(), FALLOC_FL_KEEP_SIZE, 0, room) == 0;
  if (!reserved && (errno == ENOSPC || errno == EDQUOT)) {
    const int error = errno;
    GiveBackRoom(to.Get(), target);
    return refused(error);
  }
  QString failed;
  journal = PutJournal(handle, from.Get(), text.st_size, path, standIn, lock.Handle(), target, failed);
  if (journal.isEmpty()) {
    GiveBackRoom(to.Get(), target);
    return refusedFor(failed);
  }
  const WriteOverMark mark{text.st_size, *digest, ::geteuid(), UserName(::geteuid()),
                           QDateTime::currentDateTimeUtc().toString(Qt::ISODate), journal};
  const QByteArray markBytes = mark.Bytes();
  // A journal an earlier mark names (the plan's old first bytes, put back) stays.
  const auto dropJournal = [&](const QString& reason) {
    RemoveJournal(journal);
    GiveBackRoom(to.Get(), target);
    return refusedFor(reason);
  };
  if (markBytes.size() > WriteOverMark::kLargest) {
    return dropJournal(QStringLiteral("the path of its journal, %1, is too long to be named in it").arg(journal));
  }
  // The old text's first bytes, put back should the disk be full before the file is written over.
  QByteArray oldHead(static_cast<qsizetype>(std::min<off_t>(markBytes.size(), target.st_size)), Qt::Uninitialized);
  if (::pread(lock.Handle(), oldHead.data(), static_cast<size_t>(oldHead.size()), 0) != oldHead.size()) {
    return dropJournal(SystemError(errno));
  }
  const auto putBack = [&](const QString& reason) {
    if (WriteAt(to.Get(), oldHead, 0) != 0 || !EndAt(to.Get(), target.st_size).isEmpty()) return cutShort(reason);
    return dropJournal(reason);
  };
  Reached(WriteOverStep::JournalInPlace);

  // From the mark on, the file holds no plan until its last step.
  QString error = Said(WriteAt(to.Get(), markBytes, 0));
  if (error.isEmpty() && ::fdatasync(to.Get()) != 0) error = SystemError(errno);
  if (!error.isEmpty()) return putBack(NamingTheDisk(error, path));
  Reached(WriteOverStep::Marked);
  if (!reserved) {
    error = GrowFirst(from.Get(), to.Get(), std::max<off_t>(target.st_size, markBytes.size()), text.st_size);
    if (!error.isEmpty()) return putBack(NamingTheDisk(error, path));
  }
  const off_t head = std::min<off_t>(markBytes.size(), text.st_size);
  // Where the room was not reserved, the file was grown with the new text beyond its old end.
  const off_t end = reserved ? text.st_size : std::min(text.st_size, std::max<off_t>(target.st_size, markBytes.size()));
  const off_t half = head + std::max<off_t>(end - head, 0) / 2;
  if (end > head) error = Said(CopyRange(from.Get(), to.Get(), head, half));
  if (error.isEmpty()) Reached(WriteOverStep::HalfWritten);
  if (error.isEmpty() && end > half) error = Said(CopyRange(from.Get(), to.Get(), half, end));
  // A text shorter than the mark is cut to its length while its first bytes are the mark's.
  if (error.isEmpty()) error = EndAt(to.Get(), text.st_size);
  if (!error.isEmpty()) return cutShort(error);
  Reached(WriteOverStep::AllButTheHead);
  error = Said(CopyRange(from.Get(), to.Get(), 0, head));
  if (error.isEmpty() && ::fsync(to.Get()) != 0) error = SystemError(errno);
  if (!error.isEmpty()) return cutShort(error);
  // A save that put a new file in the plan's place meanwhile (it waits for no lock) has the last
  // word: this one's text is not there, and stays in its journal.
  struct stat named {};
  if (::stat(Encoded(path).constData(), &named) != 0 || named.st_dev != target.st_dev || named.st_ino != target.st_ino) {
    untouched = false;
    const QString replaced = QStringLiteral("%1 was replaced by another save while this one wrote it over, and holds "
                                            "that save's text")
                                 .arg(path);
    struct stat kept {};
    if (::lstat(Encoded(journal).constData(), &kept) == 0) {
      return replaced + QStringLiteral("; the text of this one is kept in %1.").arg(journal);
    }
    return replaced + QStringLiteral(", not this one's.");
  }
  RemoveJournals(path);
  return QString();
}

// The file a save opened by OpenForSave is to reach.
QString TargetOf(const QSaveFile& file) {
  const QVariant target = file.property(kTargetProperty);
  return target.isValid() ? target.toString() : file.fileName();
}

}  // namespace

void SetWriteOverHook(std::function<void(WriteOverStep)> hook) { StepHook() = std::move(hook); }

QString ErrorOf(const QFileDevice& file) {
  QString error = file.errorString();
  if (error.isEmpty()) return QStringLiteral("Unknown error");
  // Qt gives the system's words; a full disk is named by the folder the file was written in.
  return NamingTheDisk(error, file.fileName());
}

bool OpenForSave(QSaveFile& file) {
  if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return true;
  // A folder the user may not write, holding a file he may: the text goes to a stand-in in his
  // own folder, and from there over the file (CommitSave).
  const QString target = file.fileName();
  const QFileInfo info(target);
  if (!info.isFile() || ::access(Encoded(info.absolutePath()).constData(), W_OK) == 0 ||
      ::access(Encoded(target).constData(), W_OK) != 0) {
    return false;
  }
  const QString standIn = StandInFor(target);
  QDir().mkpath(QFileInfo(standIn).absolutePath());
  file.setFileName(standIn);
  if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    file.setProperty(kTargetProperty, target);
    return true;
  }
  file.setFileName(target);
  file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);  // for the error that names the target
  return false;
}

bool WriteAll(QFileDevice& file, QByteArrayView bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const qint64 written = file.write(bytes.data() + done, bytes.size() - done);
    if (written <= 0) return false;
    done += static_cast<qsizetype>(written);
  }
  return true;
}

QString CommitSave(QSaveFile& file, bool* untouched) {
  bool unasked = true;
  bool& asItWas = untouched != nullptr ? *untouched : unasked;
  asItWas = true;
  // A file system that learns of a full disk only when the text is synced says so here; one
  // that cannot sync (a device, a pipe) has nothing to lose by it.
  const int handle = file.handle();
  if (handle >= 0 && ::fsync(handle) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EROFS) {
    const QString error = ErrorAt(errno, file.fileName());
    Discard(file);
    return error;
  }
  // The save goes to the file a link names, as QSaveFile's does.
  const QString target = TargetOf(file);
  const bool standIn = target != file.fileName();
  const QString path = FilePathOf(target);
  struct stat status {};
  const bool found = ::stat(Encoded(path).constData(), &status) == 0;
  if (standIn && !found) {
    Discard(file);
    return QStringLiteral("%1 is gone").arg(target);
  }
  if (handle < 0 || !found || !S_ISREG(status.st_mode)) {
    if (file.commit()) return QString();
    if (!RoomForATemporaryName(target) && file.errorString().isEmpty()) {
      return QStringLiteral("the name of %1 leaves no room for the temporary name a save gives the new file beside "
                            "it first (a new file's name can be %2 bytes long at most)")
          .arg(target)
          .arg(NAME_MAX - kTemporaryNameSuffix);
    }
    return ErrorOf(file);
  }
  // The file it replaces keeps its owner, group, mode, access list and names: the new file is
  // given them first, or, where that cannot be, the file is written over (see WriteOver).
  const bool roomForATemporaryName = RoomForATemporaryName(path);
  if (!standIn && status.st_nlink == 1 && roomForATemporaryName) {
    const SystemHandle current(::open(Encoded(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (current.Valid() && ::fstat(current.Get(), &status) == 0 && status.st_nlink == 1 &&
        TakeOwnerAndMode(handle, current.Get(), status)) {
      if (!file.commit()) return ErrorOf(file);
      // A journal this user left in an earlier save that was cut short is outdone by this one.
      // Those of others stay (SaveJournal.h).
      RemoveJournals(path);
      return QString();
    }
  }
  const QString error = WriteOver(handle, path, standIn, asItWas);
  Discard(file);
  return error;
}

QString SaveWhole(const QString& path, QByteArrayView bytes) {
  QSaveFile file(path);
  if (!OpenForSave(file)) return ErrorOf(file);
  if (!WriteAll(file, bytes)) {
    const QString error = ErrorOf(file);
    file.cancelWriting();
    return error;
  }
  return CommitSave(file);
}

}  // namespace praxel
