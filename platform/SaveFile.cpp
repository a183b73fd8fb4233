#include "SaveFile.h"

#include "FileLock.h"
#include "HandleIo.h"
#include "ProgramInfo.h"
#include "RegularFile.h"
#include "SaveJournal.h"
#include "SystemHandle.h"
#include "UserNames.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariant>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <utility>

#include <acl/libacl.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace praxel {

namespace {

// The file a save opened with a stand-in in the user's own folder is to reach in the end.
constexpr char kTargetProperty[] = "praxelSaveTarget";
// Why a save was refused before anything was written (ErrorOf gives it).
constexpr char kRefusedProperty[] = "praxelSaveRefused";

// Why a save may not put a new file in place of what is at `path` (through links): a device, a
// named pipe or a socket is another kind of file, which would be destroyed by it. Empty where a
// regular file, a folder (QSaveFile refuses it in its own words) or nothing is there.
QString NotToBeReplaced(const QString& path) {
  struct stat status {};
  if (::stat(Encoded(path).constData(), &status) != 0 || S_ISREG(status.st_mode) || S_ISDIR(status.st_mode)) {
    return QString();
  }
  return NotRegularKind(status.st_mode);
}

std::function<void(WriteOverStep)>& StepHook() {
  static std::function<void(WriteOverStep)> hook;
  return hook;
}

void Reached(WriteOverStep step) {
  if (StepHook()) StepHook()(step);
}

QString SystemError(int error) { return qt_error_string(error); }


// The system's words for an error, and for a full disk also which disk: the one that holds
// `where`.
QString ErrorAt(int error, const QString& where) {
  if (error != ENOSPC && error != EDQUOT) return SystemError(error);
  return QStringLiteral("%1 (on the disk that holds %2)").arg(SystemError(error), QFileInfo(where).absolutePath());
}

// The note of a save's temporary file that has a name (TemporaryFileNote), kept as long as the
// file object that writes it: the object takes the file away when it goes, before the note.
class NoteOfTemporaryFile final : public QObject {
 public:
  NoteOfTemporaryFile(QSaveFile& file, const QString& target)
      : QObject(&file), note_(file.handle(), target, file.fileName()) {}

 private:
  const TemporaryFileNote note_;
};

void NoteTemporaryFile(QSaveFile& file, const QString& target) {
  if (file.handle() >= 0) new NoteOfTemporaryFile(file, target);
}

// Drops a file opened with OpenForSave: the temporary file goes, the target stays as it was.
void Discard(QSaveFile& file) {
  file.cancelWriting();
  file.commit();  // removes the temporary file
}

// The names of a file's extended attributes; none on a file system that has none, nothing when
// they cannot be read.
std::optional<QList<QByteArray>> AttributeNames(int handle) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const ssize_t size = ::flistxattr(handle, nullptr, 0);
    if (size < 0) return errno == ENOTSUP ? std::optional(QList<QByteArray>()) : std::nullopt;
    QByteArray names(size, '\0');
    const ssize_t got = size == 0 ? 0 : ::flistxattr(handle, names.data(), static_cast<size_t>(size));
    if (got < 0 && errno == ERANGE) continue;  // more came meanwhile
    if (got < 0) return std::nullopt;
    names.truncate(got);
    QList<QByteArray> list = names.split('\0');
    list.removeAll(QByteArray());
    return list;
  }
  return std::nullopt;
}

std::optional<QByteArray> AttributeValue(int handle, const QByteArray& name) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const ssize_t size = ::fgetxattr(handle, name.constData(), nullptr, 0);
    if (size < 0) return std::nullopt;
    QByteArray value(size, '\0');
    const ssize_t got = size == 0 ? 0 : ::fgetxattr(handle, name.constData(), value.data(), static_cast<size_t>(size));
    if (got < 0 && errno == ERANGE) continue;
    if (got < 0) return std::nullopt;
    value.truncate(got);
    return value;
  }
  return std::nullopt;
}

// Gives the new file the extended attributes of the one it replaces, its access list (ACL) among
// them, and takes away those it has that the other has not (a list the folder gives new files).
// False when they cannot all be given.
bool TakeAttributes(int handle, int target) {
  const auto wanted = AttributeNames(target);
  const auto own = AttributeNames(handle);
  if (!wanted || !own) return false;
  for (const QByteArray& name : *own) {
    if (!wanted->contains(name) && ::fremovexattr(handle, name.constData()) != 0) return false;
  }
  for (const QByteArray& name : *wanted) {
    const auto value = AttributeValue(target, name);
    if (!value || ::fsetxattr(handle, name.constData(), value->constData(), static_cast<size_t>(value->size()), 0) != 0) {
      return false;
    }
  }
  return true;
}

// Gives the finished temporary file the owner, group, mode and extended attributes of the file it
// is to replace, open as `target`. False when they cannot all be given: only root gives a file to
// another user, and a user gives it only to a group he is in.
bool TakeOwnerAndMode(int handle, int target, const struct stat& status) {
  struct stat own {};
  if (target < 0 || ::fstat(handle, &own) != 0) return false;
  if ((own.st_uid != status.st_uid || own.st_gid != status.st_gid) &&
      ::fchown(handle, status.st_uid, status.st_gid) != 0) {
    return false;
  }
  // After the owner: a change of owner clears the set-user and set-group bits. The mode after
  // the access list, which it agrees with.
  return TakeAttributes(handle, target) && ::fchmod(handle, status.st_mode & 07777) == 0;
}

// Cuts `to` to `size` and syncs it. 0 when done, else the error number.
int EndAt(int to, off_t size) { return ::ftruncate(to, size) != 0 || ::fsync(to) != 0 ? errno : 0; }

// Gives back the room a reservation took beyond the file's end before the disk ran out: a hole
// punched where the file system can, else a cut at the end, which drops what lies beyond it.
void GiveBackRoom(int handle, const struct stat& target) {
  struct stat now {};
  if (::fstat(handle, &now) != 0 || now.st_blocks <= target.st_blocks) return;
  const off_t end = (target.st_size + now.st_blksize - 1) / now.st_blksize * now.st_blksize;
  ::fallocate(handle, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, end, now.st_blocks * off_t{512});
  if (::fstat(handle, &now) == 0 && now.st_blocks > target.st_blocks) ::ftruncate(handle, target.st_size);
}

// Gives the journal to those who may read the plan: the plan's group (where the saver is in it),
// its mode's reading bits, its access list with all writing taken away, and its owner, who may
// not be the saver. What cannot be given is not: whoever may then not read the journal is told
// where it is.
void GiveToReadersOf(int journal, int plan, const struct stat& target) {
  // A saver not in the plan's group leaves the journal in a group of his (or the folder's): the
  // plan's group has no right to it, and that group none either.
  struct stat own {};
  const bool inGroup = ::fchown(journal, static_cast<uid_t>(-1), target.st_gid) == 0 ||
                       (::fstat(journal, &own) == 0 && own.st_gid == target.st_gid);
  ::fchmod(journal, (target.st_mode & (inGroup ? 0444 : 0404)) | 0400);
  acl_t list = ::acl_get_fd(plan);
  if (list == nullptr) return;
  bool ownerNamed = target.st_uid == ::geteuid();
  acl_entry_t entry;
  for (int which = ACL_FIRST_ENTRY; ::acl_get_entry(list, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
    acl_permset_t permissions;
    acl_tag_t tag;
    if (::acl_get_permset(entry, &permissions) != 0 || ::acl_get_tag_type(entry, &tag) != 0) continue;
    ::acl_delete_perm(permissions, ACL_WRITE);
    ::acl_delete_perm(permissions, ACL_EXECUTE);
    if (tag == ACL_GROUP_OBJ && !inGroup) ::acl_delete_perm(permissions, ACL_READ);
    if (tag == ACL_USER) {
      auto* named = static_cast<uid_t*>(::acl_get_qualifier(entry));
      if (named != nullptr && *named == target.st_uid) {
        ::acl_add_perm(permissions, ACL_READ);
        ownerNamed = true;
      }
      ::acl_free(named);
    }
    ::acl_set_permset(entry, permissions);
  }
  if (!ownerNamed && ::acl_create_entry(&list, &entry) == 0) {
    acl_permset_t permissions;
    ::acl_set_tag_type(entry, ACL_USER);
    ::acl_set_qualifier(entry, &target.st_uid);
    if (::acl_get_permset(entry, &permissions) == 0) {
      ::acl_clear_perms(permissions);
      ::acl_add_perm(permissions, ACL_READ);
      ::acl_set_permset(entry, permissions);
    }
  }
  if (::acl_calc_mask(&list) == 0) ::acl_set_fd(journal, list);
  ::acl_free(list);
}

// Whether linking failed because the file system has no hard links, or none across its disks.
bool NoLinkHere(int error) { return error == EPERM || error == EXDEV || error == EMLINK || error == ENOTSUP || error == EOPNOTSUPP; }

// Puts the finished text, open as `handle` (and `from` to read), where it outlives a crash, as the
// journal `journal`: the file itself linked there, or, on a file system without hard links, a copy.
// Given to the plan's readers, synced, and its name on the disk. Returns the error, empty when done.
QString PutJournalAt(const QString& journal, int handle, int from, off_t size, int plan, const struct stat& target) {
  QDir().mkpath(QFileInfo(journal).absolutePath());
  const QByteArray name = Encoded(journal);
  const QByteArray linked = name + '.' + QByteArray::number(::getpid());
  ::unlink(linked.constData());
  std::optional<SystemHandle> copy;
  if (::linkat(AT_FDCWD, ProcPath(handle).constData(), AT_FDCWD, linked.constData(), AT_SYMLINK_FOLLOW) == 0) {
    GiveToReadersOf(handle, plan, target);
  } else {
    // Without /proc the temporary file cannot be reached to be linked: it is copied, as where
    // the file system has no hard links.
    if (!NoLinkHere(errno) && !(errno == ENOENT && ProcMissing())) return ErrorAt(errno, journal);
    copy.emplace(::open(linked.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600));
    if (!copy->Valid()) return ErrorAt(errno, journal);
    int error = CopyRange(from, copy->Get(), 0, size);
    if (error == 0 && ::fsync(copy->Get()) != 0) error = errno;
    if (error != 0) {
      ::unlink(linked.constData());
      return ErrorAt(error, journal);
    }
    GiveToReadersOf(copy->Get(), plan, target);
  }
  if (::rename(linked.constData(), name.constData()) != 0) {
    const int error = errno;
    ::unlink(linked.constData());
    return ErrorAt(error, journal);
  }
  // The name reaches the disk before the plan is written over, so that it outlives a crash.
  SyncFolderOf(journal);
  return QString();
}

// Puts the journal beside the plan, or, where that cannot be (its folder takes no new file, or a
// file of another user's stands at the name in a sticky folder), in the saver's own folder.
// Returns the journal's path, or empty with `error` saying why neither could be.
QString PutJournal(int handle, int from, off_t size, const QString& path, bool standIn, int plan,
                   const struct stat& target, QString& error) {
  error.clear();
  for (const QString& journal : {standIn ? QString() : NewJournalBeside(path), NewJournalInOwnFolder(path)}) {
    if (journal.isEmpty()) continue;
    const QString failed = PutJournalAt(journal, handle, from, size, plan, target);
    if (failed.isEmpty()) return journal;
    if (error.isEmpty()) error = failed;
  }
  return QString();
}

// Why the new text cannot simply take the file's place.
QString WhyWrittenOver(const QString& path, const struct stat& target, bool standIn) {
  if (standIn) {
    return QStringLiteral("the folder of %1 takes no new file, so it is saved by writing the file over").arg(path);
  }
  if (!RoomForATemporaryName(path)) {
    return QStringLiteral("the name of %1 leaves no room for a temporary name beside it, so it is saved by writing "
                          "the file over")
        .arg(path);
  }
  if (target.st_nlink > 1) {
    return QStringLiteral("%1 has other names (hard links), which a new file in its place would not keep").arg(path);
  }
  if (target.st_uid != ::geteuid()) {
    return QStringLiteral("%1 is owned by %2, and saving a new file in its place would take it from them")
        .arg(path, UserName(target.st_uid));
  }
  return QStringLiteral("%1 is in the group %2, or has access rights, which a new file in its place could not keep")
      .arg(path, GroupName(target.st_gid));
}

// Grows the marked file from `size` bytes to the new text's length, with the new text's bytes
// beyond that, and syncs it: on a file system that cannot reserve room, a full disk stops the save
// here, while all but the file's first bytes are still its old text. 0 when done, else the error
// number.
int GrowFirst(int from, int to, off_t size, off_t textSize) {
  if (textSize > size) {
    if (const int error = CopyRange(from, to, size, textSize); error != 0) return error;
  }
  return ::fsync(to) != 0 ? errno : 0;
}

// Saves the finished temporary file's text by writing it over the target, for a target that a new
// file cannot replace: another user's file in a folder shared by a group, saved by a member of
// the group; a file with other names; a file in a folder the user may not write.
//
// Putting the temporary file in its place would take the file from its owner (it would become
// the saver's, in the saver's group, and the owner might no longer open it), split it from its
// other names, or cannot be done at all, and refusing would leave the group no way to save a
// plan whose owner made it writable for them. Writing over the file keeps its owner, group,
// mode, access list and names. SaveProtocol.md gives the steps, in the order Run takes them and
// under the same names, with what is on the disk after each and what an open then finds; here
// also:
// - the room for the new text is taken first where the file system can reserve it, and where it
//   cannot, the file is grown to its new length first, so that a full disk or a spent quota stops
//   the save before anything is changed;
// - another writing over or a read of the file is waited for, a short while (FileLock).
//
// A step that fails ends the writing over in one of three outcomes, each said once and named by
// what it leaves on the disk (SaveProtocol.md, "When a step fails"):
// - Refused: the plan is as it was, and no file of this save's is left (its journal, where one was
//   put in place, goes, and the room taken for the text is given back);
// - PutBack: the mark is on the plan; the plan is cut back to its old length, then its old first
//   bytes go back, and it ends as Refused, or, where that cannot be done (an old text too short to
//   keep the mark's journal line among them), as CutShort;
// - CutShort: the plan holds part of the new text, and the journal all of it, and stays.
class WritingOver {
 public:
  WritingOver(int text, const QString& path, bool standIn)
      : text_(text), path_(path), standIn_(standIn), lock_(path, FileLock::Kind::Exclusive) {}

  // Returns the error, or an empty text once the plan holds the new text.
  QString Run();
  // Whether the plan is as it was.
  bool Untouched() const { return untouched_; }

 private:
  QString Refused(const QString& reason);
  QString Refused(int error) { return Refused(ErrorAt(error, path_)); }
  QString PutBack(int error);
  QString CutShort(const QString& reason);
  // The last word had by a save that put a new file in the plan's place meanwhile.
  QString Outrun();
  // Whether the plan's path still names the file locked, itself: the path is the plan's own, through
  // the links it had when the save began, so a link at it now (put there since, and followed by the
  // lock) names some other file, which this save must not write.
  bool PathNamesThePlan() const {
    struct stat named {};
    return ::lstat(Encoded(path_).constData(), &named) == 0 && named.st_dev == plan_.st_dev &&
           named.st_ino == plan_.st_ino;
  }

  const int text_;  // the finished temporary file
  const QString path_;
  const bool standIn_;
  const FileLock lock_;
  struct stat plan_ {};           // the plan as the lock found it
  off_t size_ = 0;                // of the new text
  std::optional<SystemHandle> from_;  // the new text, to read
  std::optional<SystemHandle> to_;    // the plan, to write
  bool roomAsked_ = false;
  bool reserved_ = false;
  QString journal_;
  QByteArray mark_;
  QByteArray oldHead_;  // the plan's first bytes, as many as the mark's
  bool markWhole_ = false;  // the whole mark written over them
  bool untouched_ = true;
};

QString WritingOver::Run() {
  // Each step is a row of SaveProtocol.md's tables, by the same name: a change here changes them.
  // Locked: waits a while for another writing over and for the reads under way.
  if (lock_.Busy()) return InUseText(path_, lock_) + QStringLiteral(". It can be saved again once that ends");
  if (lock_.Leased()) {
    return QStringLiteral("%1 is held by %2, which lets no other program open it. It can be saved again once that "
                          "program lets it go")
        .arg(path_, lock_.Holder());
  }
  if (lock_.Handle() < 0 || ::fstat(lock_.Handle(), &plan_) != 0) return QStringLiteral("%1 is gone").arg(path_);

  // Measured: the new text's size and digest, for the mark.
  from_.emplace(OpenLookedAt(text_, O_RDONLY, QByteArray(), false));
  if (!from_->Valid()) return Refused(errno);
  struct stat text {};
  if (::fstat(text_, &text) != 0) return Refused(errno);
  size_ = text.st_size;
  const std::optional<QByteArray> digest = DigestOf(from_->Get(), size_);
  if (!digest) return Refused(EIO);

  // Opened: the plan, for writing, while the path still names it: the very file the lock is held
  // on, never the path opened again (a named pipe or a link may have taken the name since), and
  // without waiting on another program's hold of it (a lease).
  if (!PathNamesThePlan()) return Refused(QStringLiteral("it was replaced while it was saved"));
  to_.emplace(OpenLookedAt(lock_.Handle(), O_WRONLY, Encoded(path_), false));
  if (!to_->Valid() && errno == EWOULDBLOCK) {
    return Refused(QStringLiteral("%1 holds it, and it cannot be written now").arg(HolderOf(plan_, FileLock::Kind::Exclusive)));
  }
  if (!to_->Valid()) return Refused(errno);

  // Reserved: the room for the new text (and for the mark), where the file system can reserve it.
  const auto markSize = static_cast<off_t>(WriteOverMark::kLargest);
  roomAsked_ = true;
  reserved_ = ::fallocate(to_->Get(), FALLOC_FL_KEEP_SIZE, 0, std::max(size_, markSize)) == 0;
  if (!reserved_ && (errno == ENOSPC || errno == EDQUOT)) return Refused(errno);

  // JournalInPlace: the whole new text on the disk as the journal, its name synced; the mark, and
  // the plan's first bytes that it goes over, at hand.
  QString failed;
  journal_ = PutJournal(text_, from_->Get(), size_, path_, standIn_, lock_.Handle(), plan_, failed);
  if (journal_.isEmpty()) return Refused(failed);
  mark_ = WriteOverMark{size_, *digest, ::geteuid(), UserName(::geteuid()),
                        QDateTime::currentDateTimeUtc().toString(Qt::ISODate), journal_}
              .Bytes();
  if (mark_.size() > WriteOverMark::kLargest) {
    return Refused(QStringLiteral("the path of its journal, %1, is too long to be named in it").arg(journal_));
  }
  oldHead_.resize(static_cast<qsizetype>(std::min<off_t>(mark_.size(), plan_.st_size)));
  const ssize_t got = ReadAt(lock_.Handle(), oldHead_.data(), static_cast<size_t>(oldHead_.size()), 0);
  if (got != oldHead_.size()) return Refused(got < 0 ? errno : EIO);
  Reached(WriteOverStep::JournalInPlace);

  // Marked: synced before any of the new text goes over the old; from here on the plan holds no
  // whole text until Written.
  if (const int error = WriteAt(to_->Get(), mark_, 0); error != 0) return PutBack(error);
  markWhole_ = true;
  if (::fdatasync(to_->Get()) != 0) return PutBack(errno);
  Reached(WriteOverStep::Marked);

  // Grown: where no room was reserved, the plan is grown with the new text beyond its old end.
  const off_t grownFrom = std::max<off_t>(plan_.st_size, mark_.size());
  if (!reserved_) {
    if (const int error = GrowFirst(from_->Get(), to_->Get(), grownFrom, size_); error != 0) return PutBack(error);
  }

  // HalfWritten, AllButTheHead: the new text over all of the plan but the mark, and the plan cut
  // to the new text's length (a text shorter than the mark while its first bytes are the mark's).
  const off_t head = std::min<off_t>(mark_.size(), size_);
  const off_t end = reserved_ ? size_ : std::min(size_, grownFrom);
  const off_t half = head + std::max<off_t>(end - head, 0) / 2;
  if (end > head) {
    if (const int error = CopyRange(from_->Get(), to_->Get(), head, half); error != 0) return CutShort(SystemError(error));
  }
  Reached(WriteOverStep::HalfWritten);
  if (end > half) {
    if (const int error = CopyRange(from_->Get(), to_->Get(), half, end); error != 0) return CutShort(SystemError(error));
  }
  if (const int error = EndAt(to_->Get(), size_); error != 0) return CutShort(SystemError(error));
  Reached(WriteOverStep::AllButTheHead);

  // Written: the new text's first bytes over the mark, once the rest is synced; and the plan still
  // the file locked.
  if (const int error = CopyRange(from_->Get(), to_->Get(), 0, head); error != 0) return CutShort(SystemError(error));
  if (::fsync(to_->Get()) != 0) return CutShort(SystemError(errno));
  if (!PathNamesThePlan()) return Outrun();

  // CleanedUp: the journal goes, and the saver's others of the plan.
  RemoveJournals(path_);
  return QString();
}

QString WritingOver::Refused(const QString& reason) {
  // A journal an earlier mark names (the plan's old first bytes, put back) stays: only this
  // save's goes.
  if (!journal_.isEmpty()) RemoveJournal(journal_);
  if (roomAsked_) GiveBackRoom(to_->Get(), plan_);
  return WhyWrittenOver(path_, plan_, standIn_) +
         QStringLiteral("; it cannot be written over either: %1. It can be saved under another name.").arg(reason);
}

QString WritingOver::PutBack(int error) {
  const QString reason = ErrorAt(error, path_);
  // CutBack: the plan cut to its old length while its first bytes are still the mark, and synced,
  // before they go back: a kill in between leaves it marked, never the old text with the new
  // text's bytes after it. An old text too short to keep the mark's line that names the journal
  // cannot be put back so: the plan is cut to the mark alone, and stays marked.
  if (const std::optional<WriteOverMark> cut = WriteOverMark::Read(QByteArrayView(mark_).first(
          static_cast<qsizetype>(std::min<off_t>(plan_.st_size, mark_.size()))));
      markWhole_ && (!cut || cut->journal.isEmpty())) {
    EndAt(to_->Get(), mark_.size());
    return CutShort(reason);
  }
  if (EndAt(to_->Get(), plan_.st_size) != 0) return CutShort(reason);
  Reached(WriteOverStep::CutBack);
  if (WriteAt(to_->Get(), oldHead_, 0) != 0 || ::fsync(to_->Get()) != 0) return CutShort(reason);
  return Refused(reason);
}

QString WritingOver::CutShort(const QString& reason) {
  untouched_ = false;
  return QStringLiteral("%1 could not be written over: %2. It holds part of the new text only; "
                        "the whole new text is kept in %3, and opening %1 gives it back.")
      .arg(path_, reason, journal_);
}

QString WritingOver::Outrun() {
  // That save waits for no lock; this one's text is not in the plan, and stays in its journal.
  // What is at the name now is told as what it is: a new file in the plan's place is another
  // save's, anything else (a named pipe, a link, nothing) is no save's.
  untouched_ = false;
  struct stat now {};
  const bool found = ::lstat(Encoded(path_).constData(), &now) == 0;
  struct stat kept {};
  const bool journalKept = ::lstat(Encoded(journal_).constData(), &kept) == 0;
  const QString keptIn = QStringLiteral("the text of this one is kept in %1.").arg(journal_);
  if (found && S_ISREG(now.st_mode)) {
    const QString replaced =
        QStringLiteral("%1 was replaced by another save while this one wrote it over, and holds that save's text")
            .arg(path_);
    return journalKept ? replaced + QStringLiteral("; ") + keptIn : replaced + QStringLiteral(", not this one's.");
  }
  const QString what = found ? QStringLiteral("%1 was replaced by %2 while this save wrote it over")
                                   .arg(path_, KindOfFile(now.st_mode))
                             : QStringLiteral("%1 was taken away while this save wrote it over").arg(path_);
  return journalKept ? what + QStringLiteral("; ") + keptIn : what + QLatin1Char('.');
}

// Writes the finished temporary file's text over the target (WritingOver). Sets `untouched` to
// whether the file is as it was.
QString WriteOver(int handle, const QString& path, bool standIn, bool& untouched) {
  WritingOver writing(handle, path, standIn);
  const QString error = writing.Run();
  untouched = writing.Untouched();
  return error;
}

// The file a save opened by OpenForSave is to reach.
QString TargetOf(const QSaveFile& file) {
  const QVariant target = file.property(kTargetProperty);
  return target.isValid() ? target.toString() : file.fileName();
}

}  // namespace

void SetWriteOverHook(std::function<void(WriteOverStep)> hook) { StepHook() = std::move(hook); }

QString ErrorOf(const QFileDevice& file) {
  const QVariant refused = file.property(kRefusedProperty);
  if (refused.isValid()) return refused.toString();
  QString error = file.errorString();
  if (error.isEmpty()) return QStringLiteral("Unknown error");
  // Qt gives only the system's words: those of a full disk are taken back to its error, which
  // ErrorAt names by the folder the file was written in.
  for (const int full : {ENOSPC, EDQUOT}) {
    if (error == SystemError(full)) return ErrorAt(full, file.fileName());
  }
  return error;
}

bool OpenForSave(QSaveFile& file) {
  const auto refuse = [&](const QString& why) {
    file.setProperty(kRefusedProperty, why);
    return false;
  };
  // A name that goes up a folder is taken as the system takes it, not cleaned of ".." as text, as
  // Qt's files would: its plan is the one an open of that name reads.
  if (GoesUp(file.fileName())) {
    const QString through = ThroughItsFolder(file.fileName());
    if (through.isEmpty()) return refuse(SystemError(errno));
    file.setFileName(through);
  }
  // What saves of this user's cut short left, before this one takes room.
  RemoveLeftTemporaryFiles(file.fileName());
  // Nothing is opened at the name of a device, a named pipe or a socket (or of a link to one),
  // and nothing replaces it.
  const QString named = FilePathOf(file.fileName());
  if (const QString why = NotToBeReplaced(named); !why.isEmpty()) return refuse(why);
  if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    // QSaveFile followed a link at the name once more, to the file it is to replace: where the
    // name led elsewhere than it did a moment before, another file may have been put there, and
    // the save is not made.
    if (FilePathOf(file.fileName()) != named) {
      Discard(file);
      return refuse(QStringLiteral("Another file was put at the name as the save began; nothing was written"));
    }
    NoteTemporaryFile(file, file.fileName());
    return true;
  }
  // A folder the user may not write, holding a file he may: the text goes to a stand-in in his
  // own folder, and from there over the file (CommitSave).
  // A link at the name is looked through, as QSaveFile looks through it: its target's folder is
  // the one written in.
  const QString target = file.fileName();
  const QFileInfo info(named);
  if (!info.isFile() || ::access(Encoded(info.absolutePath()).constData(), W_OK) == 0 ||
      ::access(Encoded(named).constData(), W_OK) != 0) {
    return false;
  }
  const QString standIn = StandInFor(target);
  QDir().mkpath(QFileInfo(standIn).absolutePath());
  file.setFileName(standIn);
  if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    file.setProperty(kTargetProperty, target);
    NoteTemporaryFile(file, target);
    return true;
  }
  file.setFileName(target);
  file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);  // for the error that names the target
  return false;
}

bool WriteAll(QFileDevice& file, QByteArrayView bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const qint64 written = file.write(bytes.data() + done, bytes.size() - done);
    if (written <= 0) return false;
    done += static_cast<qsizetype>(written);
  }
  return true;
}

QString CommitSave(QSaveFile& file, bool* untouched) {
  bool unasked = true;
  bool& asItWas = untouched != nullptr ? *untouched : unasked;
  asItWas = true;
  // A file system that learns of a full disk only when the text is synced says so here; one
  // that cannot sync (a device, a pipe) has nothing to lose by it.
  const int handle = file.handle();
  if (handle >= 0 && ::fsync(handle) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EROFS) {
    const QString error = ErrorAt(errno, file.fileName());
    Discard(file);
    return error;
  }
  // The save goes to the file a link names, as QSaveFile's does.
  const QString target = TargetOf(file);
  const bool standIn = target != file.fileName();
  const QString path = FilePathOf(target);
  struct stat status {};
  const bool found = ::stat(Encoded(path).constData(), &status) == 0;
  if (standIn && !found) {
    Discard(file);
    return QStringLiteral("%1 is gone").arg(target);
  }
  // A folder at the name refuses a new file in its place in its own words, but through the stand-in
  // nothing would be put in its place: the stand-in itself would be, as if saved.
  if (found && !S_ISREG(status.st_mode) && (standIn || !S_ISDIR(status.st_mode))) {
    Discard(file);
    return NotRegularKind(status.st_mode);
  }
  if (handle < 0 || !found || !S_ISREG(status.st_mode)) {
    if (file.commit()) return QString();
    if (!RoomForATemporaryName(target) && file.errorString().isEmpty()) {
      return QStringLiteral("the name of %1 leaves no room for the temporary name a save gives the new file beside "
                            "it first (a new file's name can be %2 bytes long at most)")
          .arg(target)
          .arg(NAME_MAX - kTemporaryNameSuffix);
    }
    return ErrorOf(file);
  }
  // The file it replaces keeps its owner, group, mode, access list and names: the new file is
  // given them first, or, where that cannot be, the file is written over (WritingOver). Each case
  // here is a row of SaveProtocol.md's "Which road a save takes".
  const bool roomForATemporaryName = RoomForATemporaryName(path);
  if (!standIn && status.st_nlink == 1 && roomForATemporaryName) {
    struct stat looked {};
    const SystemHandle current(OpenRegularAt(Encoded(path), O_RDONLY, true, looked));
    if (current.Valid() && ::fstat(current.Get(), &status) == 0 && status.st_nlink == 1 &&
        TakeOwnerAndMode(handle, current.Get(), status)) {
      if (!file.commit()) return ErrorOf(file);
      // A journal this user left in an earlier save that was cut short is outdone by this one.
      // Those of others stay (SaveJournal.h).
      RemoveJournals(path);
      return QString();
    }
  }
  const QString error = WriteOver(handle, path, standIn, asItWas);
  Discard(file);
  return error;
}

QString SaveWhole(const QString& path, QByteArrayView bytes) {
  QSaveFile file(path);
  if (!OpenForSave(file)) return ErrorOf(file);
  if (!WriteAll(file, bytes)) {
    const QString error = ErrorOf(file);
    file.cancelWriting();
    return error;
  }
  return CommitSave(file);
}

}  // namespace praxel
