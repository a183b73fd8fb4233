#include "RegularFile.h"

#include "SystemHandle.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace praxel {

QString KindOfFile(unsigned mode) {
  const char* kind = S_ISFIFO(mode)                   ? "a named pipe"
                     : S_ISDIR(mode)                  ? "a folder"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                     : S_ISSOCK(mode)                 ? "a socket"
                     : S_ISLNK(mode)                  ? "a link"
                     : S_ISREG(mode)                  ? "a file"
                                                      : "not a file";
  return QLatin1String(kind);
}

QString NotRegularKind(unsigned mode) { return QStringLiteral("Not a regular file (%1)").arg(KindOfFile(mode)); }

QString NotRegularFile(const QString& path) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0 || S_ISREG(status.st_mode)) return QString();
  return NotRegularKind(status.st_mode);
}

Opening OpenRegularFile(QFile& file, const QString& path, QString* error, int held) {
  // Only the regular file that was looked at is opened: a device is never opened (opening some
  // has effects of its own), nor a named pipe put at the name since (it would wait for a writer).
  // A file held open already (the one a lock is held on) is read through that handle.
  struct stat status {};
  const int handle = held >= 0 ? ::fcntl(held, F_DUPFD_CLOEXEC, 0) : OpenRegularAt(Encoded(path), O_RDONLY, true, status);
  if (handle < 0) {
    if (held < 0 && status.st_mode != 0 && !S_ISREG(status.st_mode)) {
      *error = NotRegularKind(status.st_mode);
      return Opening::NotRegular;
    }
    *error = path.isEmpty()         ? QStringLiteral("No file name specified")
             : errno == EWOULDBLOCK ? QStringLiteral("Another program holds the file, and it cannot be read until "
                                                     "that program lets it go")
                                    : qt_error_string(errno);
    return Opening::Failed;
  }
  if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
    *error = NotRegularKind(status.st_mode);
    ::close(handle);
    return Opening::NotRegular;
  }
  ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
  if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    *error = file.errorString();
    ::close(handle);
    return Opening::Failed;
  }
  return Opening::Opened;
}

}  // namespace praxel
