#pragma once

#include <QByteArrayView>
#include <QFileDevice>
#include <QSaveFile>
#include <QString>

#include <functional>

namespace praxel {

// Saving a file whole or not at all. The text goes to a QSaveFile, a temporary file beside the
// target that takes the target's place only when complete; these helpers make sure that
// "complete" means every byte reached the disk.
//
// QSaveFile on its own loses a full disk's error twice: a small write sits in its buffer and
// fails at the flush inside commit(), which commit() does not check, so a cut file replaces the
// old one; and a write cut short is taken as written, with no error but "Unknown error". Here the
// file is written unbuffered, a short write is followed by a write of the rest (which fails with
// the disk's own error, "No space left on device"), and the text is synced before the commit.

// Opens the file for a save. False when it cannot be created; ErrorOf says why. A device, a named
// pipe or a socket at the name (or where a link there leads) is neither opened nor replaced. A
// file the user may write in a folder he may not is opened with a stand-in in his own folder,
// from which CommitSave writes the file over.
bool OpenForSave(QSaveFile& file);

// Writes all of the bytes. False when they cannot all be written; errorString() says why.
bool WriteAll(QFileDevice& file, QByteArrayView bytes);

// What a failed open or write of a file opened with OpenForSave left as its error: the system's
// words, and for a full disk also the folder whose disk it is.
QString ErrorOf(const QFileDevice& file);

// Puts a file opened with OpenForSave in place of its target. Returns the error, or an empty text
// once the file is in place. On an error the temporary file is gone and the target is as it was,
// but for the one case below; `untouched`, when given, is set to whether it is.
//
// A target that exists keeps its owner, group, mode, access list (ACL) and extended attributes; a
// new file has the mode the umask gives. Where the new file cannot be given them (another user's
// file, saved by a member of its group), where the target has other names (hard links), and where
// its folder takes no new file, the target is written over instead (SaveProtocol.md tells which
// road a save takes when, and the steps of a writing over): should that be cut short, the error
// says so and names the journal that holds the whole new text, which every later open of the
// target finds. A writing over waits a short while for another, and for
// the reads of the target under way; past that it is refused, and the error says who holds the
// target.
QString CommitSave(QSaveFile& file, bool* untouched = nullptr);

// The steps of a writing over, for the tests that cut it short there: once the journal is on the
// disk, once the mark is, when half of the rest is written over, and when all but the first bytes
// are; and, where a full disk stopped it after the mark, once the plan is cut back to its old
// length before its old first bytes go back. None unless set; an empty hook takes it away.
enum class WriteOverStep { JournalInPlace, Marked, HalfWritten, AllButTheHead, CutBack };
void SetWriteOverHook(std::function<void(WriteOverStep)> hook);

// The three in one: saves `bytes` as the file at `path`. Returns the error, empty when saved.
QString SaveWhole(const QString& path, QByteArrayView bytes);

}  // namespace praxel
