#include "RegularFile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace praxel {

namespace {

QString NotRegularText(mode_t mode) {
  const char* kind = S_ISFIFO(mode)                   ? "a named pipe"
                     : S_ISDIR(mode)                  ? "a folder"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                     : S_ISSOCK(mode)                 ? "a socket"
                                                      : "not a file";
  return QStringLiteral("Not a regular file (%1)").arg(QLatin1String(kind));
}

}  // namespace

QString NotRegularFile(const QString& path) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0 || S_ISREG(status.st_mode)) return QString();
  return NotRegularText(status.st_mode);
}

Opening OpenRegularFile(QFile& file, const QString& path, QString* error, int held) {
  // A look before the opening: a device is never opened (opening some has effects of its own).
  // A file held open already is looked at as it was opened, below.
  if (held < 0) {
    if (QString reason = NotRegularFile(path); !reason.isEmpty()) {
      *error = reason;
      return Opening::NotRegular;
    }
  }
  // Without waiting, in case a named pipe took the name since; the look that counts is at what
  // was opened.
  const int handle = held >= 0 ? ::fcntl(held, F_DUPFD_CLOEXEC, 0)
                               : ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (handle < 0) {
    *error = path.isEmpty() ? QStringLiteral("No file name specified") : qt_error_string(errno);
    return Opening::Failed;
  }
  struct stat status {};
  if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
    *error = NotRegularText(status.st_mode);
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
