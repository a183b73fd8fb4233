#include "SaveFile.h"

#include "ProgramInfo.h"
#include "SaveJournal.h"
#include "SystemHandle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariant>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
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

// What a failed call on the file left as its error; a device that gave none is still named.
QString ErrorOf(const QFileDevice& file) {
  const QString error = file.errorString();
  return error.isEmpty() ? QStringLiteral("Unknown error") : error;
}

QString SystemError(int error) { return qt_error_string(error); }

// Drops a file opened with OpenForSave: the temporary file goes, the target stays as it was.
void Discard(QSaveFile& file) {
  file.cancelWriting();
  file.commit();  // removes the temporary file
}

// The name of a user or a group from the system's entry for its number (getpwuid_r with the
// user's entry, getgrgid_r with the group's); the number when the system has no name for it.
template <class Entry, class Number>
QString NameOf(Number number, int (*lookup)(Number, Entry*, char*, size_t, Entry**), char* Entry::*name) {
  Entry entry{};
  Entry* found = nullptr;
  char names[4096];
  if (lookup(number, &entry, names, sizeof names, &found) == 0 && found != nullptr) {
    return QString::fromLocal8Bit(found->*name);
  }
  return QString::number(number);
}

// The entry in /proc that reaches an open file, also one with no name of its own (the temporary
// file may have none).
QByteArray ProcPath(int handle) { return "/proc/self/fd/" + QByteArray::number(handle); }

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

// Links the finished temporary file as the journal of `path`: beside it, or, where its folder
// takes no new name, in the user's own folder. The journal of an earlier save that was cut short
// is replaced at once, never taken away first. Empty when neither can be, with errno saying why.
QString PutJournal(int handle, const QString& path) {
  int error = 0;
  for (const QString& journal : {JournalBeside(path), JournalInOwnFolder(path)}) {
    QDir().mkpath(QFileInfo(journal).absolutePath());
    const QByteArray name = Encoded(journal);
    const QByteArray linked = name + '.' + QByteArray::number(::getpid());
    ::unlink(linked.constData());
    if (::linkat(AT_FDCWD, ProcPath(handle).constData(), AT_FDCWD, linked.constData(), AT_SYMLINK_FOLLOW) != 0) {
      if (error == 0) error = errno;
      continue;
    }
    if (::rename(linked.constData(), name.constData()) != 0) {
      if (error == 0) error = errno;
      ::unlink(linked.constData());
      continue;
    }
    // The name reaches the disk before the file is written over, so that it outlives a crash.
    SyncFolderOf(journal);
    return journal;
  }
  errno = error;
  return QString();
}

// Copies the bytes from `begin` to `end` of `from` to the same place in `to`. Returns the error,
// empty when done.
QString CopyRange(int from, int to, off_t begin, off_t end) {
  QByteArray buffer(1 << 16, Qt::Uninitialized);
  for (off_t offset = begin; offset < end;) {
    const size_t want = static_cast<size_t>(std::min<off_t>(buffer.size(), end - offset));
    const ssize_t got = ::pread(from, buffer.data(), want, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return SystemError(errno);
    if (got == 0) return SystemError(EIO);  // the text is shorter than it was
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::pwrite(to, buffer.constData() + done, static_cast<size_t>(got - done), offset);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return SystemError(put < 0 ? errno : EIO);
      done += put;
      offset += put;
    }
  }
  return QString();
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

// Why the new text cannot simply take the file's place.
QString WhyWrittenOver(const QString& path, const struct stat& target, bool standIn) {
  if (standIn) {
    return QStringLiteral("the folder of %1 takes no new file, so it is saved by writing the file over").arg(path);
  }
  if (target.st_nlink > 1) {
    return QStringLiteral("%1 has other names (hard links), which a new file in its place would not keep").arg(path);
  }
  if (target.st_uid != ::geteuid()) {
    return QStringLiteral("%1 is owned by %2, and saving a new file in its place would take it from them")
        .arg(path, NameOf(target.st_uid, ::getpwuid_r, &passwd::pw_name));
  }
  return QStringLiteral("%1 is in the group %2, or has access rights, which a new file in its place could not keep")
      .arg(path, NameOf(target.st_gid, ::getgrgid_r, &group::gr_name));
}

// Saves the finished temporary file's text by writing it over the target, for a target that a new
// file cannot replace: another user's file in a folder shared by a group, saved by a member of
// the group; a file with other names; a file in a folder the user may not write.
//
// Putting the temporary file in its place would take the file from its owner (it would become
// the saver's, in the saver's group, and the owner might no longer open it), split it from its
// other names, or cannot be done at all, and refusing would leave the group no way to save a
// plan whose owner made it writable for them. Writing over the file keeps its owner, group,
// mode, access list and names. It is not all or nothing, so it is journalled:
// - the room for the new text is taken first where the file system can reserve it, so that a
//   full disk or a spent quota stops the save before anything is changed;
// - the whole new text is linked as the file's journal (SaveJournal.h), on the disk before the
//   file is touched; an open of the file finds it should the writing over be cut short (a crash,
//   a failing disk), and gives its text in place of the file's;
// - where the room cannot be reserved, the text beyond the file's old end is written first, so
//   that a full disk stops the save while the old text is still whole, and cut off again;
// - the journal goes once the file holds the new text on the disk.
// Sets `untouched` to whether the file is as it was.
QString WriteOver(int handle, const QString& path, const struct stat& target, bool standIn, bool& untouched) {
  untouched = true;
  const auto refusedFor = [&](const QString& reason) {
    return WhyWrittenOver(path, target, standIn) +
           QStringLiteral("; it cannot be written over either: %1. It can be saved under another name.")
               .arg(reason);
  };
  const auto refused = [&](int error) { return refusedFor(SystemError(error)); };
  const auto cutShort = [&](const QString& reason, const QString& journal) {
    untouched = false;
    return QStringLiteral("%1 could not be written over: %2. It may hold part of the old text and part of the new; "
                          "the whole new text is kept in %3, and opening %1 gives it back.")
        .arg(path, reason, journal);
  };
  const SystemHandle from(::open(ProcPath(handle).constData(), O_RDONLY | O_CLOEXEC));
  if (!from.Valid()) return refused(errno);
  struct stat text {};
  if (::fstat(handle, &text) != 0) return refused(errno);
  // The journal is for whoever may open the file: in its group with its mode, or, where the
  // saver is not in that group, for nobody in the saver's.
  const bool inGroup = ::fchown(handle, static_cast<uid_t>(-1), target.st_gid) == 0;
  ::fchmod(handle, target.st_mode & (inGroup ? 0777 : 0707));
  const SystemHandle to(::open(Encoded(path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
  if (!to.Valid()) return refused(errno);
  bool reserved = text.st_size == 0;
  if (!reserved) {
    reserved = ::fallocate(to.Get(), FALLOC_FL_KEEP_SIZE, 0, text.st_size) == 0;
    if (!reserved && (errno == ENOSPC || errno == EDQUOT)) {
      const int error = errno;
      GiveBackRoom(to.Get(), target);
      return refused(error);
    }
  }
  const QString journal = PutJournal(handle, path);
  if (journal.isEmpty()) return refused(errno);
  Reached(WriteOverStep::JournalInPlace);

  const off_t head = reserved ? text.st_size : std::min(text.st_size, target.st_size);
  if (head < text.st_size) {
    QString error = CopyRange(from.Get(), to.Get(), head, text.st_size);
    if (error.isEmpty()) error = EndAt(to.Get(), text.st_size);
    if (!error.isEmpty()) {
      if (!EndAt(to.Get(), target.st_size).isEmpty()) return cutShort(error, journal);
      RemoveJournals(path);
      return refusedFor(error);
    }
  }
  QString error = CopyRange(from.Get(), to.Get(), 0, head / 2);
  if (error.isEmpty()) Reached(WriteOverStep::HalfWritten);
  if (error.isEmpty()) error = CopyRange(from.Get(), to.Get(), head / 2, head);
  if (error.isEmpty()) error = EndAt(to.Get(), text.st_size);
  if (!error.isEmpty()) return cutShort(error, journal);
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
  const QString standIn = JournalInOwnFolder(target);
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
    const QString error = SystemError(errno);
    Discard(file);
    return error;
  }
  // The save goes to the file a link names, as QSaveFile's does.
  const QString target = TargetOf(file);
  const bool standIn = target != file.fileName();
  const QString path = QFileInfo(target).canonicalFilePath();
  struct stat status {};
  const bool found = !path.isEmpty() && ::stat(Encoded(path).constData(), &status) == 0;
  if (standIn && !found) {
    Discard(file);
    return QStringLiteral("%1 is gone").arg(target);
  }
  if (handle < 0 || !found || !S_ISREG(status.st_mode)) {
    if (!file.commit()) return ErrorOf(file);
    return QString();
  }
  // One save of the file at a time; the file is looked at again once this one's turn comes.
  const FileLock lock(path, FileLock::Kind::Exclusive);
  if (lock.Handle() >= 0) ::fstat(lock.Handle(), &status);
  // The file it replaces keeps its owner, group, mode, access list and names: the new file is
  // given them first, or, where that cannot be, the file is written over (see WriteOver).
  if (standIn || status.st_nlink > 1 || !TakeOwnerAndMode(handle, lock.Handle(), status)) {
    const QString error = WriteOver(handle, path, status, standIn, asItWas);
    Discard(file);
    return error;
  }
  if (!file.commit()) return ErrorOf(file);
  // A journal left by an earlier save that was cut short is outdone by this one.
  RemoveJournals(path);
  return QString();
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
