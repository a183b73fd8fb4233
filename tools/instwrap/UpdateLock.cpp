#include "UpdateLock.h"

#include <QByteArray>
#include <QFile>
#include <QtGlobal>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace instwrap {

namespace {

// The first line of the lock file, which its holder wrote.
QString ReadHolder(int fd) {
  QByteArray bytes(4096, '\0');
  const ssize_t size = ::pread(fd, bytes.data(), bytes.size(), 0);
  if (size <= 0) return QString();
  bytes.truncate(size);
  return QString::fromUtf8(bytes.left(bytes.indexOf('\n'))).trimmed();
}

}  // namespace

UpdateLock::Result UpdateLock::Take(const QString& path, const QString& holder, QString& detail) {
  Release();
  detail.clear();
  // A link planted at the lock's name is not followed, and a pipe or a device there is not waited on.
  const int fd =
      ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    detail = qt_error_string(errno);
    return Result::Failed;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    detail = QStringLiteral("it is not a regular file");
    ::close(fd);
    return Result::Failed;
  }
  int locked = 0;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const bool busy = errno == EWOULDBLOCK;
    detail = !busy ? qt_error_string(errno) : status.st_nlink == 1 ? ReadHolder(fd) : QString();
    ::close(fd);
    return busy ? Result::Busy : Result::Failed;
  }
  // The holder line only explains a refusal: the lock stands whether or not it is written. A file
  // with another name elsewhere (a hard link planted here) is locked but never written, so that the
  // lock cannot empty a file of someone else's.
  ownsContent_ = status.st_nlink == 1;
  const QByteArray line = holder.toUtf8() + '\n';
  if (ownsContent_ && ::ftruncate(fd, 0) == 0 && ::pwrite(fd, line.constData(), line.size(), 0) < 0) {
    (void)::ftruncate(fd, 0);
  }
  fd_ = fd;
  return Result::Taken;
}

void UpdateLock::Release() {
  if (fd_ < 0) return;
  if (ownsContent_) (void)::ftruncate(fd_, 0);
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace instwrap
