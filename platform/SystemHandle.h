#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// What the file layer's calls of the system share: a path in the system's encoding, a handle that
// is closed when it goes, and the one way a file at a path is opened: looked at first through a
// handle that opens nothing, then that very file opened, never waiting on another holder of it.
namespace praxel {

inline QByteArray Encoded(const QString& path) { return QFile::encodeName(path); }

// The entry in /proc that reaches an open file, also one with no name of its own (a temporary
// file may have none), or one whose name has since gone to another.
inline QByteArray ProcPath(int handle) { return "/proc/self/fd/" + QByteArray::number(handle); }

// A file handle of the system's (invalid below 0), closed when it goes.
class SystemHandle {
 public:
  explicit SystemHandle(int handle) : handle_(handle) {}
  ~SystemHandle() {
    if (handle_ >= 0) ::close(handle_);
  }
  SystemHandle(const SystemHandle&) = delete;
  SystemHandle& operator=(const SystemHandle&) = delete;
  int Get() const { return handle_; }
  bool Valid() const { return handle_ >= 0; }

 private:
  int handle_;
};

// A handle that names the file at `name` without opening it (O_PATH): looking at it through the
// handle opens no device and waits on no named pipe. `followLinks`: the file a link names, else the
// link itself. Invalid, with errno set, when nothing is there.
inline int LookAt(const QByteArray& name, bool followLinks) {
  return ::open(name.constData(), O_PATH | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
}

// Whether the system's /proc is missing (a chroot, a small container): no open file can be reached
// through it then.
inline bool ProcMissing() { return ::access("/proc/self/fd", X_OK) != 0; }

// Opens again, with `access`, the file that `looked` names where there is no /proc: the handle
// itself where it was opened for that already; else the file at `name` (not through a link at
// the name where `followLinks` is false), never waiting, and only where that is still the file
// looked at (the same device and number): one put at the name since is closed at once, never read
// or written, and the open fails (ENOENT). Without /proc that is as near as an open can come to
// the very file looked at: a file swapped in between the look and the open is opened for that
// moment.
inline int OpenAgainWithoutProc(int looked, int access, const QByteArray& name, bool followLinks) {
  struct stat lookedAt {};
  if (::fstat(looked, &lookedAt) != 0) return -1;
  const int flags = ::fcntl(looked, F_GETFL);
  if (flags >= 0 && (flags & O_PATH) == 0 && ((flags & O_ACCMODE) == O_RDWR || (flags & O_ACCMODE) == access)) {
    return ::fcntl(looked, F_DUPFD_CLOEXEC, 0);
  }
  if (name.isEmpty()) {
    errno = ENOENT;
    return -1;
  }
  const int opened =
      ::open(name.constData(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
  if (opened < 0) return -1;
  struct stat found {};
  if (::fstat(opened, &found) != 0 || found.st_dev != lookedAt.st_dev || found.st_ino != lookedAt.st_ino) {
    ::close(opened);
    errno = ENOENT;
    return -1;
  }
  return opened;
}

// Opens the file that `looked` (a handle of LookAt's of `name`, or any open handle of it) names,
// with `access` (O_RDONLY, O_WRONLY or O_RDWR): that very file, whatever has taken its name since.
// It never waits on another process's hold of the file: where one holds a lease on it
// (F_SETLEASE), which an open would wait out for the kernel's lease-break time, it fails at once
// with EWOULDBLOCK. The handle is left non-blocking, which changes nothing for a regular file.
// Where the system has no /proc, as OpenAgainWithoutProc does.
inline int OpenLookedAt(int looked, int access, const QByteArray& name, bool followLinks) {
  const int opened = ::open(ProcPath(looked).constData(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (opened >= 0 || errno != ENOENT || !ProcMissing()) return opened;
  return OpenAgainWithoutProc(looked, access, name, followLinks);
}

// Opens the regular file at `name` with `access`, as OpenLookedAt does, having looked at it first:
// anything else at the name (a device, a named pipe, a socket, a folder; a link, where links are not
// followed) is never opened. -1 where nothing was opened, with errno set, and `found` saying what
// was there (st_mode 0 where nothing was).
inline int OpenRegularAt(const QByteArray& name, int access, bool followLinks, struct stat& found) {
  found = {};
  const SystemHandle looked(LookAt(name, followLinks));
  if (!looked.Valid()) return -1;
  if (::fstat(looked.Get(), &found) != 0) return -1;
  if (!S_ISREG(found.st_mode)) {
    errno = S_ISDIR(found.st_mode) ? EISDIR : EINVAL;
    return -1;
  }
  return OpenLookedAt(looked.Get(), access, name, followLinks);
}

}  // namespace praxel
