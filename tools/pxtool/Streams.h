#pragma once

#include <QByteArray>
#include <QString>
#include <QTextStream>

namespace pxtool {

// The name that stands for standard input or output.
inline constexpr char kStandardStream[] = "-";

// The whole content of the named file, which must be a regular file, or of standard input for
// "-"; a `text` must have a line break in its first megabyte, and no input may be larger than a
// project file can be (a packed input: than the largest text packs to). On failure prints the
// message and returns false.
bool ReadInput(const QString& name, QByteArray* bytes, bool text);

// Writes the bytes to the named file, or to standard output for "-". A file is replaced only
// once it is complete. On failure prints the message and returns false.
bool WriteOutput(const QString& name, const QByteArray& bytes);

// Standard output as a command prints its results on it, through Stream(). When memory runs out
// while they are printed, the failure unwinds through the stream's end, which flushes what was
// buffered and so allocates: the room the error trap keeps for a shortage is given back first, so
// that the failure reaches RunGuarded and is told rather than ending the program.
class StandardOutput {
 public:
  StandardOutput();
  ~StandardOutput();
  StandardOutput(const StandardOutput&) = delete;
  StandardOutput& operator=(const StandardOutput&) = delete;

  QTextStream& Stream() { return stream_; }

 private:
  int unwinding_;  // the exceptions on their way when it was made
  QTextStream stream_;
};

// Flushes what was printed on `out` (standard output) and checks that all of it was written. On
// failure prints the message and returns false.
bool FinishStandardOutput(QTextStream& out);

// The file name to put in a message: empty for standard input or output.
QString NameInMessages(const QString& name);

// Prints "pxtool: " and the message, its lines as they are, on standard error: a command's error,
// or what the user is told besides the command's output.
void PrintError(const QString& message);

}  // namespace pxtool
