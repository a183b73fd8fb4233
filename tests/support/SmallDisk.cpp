/*
 * Gives tests a small mounted file system in a temporary folder. A tmpfs is mounted straight
 * through the mount call; an image file is formatted by mkfs and loop-mounted with the mount
 * program. The constructor sets mounted_, or the reason in whyNot_, and the destructor detaches
 * the mount. Path, Free, LeaveFree and MakeReadOnly all work on folder_ and are meaningful only
 * once Mounted() is true.
 */
#include "SmallDisk.h"

#include "TestSupport.h"

#include <QFile>
#include <QProcess>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// LeaveFree's own file, found again by name so that a second call can remove the first call's
// fill.
const char kFillName[] = "fill.bin";

// Runs a system program; False (and why in `whyNot`) when it fails.
bool Run(const QString& program, const QStringList& arguments, QString& whyNot) {
  QProcess process;
  // Merged channels keep what the program said, whether it went to standard output or error.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  // Success needs all three: ended within the patience, ended normally, exit code 0.
  if (process.waitForFinished(testsupport::kProgramPatienceMilliseconds) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) {
    return true;
  }
  // What the program said, else why it did not run or end.
  const QString said = QString::fromLocal8Bit(process.readAll()).trimmed();
  // For example: "mount -o loop,ro disk.img /tmp/x failed: " followed by what mount printed.
  whyNot = QStringLiteral("%1 %2 failed: %3")
               .arg(program, arguments.join(QLatin1Char(' ')), said.isEmpty() ? process.errorString() : said);
  return false;
}

}  // namespace

SmallDisk::SmallDisk(qint64 size, Kind kind, const QString& options) : kind_(kind) {
  if (::geteuid() != 0) {
    whyNot_ = QStringLiteral("a small file system can be mounted only by root");
    return;
  }
  if (!folder_.isValid()) {
    whyNot_ = QStringLiteral("no temporary folder to mount on");
    return;
  }
  if (kind != Kind::Memory) {
    // 1 KB blocks and no room kept for root: the disk fills to the byte the tests ask.
    const QString image = image_.filePath(QStringLiteral("disk.img"));
    QFile file(image);
    // The image is made exactly `size` bytes, so the file system made on it is that size.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size)) {
      whyNot_ = QStringLiteral("no image file for a small disk");
      return;
    }
    file.close();
    // mkfs.vfat takes only the image; for ext, -q is quiet, -F formats a plain file, -m 0 reserves
    // nothing and -b 1024 sets the block size.
    const bool made =
        kind == Kind::Fat
            ? Run(QStringLiteral("mkfs.vfat"), {image}, whyNot_)
            : Run(kind == Kind::Ext3 ? QStringLiteral("mkfs.ext3") : QStringLiteral("mkfs.ext4"),
                  {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-m"), QStringLiteral("0"),
                   QStringLiteral("-b"), QStringLiteral("1024"), image},
                  whyNot_);
    // Extra options follow "loop": "ro" gives "loop,ro".
    const QString mountOptions = options.isEmpty() ? QStringLiteral("loop") : QStringLiteral("loop,") + options;
    mounted_ = made && Run(QStringLiteral("mount"), {QStringLiteral("-o"), mountOptions, image, folder_.path()}, whyNot_);
    // The exFAT attempt is made only when the FAT image was formatted but would not mount.
    if (!mounted_ && made && kind == Kind::Fat) {
      // A kernel without FAT: exFAT through FUSE, which has no owners or hard links either.
      QString exfatWhyNot;
      mounted_ = Run(QStringLiteral("mkfs.exfat"), {image}, exfatWhyNot) &&
                 Run(QStringLiteral("mount"),
                     {QStringLiteral("-t"), QStringLiteral("exfat-fuse"), QStringLiteral("-o"),
                      mountOptions + QStringLiteral(",allow_other"), image, folder_.path()},
                     exfatWhyNot);
      // Both failures are kept, so the skip message tells why each way did not work.
      if (!mounted_) whyNot_ += QStringLiteral("; ") + exfatWhyNot;
    }
    return;
  }
  // The tmpfs size goes in as mount data: the default 64 KB gives "size=65536".
  const QByteArray sized = "size=" + QByteArray::number(size);
  if (::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", 0, sized.constData()) != 0) {
    whyNot_ = QStringLiteral("a tmpfs cannot be mounted here: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    return;
  }
  mounted_ = true;
}

SmallDisk::~SmallDisk() {
  // MNT_DETACH unmounts lazily, so a file a test left open does not keep the mount in place.
  if (mounted_) ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
}

QString SmallDisk::Path(const QString& name) const { return folder_.path() + QLatin1Char('/') + name; }

qint64 SmallDisk::Free() const {
  struct statvfs info {};
  if (::statvfs(QFile::encodeName(folder_.path()).constData(), &info) != 0) return -1;
  // Free blocks an unprivileged user may use, times the fragment size.
  return static_cast<qint64>(info.f_bavail) * static_cast<qint64>(info.f_frsize);
}

void SmallDisk::LeaveFree(qint64 room) {
  QFile fill(Path(QLatin1String(kFillName)));
  // The earlier fill goes first, so its room is free again before counting.
  fill.remove();
  if (!fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
  const QByteArray page(4096, '\0');
  // Unbuffered writes reach the file system before Free() is read again; each write is at most one
  // page, less when the excess is smaller, and a write that fails (the disk full) ends the loop.
  while (Free() > room) {
    const qint64 excess = Free() - room;
    if (fill.write(page.constData(), std::min<qint64>(excess, page.size())) <= 0) break;
  }
}

bool SmallDisk::MakeReadOnly() {
  // A remount read-only; a tmpfs is named with its source and type, an image's mount with neither.
  return mounted_ && ::mount(kind_ == Kind::Memory ? "tmpfs" : nullptr, QFile::encodeName(folder_.path()).constData(),
                             kind_ == Kind::Memory ? "tmpfs" : nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}
