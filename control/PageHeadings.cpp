#include "PageHeadings.h"

#include "Canvas.h"
#include "PageMetrics.h"
#include "Rounding.h"

#include <QLocale>

namespace Ywindow {

namespace {

// Prints one line of the page: `right` ending two widths of "X" before the right edge of the
// printable width, and `left` at the left edge. On a narrow page a long left text is cut short
// with "..." one width of "X" before the right one, so that the two never run into each other.
void PrintLine(Canvas& printer, const PageMetrics& page, int y, const QString& left, const QString& right) {
  const double gap = printer.TextWidth(QStringLiteral("X"));
  const int rightX = praxel::ToLong(page.PrinterWidth - printer.TextWidth(QLatin1Char('X') + right + QLatin1Char('X')));
  const double room = rightX - gap;
  QString shown = left;
  if (printer.TextWidth(shown) > room) {
    // The most characters that fit with the "..." after them, found by halving (a name may be long).
    const auto cut = [&](qsizetype kept) { return left.left(kept).trimmed() + QStringLiteral("..."); };
    qsizetype fits = 0;
    qsizetype tooMany = left.size();
    while (tooMany - fits > 1) {
      const qsizetype middle = fits + (tooMany - fits) / 2;
      (printer.TextWidth(cut(middle)) <= room ? fits : tooMany) = middle;
    }
    shown = printer.TextWidth(cut(fits)) <= room ? cut(fits) : QString();
  }
  printer.Text(0, y, shown, 0, 0);
  printer.Text(rightX, y, right, 0, 0);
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
