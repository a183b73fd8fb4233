/*
 * Reads whole inputs and writes whole outputs for the commands, with "-" standing for standard
 * input or output, and reports each failure on standard error as one "pxtool: " line. ReadInput
 * opens standard input as it is or a named file only when it is regular, and lets BoundedRead take
 * the content or refuse it. WriteOutput writes standard output directly, writes an existing
 * non-regular target in place, and otherwise replaces the file whole. A command prints on a
 * StandardOutput's stream and must then call FinishStandardOutput, which is where a failed or
 * partial write is found and reported.
 */
#include "Streams.h"

#include "BoundedRead.h"
#include "ErrTrap.h"
#include "RegularFile.h"
#include "SaveFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

namespace pxtool {

namespace {

bool IsStandardStream(const QString& name) { return name == QLatin1String(kStandardStream); }

}  // namespace

// For standard input `error` stays empty, so a failure is told with the QFile's own error string.
bool ReadInput(const QString& name, QByteArray* bytes, bool text) {
  QFile file;
  QString error;
  // Standard input is whatever the caller put there, a pipe as well; a named input is read only
  // when it is a regular file.
  const bool opened = IsStandardStream(name) ? file.open(stdin, QIODevice::ReadOnly)
                                             : praxel::OpenRegularFile(file, name, &error) == praxel::Opening::Opened;
  const QString what = IsStandardStream(name) ? QStringLiteral("The standard input")
                                              : QStringLiteral("The file \"%1\"").arg(name);
  if (opened) {
    BoundedRead::Content content =
        BoundedRead::ReadAll(file, text ? BoundedRead::Kind::Text : BoundedRead::Kind::Packed);
    // A refusal names its own reason, which is appended to the subject, giving for example "The
    // standard input " followed by the reason.
    if (!content.refused.isEmpty()) {
      PrintError(QStringLiteral("%1 %2.").arg(what, content.refused));
      return false;
    }
    *bytes = std::move(content.bytes);
    // Bytes that were read but ended in a device error still fall through to the "cannot be read"
    // message below.
    if (file.error() == QFileDevice::NoError) return true;
  }
  // The message from OpenRegularFile, when it gave one, is preferred, because it says why the name
  // was not opened as a regular file.
  PrintError(QStringLiteral("%1 cannot be read: %2.").arg(what, error.isEmpty() ? file.errorString() : error));
  return false;
}

bool WriteOutput(const QString& name, const QByteArray& bytes) {
  if (IsStandardStream(name)) {
    const auto size = static_cast<std::size_t>(bytes.size());
    // Every byte must be taken and the flush must succeed; errno then names whichever of the two
    // calls failed.
    if (std::fwrite(bytes.constData(), 1, size, stdout) == size && std::fflush(stdout) == 0) return true;
    PrintError(QStringLiteral("The standard output cannot be written: %1.").arg(QString::fromLocal8Bit(std::strerror(errno))));
    return false;
  }
  const QFileInfo target(name);
  if (target.exists() && !target.isFile()) {
    // A device or a pipe is written in place: replacing it by a plain file would destroy it.
    QFile file(name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && praxel::WriteAll(file, bytes)) return true;
    PrintError(QStringLiteral("The file \"%1\" cannot be written: %2.").arg(name, file.errorString()));
    return false;
  }
  // Reached for a missing target as well as for a regular file.
  const QString error = praxel::SaveWhole(name, bytes);
  if (error.isEmpty()) return true;
  // A period is added only when the saver's message lacks one, so "disk full" becomes "disk full."
  // and never ends in "..".
  PrintError(QStringLiteral("The file \"%1\" cannot be written: %2%3")
                 .arg(name, error, error.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".")));
  return false;
}

// Counts the exceptions already in flight, so the destructor can tell unwinding from a normal end.
StandardOutput::StandardOutput() : unwinding_(std::uncaught_exceptions()), stream_(stdout) {}

StandardOutput::~StandardOutput() {
  // This runs in the destructor body, before stream_ is destroyed and flushes, so the room is
  // already free when the flush allocates.
  if (std::uncaught_exceptions() > unwinding_) ErrTrap::SpendShortageRoom();
}

bool FinishStandardOutput(QTextStream& out) {
  out.flush();
  // ferror catches a write that failed during an earlier automatic flush, which the final fflush
  // alone would not report.
  if (out.status() == QTextStream::Ok && std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  PrintError(QStringLiteral("The standard output cannot be written: %1.").arg(QString::fromLocal8Bit(std::strerror(errno))));
  return false;
}

QString NameInMessages(const QString& name) { return IsStandardStream(name) ? QString() : name; }

void PrintError(const QString& message) {
  std::fprintf(stderr, "pxtool: %s\n", message.toLocal8Bit().constData());
}

}  // namespace pxtool
