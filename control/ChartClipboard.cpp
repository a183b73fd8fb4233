#include "ChartClipboard.h"

#include "GridModel.h"
#include "Prompter.h"
#include "TextLines.h"

#include <QApplication>
#include <QRegularExpression>
#include <QClipboard>
#include <QMimeData>

namespace Ywindow {

void PutOnClipboard(const ChartClipboardContent& content) {
  if (content.wmf.isEmpty() || content.svg.isEmpty() || content.png.isEmpty()) {
    praxel::CurrentPrompter().MsgBox(QStringLiteral("Not enough memory to copy the chart as a picture."),
                                     praxel::MsgExclamation, QStringLiteral("Not Enough Memory"));
    return;
  }
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(kWmfMimeType), content.wmf);
  data->setData(QStringLiteral("image/svg+xml"), content.svg);
  // Other programs, Qt's included, read the PNG as an image.
  data->setData(QStringLiteral("image/png"), content.png);
  if (!content.text.isEmpty()) data->setText(content.text);
  QApplication::clipboard()->setMimeData(data);
}

namespace {

// A cell's text on one line: its own line breaks become blanks, so that a row pastes as one row.
QString CellLine(const GridModel& grid, int row, int col) {
  static const QRegularExpression lineBreaks(QStringLiteral("\\s*[\r\n]+\\s*"));
  return TrimSpaces(QString(grid.Text(row, col)).replace(lineBreaks, QStringLiteral(" ")));
}

}  // namespace

QString GridClipboardText(const GridModel& grid) {
  QString text;
  for (int row = 0; row < grid.Rows(); ++row) {
    QString line;
    for (int col = 0; col < grid.Cols(); ++col) {
      if (grid.ColWidth(col) <= 0) continue;
      line += CellLine(grid, row, col) + QLatin1Char('\t');
    }
    if (line.endsWith(QLatin1Char('\t'))) line.chop(1);
    text += line + QLatin1Char('\n');
  }
  return text;
}

}  // namespace Ywindow
