#pragma once

#include "PrintFile.h"

#include <QPainter>

class QPrinter;

namespace Ywindow {

// One print job: a painter on the printer, open from the job's first piece until EndDoc sends
// it. Drawing is in the printer's dots, from the top left of the printable area. A job printed
// into a file reaches the file whole when it is sent, or not at all (PrintFile).
class PrintJob {
 public:
  ~PrintJob();

  bool Active() const { return painter_.isActive(); }
  // Opens the job on the printer; the platform's "Printer error" (482), saying why, when it
  // cannot be opened.
  void Begin(QPrinter& printer);
  // Starts the next page of an open job.
  void NewPage();
  // Sends an open job; nothing when none is open. A file that cannot take the job is told, in
  // words: which file and why.
  void End();
  // Ends a job a failed piece cut short: what was printed on paper goes out, but a job printed
  // into a file leaves the file as it was, since the document is not whole.
  void Abandon();

  QPainter& Painter() { return painter_; }
  // Twips per dot of the printer the job is open on.
  double TwipsPerDot() const { return twipsPerDot_; }

 private:
  QPainter painter_;
  QPrinter* printer_ = nullptr;
  double twipsPerDot_ = 1;
  PrintFile file_;
};

}  // namespace Ywindow
