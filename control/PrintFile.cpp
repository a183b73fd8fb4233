#include "PrintFile.h"

#include "SaveFile.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QSaveFile>

#include <cerrno>
#include <new>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Ywindow {

namespace {

// The last line of every whole PDF document: a document without it was cut short.
constexpr char kEndOfPdf[] = "%%EOF";

// Saves the document as the file, whole or not at all: why not, empty when saved. `untouched`
// tells whether a file that was there is as it was.
QString WriteWhole(const QString& path, QByteArrayView document, bool& untouched) {
  untouched = true;
  QSaveFile file(path);
  if (!praxel::OpenForSave(file)) {
    // Where the file that is there may not be written, the system's reason ("Read-only file
    // system", "Permission denied") rather than only that it may not.
    if (QFileInfo::exists(path) && ::access(QFile::encodeName(path).constData(), W_OK) != 0) {
      return qt_error_string(errno);
    }
    return praxel::ErrorOf(file);
  }
  if (!praxel::WriteAll(file, document)) {
    const QString error = file.errorString();
    file.cancelWriting();  // the temporary file goes with the object
    return error;
  }
  return praxel::CommitSave(file, &untouched);
}

// The document printed into memory, saved as the file: why not, empty when saved.
QString SaveDocument(int memory, const QString& path, bool& untouched) {
  untouched = true;
  struct stat info {};
  if (::fstat(memory, &info) != 0) return qt_error_string(errno);
  const auto size = static_cast<size_t>(info.st_size);
  if (size == 0) return QStringLiteral("the printed document was cut short");
  void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, memory, 0);
  if (mapped == MAP_FAILED) return QStringLiteral("there is not enough memory to save the printed document");
  const QByteArrayView document(static_cast<const char*>(mapped), static_cast<qsizetype>(size));
  const QString error = document.trimmed().endsWith(kEndOfPdf) ? WriteWhole(path, document, untouched)
                                                                : QStringLiteral("the printed document was cut short");
  ::munmap(mapped, size);
  return error;
}

}  // namespace

PrintFile::~PrintFile() { GiveBack(); }

QString PrintFile::Divert(QPrinter& printer) {
  GiveBack();
  if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) return {};
  const int memory = ::memfd_create("praxel-print", MFD_CLOEXEC);
  if (memory < 0) {
    if (errno == ENOMEM) throw std::bad_alloc();
    return qt_error_string(errno);
  }
  memory_ = memory;
  printer_ = &printer;
  target_ = printer.outputFileName();
  printer.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(memory));
  return {};
}

void PrintFile::GiveBack() {
  if (printer_ != nullptr) printer_->setOutputFileName(target_);
  if (memory_ >= 0) ::close(memory_);
  printer_ = nullptr;
  target_.clear();
  memory_ = -1;
}

QString PrintFile::Save() {
  if (printer_ == nullptr) return {};
  const QString target = target_;
  const bool existed = QFileInfo::exists(target);
  bool untouched = true;
  QString error = SaveDocument(memory_, target, untouched);
  GiveBack();
  if (error.isEmpty()) return {};
  if (!error.endsWith(QLatin1Char('.'))) error += QLatin1Char('.');
  return QStringLiteral("The print could not be saved in the file \"%1\": %2%3")
      .arg(target, error, existed && untouched ? QStringLiteral(" The file on the disk is as it was.") : QString());
}

}  // namespace Ywindow
