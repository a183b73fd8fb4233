/*
 * Updates or first installs Praxel from the files in `listFolder_`. Load reads the program path
 * record; when there is none, it runs the setup program named in the setup list and registers the
 * installation with the desktop if one then exists, returning false either way. Otherwise Load
 * takes the source folder and the log path from the command line, takes the update lock before
 * opening the log, and sets up the installer. Update passes each line of the setup list to
 * InstallFile, which checks the names, asks the installer where the file goes, installs it and
 * collects the failures. FinishLog, called at the end of Update or by Cancel, closes the log,
 * moves it into the record folder and releases the lock, so Load must have returned true before
 * Update or Cancel is called.
 */
#include "Instwrap.h"

#include "CommandLine.h"
#include "DesktopRegistration.h"
#include "RegularFile.h"
#include "SetupList.h"
#include "VersionRecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace instwrap {

namespace {

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// Why an install answered `result`, for the user.
QString InstallFailure(int result, const QString& folder) {
  // The bits are checked in this order and only the first match is told: 0x10800 (cannot read and
  // cannot create) reads as "cannot be read from the source folder".
  if ((result & InstallSourceNotRegular) != 0) {
    return QStringLiteral("was refused: in the source folder it is not a regular file (a link, a folder, a pipe or a device)");
  }
  if ((result & InstallCannotReadSource) != 0) return QStringLiteral("cannot be read from the source folder");
  if ((result & (InstallCannotCreate | InstallCannotRename)) != 0) {
    return QStringLiteral("cannot be written to %1").arg(folder);
  }
  // Any other bits are shown as a number: InstallMismatch alone gives "result 2".
  return QStringLiteral("was not installed (result %1)").arg(result);
}

}  // namespace

Instwrap::Instwrap(QStringList arguments, QString listFolder, DesktopFolders desktop, Prompts& prompts)
    : arguments_(std::move(arguments)), listFolder_(std::move(listFolder)), desktop_(std::move(desktop)),
      prompts_(prompts) {}

Instwrap::~Instwrap() = default;

bool Instwrap::Load() {
  GetInstalledPath(installation_);
  // No record, or one naming no program file, means nothing is installed yet: setup runs, and the
  // record is read again to learn whether it installed Praxel.
  if (installation_.targetPath.isEmpty()) {
    RunSetup();
    GetInstalledPath(installation_);
    // Registration runs only when setup left a record behind; no update follows a setup in the
    // same run.
    if (!installation_.targetPath.isEmpty()) RegisterInstall();
    return false;
  }

  commandLine_ = JoinCommandLine(arguments_).trimmed();
  // The first argument is the folder of the new files, without a trailing slash; the second is the
  // path of the log.
  sourcePath_ = WithoutTrailingSlash(NextArgument(commandLine_));
  logFile_ = NextArgument(commandLine_);
  if (sourcePath_.isEmpty() || logFile_.isEmpty()) {
    prompts_.Tell(QStringLiteral("PRAXEL is installed in %1. To update it, start this program with two "
                                 "arguments: the folder of the new files and the path of the update log.")
                      .arg(installation_.targetPath),
                  QStringLiteral("Update PRAXEL"), PromptIcon::Information);
    return false;
  }
  // The lock comes first: an update turned away touches no log, not even one of the same name.
  if (!TakeUpdateLock()) return false;
  if (!log_.Open(logFile_)) {
    prompts_.Tell(QStringLiteral("The update log %1 cannot be written: %2").arg(logFile_, log_.ErrorString()),
                  QStringLiteral("Update PRAXEL"), PromptIcon::Critical);
    // The lock is given back when the log cannot be opened, since no FinishLog will follow this
    // failed Load.
    lock_.Release();
    return false;
  }
  const InstallFolders folders = FoldersBeside(installation_.targetPath);
  windowsDir_ = folders.windowsFolder;
  systemDir_ = folders.systemFolder;
  ownInstaller_ = std::make_unique<RecordedFileInstaller>(systemDir_, VersionRecordPath());
  // An installer set before Load is kept; otherwise `ownInstaller_`, over the system folder and
  // the versions record, does the work.
  if (installer_ == nullptr) installer_ = ownInstaller_.get();
  return true;
}

QString Instwrap::ReadSetupList(QString* error) const {
  // Only a regular file: a named pipe put in its place would hold the update for ever.
  QFile list;
  QString why;
  if (praxel::OpenRegularFile(list, QDir(listFolder_).filePath(QString::fromLatin1(kSetupListName)), &why) !=
      praxel::Opening::Opened) {
    if (error != nullptr) *error = why;
    return QString();
  }
  // On failure this returns an empty string and leaves `why` in `error` when one was asked for.
  return QString::fromUtf8(list.readAll());
}

void Instwrap::Update() {
  prompts_.SetBusy(true);
  // Failures and the unrecorded count are reset here, so each Update reports only its own files.
  failures_.clear();
  unrecorded_ = 0;
  QString error;
  const QString list = ReadSetupList(&error);
  if (!error.isEmpty()) {
    failures_.append(QStringLiteral("%1 cannot be read from %2: %3")
                         .arg(QString::fromLatin1(kSetupListName), listFolder_, error));
  }
  // A list that cannot be read gives an empty string, and its failure is reported after the loop.
  for (const QString& line : FileLines(list)) InstallFile(line);
  prompts_.SetBusy(false);

  // The log is closed and moved before the message is shown, so the message names the log where it
  // ends up.
  const QString logPath = FinishLog();
  if (failures_.isEmpty()) {
    prompts_.Tell(QStringLiteral("The update process has completed."), QStringLiteral("Update Complete"),
                  PromptIcon::Information);
  } else {
    // Files that are all in place, only missing from the record, are not called uninstalled.
    const QString what = failures_.size() == unrecorded_ ? QStringLiteral("not everything was recorded")
                                                         : QStringLiteral("not everything was installed");
    prompts_.Tell(QStringLiteral("The update process has ended, but %1:\n\n%2\n\nEvery step is written in the log %3.")
                      .arg(what, failures_.join(QLatin1Char('\n')), logPath),
                  QStringLiteral("Update Incomplete"), PromptIcon::Warning);
  }
}

// Ends a run that installs nothing: the log is closed, moved and the lock released as after an
// update.
void Instwrap::Cancel() { FinishLog(); }

void Instwrap::InstallFile(const QString& line) {
  const FileNames names = SplitFileLine(line);
  if (!IsPlainFileName(names.source) || !IsPlainFileName(names.destination)) {
    // A name with a folder in it could reach outside the installation.
    RefuseFileLine(QStringLiteral("a name is not a plain file name"), line);
    return;
  }
  if (!IsRecordableName(names.destination)) {
    // The versions record keeps "name=version" lines: such a name would forge another line.
    RefuseFileLine(QStringLiteral("the versions record cannot hold the name"), line);
    return;
  }
  // The markers $(Shared), $(AppPath) and $(DLLSelfRegister) are matched anywhere in the line.
  const bool shared = line.contains(QLatin1String("$(Shared)"));

  QString currentFolder;
  QString recommendedFolder;
  const int found = installer_->FindFile(shared ? kFindShared : 0, names.destination, windowsDir_,
                                         installation_.targetPath, currentFolder, recommendedFolder);
  log_.Line(QString());
  log_.Result(QStringLiteral("VerFindFile(") + names.destination + QStringLiteral(") returned"), found);
  // Any answer other than these two, such as FindFileInUse, is taken to mean the file is in use,
  // and the line goes no further.
  if (found != FindFine && found != FindCopyElsewhere) {
    failures_.append(QStringLiteral("%1 is in use and was not replaced").arg(names.destination));
    return;
  }

  QString folder = currentFolder;
  // A copy already found is replaced where it stands, even outside the recommended folder; without
  // one, $(AppPath) sends the file to the program folder and any other line to the system folder.
  if (folder.isEmpty()) {
    folder = line.contains(QLatin1String("$(AppPath)")) ? installation_.targetPath : systemDir_;
  }
  const QString version = FileLineVersion(line);
  int result = installer_->InstallFile(0, names.source, names.destination, sourcePath_, folder, currentFolder, version);
  log_.Result(QStringLiteral("VerInstallFile(0, ") + names.source + QStringLiteral(", ") + folder +
                  QStringLiteral(") returned"),
              result);
  // The forced retry happens only for a forceable difference with no newer copy in place: 0x8 is
  // retried, 0x8|0x4 is not.
  if (result != 0 && (result & InstallSourceOlder) == 0 && (result & kInstallForceable) != 0) {
    result = installer_->InstallFile(kInstallForce, names.source, names.destination, sourcePath_, folder,
                                     currentFolder, version);
    log_.Result(QStringLiteral("VerInstallFile(VIFF_FORCEINSTALL, ") + names.source + QStringLiteral(", ") + folder +
                    QStringLiteral(") returned"),
                result);
  }
  if ((result & InstallNotRecorded) != 0) {
    // The file is in place and whole: it stays, but the user learns that the record misses it.
    log_.Line(QStringLiteral("The versions record %1 cannot be written: %2 is installed but not listed")
                  .arg(VersionRecordPath(), names.destination));
    failures_.append(QStringLiteral("%1 is installed, but the versions record %2 cannot be written and does not list it")
                         .arg(names.destination, VersionRecordPath()));
    ++unrecorded_;
    // The bit is cleared so that a file installed but not recorded goes on to registration like a
    // fully installed one: 0x40000 becomes 0.
    result &= ~InstallNotRecorded;
  }
  if (result != 0) {
    // A newer copy in place is kept on purpose; anything else is a failure.
    if ((result & InstallSourceOlder) == 0) {
      failures_.append(QStringLiteral("%1 %2").arg(names.destination, InstallFailure(result, folder)));
    }
    return;
  }

  if (line.contains(QLatin1String("$(DLLSelfRegister)"))) {
    // Registration uses the folder the file was actually installed into.
    const int registered = installer_->SelfRegister(QDir(folder).filePath(names.destination));
    log_.Result(QStringLiteral("DLLSelfRegister(") + names.destination + QStringLiteral(") returned"), registered);
    if (registered != 0) failures_.append(QStringLiteral("%1 could not register itself").arg(names.destination));
  }
}

void Instwrap::RefuseFileLine(const QString& reason, const QString& line) {
  log_.Line(QString());
  // A refused line is logged after a blank line, like every file's entry, and also listed for the
  // user.
  log_.Line(QStringLiteral("Refused file line (%1): ").arg(reason) + line);
  failures_.append(QStringLiteral("Refused, %1: %2").arg(reason, line));
}

bool Instwrap::TakeUpdateLock() {
  const QString path = QDir(installation_.recordFolder).filePath(QString::fromLatin1(kUpdateLockName));
  // The holder text names this process and its source folder, for a second update that finds the
  // lock taken.
  const QString holder = QStringLiteral("process %1, from %2").arg(QCoreApplication::applicationPid()).arg(sourcePath_);
  QString detail;
  switch (lock_.Take(path, holder, detail)) {
    case UpdateLock::Result::Taken:
      return true;
    case UpdateLock::Result::Busy:
      prompts_.Tell(QStringLiteral("Another update of PRAXEL in %1 is running%2. Let it end, then start this update again.")
                        .arg(installation_.targetPath,
                             detail.isEmpty() ? QString() : QStringLiteral(" (") + detail + QLatin1Char(')')),
                    QStringLiteral("Update PRAXEL"), PromptIcon::Warning);
      return false;
    // Failed drops out of the switch to the critical message below; Busy gets a warning of its own
    // instead.
    case UpdateLock::Result::Failed:
      break;
  }
  prompts_.Tell(QStringLiteral("The update of PRAXEL in %1 cannot start: its lock %2 cannot be taken: %3")
                    .arg(installation_.targetPath, path, detail),
                QStringLiteral("Update PRAXEL"), PromptIcon::Critical);
  return false;
}

QString Instwrap::FinishLog() {
  log_.Close();
  // Without the lock the log stays where it was given, and that path is returned.
  if (!lock_.IsHeld()) return logFile_;
  const QString where = MoveLog();
  // The lock is released only after the move, so no other update can write Update.log in the
  // meantime.
  lock_.Release();
  return where;
}

QString Instwrap::VersionRecordPath() const {
  return QDir(installation_.recordFolder).filePath(QString::fromLatin1(kVersionRecordName));
}

QString Instwrap::MoveLog() const {
  // With no log path or no record folder there is nothing to move.
  if (logFile_.isEmpty() || installation_.recordFolder.isEmpty()) return logFile_;
  const QString updateLog = QDir(installation_.recordFolder).filePath(QString::fromLatin1(kUpdateLogName));
  // A log given as the final name already is where it belongs.
  if (QFileInfo(updateLog).canonicalFilePath() == QFileInfo(logFile_).canonicalFilePath()) return updateLog;
  // An earlier Update.log is removed first; if the rename then fails, the log stays at its given
  // path and that path is returned.
  QFile::remove(updateLog);
  return QFile::rename(logFile_, updateLog) ? updateLog : logFile_;
}

void Instwrap::RunSetup() {
  // An unreadable list is passed on as an empty string.
  const QString name = SetupProgramName(ReadSetupList(nullptr));
  if (!IsPlainFileName(name)) {
    prompts_.Tell(QStringLiteral("%1 names the setup program %2, which is not a plain file name.")
                      .arg(QString::fromLatin1(kSetupListName), Quoted(name)),
                  QStringLiteral("Internal Error"), PromptIcon::Critical);
    return;
  }
  QProcess setup;
  setup.setProgram(QDir(listFolder_).filePath(name));
  // The setup program gets this program's arguments unchanged, runs in the list folder and writes
  // to this program's output.
  setup.setArguments(arguments_);
  setup.setWorkingDirectory(listFolder_);
  setup.setProcessChannelMode(QProcess::ForwardedChannels);
  setup.start();
  // A timeout of -1 waits without limit, so this call blocks until setup has ended.
  if (!setup.waitForStarted(-1)) {
    prompts_.Tell(QStringLiteral("Shell function failure"), QStringLiteral("Internal Error"), PromptIcon::Critical);
    return;
  }
  if (!setup.waitForFinished(-1)) {
    prompts_.Tell(QStringLiteral("OpenProcess function failure"), QStringLiteral("Internal Error"),
                  PromptIcon::Critical);
  }
}

void Instwrap::RegisterInstall() {
  // Each registration step runs even when an earlier one failed; the failures are gathered and
  // shown together at the end.
  const DesktopRegistration registration(desktop_);
  const QString& target = installation_.targetPath;
  QStringList failed;
  InstallLog log;
  const QString logPath = QDir(installation_.recordFolder).filePath(QString::fromLatin1(kUninstallLogName));
  if (!log.Open(logPath)) {
    failed.append(QStringLiteral("The uninstall log %1 cannot be written: %2").arg(logPath, log.ErrorString()));
  }
  // Only what was done goes into the uninstall log.
  auto done = [&log](const QString& action, const QString& path, const QString& detail) {
    log.Line(QStringLiteral("ACTION: ") + action + QStringLiteral(": ") + Quoted(path) + QStringLiteral(", ") +
             Quoted(detail));
    log.Line(QString());
  };

  // `path` is passed to each registration call and written to the log after it; it starts empty
  // when the shortcut is declined.
  QString path;
  if (prompts_.AskYesNo(QStringLiteral("Do you want to create a shortcut to PRAXEL on your desktop?"),
                        QStringLiteral("Create Desktop Shortcut"))) {
    const QString error = registration.CreateShortcut(target, path);
    if (error.isEmpty()) {
      // The shortcut is logged in a layout of its own, with an empty first field, not through
      // `done`.
      log.Line(QStringLiteral("ACTION: ShellLink: \"\", ") + Quoted(path));
      log.Line(QString());
    } else {
      failed.append(QStringLiteral("The desktop shortcut: ") + error);
    }
  }

  QString error = registration.RegisterFileTypes(path);
  if (error.isEmpty()) {
    done(QStringLiteral("MimeType"), path, QString::fromLatin1(kBundleType));
    done(QStringLiteral("MimeType"), path, QString::fromLatin1(kPlainType));
  } else {
    failed.append(QStringLiteral("The file types .pxb and .pxa: ") + error);
  }
  error = registration.RegisterDesktopEntry(target, path);
  if (error.isEmpty()) {
    done(QStringLiteral("DesktopEntry"), path, QString());
  } else {
    failed.append(QStringLiteral("The desktop entry: ") + error);
  }
  error = registration.SetAsDefault(path);
  if (error.isEmpty()) {
    done(QStringLiteral("DefaultApplication"), path, QString::fromLatin1(kBundleType));
    done(QStringLiteral("DefaultApplication"), path, QString::fromLatin1(kPlainType));
  } else {
    failed.append(QStringLiteral("PRAXEL as the program for its files: ") + error);
  }
  // The uninstall log is closed before any message, so it is complete while the user reads it.
  log.Close();

  if (!failed.isEmpty()) {
    prompts_.Tell(QStringLiteral("PRAXEL is installed in %1, but these steps of its registration failed:\n\n%2")
                      .arg(target, failed.join(QLatin1Char('\n'))),
                  QStringLiteral("Registration Incomplete"), PromptIcon::Warning);
  }
}

}  // namespace instwrap
