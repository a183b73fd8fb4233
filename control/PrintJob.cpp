#include "PrintJob.h"

#include "Prompter.h"
#include "RuntimeError.h"

#include <QPaintEngine>
#include <QPrinter>

namespace Ywindow {

namespace {

constexpr int kPrinterError = 482;

[[noreturn]] void RaisePrinterError(const QString& what) {
  throw praxel::RuntimeError(kPrinterError, QStringLiteral("Printer error: ") + what);
}

// Why the printer refused a job, in the user's words: the file it was to write, the printer it
// was to go to, or that there is neither.
QString Refusal(const QPrinter& printer) {
  if (!printer.outputFileName().isEmpty()) {
    return QStringLiteral("the file \"%1\" cannot be written.").arg(printer.outputFileName());
  }
  if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty()) {
    return QStringLiteral("the printer \"%1\" does not accept the print job.").arg(printer.printerName());
  }
  return QStringLiteral("no printer is installed, and no file was chosen to print into.");
}

}  // namespace

PrintJob::~PrintJob() {
  // A job still open when the control goes was never sent: what went to paper goes out, a file
  // is left as it was.
  try {
    Abandon();
  } catch (...) {
    // Nothing leaves a destructor: what could not be told is lost with the control.
  }
}

void PrintJob::Begin(QPrinter& printer) {
  if (Active()) return;
  if (const QString why = file_.Divert(printer); !why.isEmpty()) {
    RaisePrinterError(QStringLiteral("the print into the file \"%1\" cannot be begun: %2.")
                          .arg(printer.outputFileName(), why));
  }
  if (!painter_.begin(&printer)) {
    file_.GiveBack();
    RaisePrinterError(Refusal(printer));
  }
  // The printer's engine outlives the job and keeps the pen, brush and font the last job ended
  // with, while a new painter starts from black text and takes an unchanged pen for no change:
  // the engine takes the painter's whole state before the first thing is drawn.
  painter_.paintEngine()->setDirty(QPaintEngine::AllDirty);
  printer_ = &printer;
  twipsPerDot_ = 1440.0 / printer.resolution();
}

void PrintJob::NewPage() {
  if (printer_ == nullptr || !Active()) RaisePrinterError(QStringLiteral("no print job is open."));
  if (!printer_->newPage()) RaisePrinterError(QStringLiteral("the printer cannot start a new page."));
}

void PrintJob::Abandon() {
  if (Active()) painter_.end();
  printer_ = nullptr;
  file_.GiveBack();
}

void PrintJob::End() {
  if (Active()) painter_.end();
  printer_ = nullptr;
  const QString error = file_.Save();
  if (!error.isEmpty()) {
    praxel::CurrentPrompter().MsgBox(error, praxel::MsgExclamation, QStringLiteral("Print Not Saved"));
  }
}

}  // namespace Ywindow
