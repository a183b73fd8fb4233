#include "SaveJournal.h"

#include "FileLock.h"
#include "HandleIo.h"
#include "SystemHandle.h"
#include "UserNames.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace praxel {

namespace {

// No text a save writes begins with a zero byte and these words: not a plain plan, nor a packed
// one, nor settings, nor any of the files the program exports.
constexpr QByteArrayView kMagic("\0PRAXEL WRITE-OVER\n", 19);

}  // namespace

QByteArray WriteOverMark::Bytes() const {
  QByteArray mark(kMagic.data(), kMagic.size());
  mark += "size " + QByteArray::number(size) + '\n';
  mark += "sha256 " + digest.toHex() + '\n';
  mark += "saver " + QByteArray::number(saver) + ' ' + saverName.toUtf8().toPercentEncoding() + '\n';
  mark += "started " + started.toUtf8().toPercentEncoding() + '\n';
  mark += "journal " + Encoded(journal).toPercentEncoding("/") + '\n';
  mark += "end\n";
  return mark;
}

std::optional<WriteOverMark> WriteOverMark::Read(QByteArrayView bytes) {
  if (!bytes.startsWith(kMagic)) return std::nullopt;
  // A mark cut to the length of a short text keeps its whole lines: the size and the digest come
  // first, the journal's path last.
  const QByteArrayView within = bytes.first(std::min(bytes.size(), kLargest));
  const qsizetype end = within.lastIndexOf('\n');
  WriteOverMark mark;
  bool sized = false;
  for (const QByteArray& line : within.sliced(kMagic.size(), end + 1 - kMagic.size()).toByteArray().split('\n')) {
    const qsizetype space = line.indexOf(' ');
    const QByteArray key = line.left(space);
    const QByteArray value = space < 0 ? QByteArray() : line.mid(space + 1);
    if (key == "size") {
      mark.size = value.toLongLong(&sized);
    } else if (key == "sha256") {
      mark.digest = QByteArray::fromHex(value);
    } else if (key == "saver") {
      const QList<QByteArray> parts = value.split(' ');
      bool number = false;
      const qulonglong user = parts.value(0).toULongLong(&number);
      mark.saver = number && user < kNoUser ? static_cast<uid_t>(user) : kNoUser;
      mark.saverName = QString::fromUtf8(QByteArray::fromPercentEncoding(parts.value(1)));
    } else if (key == "started") {
      mark.started = QString::fromUtf8(QByteArray::fromPercentEncoding(value));
    } else if (key == "journal") {
      mark.journal = QFile::decodeName(QByteArray::fromPercentEncoding(value));
    }
  }
  if (!sized || mark.size < 0 || mark.digest.size() != 32) return std::nullopt;
  return mark;
}

bool BeginsWithMark(QByteArrayView head) {
  if (head.isEmpty()) return false;
  return head.size() < kMagic.size() ? kMagic.startsWith(head) : head.startsWith(kMagic);
}

namespace {

// The most journals beside a plan that an open reads to find the one a cut mark gives the digest of.
constexpr int kMostJournalsRead = 64;

// Why a path a mark names is no journal: anything but a regular file (a device, a named pipe, a
// folder) is no place a save keeps its text.
constexpr char kNoFile[] = "it is no file";

// The pieces in which a journal is read, with the reader's progress told between them.
constexpr qsizetype kPiece = qsizetype{1} << 20;

// What reading a journal gave: that save's text, or why not.
struct JournalRead {
  QByteArray text;
  QString why;        // empty when `text` is that save's
  bool held = false;  // another program holds the file: it may be read once that lets it go
};

// The text of the journal at `path` when it is the one the mark names (a mark's fields are
// anyone's who may write the plan). What is at the path is looked at through a handle that opens
// nothing, and only that same file, when it is a regular file of the mark's size, is opened and
// read: never a link, a device or a named pipe, nor a file put at the name since; and never waited
// for where another program holds it (a lease). Read in pieces, with `shown` told. Where `owners`
// are given, only a file of one of them is read; `read`, where given, counts the files read.
JournalRead ReadJournal(const QString& path, const WriteOverMark& mark, const JournalProgress& shown,
                        std::initializer_list<uid_t> owners = {}, int* read = nullptr) {
  JournalRead got;
  const QString notThatSave = QStringLiteral("it is not the text of that save");
  const SystemHandle looked(LookAt(Encoded(path), false));
  struct stat status {};
  if (!looked.Valid() || ::fstat(looked.Get(), &status) != 0) {
    got.why = qt_error_string(errno);
    return got;
  }
  if (S_ISLNK(status.st_mode)) {
    got.why = QStringLiteral("it is a link, not the file that save wrote");
    return got;
  }
  if (!S_ISREG(status.st_mode)) {
    got.why = QString::fromLatin1(kNoFile);
    return got;
  }
  if (status.st_size != mark.size ||
      (owners.size() > 0 && std::find(owners.begin(), owners.end(), status.st_uid) == owners.end())) {
    got.why = notThatSave;
    return got;
  }
  const SystemHandle journal(OpenLookedAt(looked.Get(), O_RDONLY, Encoded(path), false));
  if (!journal.Valid()) {
    got.held = errno == EWOULDBLOCK;
    got.why = got.held ? QStringLiteral("%1 holds it").arg(HolderOf(status, FileLock::Kind::Exclusive))
                       : qt_error_string(errno);
    return got;
  }
  if (read != nullptr) ++*read;
  if (shown.reading) shown.reading(path);
  QByteArray text;
  text.reserve(static_cast<qsizetype>(mark.size));
  const std::optional<QByteArray> digest = DigestOf(
      journal.Get(), mark.size,
      [&](QByteArrayView piece) {
        text.append(piece);
        if (shown.progress) shown.progress();
      },
      kPiece);
  if (!digest) {
    got.why = errno != 0 ? qt_error_string(errno) : notThatSave;
    return got;
  }
  if (*digest != mark.digest) {
    got.why = notThatSave;
    return got;
  }
  got.text = std::move(text);
  return got;
}

// Whether the character shows as itself on a line: not a line break, a control or format
// character (which can turn the text's direction), nor a half of a pair.
bool Shows(char32_t character) {
  switch (QChar::category(character)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return false;
    default: return true;
  }
}

// A text from a mark as one plain line of at most `longest` characters: what does not show as
// itself is dropped.
QString OneLine(const QString& text, qsizetype longest) {
  QList<uint> shown = text.toUcs4();
  shown.removeIf([](uint character) { return !Shows(character); });
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(shown.constData()), std::min(shown.size(), longest))
      .simplified();
}

}  // namespace

QString PathAsData(const QString& path) {
  // The file's name, at the end, tells most: the head is cut where the path is longer.
  constexpr qsizetype kLongest = 160;
  constexpr qsizetype kHead = 48;
  QList<uint> shown = path.toUcs4();
  std::replace_if(shown.begin(), shown.end(), [](uint character) { return !Shows(character); }, uint{'?'});
  const auto text = [&](qsizetype from, qsizetype count) {
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(shown.constData()) + from, count);
  };
  const QString line = shown.size() <= kLongest
                           ? text(0, shown.size())
                           : text(0, kHead) + QStringLiteral("...") + text(shown.size() - (kLongest - kHead - 3), kLongest - kHead - 3);
  return QStringLiteral("\"%1\"").arg(line);
}

namespace {

// Who saved, as an open tells it: the system's name for the mark's user number where it has one;
// else the name the mark gives (a saver of another machine's), quoted as the mark's words, on one
// line no longer than a user's name can be, with the number where it is a user's. Empty where the
// mark names nobody.
QString SaverShown(const WriteOverMark& mark) {
  if (mark.saverName.isEmpty()) return QString();
  const QString name = OneLine(QString(mark.saverName).remove(QLatin1Char('"')), 32);
  if (mark.saver == WriteOverMark::kNoUser) return QStringLiteral("\"%1\"").arg(name);
  if (const QString known = KnownUserName(mark.saver); !known.isEmpty()) return known;
  const QString number = QString::number(mark.saver);
  return name == number ? number : QStringLiteral("\"%1\" (user %2)").arg(name, number);
}

}  // namespace

InterruptedSave FindInterruptedSave(const QString& path, QByteArrayView head, qint64 largest,
                                    const JournalProgress& shown) {
  InterruptedSave found;
  const QString saysNoPlace = QStringLiteral("the file does not say where the text of that save is kept");
  const std::optional<WriteOverMark> mark = WriteOverMark::Read(head);
  if (!mark) {
    found.unreadable = saysNoPlace;
    return found;
  }
  found.saver = SaverShown(*mark);
  found.started = OneLine(mark->started, 32);
  found.journal = mark->journal;
  if (mark->size > largest) {
    found.unreadable = QStringLiteral("it is larger than the largest file that can be opened");
    return found;
  }
  if (!mark->journal.isEmpty()) {
    JournalRead named = ReadJournal(mark->journal, *mark, shown);
    found.text = std::move(named.text);
    found.unreadable = std::move(named.why);
    found.held = named.held;
    if (found.unreadable.isEmpty() || found.held) return found;
  }
  // Where the path is the saver's and not this opener's (the folder reached by another mount, or
  // moved since), the journal of that name beside the plan. Where the mark was cut before the path
  // (a text shorter than the mark), a journal of the saver's beside the plan, by any of its names,
  // that has its digest: only a file of the saver's or of the plan's owner is read, so that files
  // planted by others cost no reading. A mark is cut only where the text is shorter than the mark,
  // so a cut mark that gives a larger size is no save's, and no file is read for it. A saver's next
  // save of the plan takes her journals away, so she has a few at most: files of hers past those
  // are planted, and only kMostJournalsRead are read, however many there are.
  QStringList candidates;
  if (!mark->journal.isEmpty()) {
    const QString beside = QFileInfo(FilePathOf(path)).dir().filePath(QFileInfo(mark->journal).fileName());
    if (beside != mark->journal) candidates.append(beside);
  } else if (mark->size < WriteOverMark::kLargest) {
    candidates = JournalsBeside(path, mark->saver);
  }
  struct stat plan {};
  const uid_t planOwner = ::stat(Encoded(path).constData(), &plan) == 0 ? plan.st_uid : mark->saver;
  int read = 0;
  std::optional<std::pair<QString, JournalRead>> held;  // one that another program holds now
  for (const QString& journal : candidates) {
    if (read == kMostJournalsRead) break;
    JournalRead candidate = ReadJournal(journal, *mark, shown, {mark->saver, planOwner}, &read);
    if (candidate.why.isEmpty()) {
      found.journal = journal;
      found.unreadable.clear();
      found.text = std::move(candidate.text);
      return found;
    }
    if (candidate.held && !held) held.emplace(journal, std::move(candidate));
  }
  if (held) {
    found.journal = held->first;
    found.unreadable = held->second.why;
    found.held = true;
    return found;
  }
  // A device or a named pipe is no place where a save keeps its text: the mark says nothing.
  if (found.unreadable == QLatin1String(kNoFile)) found.journal.clear();
  if (found.journal.isEmpty()) found.unreadable = saysNoPlace;
  return found;
}

namespace {

// Whether the journal of a save by another user is in that user's own folder (named as
// NewJournalInOwnFolder names it), not beside the plan: what cannot be read of it here (a folder
// of the saver's machine) need not be lost.
bool KeptWhereOnlyItsSaverReaches(const InterruptedSave& save) {
  return save.journal.endsWith(QLatin1String(".saving")) && save.saver != UserName(::geteuid());
}

}  // namespace

SaveCutShort ReadSaveCutShort(const QString& path, QByteArrayView head, qint64 largest,
                              const JournalProgress& shown) {
  InterruptedSave save = FindInterruptedSave(path, head, largest, shown);
  const QString whose =
      save.saver.isEmpty() ? QString() : QStringLiteral(", by %1 at %2 (UTC),").arg(save.saver, save.started);
  const QString lead = QStringLiteral("The last save of %1%2 was cut short while the file was written over, so the "
                                      "file holds part of the new text only.\r\n")
                           .arg(path, whose);
  // The journal's path is the mark's, which anyone who may write the file wrote: shown as data.
  const QString journal = QStringLiteral("\r\n%1\r\n").arg(PathAsData(save.journal));
  SaveCutShort told;
  if (save.unreadable.isEmpty()) {
    told.message = lead + QStringLiteral("The whole text of that save, kept in%1is opened in its place; save to put "
                                         "it back in %2.")
                              .arg(journal, path);
    told.text = std::move(save.text);
  } else if (save.journal.isEmpty()) {
    told.message = lead + QStringLiteral("The file does not say where the whole text of that save is kept, and "
                                         "cannot be opened.");
  } else if (save.held) {
    told.message = lead + QStringLiteral("The whole text of that save is kept in%1which cannot be read now: %2. The "
                                         "file cannot be opened until that program lets it go; open it again then.")
                              .arg(journal, save.unreadable);
  } else if (save.unreadable == qt_error_string(EACCES) || KeptWhereOnlyItsSaverReaches(save)) {
    told.message = lead + QStringLiteral("The whole text of that save is kept in%1which cannot be read here: %2. "
                                         "The file cannot be opened until %3, whose that text is, opens it and "
                                         "saves it again.")
                              .arg(journal, save.unreadable,
                                   save.saver.isEmpty() ? QStringLiteral("its saver") : save.saver);
  } else {
    told.message = lead + QStringLiteral("The whole text of that save was to be kept in%1which cannot be read: "
                                         "%2. The file cannot be opened; put back a copy of it, or save another "
                                         "plan in its place.")
                              .arg(journal, save.unreadable);
  }
  return told;
}

QString EarlierProgramsJournal(const QString& path, QByteArrayView text) {
  const QString journal = EarlierVersionsJournal(path);
  const SystemHandle looked(LookAt(Encoded(journal), false));
  struct stat status {}, plan {};
  if (!looked.Valid() || ::fstat(looked.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
      ::stat(Encoded(path).constData(), &plan) != 0) {
    return QString();
  }
  // Only a user who may write the file can have saved it by writing it over: its owner, root, or
  // anyone where its mode lets others write it (with an access list, the group's bits are the
  // most that it gives any other user or group). A file that nobody else may write has no
  // journal of anyone else's.
  const bool othersMayWrite = (plan.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  if (status.st_uid != plan.st_uid && status.st_uid != 0 && !othersMayWrite) return QString();
  // That program put the journal in place, then wrote the file over at once: a file changed last
  // before the journal came, or more than a minute after it (saved since), was not cut short by
  // it.
  if (plan.st_mtim.tv_sec < status.st_ctim.tv_sec || plan.st_mtim.tv_sec - status.st_ctim.tv_sec > 60) {
    return QString();
  }
  // Where another program holds it (a lease), it is not waited for: it cannot be compared, and the
  // file may be a mix all the same.
  const SystemHandle file(OpenLookedAt(looked.Get(), O_RDONLY, Encoded(journal), false));
  if (!file.Valid() && errno != EWOULDBLOCK) return QString();
  const QString heldNow = file.Valid() ? QString()
                                       : QStringLiteral(", which cannot be read now: %1 holds it")
                                             .arg(HolderOf(status, FileLock::Kind::Exclusive));
  if (file.Valid() && status.st_size == text.size()) {
    QByteArray same(text.size(), Qt::Uninitialized);
    if (ReadAt(file.Get(), same.data(), static_cast<size_t>(same.size()), 0) == same.size() && same == text) {
      return QString();
    }
  }
  return QStringLiteral("%1 may hold part of an old text and part of a new one: a save by an earlier version of "
                        "the program, writing it over, was cut short and left the whole text of that save in %2 "
                        "(a file of %3's)%4.\r\nThe file is opened as it is; check it, and to use that text "
                        "instead, copy %2 to a name of its own ending as %1 does and open that.")
      .arg(path, journal, UserName(status.st_uid), heldNow);
}

}  // namespace praxel
