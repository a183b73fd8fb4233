#include "SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace praxel {

namespace {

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

// A file handle of the system's, closed when it goes.
class Handle {
 public:
  explicit Handle(int handle) : handle_(handle) {}
  ~Handle() {
    if (handle_ >= 0) ::close(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  int Get() const { return handle_; }
  bool Valid() const { return handle_ >= 0; }

 private:
  int handle_;
};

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

// Gives the finished temporary file the owner, group and mode of the file it is to replace.
// False when they cannot all be given: only root gives a file to another user, and a user gives
// it only to a group he is in.
bool TakeOwnerAndMode(int handle, const struct stat& target) {
  struct stat own {};
  if (::fstat(handle, &own) != 0) return false;
  if ((own.st_uid != target.st_uid || own.st_gid != target.st_gid) &&
      ::fchown(handle, target.st_uid, target.st_gid) != 0) {
    return false;
  }
  // After the owner: a change of owner clears the set-user and set-group bits.
  return ::fchmod(handle, target.st_mode & 07777) == 0;
}

// Links the finished temporary file under a free name beside `path`, with the same extension so
// that it opens as the file itself would: "plan (saved copy).pxa". Empty when it cannot, with
// errno saying why.
QString LinkBeside(int handle, const QString& path) {
  const QByteArray from = ProcPath(handle);
  const QFileInfo info(path);
  const QString extension = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
  for (int number = 1; number < 100; ++number) {
    const QString copy = number == 1 ? QStringLiteral(" (saved copy)") : QStringLiteral(" (saved copy %1)").arg(number);
    const QString name = info.dir().filePath(info.completeBaseName() + copy + extension);
    if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, QFile::encodeName(name).constData(), AT_SYMLINK_FOLLOW) == 0) {
      // The name reaches the disk before the file is written over, so that it outlives a crash.
      const Handle folder(::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      if (folder.Valid()) ::fsync(folder.Get());
      return name;
    }
    if (errno != EEXIST) return QString();
  }
  errno = EEXIST;
  return QString();
}

// Copies `from` over the start of `to`, cuts `to` there and syncs it. Returns the error, empty
// when done.
QString CopyOver(int from, int to) {
  QByteArray buffer(1 << 16, Qt::Uninitialized);
  off_t offset = 0;
  for (;;) {
    const ssize_t got = ::read(from, buffer.data(), static_cast<size_t>(buffer.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return SystemError(errno);
    if (got == 0) break;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::pwrite(to, buffer.constData() + done, static_cast<size_t>(got - done), offset);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return SystemError(put < 0 ? errno : EIO);
      done += put;
      offset += put;
    }
  }
  if (::ftruncate(to, offset) != 0 || ::fsync(to) != 0) return SystemError(errno);
  return QString();
}

// Saves the finished temporary file's text by writing it over the target, for a target whose
// owner or group the replacement cannot have: another user's file in a folder shared by a group,
// saved by a member of the group.
//
// Putting the temporary file in its place would take the file from its owner (it would become
// the saver's, in the saver's group, and the owner might no longer open it), and refusing would
// leave the group no way to save a plan whose owner made it writable for them. Writing over the
// file keeps its owner, group, mode and links, which is what that permission grants and what
// other editors do in this case. It is not all or nothing, so it is made safe in two steps:
// - the room for the new text is taken first, so that a full disk or a spent quota stops the
//   save before anything is changed;
// - a whole copy of the new text is linked beside the file, under a name that stays if the
//   writing over is cut short (a crash, a failing disk) and that the message names; it goes
//   once the file holds the new text on disk.
QString WriteOver(int handle, const QString& path, const struct stat& target) {
  const auto refused = [&](int error) {
    const QString whose =
        target.st_uid != ::geteuid()
            ? QStringLiteral("%1 is owned by %2, and saving a new file in its place would take it from them")
                  .arg(path, NameOf(target.st_uid, ::getpwuid_r, &passwd::pw_name))
            : QStringLiteral("%1 is in the group %2, which a new file in its place could not keep")
                  .arg(path, NameOf(target.st_gid, ::getgrgid_r, &group::gr_name));
    return whose + QStringLiteral("; it cannot be written over either: %1. The file is as it was; it can be "
                                  "saved under another name.")
                       .arg(SystemError(error));
  };
  const Handle from(::open(ProcPath(handle).constData(), O_RDONLY | O_CLOEXEC));
  if (!from.Valid()) return refused(errno);
  struct stat text {};
  if (::fstat(handle, &text) != 0) return refused(errno);
  // The copy kept beside the file is for whoever may open the file: in its group with its mode,
  // or, where the saver is not in that group, for nobody in the saver's.
  const bool inGroup = ::fchown(handle, static_cast<uid_t>(-1), target.st_gid) == 0;
  ::fchmod(handle, target.st_mode & (inGroup ? 0777 : 0707));
  const Handle to(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
  if (!to.Valid()) return refused(errno);
  if (text.st_size > 0 && ::fallocate(to.Get(), FALLOC_FL_KEEP_SIZE, 0, text.st_size) != 0 &&
      (errno == ENOSPC || errno == EDQUOT)) {
    return refused(errno);
  }
  const QString copy = LinkBeside(handle, path);
  if (copy.isEmpty()) return refused(errno);
  const QString error = CopyOver(from.Get(), to.Get());
  if (!error.isEmpty()) {
    return QStringLiteral("%1 could not be written over: %2. It may be cut short; the whole new text is kept in %3.")
        .arg(path, error, copy);
  }
  ::unlink(QFile::encodeName(copy).constData());
  return QString();
}

}  // namespace

bool OpenForSave(QSaveFile& file) { return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

bool WriteAll(QFileDevice& file, QByteArrayView bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const qint64 written = file.write(bytes.data() + done, bytes.size() - done);
    if (written <= 0) return false;
    done += static_cast<qsizetype>(written);
  }
  return true;
}

QString CommitSave(QSaveFile& file) {
  // A file system that learns of a full disk only when the text is synced says so here; one
  // that cannot sync (a device, a pipe) has nothing to lose by it.
  const int handle = file.handle();
  if (handle >= 0 && ::fsync(handle) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EROFS) {
    const QString error = SystemError(errno);
    Discard(file);
    return error;
  }
  // The file it replaces keeps its owner, group and mode: the new file is given them first, or,
  // where that cannot be, the file is written over (see WriteOver). The save goes to the file a
  // link names, as QSaveFile's does.
  struct stat target {};
  const QString path = QFileInfo(file.fileName()).canonicalFilePath();
  if (handle >= 0 && !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &target) == 0 &&
      S_ISREG(target.st_mode) && !TakeOwnerAndMode(handle, target)) {
    const QString error = WriteOver(handle, path, target);
    Discard(file);
    return error;
  }
  if (!file.commit()) return ErrorOf(file);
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
