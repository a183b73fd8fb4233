/*
 * Helpers shared by the test programs: the locale taken from PRAXEL_TEST_LOCALE, the program data
 * folder from PRAXEL_HOME, file reads and writes that report failure through GoogleTest, and
 * scopes that put the C library's locale and the umask back when they end.
 */
#include "TestSupport.h"

#include "OleDate.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <clocale>

#include <sys/stat.h>

// The quotes show empty strings and outer blanks in a failure message.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace testsupport {

QLocale TestLocale() {
  const QString name = qEnvironmentVariable("PRAXEL_TEST_LOCALE");
  // Unset or empty means en_US; any other name is parsed by QLocale.
  return name.isEmpty() ? QLocale(QLocale::English, QLocale::UnitedStates) : QLocale(name);
}

bool InPinnedLocale() { return qEnvironmentVariableIsEmpty("PRAXEL_TEST_LOCALE"); }

QString ProgramDataFolder() { return qEnvironmentVariable("PRAXEL_HOME"); }

void ClearProgramDataFolder() {
  // Never the working folder: a case that failed before it put PRAXEL_HOME back leaves it unset.
  const QString path = ProgramDataFolder();
  // A relative path would clear a folder under the working folder.
  if (path.isEmpty() || QDir::isRelativePath(path)) {
    ADD_FAILURE() << "PRAXEL_HOME is not a folder of the test's own: \"" << path.toStdString() << '"';
    return;
  }
  // The folder itself stays, as private as it was made.
  const QDir folder(path);
  // mkpath makes the folder again if a test removed it.
  QDir().mkpath(folder.path());
  for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    // A link to a folder is removed as a link, leaving what it points to.
    if (entry.isDir() && !entry.isSymLink()) {
      QDir(entry.filePath()).removeRecursively();
    } else {
      QFile::remove(entry.filePath());
    }
  }
}

QString ReadTextFile(const QString& path) { return QString::fromUtf8(ReadFileBytes(path)); }

QByteArray ReadFileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFileBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // A short write fails the test too.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    ADD_FAILURE() << "cannot write " << path.toStdString();
  }
}

QString DataFolderPath(const QString& name) { return ProgramDataFolder() + QLatin1Char('/') + name; }

double OleDay(int year, int month, int day) { return praxel::ToOleDate(QDate(year, month, day)); }

// setlocale with null gives the current name; it is copied because a later setlocale call may
// overwrite it.
CLibraryLocaleScope::CLibraryLocaleScope(const char* name) : saved_(std::setlocale(LC_ALL, nullptr)) {
  if (std::setlocale(LC_ALL, name) == nullptr) ADD_FAILURE() << "the locale " << name << " is not installed";
}

CLibraryLocaleScope::~CLibraryLocaleScope() { std::setlocale(LC_ALL, saved_.constData()); }

// umask returns the mask it replaces; the destructor sets that one again.
UmaskScope::UmaskScope(unsigned mask) : saved_(::umask(mask)) {}

UmaskScope::~UmaskScope() { ::umask(saved_); }

int ModeOf(const QString& path) {
  struct stat status {};
  // 07777 keeps the setuid, setgid and sticky bits with the permissions, and drops the file type.
  return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? static_cast<int>(status.st_mode & 07777) : -1;
}

}  // namespace testsupport
