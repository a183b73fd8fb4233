#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

#include <sys/types.h>

// Reading and writing through a system handle whole: the system may stop a read or a write short
// or interrupt it (EINTR), and each call here goes on until all is done, the file ends or a real
// error comes. Also the two things the save does with whole files and folders: the digest of a
// text, and making a folder's entries last. The save's road (SaveProtocol.md) does all of its
// reading, writing, digesting and syncing of folders here.
namespace praxel {

// Reads `size` bytes at `offset`; fewer only where the file ends first. -1 on an error, with errno
// set.
ssize_t ReadAt(int handle, char* into, size_t size, off_t offset);

// Writes all of `bytes` at `offset`. 0 when done, else the error number (EIO for a write that put
// nothing down).
int WriteAt(int to, QByteArrayView bytes, off_t offset);

// Copies the bytes from `begin` to `end` of `from` to the same place in `to`. 0 when done, else the
// error number (EIO where `from` ends first).
int CopyRange(int from, int to, off_t begin, off_t end);

// The piece a copy or a digest reads at a time, unless told otherwise.
inline constexpr qsizetype kReadPiece = qsizetype{1} << 16;

// The SHA-256 digest of a text.
QByteArray DigestOf(QByteArrayView text);

// The SHA-256 digest of the first `size` bytes of a file, read in pieces of `piece` bytes, each
// handed to `eachPiece` (where given) as soon as it is read: a reader that keeps the text, or
// shows its progress. None when they cannot all be read, with errno set: 0 where the file ends
// first.
std::optional<QByteArray> DigestOf(int handle, off_t size, const std::function<void(QByteArrayView)>& eachPiece = {},
                                   qsizetype piece = kReadPiece);

// Makes sure the entries of `folder` (a new name, a name taken away) are on the disk.
void SyncFolder(const QString& folder);
// The same for the folder that holds `path`.
void SyncFolderOf(const QString& path);

}  // namespace praxel
