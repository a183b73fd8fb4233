#include "GridColumns.h"

#include "GridModel.h"
#include "Rounding.h"
#include "TextMeasure.h"

namespace Ywindow {

void AddColumn(GridModel& grid, const QString& Heading, int Alignment, bool hiddenByUser, const TextMeasure& measure) {
  const int column = grid.Cols();
  grid.SetCols(column + 1);
  if (grid.Rows() == 0) grid.SetRows(1);
  grid.SetText(0, column, Heading);
  switch (Alignment) {
    case AlignDateGrid:
      grid.SetColAlignment(column, kAlignRightCentre);
      if (!hiddenByUser) grid.SetWidthMemory(column, -praxel::ToLong(measure.TextWidth(QStringLiteral(" 88.8 "))));
      break;
    case AlignHidden: break;
    default: grid.SetColAlignment(column, praxel::ToInteger(Alignment)); break;
  }
  // A column the user hid keeps the alignment it is added with, for when it is dragged open again.
  if (Alignment == AlignHidden || hiddenByUser) grid.SetColWidth(column, 0);
}

}  // namespace Ywindow
