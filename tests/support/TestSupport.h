#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <ostream>

// Lets GoogleTest print Qt strings in its failure messages.
void PrintTo(const QString& text, std::ostream* out);

namespace testsupport {

// How long a test lets events run while it waits for what a window does (a timer's tick, a solve
// in the event loop): ample for a busy machine, so that only an event that never comes fails a
// test. The wait ends as soon as the event comes.
inline constexpr int kEventPatienceMilliseconds = 120'000;
// How long a test waits for a program it started (pxtool, a PDF reader, a shell) before it calls
// it hung: ample for a busy machine, so that only a program that never ends fails a test.
inline constexpr int kProgramPatienceMilliseconds = 600'000;

// The fresh folder that PRAXEL_HOME names for this test program.
QString ProgramDataFolder();
// Empties that folder, so a test sees only the files it makes.
void ClearProgramDataFolder();
// The whole content of a file as text (empty when it does not exist).
QString ReadTextFile(const QString& path);
// The whole content of a file (empty when it does not exist), and a file made of bytes.
QByteArray ReadFileBytes(const QString& path);
void WriteFileBytes(const QString& path, const QByteArray& bytes);
// A file of that name in the program data folder.
QString DataFolderPath(const QString& name);
// Midnight of that day as an OLE day number.
double OleDay(int year, int month, int day);

// The locale every test starts in: en_US, or the one PRAXEL_TEST_LOCALE names ("C.UTF-8",
// "de_DE.UTF-8"), so that the window tests can run again in the locale of a fresh machine.
QLocale TestLocale();
// True when the tests run in the pinned en_US locale; tests that check en_US texts word for word
// pin it themselves with a LocaleScope.
bool InPinnedLocale();

// Sets the user's locale for one scope and puts the previous one back.
class LocaleScope {
 public:
  explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
  explicit LocaleScope(const char* name) : LocaleScope(QLocale(QString::fromLatin1(name))) {}
  ~LocaleScope() { QLocale::setDefault(saved_); }
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;

 private:
  QLocale saved_;
};

// Sets the C library's locale (LC_ALL) for one scope, as a desktop session's LANG sets it for
// the program, and puts the previous one back. Fails the test when the locale is not installed
// (scripts/setup.sh generates de_DE.UTF-8 and fr_FR.UTF-8).
class CLibraryLocaleScope {
 public:
  explicit CLibraryLocaleScope(const char* name);
  ~CLibraryLocaleScope();
  CLibraryLocaleScope(const CLibraryLocaleScope&) = delete;
  CLibraryLocaleScope& operator=(const CLibraryLocaleScope&) = delete;

 private:
  QByteArray saved_;
};

// Sets the process's umask for one scope and puts the previous one back.
class UmaskScope {
 public:
  explicit UmaskScope(unsigned mask);
  ~UmaskScope();
  UmaskScope(const UmaskScope&) = delete;
  UmaskScope& operator=(const UmaskScope&) = delete;

 private:
  unsigned saved_;
};

// The permission bits of a file or folder (-1 when it does not exist).
int ModeOf(const QString& path);

}  // namespace testsupport
