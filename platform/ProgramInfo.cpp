#include "ProgramInfo.h"

#include "praxel_version.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace praxel {

namespace {

// Makes the folder and the missing folders above it, each for the user alone (0700), as the
// user's data folder is made.
void MakePrivateFolder(const QString& folder) {
  if (QFileInfo(folder).isDir()) return;
  const QString above = QFileInfo(folder).absolutePath();
  if (above != folder) MakePrivateFolder(above);
  ::mkdir(QFile::encodeName(folder).constData(), 0700);
}

}  // namespace

// The folder holds the backups of every plan the user opens, private ones too, so it is made for
// the user alone. Earlier versions made the usual folder open to everyone (0755); it is the
// program's own, so it is closed when found so. A folder named by PRAXEL_HOME was chosen by the
// user and may hold other things, so its mode stays as the user set it.
QString ProgramDataFolder() {
  QString folder = qEnvironmentVariable("PRAXEL_HOME");
  const bool chosen = !folder.isEmpty();
  if (!chosen) {
    folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Praxel");
  }
  folder = QDir::cleanPath(folder);
  MakePrivateFolder(QDir(folder).absolutePath());
  const QByteArray name = QFile::encodeName(folder);
  struct stat made {};
  if (!chosen && ::stat(name.constData(), &made) == 0 && S_ISDIR(made.st_mode) && made.st_uid == ::geteuid() &&
      (made.st_mode & 077) != 0) {
    ::chmod(name.constData(), made.st_mode & 07700);
  }
  return folder;
}

QString ProgramFilePath() { return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(); }

QString ModuleFilePath(const void* address) {
  Dl_info info{};
  if (dladdr(address, &info) != 0 && info.dli_fname != nullptr) {
    const QString name = QFile::decodeName(info.dli_fname);
    // A shared library is named by its absolute load path; the main program may be named by
    // however it was started, so it is asked for by its link in /proc instead.
    if (QDir::isAbsolutePath(name)) return QFileInfo(name).canonicalFilePath();
  }
  return ProgramFilePath();
}

ProgramVersion CurrentVersion() {
  return {PRAXEL_VERSION_MAJOR, PRAXEL_VERSION_MINOR, PRAXEL_VERSION_PATCH};
}

QString VersionText(const ProgramVersion& version) {
  return QStringLiteral("%1.%2%3").arg(version.major).arg(version.minor).arg(version.revision);
}

QDateTime FileChangeDate(const QString& path) {
  const QFileInfo info(path);
  return info.exists() ? info.lastModified() : QDateTime();
}

}  // namespace praxel
