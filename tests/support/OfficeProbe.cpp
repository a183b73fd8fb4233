/*
 * Finds the office program and converts files with it for tests. FindOfficeWith gives the
 * program's path or a reason to skip. ConvertWithOffice runs the program headless with a throwaway
 * profile and gives the written file's path or an error. Each result holds either a path or a
 * message, and the other part is empty.
 */
#include "OfficeProbe.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace testsupport {

OfficeProbe FindOfficeWith(const QString& component) {
  // The short command name is tried first, then the long one.
  QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (office.isEmpty()) office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
  if (office.isEmpty()) return {QString(), QStringLiteral("LibreOffice is not installed")};
  // Links are resolved so that the registry is looked for beside the real program folder:
  // .../program/soffice leads to .../share/registry/<component>.xcd.
  const QDir programFolder = QFileInfo(QFileInfo(office).canonicalFilePath()).dir();
  const QString registry = programFolder.filePath(QStringLiteral("../share/registry/%1.xcd").arg(component));
  if (!QFileInfo::exists(registry)) {
    return {QString(), QStringLiteral("LibreOffice is installed without its %1 component").arg(component)};
  }
  return {office, QString()};
}

OfficeConversion ConvertWithOffice(const QString& office, const QString& file, const QString& format,
                                   const QString& folder) {
  // Each conversion gets its own empty profile, which is removed when profile goes out of scope.
  const QTemporaryDir profile(QDir(QDir::tempPath()).filePath(QStringLiteral("praxel-office-XXXXXX")));
  if (!profile.isValid()) return {QString(), QStringLiteral("no folder for a LibreOffice profile: ") + profile.errorString()};
  QProcess convert;
  convert.setWorkingDirectory(folder);
  convert.start(office, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                         QStringLiteral("--headless"), QStringLiteral("--convert-to"), format,
                         QStringLiteral("--outdir"), folder, file});
  // A fresh profile is set up first: allow for a slow machine.
  if (!convert.waitForFinished(testsupport::kProgramPatienceMilliseconds)) {
    // A process that outlasts the patience is killed and reaped before the error is returned.
    convert.kill();
    convert.waitForFinished();
    return {QString(), QStringLiteral("LibreOffice did not finish converting ") + file};
  }
  // The expected name is the input's complete base name plus the format, so plan.xlsx converted to
  // csv gives folder/plan.csv.
  const QString output = QDir(folder).filePath(QFileInfo(file).completeBaseName() + QLatin1Char('.') + format);
  if (!QFileInfo::exists(output)) {
    // The exit code and both output streams go into the message to show why nothing was written.
    return {QString(), QStringLiteral("LibreOffice wrote no %1 (exit code %2): %3%4")
                           .arg(output)
                           .arg(convert.exitCode())
                           .arg(QString::fromLocal8Bit(convert.readAllStandardError()),
                                QString::fromLocal8Bit(convert.readAllStandardOutput()))};
  }
  return {output, QString()};
}

}  // namespace testsupport
