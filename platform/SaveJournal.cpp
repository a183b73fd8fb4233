#include "SaveJournal.h"

#include "ProgramInfo.h"
#include "SystemHandle.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace praxel {

namespace {

// The path of the file itself: through links to the file they name, as a save writes it.
QString FilePathOf(const QString& path) {
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

int OpenToRead(const QString& path) {
  return ::open(Encoded(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

bool SameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Reads up to `size` bytes; fewer only at the end of the file. -1 on an error.
ssize_t ReadFully(int handle, char* into, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t got = ::read(handle, into + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

// Whether the two files hold the same bytes; False also when either cannot be read.
bool SameText(const QString& one, const QString& other) {
  const SystemHandle firstFile(OpenToRead(one));
  const SystemHandle secondFile(OpenToRead(other));
  const int first = firstFile.Get();
  const int second = secondFile.Get();
  bool same = firstFile.Valid() && secondFile.Valid();
  struct stat firstStatus {}, secondStatus {};
  same = same && ::fstat(first, &firstStatus) == 0 && ::fstat(second, &secondStatus) == 0 &&
         firstStatus.st_size == secondStatus.st_size;
  if (same) {
    std::vector<char> a(1 << 20), b(1 << 20);
    for (;;) {
      const ssize_t gotA = ReadFully(first, a.data(), a.size());
      const ssize_t gotB = ReadFully(second, b.data(), b.size());
      if (gotA < 0 || gotA != gotB || std::memcmp(a.data(), b.data(), static_cast<size_t>(gotA)) != 0) {
        same = false;
        break;
      }
      if (gotA == 0) break;
    }
  }
  return same;
}

// Whether the file's access list (ACL) lets the user `uid` or the group `gid` write it. The list
// as the system keeps it: a version (2), then entries of a tag, permissions and a number.
bool AccessListLetsWrite(const QString& path, uid_t uid, gid_t gid) {
  char list[4096];
  const ssize_t size = ::getxattr(Encoded(path).constData(), "system.posix_acl_access", list, sizeof list);
  if (size < 4) return false;
  constexpr std::uint16_t kUser = 0x02, kGroup = 0x08, kMask = 0x10, kWrite = 0x02;
  bool named = false;
  std::uint16_t mask = 0x07;
  for (ssize_t at = 4; at + 8 <= size; at += 8) {
    std::uint16_t tag, permissions;
    std::uint32_t id;
    std::memcpy(&tag, list + at, 2);
    std::memcpy(&permissions, list + at + 2, 2);
    std::memcpy(&id, list + at + 4, 4);
    if (tag == kMask) mask = permissions;
    if ((permissions & kWrite) != 0 && ((tag == kUser && id == uid) || (tag == kGroup && id == gid))) named = true;
  }
  return named && (mask & kWrite) != 0;
}

// Whether `journal` is a regular file that a save of `path` may have left: one made by someone
// who may write the file (its owner, root, a member of its group where the group may write it, a
// user or group its access list lets write it, anyone where all may), so that nobody who may only
// make files beside a plan can have his text opened in its place.
bool MayBeJournalOf(const QString& journal, const QString& path) {
  struct stat status {}, file {};
  if (::lstat(Encoded(journal).constData(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  if (::stat(Encoded(path).constData(), &file) != 0) return false;
  return status.st_uid == file.st_uid || status.st_uid == 0 || (file.st_mode & S_IWOTH) != 0 ||
         ((file.st_mode & S_IWGRP) != 0 && status.st_gid == file.st_gid) ||
         AccessListLetsWrite(path, status.st_uid, status.st_gid);
}

}  // namespace

QString JournalBeside(const QString& path) { return FilePathOf(path) + QStringLiteral(".saving"); }

QString JournalInOwnFolder(const QString& path) {
  const QString file = FilePathOf(path);
  // Named by the whole path, so that plans of one name in different folders keep apart.
  const QByteArray hash = QCryptographicHash::hash(Encoded(file), QCryptographicHash::Sha256).toHex().left(16);
  return QDir(ProgramDataFolder()).filePath(QStringLiteral("saving/%1-%2.saving")
                                                .arg(QString::fromLatin1(hash), QFileInfo(file).fileName()));
}

FileLock::FileLock(const QString& path, Kind kind) {
  const QByteArray name = Encoded(path);
  for (;;) {
    struct stat named {};
    if (::stat(name.constData(), &named) != 0 || !S_ISREG(named.st_mode)) return;
    // Opened for writing where it may be, for a file system that grants an exclusive lock only
    // on such a file (NFS).
    handle_ = kind == Kind::Exclusive ? ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK) : -1;
    if (handle_ < 0) handle_ = OpenToRead(path);
    if (handle_ < 0) return;
    int locked;
    while ((locked = ::flock(handle_, kind == Kind::Exclusive ? LOCK_EX : LOCK_SH)) != 0 && errno == EINTR) {
    }
    // A file system without locks (or one that refuses them to a reader) is used unlocked.
    if (locked != 0) return;
    // Granted on the file the path still names: done. A save put a new file in its place while
    // this one waited: the lock is taken again, on that one.
    struct stat held {};
    if (::fstat(handle_, &held) == 0 && ::stat(name.constData(), &named) == 0 && SameFile(held, named)) return;
    ::close(handle_);
    handle_ = -1;
  }
}

FileLock::~FileLock() {
  if (handle_ >= 0) ::close(handle_);
}

QString InterruptedSaveOf(const QString& path) {
  for (const QString& journal : {JournalBeside(path), JournalInOwnFolder(path)}) {
    if (!MayBeJournalOf(journal, path)) continue;
    if (!SameText(journal, path)) return journal;
    // The save wrote the whole text and ended before it took its journal away.
    ::unlink(Encoded(journal).constData());
  }
  return QString();
}

void RemoveJournals(const QString& path) {
  for (const QString& journal : {JournalBeside(path), JournalInOwnFolder(path)}) {
    if (::unlink(Encoded(journal).constData()) == 0) SyncFolderOf(journal);
  }
}

void SyncFolderOf(const QString& path) {
  const SystemHandle folder(::open(Encoded(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Valid()) ::fsync(folder.Get());
}

}  // namespace praxel
