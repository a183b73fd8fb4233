#pragma once

#include <QString>

class QFile;

// Opening the files a user names (plans, the settings, layouts) for reading. Only a regular file
// is read: opening a named pipe waits until something writes to it, and a folder, a device or a
// socket holds no file to read. A link to a regular file is a regular file.
namespace praxel {

// Why `path` is not a regular file, worded as a system error string: "Not a regular file (a
// named pipe)", "(a folder)", "(a device)", "(a socket)". Empty for a regular file, and where
// nothing is (opening it says why).
QString NotRegularFile(const QString& path);

// The same words for a file of the kind `mode` (st_mode) says, which is not a regular file.
QString NotRegularKind(unsigned mode);

// The kind of file `mode` (st_mode, of lstat) says, in words: "a named pipe", "a folder", "a
// device", "a socket", "a link", "a file" (a regular one), "not a file".
QString KindOfFile(unsigned mode);

enum class Opening { Opened, NotRegular, Failed };

// Opens the regular file at `path` for reading into `file`: the file is looked at first through a
// handle that opens nothing, and only that same file is opened, so that nothing else put at the
// name since (a named pipe, a link to a device) is. It never waits: a file another program holds
// by a lease is not opened, and its error says so. Anything else is not opened, and `error` says
// why: the system's error string, or the text of NotRegularFile.
// `held`, when given, is a handle of the file at `path` already open (the one a lock is held on),
// which is read instead of opening the path again.
Opening OpenRegularFile(QFile& file, const QString& path, QString* error, int held = -1);

}  // namespace praxel
