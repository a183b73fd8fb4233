#include "JournalFiles.h"

#include "HandleIo.h"
#include "ProgramInfo.h"
#include "SystemHandle.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <functional>
#include <limits>
#include <optional>

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

namespace praxel {

// The path of the file itself: through links to the file they name, as a save writes it.
QString FilePathOf(const QString& path) {
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

bool NameFits(const QString& name, qsizetype room) { return Encoded(name).size() + room <= NAME_MAX; }

bool RoomForATemporaryName(const QString& path) { return NameFits(QFileInfo(path).fileName(), kTemporaryNameSuffix); }

namespace {

// The room a journal's name keeps beyond its own: the suffix of the name it is linked under first
// (PutJournalAt: a point and a process number) and more.
constexpr qsizetype kRoomBesideAJournal = 24;

// `name` cut so that, in the system's encoding, it and `room` more bytes fit in a file name;
// where it had to be cut, a digest of the whole keeps names that begin alike apart.
QString NameThatFits(const QString& name, qsizetype room) {
  if (NameFits(name, room + kRoomBesideAJournal)) return name;
  const QString digest = QString::fromLatin1(DigestOf(Encoded(name)).toHex().left(8));
  QString cut = name;
  while (!cut.isEmpty() && !NameFits(cut, 1 + digest.size() + room + kRoomBesideAJournal)) cut.chop(1);
  if (!cut.isEmpty() && cut.back().isHighSurrogate()) cut.chop(1);
  return cut + QLatin1Char('~') + digest;
}

// The name beside the plan that the journals of its savers begin with; each saver's adds "-",
// the number of his user, "-" and a token of its own.
QString JournalStem(const QString& path) {
  const QFileInfo file(FilePathOf(path));
  return NameThatFits(file.fileName(), qsizetype(sizeof ".saving-4294967295-12345678") - 1) + QStringLiteral(".saving");
}

// A token that keeps the journals of one saver's saves apart.
QString Token() { return QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, QLatin1Char('0')); }

// The start of the names of the user's journals of the plan in his own folder, and of the stand-in.
QString OwnFolderStem(const QString& path) {
  const QString file = FilePathOf(path);
  // Named by the whole path, so that plans of one name in different folders keep apart.
  const QString digest = QString::fromLatin1(DigestOf(Encoded(file)).toHex().left(16));
  return QDir(ProgramDataFolder()).filePath(QStringLiteral("saving/%1-").arg(digest));
}

// The name of the plan in the names in the user's own folder.
QString OwnFolderName(const QString& path, qsizetype room) {
  return NameThatFits(QFileInfo(FilePathOf(path)).fileName(), 17 + room);
}

// Whether the name is a journal's of the plan whose journals begin with `stem`: the stem alone
// (an earlier version's), or "-", a user's number, "-" and the 8 hexadecimal digits of a token.
// Only those of the user `saver` where one is given.
bool IsJournalName(const QByteArray& name, const QByteArray& stem, std::optional<uid_t> saver) {
  if (!name.startsWith(stem)) return false;
  const QList<QByteArray> parts = name.mid(stem.size()).split('-');
  if (parts.size() == 1 && parts[0].isEmpty()) return !saver;
  if (parts.size() != 3 || !parts[0].isEmpty() || parts[2].size() != 8) return false;
  bool number = false;
  const qulonglong user = parts[1].toULongLong(&number);
  if (!number || parts[1].startsWith('+') || (saver && user != *saver)) return false;
  for (const char digit : parts[2]) {
    if (!((digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f'))) return false;
  }
  return true;
}

// Whether `name` is that of a journal that `isJournal` takes on its way into place (PutJournalAt
// links it under its name, a point and the saving process's number first) whose process is gone:
// left by a save cut short between the two steps.
bool LeftOnItsWay(const QByteArray& name, const std::function<bool(const QByteArray&)>& isJournal) {
  const qsizetype point = name.lastIndexOf('.');
  if (point <= 0 || point + 1 == name.size() || name.size() - point > 11) return false;
  for (const char digit : name.sliced(point + 1)) {
    if (digit < '0' || digit > '9') return false;
  }
  if (!isJournal(name.left(point))) return false;
  const long long process = name.sliced(point + 1).toLongLong();
  return process > 0 && process <= std::numeric_limits<pid_t>::max() && ::kill(static_cast<pid_t>(process), 0) != 0 &&
         errno == ESRCH;
}

// Each entry of the folder, given with the folder open: the one scan of a folder for journals.
void ForEachEntry(const QString& folder, const std::function<void(int folder, const QByteArray& name)>& visit) {
  DIR* entries = ::opendir(Encoded(folder).constData());
  if (entries == nullptr) return;
  while (const dirent* entry = ::readdir(entries)) visit(::dirfd(entries), QByteArray(entry->d_name));
  ::closedir(entries);
}

// Takes away the entries of the folder that `match` takes; syncs the folder when one went.
void RemoveFrom(const QString& folder, const std::function<bool(const QByteArray&)>& match) {
  bool removed = false;
  ForEachEntry(folder, [&](int entries, const QByteArray& name) {
    if (match(name) && ::unlinkat(entries, name.constData(), 0) == 0) removed = true;
  });
  if (removed) SyncFolder(folder);
}

}  // namespace

QString NewJournalBeside(const QString& path) {
  const QFileInfo file(FilePathOf(path));
  return file.dir().filePath(JournalStem(path) + QStringLiteral("-%1-%2").arg(::geteuid()).arg(Token()));
}

QString NewJournalInOwnFolder(const QString& path) {
  const QString token = Token();
  return OwnFolderStem(path) + OwnFolderName(path, token.size() + 8) + QLatin1Char('-') + token + QStringLiteral(".saving");
}

QString StandInFor(const QString& path) {
  return OwnFolderStem(path) + OwnFolderName(path, 8) + QStringLiteral(".saving");
}

QString EarlierVersionsJournal(const QString& path) { return FilePathOf(path) + QStringLiteral(".saving"); }

QStringList JournalsBeside(const QString& path, uid_t saver) {
  const QFileInfo file(FilePathOf(path));
  QStringList journals;
  ForEachEntry(file.absolutePath(), [&](int, const QByteArray& name) {
    const qsizetype stemEnd = name.lastIndexOf(".saving-");
    if (stemEnd > 0 && IsJournalName(name, name.left(stemEnd + 7), saver)) {
      journals.append(file.dir().filePath(QFile::decodeName(name)));
    }
  });
  return journals;
}

void RemoveJournal(const QString& journal) {
  if (::unlink(Encoded(journal).constData()) == 0) SyncFolderOf(journal);
}

void RemoveJournals(const QString& path) {
  const QByteArray stem = Encoded(JournalStem(path));
  const auto ownJournal = [&](const QByteArray& name) { return IsJournalName(name, stem, ::geteuid()); };
  // A journal on its way into place, of any saver whose process is gone, was never named to anyone.
  // Never the earlier version's journal (the stem alone), which an open tells the user to copy.
  const auto anyones = [&](const QByteArray& name) { return name != stem && IsJournalName(name, stem, std::nullopt); };
  RemoveFrom(QFileInfo(FilePathOf(path)).absolutePath(),
             [&](const QByteArray& name) { return ownJournal(name) || LeftOnItsWay(name, anyones); });
  const QFileInfo own(OwnFolderStem(path));
  const QByteArray ownStem = Encoded(own.fileName());
  const QByteArray standIn = Encoded(QFileInfo(StandInFor(path)).fileName());
  const auto inOwnFolder = [&](const QByteArray& name) {
    return name.startsWith(ownStem) && name.endsWith(".saving") && name != standIn;
  };
  RemoveFrom(own.absolutePath(),
             [&](const QByteArray& name) { return inOwnFolder(name) || LeftOnItsWay(name, inOwnFolder); });
}

}  // namespace praxel
