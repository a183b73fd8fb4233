/*
 * Reads and writes whole ranges with pread and pwrite, looping past EINTR and short counts and
 * never moving a handle's file position. CopyRange and the file digest both read through ReadAt in
 * pieces of at most kReadPiece bytes, and SyncFolder opens the folder itself to fsync it.
 */
#include "HandleIo.h"

#include "SystemHandle.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace praxel {

ssize_t ReadAt(int handle, char* into, size_t size, off_t offset) {
  size_t done = 0;
  while (done < size) {
    const ssize_t got = ::pread(handle, into + done, size - done, offset + static_cast<off_t>(done));
    // An interrupted call is simply tried again at the same place.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    // A zero read means the file ended, so the count comes back short rather than as an error.
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

int WriteAt(int to, QByteArrayView bytes, off_t offset) {
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t put = ::pwrite(to, bytes.data() + done, static_cast<size_t>(bytes.size() - done), offset + done);
    if (put < 0 && errno == EINTR) continue;
    // A write that puts nothing down would loop forever, so it ends as EIO.
    if (put <= 0) return put < 0 ? errno : EIO;
    done += put;
  }
  return 0;
}

int CopyRange(int from, int to, off_t begin, off_t end) {
  QByteArray buffer(kReadPiece, Qt::Uninitialized);
  for (off_t offset = begin; offset < end;) {
    // With the default piece, copying 0 to 100000 reads 65536 bytes, then 34464.
    const size_t want = static_cast<size_t>(std::min<off_t>(buffer.size(), end - offset));
    const ssize_t got = ReadAt(from, buffer.data(), want, offset);
    if (got < 0) return errno;
    // The bytes that were read are written before a short read is reported.
    if (const int error = WriteAt(to, QByteArrayView(buffer.constData(), got), offset); error != 0) return error;
    if (static_cast<size_t>(got) < want) return EIO;  // the text is shorter than it was
    offset += got;
  }
  return 0;
}

QByteArray DigestOf(QByteArrayView text) { return QCryptographicHash::hash(text, QCryptographicHash::Sha256); }

std::optional<QByteArray> DigestOf(int handle, off_t size, const std::function<void(QByteArrayView)>& eachPiece,
                                   qsizetype piece) {
  QCryptographicHash digest(QCryptographicHash::Sha256);
  // The buffer is never larger than the file; a size of 0 skips the loop and gives the digest of
  // no bytes.
  QByteArray buffer(static_cast<qsizetype>(std::min<off_t>(piece, size)), Qt::Uninitialized);
  for (off_t offset = 0; offset < size;) {
    const size_t want = static_cast<size_t>(std::min<off_t>(buffer.size(), size - offset));
    const ssize_t got = ReadAt(handle, buffer.data(), want, offset);
    if (got < 0) return std::nullopt;
    if (static_cast<size_t>(got) < want) {
      // An errno of 0 tells an early end of the file apart from a read error.
      errno = 0;
      return std::nullopt;
    }
    const QByteArrayView read(buffer.constData(), got);
    digest.addData(read);
    if (eachPiece) eachPiece(read);
    offset += got;
  }
  return digest.result();
}

void SyncFolder(const QString& folder) {
  const SystemHandle handle(::open(Encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // Failures to open or to sync the folder are not reported.
  if (handle.Valid()) ::fsync(handle.Get());
}

void SyncFolderOf(const QString& path) { SyncFolder(QFileInfo(path).absolutePath()); }

}  // namespace praxel
