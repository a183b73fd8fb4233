#include "PageHeadings.h"

#include "Canvas.h"
#include "PageMetrics.h"
#include "Rounding.h"

#include <QLocale>
#include <QStringList>

#include <functional>

namespace Ywindow {

namespace {

// `text` cut short with "..." so that it is no wider than `room`; empty where not even that fits.
QString CutShort(const Canvas& printer, const QString& text, double room) {
  if (printer.TextWidth(text) <= room) return text;
  // The most characters that fit with the "..." after them, found by halving (a name may be long).
  const auto cut = [&](qsizetype kept) { return text.left(kept).trimmed() + QStringLiteral("..."); };
  qsizetype fits = 0;
  qsizetype tooMany = text.size();
  while (tooMany - fits > 1) {
    const qsizetype middle = fits + (tooMany - fits) / 2;
    (printer.TextWidth(cut(middle)) <= room ? fits : tooMany) = middle;
  }
  return printer.TextWidth(cut(fits)) <= room ? cut(fits) : QString();
}

// The words of `text` in at most `most` lines that `fits`, up to the first word that fits on no
// line: that word and every word after it, as every word after the last line, are left out whole.
QStringList WordLines(const QString& text, int most, const std::function<bool(const QString&)>& fits) {
  QStringList lines;
  QString line;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    if (fits(longer)) {
      line = longer;
      continue;
    }
    if (line.isEmpty() || lines.size() + 1 == most) break;
    lines.append(line);
    line = fits(word) ? word : QString();
    if (line.isEmpty()) break;
  }
  if (!line.isEmpty()) lines.append(line);
  return lines;
}

// Prints one line of the page: `right` ending two widths of "X" before the right edge of the
// printable width, and `left` at the left edge. On a narrow page a long left text is cut short
// with "..." one width of "X" before the right one, so that the two never run into each other.
// A right text too wide for the whole line goes on in the line below, broken between words; what
// fits neither line is left out a word at a time, so that nothing runs off the paper.
void PrintLine(Canvas& printer, const PageMetrics& page, int y, const QString& left, const QString& right) {
  const double gap = printer.TextWidth(QStringLiteral("X"));
  const auto rightX = [&](const QString& text) {
    return praxel::ToLong(page.PrinterWidth - printer.TextWidth(QLatin1Char('X') + text + QLatin1Char('X')));
  };
  QStringList rightLines(right);
  if (rightX(right) < 0) rightLines = WordLines(right, 2, [&](const QString& line) { return rightX(line) >= 0; });
  const int firstX = rightLines.isEmpty() ? page.PrinterWidth : rightX(rightLines.first());
  printer.Text(0, y, CutShort(printer, left, firstX - gap), 0, 0);
  const double lineHeight = printer.TextHeight(QStringLiteral("X"));
  for (qsizetype line = 0; line < rightLines.size(); ++line) {
    printer.Text(rightX(rightLines.at(line)), praxel::ToLong(y + line * lineHeight), rightLines.at(line), 0, 0);
  }
}

}  // namespace

void PrintPageHeadings(Canvas& printer, const PageMetrics& page, int pageNumber, const QString& topHeading,
                       const QString& bottomHeading, const QString& dateTime) {
  PrintLine(printer, page, 0, topHeading, QStringLiteral("Page ") + QString::number(pageNumber));
  const int footer = praxel::ToLong(page.PrinterHeight + 2 * printer.TextHeight(QStringLiteral("X")));
  PrintLine(printer, page, footer, bottomHeading, dateTime);
}

QString FooterDateTime(const QDateTime& when) {
  const QLocale locale;
  const QDate date = when.date();
  const QTime time = when.time();
  const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
  return locale.dayName(date.dayOfWeek(), QLocale::LongFormat) + QStringLiteral(", ") +
         locale.monthName(date.month(), QLocale::LongFormat) + QLatin1Char(' ') +
         QStringLiteral("%1, %2 %3:%4").arg(date.day(), 2, 10, QLatin1Char('0')).arg(date.year(), 4, 10, QLatin1Char('0'))
             .arg(hour, 2, 10, QLatin1Char('0')).arg(time.minute(), 2, 10, QLatin1Char('0')) +
         (time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

}  // namespace Ywindow
