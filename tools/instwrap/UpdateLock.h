#pragma once

#include <QString>

namespace instwrap {

// Lets one update at a time run on an installation: an exclusive advisory lock (flock) on a lock
// file in the installation's record folder. The lock holds from Take until Release or the object's
// end, and the system drops it when the process ends, however it ends, so no stale lock is left.
// Whoever holds the lock writes a line into the file saying who it is, for the update turned away;
// only into a regular file that has no other name, so the lock never changes another file.
class UpdateLock {
 public:
  enum class Result { Taken, Busy, Failed };

  UpdateLock() = default;
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;
  ~UpdateLock() { Release(); }

  // Takes the lock on `path` without waiting and writes `holder` into the file. Busy when another
  // holds it: `detail` is then its holder line (empty when it has written none yet). Failed when
  // the file cannot be opened or locked, or is a link, a folder, a pipe or a device: `detail` says why.
  Result Take(const QString& path, const QString& holder, QString& detail);
  // Empties the holder line and gives the lock up; nothing when it is not held.
  void Release();
  bool IsHeld() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  bool ownsContent_ = false;  // the holder line is written, and emptied on release
};

}  // namespace instwrap
