#include "FileLock.h"

#include "SystemHandle.h"
#include "UserNames.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace praxel {

namespace {

constexpr int kTryEveryMilliseconds = 20;

bool SameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// The whole of a small file of the system's (/proc); empty when it cannot be read.
QByteArray SystemText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Who the process is: "process 1234 (pxtool) of the user alice", and whether it is stopped.
QString ProcessText(qint64 pid) {
  const QString folder = QStringLiteral("/proc/%1").arg(pid);
  struct stat status {};
  if (::stat(Encoded(folder).constData(), &status) != 0) return QStringLiteral("process %1").arg(pid);
  const QString name = QString::fromLocal8Bit(SystemText(folder + QStringLiteral("/comm")).trimmed());
  QString text = QStringLiteral("process %1").arg(pid);
  if (!name.isEmpty()) text += QStringLiteral(" (%1)").arg(name);
  text += QStringLiteral(" of the user %1").arg(UserName(status.st_uid));
  // The state follows the name in parentheses, which may hold anything.
  const QByteArray state = SystemText(folder + QStringLiteral("/stat"));
  const qsizetype close = state.lastIndexOf(')');
  if (close >= 0 && close + 2 < state.size() && (state[close + 2] == 'T' || state[close + 2] == 't')) {
    text += QStringLiteral(", which is stopped");
  }
  return text;
}

}  // namespace

// The system's table of locks (/proc/locks) names the holder: "N: FLOCK ADVISORY WRITE <pid>
// <major>:<minor>:<inode> ...", "N: LEASE ACTIVE WRITE ..." for a lease, a waiting one with "->"
// before its kind.
QString HolderOf(const struct stat& file, FileLock::Kind kind) {
  const QByteArray device = QByteArray::number(major(file.st_dev), 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(minor(file.st_dev), 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(static_cast<qulonglong>(file.st_ino));
  for (const QByteArray& line : SystemText(QStringLiteral("/proc/locks")).split('\n')) {
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() < 6 || fields[1] == "->" || fields[5] != device) continue;
    if (kind == FileLock::Kind::Shared && fields[3] != "WRITE") continue;
    bool number = false;
    const qint64 pid = fields[4].toLongLong(&number);
    if (number && pid > 0) return ProcessText(pid);
  }
  return QStringLiteral("another process");
}

FileLock::FileLock(const QString& path, Kind kind, const std::function<void()>& whileWaiting, int patience) {
  const QByteArray name = Encoded(path);
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    // Only the regular file that was looked at is opened (never a device or a named pipe put at
    // the name), and without waiting on another process's hold of it (a lease). Opened for writing
    // where it may be, for a file system that grants an exclusive lock only on such a file (NFS).
    struct stat named {};
    handle_ = kind == Kind::Exclusive ? OpenRegularAt(name, O_RDWR, true, named) : -1;
    if (handle_ < 0 && (kind == Kind::Shared || S_ISREG(named.st_mode))) {
      handle_ = OpenRegularAt(name, O_RDONLY, true, named);
    }
    if (handle_ < 0) {
      if (errno == EWOULDBLOCK && S_ISREG(named.st_mode)) {
        leased_ = true;
        holder_ = HolderOf(named, kind);
      }
      return;
    }
    int locked;
    while ((locked = ::flock(handle_, (kind == Kind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0 && errno == EWOULDBLOCK) {
      struct stat held {};
      ::fstat(handle_, &held);
      ::close(handle_);
      handle_ = -1;
      if (waited.elapsed() >= patience) {
        busy_ = true;
        holder_ = HolderOf(held, kind);
        return;
      }
      if (whileWaiting) whileWaiting();
      QThread::msleep(kTryEveryMilliseconds);
      continue;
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

QString InUseText(const QString& path, const FileLock& lock) {
  return QStringLiteral("%1 is in use by %2, and has been for more than %3 seconds")
      .arg(path, lock.Holder())
      .arg(FileLock::kPatienceMilliseconds / 1000);
}

}  // namespace praxel
