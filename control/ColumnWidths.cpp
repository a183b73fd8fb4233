/*
 * Sizes a grid's columns and rows to their texts and keeps them in step with the user's drags.
 * Each column's width memory holds its rule: negative is a fixed width of its magnitude, zero a
 * hidden column, positive the last width seen. AutoFit sets widths and memories from the texts,
 * WatchColumnWidths compares each drag against the memory, and ExpandRowsIfNeeded grows rows whose
 * text no longer fits.
 */
#include "ColumnWidths.h"

#include "GridModel.h"
#include "HiddenColumns.h"
#include "PaintBreaks.h"
#include "Rounding.h"
#include "TextLines.h"
#include "TextMeasure.h"
#include "YwindowEnums.h"

#include <algorithm>

namespace Ywindow {

void AutoFit(GridModel& grid, const TextMeasure& measure, int style, int headerRows) {
  const double lineHeight = measure.TextHeight(QStringLiteral("X"));
  const float rowMargin = static_cast<float>(lineHeight * (style == ywTextOnly ? 0.25 : 0.75));
  // The widest a fitted column gets is the width of 25 X's, so one long text cannot stretch its
  // column past that.
  const int cap = praxel::ToLong(measure.TextWidth(QString(25, QLatin1Char('X'))));

  for (int c = 0; c < grid.Cols(); ++c) {
    const int memory = grid.WidthMemory(c);
    if (memory < 0) {
      grid.SetColWidth(c, -memory);
    } else if (grid.ColWidth(c) == 0) {
      grid.SetWidthMemory(c, 0);
    } else {
      int width = 0;
      for (int r = 0; r < grid.Rows(); ++r) {
        width = std::max(width, std::min(GetTextWidth(measure, grid.Text(r, c)), cap));
        KeepPainting();
      }
      grid.SetColWidth(c, width);
      grid.SetWidthMemory(c, width);
    }
  }

  // A row is as tall as its cell of the most lines; only that cell is measured.
  for (int r = 0; r < grid.Rows(); ++r) {
    // With exactly one header row it is sized like any row; with several, header rows keep their
    // heights.
    if (r < headerRows && headerRows != 1) continue;
    KeepPainting();
    const QString* tallest = nullptr;
    int mostLines = 0;
    for (int c = 0; c < grid.Cols(); ++c) {
      const QString& text = grid.Text(r, c);
      const int lines = LineCount(text);
      if (lines > mostLines) {
        mostLines = lines;
        tallest = &text;
      }
    }
    // With no cell of any lines, or no columns, the row's height is 0.
    grid.SetRowHeight(r, tallest == nullptr ? 0 : praxel::ToLong(measure.TextHeight(*tallest) + rowMargin));
  }
}

WidthWatch WatchColumnWidths(GridModel& grid, double twipsPerPixelX, HiddenColumns& hiddenCols) {
  bool changed = false;
  bool snappedBack = false;
  for (int c = 0; c < grid.Cols(); ++c) {
    const int memory = grid.WidthMemory(c);
    int width = grid.ColWidth(c);
    if (memory < 0) {
      if (width != -memory) {
        grid.SetColWidth(c, -memory);
        snappedBack = true;
      }
      continue;
    }
    // Dragged to a pixel or less, or to nothing at all: hidden either way. A column already
    // without width (hidden before, or added hidden) has nothing new to remember.
    if (width <= twipsPerPixelX && (width > 0 || memory > 0)) {
      width = 0;
      grid.SetColWidth(c, 0);
      hiddenCols.Hide(c);
    } else if (width > 0 && memory == 0) {
      hiddenCols.Show(c);
    }
    if (memory != width) {
      grid.SetWidthMemory(c, width);
      changed = true;
    }
  }
  // A change to any memory outranks a snap back, which outranks nothing.
  if (changed) return WidthWatch::kChanged;
  return snappedBack ? WidthWatch::kSnappedBack : WidthWatch::kNothing;
}

void ExpandRowsIfNeeded(GridModel& grid, const TextMeasure& measure) {
  const double lineHeight = measure.TextHeight(QStringLiteral("X"));
  for (int r = 0; r < grid.Rows(); ++r) {
    if (grid.RowHeight(r) >= 2 * lineHeight) continue;
    for (int c = 0; c < grid.Cols(); ++c) {
      // Fixed (negative) and hidden (0) columns never make a row grow.
      if (grid.WidthMemory(c) < 1) continue;
      const QString padded = QLatin1Char(' ') + TrimSpaces(grid.Text(r, c)) + QLatin1Char(' ');
      if (measure.TextWidth(padded) > grid.ColWidth(c)) {
        // One line is added per call, and only while the row is under two lines tall.
        grid.SetRowHeight(r, praxel::ToLong(lineHeight + grid.RowHeight(r)));
        break;
      }
    }
  }
}

}  // namespace Ywindow
