#include "PageMetrics.h"

#include "Printer.h"
#include "Rounding.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinter>

#include <cmath>

namespace Ywindow {

PageMetrics CurrentPageMetrics(const QFont& font, const QPrinter& printer) {
  // A printer that prints into a file has the page the user set up for it, as a real one has.
  if (!AnyPrinterInstalled() && printer.outputFileName().isEmpty()) return PageMetrics{};

  QFont printerFont(font);
  printerFont.setPointSize(static_cast<int>(std::floor(font.pointSizeF() + 0.5)));
  const int resolution = printer.resolution();
  const double twipsPerDot = 1440.0 / resolution;
  const QFontMetricsF metrics(printerFont, &printer);

  const QPageLayout layout = printer.pageLayout();
  const QRect printable = layout.paintRectPixels(resolution);
  const QRect page = layout.fullRectPixels(resolution);
  PageMetrics metricsOut;
  metricsOut.PrinterWidth = praxel::ToLong(printable.width() * twipsPerDot);
  metricsOut.PrinterHeight = praxel::ToLong(printable.height() * twipsPerDot - 4 * metrics.height() * twipsPerDot);
  // A border on each side: the paper less its printable area, halved.
  metricsOut.PrinterLeftBorder = praxel::ToLong((page.width() - printable.width()) * twipsPerDot / 2);
  metricsOut.PrinterTopBorder = praxel::ToLong((page.height() - printable.height()) * twipsPerDot / 2);
  return metricsOut;
}

}  // namespace Ywindow
