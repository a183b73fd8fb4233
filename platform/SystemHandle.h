#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <unistd.h>

// What the file layer's calls of the system share: a path in the system's encoding, and a handle
// that is closed when it goes.
namespace praxel {

inline QByteArray Encoded(const QString& path) { return QFile::encodeName(path); }

// The entry in /proc that reaches an open file, also one with no name of its own (a temporary
// file may have none), or one whose name has since gone to another.
inline QByteArray ProcPath(int handle) { return "/proc/self/fd/" + QByteArray::number(handle); }

// A file handle of the system's (invalid below 0), closed when it goes.
class SystemHandle {
 public:
  explicit SystemHandle(int handle) : handle_(handle) {}
  ~SystemHandle() {
    if (handle_ >= 0) ::close(handle_);
  }
  SystemHandle(const SystemHandle&) = delete;
  SystemHandle& operator=(const SystemHandle&) = delete;
  int Get() const { return handle_; }
  bool Valid() const { return handle_ >= 0; }

 private:
  int handle_;
};

}  // namespace praxel
