#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

// Where a writing over keeps its journal, what the journals' names are, and which of them a save
// takes away (SaveProtocol.md, "Names" and "Clean-up"); the same for the temporary files that saves
// cut short leave where they have names. Also the one rule for a name too long for the file system,
// and for the path a save writes to.
namespace praxel {

// The path of the file itself: through links to the file they name, as a save writes it. Where
// nothing is at the path, the path through its folder (ThroughItsFolder), else made absolute.
QString FilePathOf(const QString& path);

// The path as the system reaches it: its folder resolved as an open resolves it (through links
// first, then "..", so that "team/../sh" is the folder beside the one "team" links to, not the
// folder "sh" beside "team"), and its own name kept as it is (a link there stays one). Empty where
// the folder cannot be resolved, with errno set.
QString ThroughItsFolder(const QString& path);

// Whether the path goes up a folder (".."): where it does after a link, the system reaches another
// file than the text cleaned of "..", which is how Qt's files take a path.
bool GoesUp(const QString& path);

// Whether a file name of `name` and `room` more bytes fits the file system (NAME_MAX bytes in the
// system's encoding).
bool NameFits(const QString& name, qsizetype room);
// QSaveFile names its temporary file beside the target by adding this many bytes to its name.
inline constexpr qsizetype kTemporaryNameSuffix = 7;
// Whether a new file can be written beside `path` under QSaveFile's temporary name first.
bool RoomForATemporaryName(const QString& path);

// A name for a new journal of the calling user's writing over of `path`: beside it
// ("plan.pxa.saving-1001-<token>"), and in his own folder. Names that would be too long for the
// file system are shortened, keeping them apart by a digest.
QString NewJournalBeside(const QString& path);
QString NewJournalInOwnFolder(const QString& path);
// The stand-in in the calling user's own folder through which he saves a plan in a folder he may
// not write (SaveFile.h); never a file of its own.
QString StandInFor(const QString& path);
// The one journal of an earlier version of the program: "<path>.saving".
QString EarlierVersionsJournal(const QString& path);

// The journals of `saver` in the plan's folder, of any of the plan's names there.
QStringList JournalsBeside(const QString& path, uid_t saver);

// Takes away one journal, and syncs its folder.
void RemoveJournal(const QString& journal);

// Takes away the calling user's journals of `path`, once a save has put its whole text there, and
// the journals that a save of anyone's left on their way into place (never named to anyone). No
// other user's journal, which an open or a save may have told its user to keep, nor the earlier
// version's.
void RemoveJournals(const QString& path);

// Where a file system has no unnamed temporary files (FAT, exFAT, NFS), a save's temporary file has
// a name beside the plan, which a save killed part way leaves. A note in the calling user's own
// folder names that file, for as long as this object lives, and the note is held (`flock`) by this
// process meanwhile; nothing is noted for a file without a name, or where no note can be written.
// The note goes with the object.
class TemporaryFileNote {
 public:
  // `handle`: the temporary file, open; `path`: the file a save of which writes it; `beside`: the
  // file it is beside (`path`, or its stand-in).
  TemporaryFileNote(int handle, const QString& path, const QString& beside);
  ~TemporaryFileNote();
  TemporaryFileNote(const TemporaryFileNote&) = delete;
  TemporaryFileNote& operator=(const TemporaryFileNote&) = delete;

 private:
  QByteArray note_;
  int held_ = -1;
};

// Takes away the temporary files that the calling user's saves of `path` left when they were cut
// short: each one that a note of his names which no process holds any more, and only while it is
// still the very file noted, a regular file, and his (the same device, number and owner; on FAT
// and exFAT, which keep no owners and no lasting numbers, the same device and name). Then the note.
void RemoveLeftTemporaryFiles(const QString& path);

}  // namespace praxel
