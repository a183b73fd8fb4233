#include "JournalFiles.h"

#include "HandleIo.h"
#include "ProgramInfo.h"
#include "SystemHandle.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <cerrno>
#include <cstdlib>
#include <climits>
#include <functional>
#include <limits>
#include <list>
#include <optional>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace praxel {

// The path of the file itself: through links to the file they name, as a save writes it.
QString FilePathOf(const QString& path) {
  const QFileInfo info(path);
  if (const QString canonical = info.canonicalFilePath(); !canonical.isEmpty()) return canonical;
  const QString through = ThroughItsFolder(path);
  return through.isEmpty() ? info.absoluteFilePath() : through;
}

QString ThroughItsFolder(const QString& path) {
  const QByteArray name = Encoded(path);
  const qsizetype slash = name.lastIndexOf('/');
  const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : name.left(slash);
  const QByteArray own = name.mid(slash + 1);
  char* resolved = ::realpath(folder.constData(), nullptr);
  if (resolved == nullptr) return QString();
  QByteArray through(resolved);
  ::free(resolved);
  if (!through.endsWith('/')) through += '/';
  return QFile::decodeName(through + own);
}

bool GoesUp(const QString& path) { return path.split(QLatin1Char('/')).contains(QStringLiteral("..")); }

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

// How the names of the notes of temporary files end, after the plan's stem in the user's own folder.
constexpr char kNoteEnd[] = ".temporary";
// The most bytes a note holds: a line of the device and the file's number, then a path.
constexpr qsizetype kLargestNote = 64 + PATH_MAX;

// The name of the temporary file `file` (its status) that a save of `beside` writes, found where
// there is no /proc to ask: `beside`'s name (through links, as the save follows them), a point and
// six letters or digits, in its folder, and that very file.
std::optional<QByteArray> NameBeside(const QString& beside, const struct stat& file) {
  const QFileInfo target(FilePathOf(beside));
  const QByteArray stem = Encoded(target.fileName()) + '.';
  const QByteArray folder = Encoded(target.absolutePath());
  std::optional<QByteArray> found;
  ForEachEntry(target.absolutePath(), [&](int at, const QByteArray& name) {
    struct stat entry {};
    if (found || name.size() != stem.size() + 6 || !name.startsWith(stem) ||
        ::fstatat(at, name.constData(), &entry, AT_SYMLINK_NOFOLLOW) != 0 || entry.st_dev != file.st_dev ||
        entry.st_ino != file.st_ino) {
      return;
    }
    found = (folder.endsWith('/') ? folder : folder + '/') + name;
  });
  return found;
}

// The name a temporary file open as `handle`, which a save of `beside` writes, has, where it has
// one that is still its own.
std::optional<QByteArray> NameOf(int handle, const QString& beside, struct stat& file) {
  if (::fstat(handle, &file) != 0 || !S_ISREG(file.st_mode) || file.st_nlink == 0) return std::nullopt;
  QByteArray name(PATH_MAX, '\0');
  const ssize_t length = ::readlink(ProcPath(handle).constData(), name.data(), static_cast<size_t>(name.size()));
  if (length < 0 && errno == ENOENT && ProcMissing()) return NameBeside(beside, file);
  if (length <= 0 || length >= name.size()) return std::nullopt;
  name.truncate(length);
  struct stat named {};
  if (!name.startsWith('/') || ::lstat(name.constData(), &named) != 0 || named.st_dev != file.st_dev ||
      named.st_ino != file.st_ino) {
    return std::nullopt;
  }
  return name;
}

// Whether the file system of the file open as `handle` keeps of a file little but its name: FAT
// and exFAT keep no owner (every file is the user's the disk was mounted for) and give a file
// another number once it has left the system's cache; file systems through FUSE may do the same.
bool KeepsLittleButNames(int handle) {
  struct statfs system {};
  if (::fstatfs(handle, &system) != 0) return false;
  const auto type = static_cast<unsigned long>(system.f_type);
  return type == MSDOS_SUPER_MAGIC || type == EXFAT_SUPER_MAGIC || type == FUSE_SUPER_MAGIC;
}

// What a note of a temporary file says: the file's device, number and path.
struct NotedFile {
  quint64 device = 0;
  quint64 number = 0;
  QByteArray path;
};

// The note open as `handle`, of `size` bytes; none where it is not whole.
std::optional<NotedFile> ReadNote(int handle, off_t size) {
  QByteArray text(static_cast<qsizetype>(size), '\0');
  if (ReadAt(handle, text.data(), static_cast<size_t>(text.size()), 0) != text.size()) return std::nullopt;
  const qsizetype lineEnd = text.indexOf('\n');
  const QList<QByteArray> numbers = text.left(lineEnd).split(' ');
  NotedFile noted;
  noted.path = text.mid(lineEnd + 1);
  bool device = false;
  bool number = false;
  if (lineEnd < 0 || numbers.size() != 2 || !noted.path.startsWith('/') || noted.path.contains('\0')) return std::nullopt;
  noted.device = numbers[0].toULongLong(&device);
  noted.number = numbers[1].toULongLong(&number);
  if (!device || !number) return std::nullopt;
  return noted;
}

// Takes away the file a note of a save that is gone names, where it is still that file. False
// where it cannot be looked at or taken away now (no right to its folder), to be tried again later.
bool RemoveNotedFile(const NotedFile& noted) {
  // Looked at and taken away through a handle of its folder, by a name that is no link.
  const qsizetype slash = noted.path.lastIndexOf('/');
  const QByteArray base = noted.path.mid(slash + 1);
  const QByteArray parent = slash == 0 ? QByteArray("/") : noted.path.left(slash);
  const SystemHandle at(::open(parent.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat file {};
  const bool found = at.Valid() && ::fstatat(at.Get(), base.constData(), &file, AT_SYMLINK_NOFOLLOW) == 0;
  if (!found) return errno == ENOENT;
  // The very file noted, and the saver's: its number and owner, where the file system keeps them;
  // else the name, which holds six characters of the save's own choosing, on the same disk.
  if (!S_ISREG(file.st_mode) || quint64(file.st_dev) != noted.device ||
      ((quint64(file.st_ino) != noted.number || file.st_uid != ::geteuid()) && !KeepsLittleButNames(at.Get()))) {
    return true;
  }
  if (::unlinkat(at.Get(), base.constData(), 0) != 0) return errno == ENOENT;
  ::fsync(at.Get());
  return true;
}

// Whether the entry `name` of the folder open as `folder` is the calling user's (a link's own owner).
bool OwnEntry(int folder, const QByteArray& name) {
  struct stat entry {};
  return ::fstatat(folder, name.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0 && entry.st_uid == ::geteuid();
}

// Takes away the entries of the folder that `match` takes (only the calling user's, where
// `ownOnly`); syncs the folder when one went.
void RemoveFrom(const QString& folder, const std::function<bool(const QByteArray&)>& match, bool ownOnly = false) {
  bool removed = false;
  ForEachEntry(folder, [&](int entries, const QByteArray& name) {
    if (match(name) && (!ownOnly || OwnEntry(entries, name)) && ::unlinkat(entries, name.constData(), 0) == 0) {
      removed = true;
    }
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
  // Only the saver's: a program data folder may be shared (PRAXEL_HOME), and another user's journal
  // there may be the one his mark names.
  RemoveFrom(
      own.absolutePath(), [&](const QByteArray& name) { return inOwnFolder(name) || LeftOnItsWay(name, inOwnFolder); },
      true);
}

TemporaryFileNote::TemporaryFileNote(int handle, const QString& path, const QString& beside) {
  struct stat file {};
  const std::optional<QByteArray> name = NameOf(handle, beside, file);
  if (!name) return;
  const QString stem = OwnFolderStem(path);
  QDir().mkpath(QFileInfo(stem).absolutePath());
  note_ = Encoded(stem + OwnFolderName(path, 9 + qsizetype(sizeof kNoteEnd)) + QLatin1Char('-') + Token() +
                  QLatin1String(kNoteEnd));
  held_ = ::open(note_.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  const QByteArray text = QByteArray::number(quint64(file.st_dev)) + ' ' + QByteArray::number(quint64(file.st_ino)) +
                          '\n' + *name;
  if (held_ >= 0 && ::flock(held_, LOCK_EX | LOCK_NB) == 0 && WriteAt(held_, text, 0) == 0) return;
  if (held_ >= 0) {
    ::unlink(note_.constData());
    ::close(held_);
  }
  held_ = -1;
}

TemporaryFileNote::~TemporaryFileNote() {
  if (held_ < 0) return;
  ::unlink(note_.constData());
  ::close(held_);
}

void RemoveLeftTemporaryFiles(const QString& path) {
  const QFileInfo own(OwnFolderStem(path));
  const QByteArray stem = Encoded(own.fileName());
  const SystemHandle folder(::open(Encoded(own.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.Valid()) return;
  // The notes of this plan's saves that are gone, held while this runs; and the files that those
  // of saves still going on name, which a name of a gone save's, taken again since, cannot take.
  struct Gone {
    QByteArray entry;
    std::optional<NotedFile> noted;
  };
  std::list<SystemHandle> held;
  std::vector<Gone> gone;
  QSet<QByteArray> goingOn;
  ForEachEntry(own.absolutePath(), [&](int, const QByteArray& entry) {
    if (!entry.startsWith(stem) || !entry.endsWith(kNoteEnd)) return;
    SystemHandle& note =
        held.emplace_back(::openat(folder.Get(), entry.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat noted {};
    // Only a note this user's save wrote: his, with one name, and one no one else may write (a save
    // makes it 0600; a disk without owners shows the mode it was mounted with). A file of his that
    // another user may write, linked here under a note's name from a folder they share, says nothing.
    if (!note.Valid() || ::fstat(note.Get(), &noted) != 0 || !S_ISREG(noted.st_mode) || noted.st_uid != ::geteuid() ||
        noted.st_nlink != 1 || (noted.st_mode & (S_IWGRP | S_IWOTH)) != 0 || noted.st_size > kLargestNote) {
      return;
    }
    std::optional<NotedFile> file = ReadNote(note.Get(), noted.st_size);
    // Held: its save goes on. A lock that cannot be had for another reason tells nothing.
    if (::flock(note.Get(), LOCK_EX | LOCK_NB) == 0) {
      gone.push_back({entry, std::move(file)});
    } else if (errno == EWOULDBLOCK && file) {
      goingOn.insert(file->path);
    }
  });
  for (const Gone& left : gone) {
    // A note its save did not finish names nothing; one whose file is gone, or is another file
    // now, names nothing any more.
    if (left.noted && !goingOn.contains(left.noted->path) && !RemoveNotedFile(*left.noted)) continue;
    ::unlinkat(folder.Get(), left.entry.constData(), 0);
  }
}

}  // namespace praxel
