#pragma once

#include <QString>

// When a save cannot put a new file in place of a plan (another member's shared plan, a plan with
// more than one name, a plan in a folder the user may not write), it writes the new text over the
// plan itself. So that a crash or a failing disk in the middle leaves no plan that opens as
// something nobody saved, the whole new text is on the disk first, as the plan's journal:
// "plan.pxa.saving" beside the plan, or, where its folder takes no new file, in the saver's own
// program data folder. The journal goes once the plan holds the whole new text, so a journal still
// there when the plan is opened names a save that was cut short, and holds its whole text.
//
// Each save holds a lock on the plan while it writes, and each read while it reads: two saves of
// one plan never mix, and no reader sees a plan half written.
namespace praxel {

// The journal of a save of `path` beside it, and in the saver's own folder.
QString JournalBeside(const QString& path);
QString JournalInOwnFolder(const QString& path);

// A lock on the regular file at a path: exclusive for a save (one save waits for another, and for
// the readers), shared for a read. Taken on the file the path names once the lock is granted (a
// save that puts a new file in place leaves the waiting ones holding the old one, so they take it
// again on the new). None when there is no regular file at the path; where the file system has no
// locks, the file is still opened.
class FileLock {
 public:
  enum class Kind { Shared, Exclusive };
  FileLock(const QString& path, Kind kind);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // The locked file, opened for reading (and for writing where it may be); -1 when there is none.
  int Handle() const { return handle_; }

 private:
  int handle_ = -1;
};

// The journal of a save of `path` that was cut short: one whose text the file does not hold, made
// by someone who may write the file. Empty when there is none. A journal whose text the file holds whole (its save ended but for
// taking it away) is taken away. Called with a lock on `path` held.
QString InterruptedSaveOf(const QString& path);

// Takes away the journals of earlier saves of `path`, once a save has put its whole text there.
void RemoveJournals(const QString& path);

// Makes sure the folder's entries (a new name, a name taken away) are on the disk.
void SyncFolderOf(const QString& path);

}  // namespace praxel
