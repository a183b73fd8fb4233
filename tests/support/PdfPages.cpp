/*
 * Runs pdftotext with -bbox and reads what it writes to standard output with two patterns: the
 * size from each page tag, then every word with its box, page by page in the order printed.
 */
#include "PdfPages.h"

#include "TestSupport.h"

#include <QProcess>
#include <QRegularExpression>

namespace testsupport {

QList<PdfPage> PdfPages(const QString& path) {
  QProcess reader;
  reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
  // A reader that does not start, or does not end within the patience, gives no pages at all.
  if (!reader.waitForFinished(kProgramPatienceMilliseconds)) return {};
  const QString html = QString::fromUtf8(reader.readAllStandardOutput());
  static const QRegularExpression size(QStringLiteral("^width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
  static const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
  QList<PdfPage> pages;
  // Splitting on "<page " leaves the text before the first page at index 0, which mid(1) drops;
  // each later piece holds one page's attributes and then its words.
  for (const QString& text : html.split(QStringLiteral("<page ")).mid(1)) {
    PdfPage page;
    // The size pattern is anchored at the piece's start, just after "<page "; a page without it
    // keeps an empty size.
    if (const QRegularExpressionMatch found = size.match(text); found.hasMatch()) {
      page.size = QSizeF(found.captured(1).toDouble(), found.captured(2).toDouble());
    }
    for (auto found = word.globalMatch(text); found.hasNext();) {
      const QRegularExpressionMatch match = found.next();
      // Captures 1 to 4 are xMin, yMin, xMax and yMax, and 5 is the word as the output writes it,
      // without decoding.
      page.words.append({match.captured(5), match.captured(1).toDouble(), match.captured(2).toDouble(),
                         match.captured(3).toDouble(), match.captured(4).toDouble()});
    }
    pages.append(page);
  }
  return pages;
}

}  // namespace testsupport
