#pragma once

#include <QList>
#include <QSizeF>
#include <QString>

namespace testsupport {

// One word of a printed page as pdftotext finds it, in points from the page's top left corner.
struct PdfWord {
  QString text;
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// One page of a PDF file: its size in points and its words in reading order.
struct PdfPage {
  QSizeF size;
  QList<PdfWord> words;
};

// The pages of a PDF file read by `pdftotext -bbox`; none when it cannot be read.
QList<PdfPage> PdfPages(const QString& path);

}  // namespace testsupport
