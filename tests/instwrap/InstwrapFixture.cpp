/*
 * Supplies the common ground of the instwrap tests: a temporary root into which HOME and the XDG
 * folders are pointed, helpers that write and read files under it, and builders for an installed
 * prefix and an update medium. SetUp saves each variable it changes and TearDown puts them back,
 * so one test's environment never reaches the next. RunProgram starts an outside program, and
 * ScriptedPrompts records what an update tells or asks instead of showing it.
 */
#include "InstwrapFixture.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

ProgramRun RunProgram(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  ProgramRun run;
  // exitCode changes only when the program ended by itself within the patience time; a crash or a
  // timeout leaves the value ProgramRun starts with.
  if (process.waitForFinished(testsupport::kProgramPatienceMilliseconds) && process.exitStatus() == QProcess::NormalExit) run.exitCode = process.exitCode();
  run.output = QString::fromLocal8Bit(process.readAll()).trimmed();
  return run;
}

void ScriptedPrompts::Tell(const QString& text, const QString& title, instwrap::PromptIcon icon) {
  told.append({text, title, icon});
}

bool ScriptedPrompts::AskYesNo(const QString& text, const QString& title) {
  questions.append(title + QStringLiteral(": ") + text);
  // Answers are taken in order; once the list runs out, every question is answered no.
  return answers.isEmpty() ? false : answers.takeFirst();
}

namespace {

const char* const kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS",
                                  "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION"};

}  // namespace

void InstwrapFixture::SetUp() {
  ASSERT_TRUE(root_.isValid());
  // An unset variable is saved as a null array, so TearDown unsets it again instead of leaving it
  // set to empty.
  for (const char* name : kVariables) savedEnvironment_.insert(name, qgetenv(name));
  qputenv("HOME", Path(QStringLiteral("home")).toLocal8Bit());
  qputenv("XDG_DATA_HOME", Path(QStringLiteral("home/.local/share")).toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", Path(QStringLiteral("home/.config")).toLocal8Bit());
  qputenv("XDG_DATA_DIRS", Path(QStringLiteral("prefix/share")).toLocal8Bit());
  qputenv("XDG_CONFIG_DIRS", Path(QStringLiteral("etc/xdg")).toLocal8Bit());
  // Removed so that DesktopFolders::FromEnvironment sees no desktop session of the machine running
  // the tests.
  qunsetenv("XDG_CURRENT_DESKTOP");
  qunsetenv("DESKTOP_SESSION");
  QDir().mkpath(Path(QStringLiteral("home")));
  QDir().mkpath(Path(QStringLiteral("media")));
}

void InstwrapFixture::TearDown() {
  for (auto it = savedEnvironment_.cbegin(); it != savedEnvironment_.cend(); ++it) {
    if (it.value().isNull()) {
      qunsetenv(it.key().constData());
    } else {
      qputenv(it.key().constData(), it.value());
    }
  }
}

QString InstwrapFixture::Path(const QString& relative) const { return root_.filePath(relative); }

void InstwrapFixture::Write(const QString& relative, const QByteArray& bytes) const {
  const QString path = Path(relative);
  // Parent folders are made first, so a test can write under media or prefix without preparing
  // them.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

QByteArray InstwrapFixture::Read(const QString& relative) const {
  QFile file(Path(relative));
  // A missing or unreadable file reads as an empty array, which the tests compare against.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void InstwrapFixture::InstallPrefix(const QMap<QString, QByteArray>& binFiles, const QMap<QString, QByteArray>& libFiles,
                                    const QByteArray& versions) {
  for (auto it = binFiles.cbegin(); it != binFiles.cend(); ++it) Write(QStringLiteral("prefix/bin/") + it.key(), it.value());
  for (auto it = libFiles.cbegin(); it != libFiles.cend(); ++it) Write(QStringLiteral("prefix/lib/") + it.key(), it.value());
  // The program-path record holds the full path of prefix/bin/praxel and a newline; Load finds the
  // target folder, prefix/bin, through it.
  Write(QStringLiteral("prefix/share/praxel/program-path"), (Path(QStringLiteral("prefix/bin/praxel")) + "\n").toUtf8());
  Write(QStringLiteral("prefix/share/praxel/versions"), versions);
}

void InstwrapFixture::WriteMedia(const QByteArray& setupList, const QMap<QString, QByteArray>& files) {
  Write(QStringLiteral("media/Setup.lst"), setupList);
  for (auto it = files.cbegin(); it != files.cend(); ++it) Write(QStringLiteral("media/") + it.key(), it.value());
}

instwrap::DesktopFolders InstwrapFixture::Desktop() const { return instwrap::DesktopFolders::FromEnvironment(); }

QStringList InstwrapFixture::UpdateArguments() const {
  // The medium's folder with a trailing slash, then the path of the log the update writes first.
  return {Path(QStringLiteral("media")) + QLatin1Char('/'), Path(QStringLiteral("update.tmp"))};
}
