#pragma once

#include <QString>

class QPrinter;

namespace Ywindow {

// A print into a file, written whole or not at all. While the job runs, the printer writes into
// memory (an anonymous file it opens by its name under /proc) in place of its file; when the job
// ends, the document, if whole, is saved as the plans are: beside the file, put in its place once
// all of it is on the disk. So a full disk, a folder that refuses the file or a job cut short
// leaves a file being replaced as it was, and no broken file where there was none.
class PrintFile {
 public:
  PrintFile() = default;
  ~PrintFile();
  PrintFile(const PrintFile&) = delete;
  PrintFile& operator=(const PrintFile&) = delete;

  // Points a printer that prints into a file at memory; a printer that prints on paper is left
  // alone. Throws std::bad_alloc when no memory can be had for the document; returns why the
  // memory could not be opened for any other reason (no more files may be open), empty when it
  // was or the printer prints on paper.
  QString Divert(QPrinter& printer);
  // Gives the printer its file back, without saving anything (the job could not be begun).
  void GiveBack();
  // Gives the printer its file back and saves the finished document in it: why it could not be
  // saved, in the user's words and naming the file, or empty when it was (or there was none).
  QString Save();

 private:
  QPrinter* printer_ = nullptr;
  QString target_;
  int memory_ = -1;
};

}  // namespace Ywindow
