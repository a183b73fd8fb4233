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

// Opens the file that `looked` (a handle of LookAt's, or any open handle) names, with `access`
// (O_RDONLY, O_WRONLY or O_RDWR): that very file, whatever has taken its name since. It never waits
// on another process's hold of the file: where one holds a lease on it (F_SETLEASE), which an open
// would wait out for the kernel's lease-break time, it fails at once with EWOULDBLOCK. The handle
// is left non-blocking, which changes nothing for a regular file.
inline int OpenLookedAt(int looked, int access) {
  return ::open(ProcPath(looked).constData(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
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
  return OpenLookedAt(looked.Get(), access);
}

}  // namespace praxel
