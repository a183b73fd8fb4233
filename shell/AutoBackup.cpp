#include "AutoBackup.h"

#include "Bundle.h"
#include "Common.h"
#include "ErrTrap.h"
#include "ProgramInfo.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A backup holds every loaded plan, private ones too, so it is for the user alone (0600),
// whatever the umask or an earlier version gave it. A save keeps the mode of the file it
// replaces, so the file is made private before the save: one that is there is closed to others,
// a missing one is made empty and private. True when it was made here.
bool MakePrivate(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  const int made = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (made < 0) {
    ::chmod(name.constData(), 0600);
    return false;
  }
  ::fchmod(made, 0600);  // whatever the umask
  ::close(made);
  return true;
}

}  // namespace

AutoBackup::AutoBackup() : clock_([] { return QDateTime::currentDateTime(); }) {}

QString AutoBackup::BackupPath(int minute) {
  return ErrTrap::JoinPath(praxel::ProgramDataFolder(),
                           QStringLiteral("Backup%1.pxb").arg(minute, 2, 10, QLatin1Char('0')));
}

void AutoBackup::Tick(int periodMinutes) {
  if (Common::Projects().IsEmpty() || periodMinutes <= 0) return;
  QDateTime now = clock_();
  const int minute = now.time().minute();
  if (minute % periodMinutes != 0) return;
  // The ticks within one minute write once. The whole minute counts, so that the same minute of
  // a later hour is not taken for the minute already done.
  now.setTime(QTime(now.time().hour(), minute));
  if (last_.isValid() && last_ == now) return;
  last_ = now;
  const QString path = BackupPath(minute);
  const bool made = MakePrivate(path);
  // A backup that could not be written leaves no empty file in its name.
  if (!Bundle::SaveCopy(path) && made) QFile::remove(path);
}
