#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace testsupport {

// The colour each text of a PDF file is printed in: for every text object of the pages' content
// streams (inflated where packed), in the order they are written, the fill colour in force when
// it begins. Reads the files Qt writes: plain or Flate-packed streams, colours as RGB or grey
// through "rg", "g", "sc" or "scn". An unreadable file gives an empty list.
QList<QColor> PdfTextColors(const QString& path);

}  // namespace testsupport
