#include "PxtoolRun.h"

#include <QProcess>

#include <sys/resource.h>
#include <unistd.h>

QStringList ToolRun::Lines() const { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

ToolRun RunPxtool(const QStringList& arguments, std::size_t addressSpace) {
  QProcess process;
  if (addressSpace > 0) {
    // In the child, between fork and exec: only calls safe there.
    process.setChildProcessModifier([addressSpace] {
      const rlimit limit{static_cast<rlim_t>(addressSpace), static_cast<rlim_t>(addressSpace)};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(127);
    });
  }
  // The user's locale decides how dates and money read: the tests read them in one.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(PRAXEL_PXTOOL), arguments);
  if (!process.waitForFinished(testsupport::kProgramPatienceMilliseconds) && process.state() != QProcess::NotRunning) {
    process.kill();
    process.waitForFinished();
    return {-1, QString::fromLocal8Bit(process.readAllStandardOutput()), QStringLiteral("pxtool did not end")};
  }
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromLocal8Bit(process.readAllStandardOutput()),
          QString::fromLocal8Bit(process.readAllStandardError())};
}
