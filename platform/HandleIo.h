#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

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

// The SHA-256 digest of a text, and of the first `size` bytes of a file (none when it cannot read
// them all).
QByteArray DigestOf(QByteArrayView text);
std::optional<QByteArray> DigestOf(int handle, off_t size);

// Makes sure the entries of `folder` (a new name, a name taken away) are on the disk.
void SyncFolder(const QString& folder);
// The same for the folder that holds `path`.
void SyncFolderOf(const QString& path);

}  // namespace praxel
