#pragma once

#include <QString>

#include <functional>

#include <sys/stat.h>

namespace praxel {

// A lock on the regular file at a path, so that nobody reads a file while it is written over in
// place: exclusive for the writing over, shared for a read. A save that puts a new file in the
// file's place takes none: a reader still holds the old file whole, and the new one is whole
// from the start.
//
// The wait is bounded. Another process can hold a file for as long as it likes (a stopped saver,
// or anyone who may read the file and locks it), so the lock is asked for again and again for at
// most kPatienceMilliseconds; past that, Busy() is true and Holder() says who holds it, for a
// message that offers to try again. The lock is taken on the file the path names once it is
// granted: a save that put a new file in place while this one waited leaves the old file locked,
// and the lock is taken again, on the new one. None is taken where there is no regular file at
// the path; where the file system has no locks, the file is still opened.
//
// Who takes which lock, and for how long: SaveProtocol.md, "Locks".
class FileLock {
 public:
  enum class Kind { Shared, Exclusive };
  static constexpr int kPatienceMilliseconds = 2000;

  // `whileWaiting`, when given, is called between the tries (a window keeps itself painted).
  // `patience`: how long to ask, 0 for once.
  FileLock(const QString& path, Kind kind, const std::function<void()>& whileWaiting = {},
           int patience = kPatienceMilliseconds);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // The locked file, opened for reading (and for writing where it may be); -1 when there is none.
  int Handle() const { return handle_; }
  // Whether another process held the file all the while it was waited for.
  bool Busy() const { return busy_; }
  // Who held it, for a message: "process 1234 (pxtool) of the user alice", "..., which is
  // stopped", or "another process" where the system does not tell.
  const QString& Holder() const { return holder_; }
  // Whether the file is there but could not be opened at all: another program holds it by a lease
  // (F_SETLEASE), which an open is never let wait out. Holder() says who.
  bool Leased() const { return leased_; }

 private:
  int handle_ = -1;
  bool busy_ = false;
  bool leased_ = false;
  QString holder_;
};

// The process that holds `file` against a lock of `kind` (a lock, or a lease that holds back an
// open), for a message: as FileLock::Holder() says it.
QString HolderOf(const struct stat& file, FileLock::Kind kind);

// "<path> is in use by <holder>, and has been for more than 2 seconds", for the messages of a
// lock that was not granted.
QString InUseText(const QString& path, const FileLock& lock);

}  // namespace praxel
