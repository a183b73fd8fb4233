/*
 * Builds the date-grid's date axis: ChooseScale sets DaysPerColumn, LabelColumns then appends one
 * pinned-width grid column per period and records each period's start date in columnStarts_, with
 * one extra entry for the end of the last. DateToX, XToDate and AddTodayLine then map dates onto
 * whatever widths those columns have now, falling back to a straight UnitsPerDay scale when the
 * grid no longer holds them. ForgetColumns must be called when the grid's columns are cleared, so
 * that FirstGraphicRow and the mapping stop using stale columns.
 */
#include "DateAxis.h"

#include "GridColumns.h"
#include "GridModel.h"
#include "Grob.h"
#include "GrobList.h"
#include "OleDate.h"
#include "Rounding.h"
#include "TextLines.h"
#include "TextMeasure.h"
#include "YwindowEnums.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace Ywindow {

namespace {

QDate DateOf(double day) { return praxel::FromOleDate(day).date(); }
double DayOf(const QDate& date) { return praxel::ToOleDate(date); }

// The first three characters of a locale's month or day name, e.g. "January" gives "Jan".
QString Abbreviated(const QString& name) { return name.left(3); }

// Appends one date column with its header texts (row 0 down) and its width pinned.
void AddDateColumn(GridModel& grid, const TextMeasure& measure, const QStringList& labels, int width) {
  AddColumn(grid, QString(), kAlignCentreCentre, false, measure);
  const int col = grid.Cols() - 1;
  for (int row = 0; row < labels.size(); ++row) grid.SetText(row, col, TrimSpaces(labels[row]));
  // A negative width memory pins the column, so fitting and the width watch always put it back to
  // this width.
  grid.SetColWidth(col, width);
  grid.SetWidthMemory(col, -width);
}

}  // namespace

int RoundToNearestPixel(double Twips, double twipsPerPixel) {
  // Adds half a pixel, then floors to whole pixels: 100 twips at 15 per pixel gives floor(107.5 /
  // 15) = 7 pixels, which is 105 twips.
  return praxel::ToLong(std::floor((Twips + twipsPerPixel / 2) / twipsPerPixel) * twipsPerPixel);
}

void DateAxis::ChooseScale(int selectedOption, double wedWidth, int printerWidth) {
  if (selectedOption == 1 || selectedOption == 7 || selectedOption == 30 || selectedOption == 90) {
    DaysPerColumn = selectedOption;
    return;
  }
  // The 90 branch returns without testing, so the loop always ends. For example, 100 days with
  // wedWidth 400 and printerWidth 10000 gives 40000 at scale 1, which is too wide; at scale 7 it
  // gives 40000 / 7 = 5714, so 7 is kept.
  for (;;) {
    switch (DaysPerColumn) {
      case 0: DaysPerColumn = 1; break;
      case 1: DaysPerColumn = 7; break;
      case 7: DaysPerColumn = 30; break;
      default: DaysPerColumn = 90; return;
    }
    if ((Latest - Earliest) * static_cast<float>(wedWidth) / DaysPerColumn < printerWidth) return;
  }
}

void DateAxis::LabelColumns(GridModel& grid, const TextMeasure& measure, double twipsPerPixelX) {
  const QLocale locale;
  const int wed = praxel::ToLong(measure.TextWidth(QStringLiteral(" Wed ")));
  const QString blank = QStringLiteral(" ");
  // Set before any column is added, so it is the grid index of the first date column.
  firstDateCol_ = grid.Cols();
  columnStarts_.clear();
  laidOutDaysPerColumn_ = DaysPerColumn;
  // Each column is added with the date it begins at; the end of the last follows them.
  const auto addColumn = [&](double start, const QStringList& labels, int width) {
    columnStarts_.append(start);
    AddDateColumn(grid, measure, labels, width);
  };
  switch (DaysPerColumn) {
    case 1: {
      grid.SetRows(3);
      // Starts one whole day before the earliest date, leaving a spare day in front.
      Earliest = std::floor(Earliest) - 1;
      // One day is as wide as " Wed " plus four pixels, rounded to whole twips.
      UnitsPerDay = static_cast<float>(praxel::ToLong(measure.TextWidth(QStringLiteral(" Wed ")) + 4 * twipsPerPixelX));
      const int width = RoundToNearestPixel(UnitsPerDay, twipsPerPixelX);
      double day = Earliest;
      for (; day <= Latest + 1; day += 1) {
        const QDate date = DateOf(day);
        addColumn(day,
                  {locale.monthName(date.month()) + blank + QString::number(date.year()), QString::number(date.day()),
                   Abbreviated(locale.dayName(date.dayOfWeek()))},
                  width);
      }
      columnStarts_.append(day);
      break;
    }
    case 7: {
      grid.SetRows(2);
      const double day = std::floor(Earliest);
      // Goes back Weekday(day) - 1 days, then a further week, so the axis has a spare week in
      // front.
      Earliest = day - (praxel::Weekday(day) - 1) - 7;
      UnitsPerDay = wed / 7.0f;
      const int width = RoundToNearestPixel(wed, twipsPerPixelX);
      double start = Earliest;
      for (; start <= Latest + 7; start += 7) {
        const QDate date = DateOf(start);
        addColumn(start,
                  {Abbreviated(locale.monthName(date.month())) + blank + QString::number(date.year()),
                   QString::number(date.day())},
                  width);
        // Row 1 holds the week's first day number, so it is placed at the column's left edge.
        grid.SetCellAlignment(1, grid.Cols() - 1, kAlignLeftCentre);
      }
      columnStarts_.append(start);
      break;
    }
    case 30: {
      grid.SetRows(2);
      const QDate earliest = DateOf(Earliest);
      // The first of the month before Earliest's month.
      QDate date = QDate(earliest.year(), earliest.month(), 1).addMonths(-1);
      Earliest = DayOf(date);
      UnitsPerDay = wed / 30.0f;
      while (DayOf(date) <= Latest + 30) {
        const QDate next = date.addMonths(1);
        const int days = static_cast<int>(date.daysTo(next));
        addColumn(DayOf(date), {QString::number(date.year()), Abbreviated(locale.monthName(date.month()))},
                  RoundToNearestPixel(praxel::ToLong(days * static_cast<double>(UnitsPerDay)), twipsPerPixelX));
        date = next;
      }
      columnStarts_.append(DayOf(date));
      break;
    }
    // Also taken for any DaysPerColumn other than 1, 7 or 30, including 0.
    default: {
      grid.SetRows(2);
      const QDate earliest = DateOf(Earliest);
      // Integer division finds the quarter's first month: month 5 gives 4 / 3 * 3 + 1 = 4.
      const int firstMonthOfQuarter = (earliest.month() - 1) / 3 * 3 + 1;
      QDate date = QDate(earliest.year(), firstMonthOfQuarter, 1).addMonths(-3);
      Earliest = DayOf(date);
      UnitsPerDay = wed / 90.0f;
      while (DayOf(date) <= Latest + 90) {
        const QDate next = date.addMonths(3);
        const int days = static_cast<int>(date.daysTo(next));
        addColumn(DayOf(date),
                  {QString::number(date.year()), QStringLiteral("Q") + QString::number(date.month() / 3 + 1)},
                  RoundToNearestPixel(praxel::ToLong(days * static_cast<double>(UnitsPerDay)), twipsPerPixelX));
        date = next;
      }
      columnStarts_.append(DayOf(date));
      break;
    }
  }
}

void DateAxis::ForgetColumns() {
  columnStarts_.clear();
  laidOutDaysPerColumn_ = 0;
}

bool DateAxis::HoldsDateColumns(const GridModel& grid) const {
  // Needs at least one column (a start and an end), all still inside the grid.
  return columnStarts_.size() >= 2 && firstDateCol_ + columnStarts_.size() - 1 <= grid.Cols();
}

std::optional<int> DateAxis::ColumnOfDate(double TheDate, const GridModel& grid) const {
  if (!HoldsDateColumns(grid)) return std::nullopt;
  // upper_bound finds the first start after the date, so one back is the column whose start is at
  // or before it. The clamp sends earlier dates to column 0, and the closing end date and later
  // dates to the last column.
  const auto after = std::upper_bound(columnStarts_.cbegin(), columnStarts_.cend(), TheDate);
  const auto lastColumn = static_cast<int>(columnStarts_.size()) - 2;
  return std::clamp(static_cast<int>(after - columnStarts_.cbegin()) - 1, 0, lastColumn);
}

int DateAxis::DateToX(double TheDate, const GridModel& grid) const {
  const std::optional<int> column = ColumnOfDate(TheDate, grid);
  if (!column) return praxel::ToLong((TheDate - Earliest) * UnitsPerDay + grid.ColPos(grid.FixedCols()));
  const int col = firstDateCol_ + *column;
  const double start = columnStarts_.at(*column);
  const double days = columnStarts_.at(*column + 1) - start;
  // Spreads the column's days across its current width, so a column the user resized still maps
  // dates correctly.
  return praxel::ToLong(grid.ColPos(col) + (TheDate - start) * grid.ColWidth(col) / days);
}

double DateAxis::XToDate(double x, const GridModel& grid) const {
  if (!HoldsDateColumns(grid)) return Earliest + (x - grid.ColPos(grid.FixedCols())) / UnitsPerDay;
  // The column under x: the last whose left edge lies at or before it, the first for an x left of
  // them all. A column without width holds no x.
  const int columns = static_cast<int>(columnStarts_.size()) - 1;
  int column = 0;
  int left = grid.ColPos(firstDateCol_);
  while (column + 1 < columns) {
    const int right = left + grid.ColWidth(firstDateCol_ + column);
    if (x < right) break;
    left = right;
    ++column;
  }
  const int width = grid.ColWidth(firstDateCol_ + column);
  const double start = columnStarts_.at(column);
  // A column of zero width cannot be divided, so its start date is returned.
  if (width == 0) return start;
  return start + (x - left) * (columnStarts_.at(column + 1) - start) / width;
}

void DateAxis::AddTodayLine(GrobList& grobs, const GridModel& grid, const TextMeasure& measure, double TodayLine,
                            int Color) const {
  if (TodayLine < Earliest || TodayLine > Latest) return;
  const double size = measure.FontSize();
  const int x = DateToX(TodayLine, grid);
  const int top = grid.RowPos(FirstGraphicRow());
  // FontSize is in points and twips are 20 to a point, so this is one font height below the top of
  // the last row.
  const int bottom = praxel::ToLong(grid.RowPos(grid.Rows() - 1) + size * 20);
  grobs.XLine(x, top, x, bottom, Color, 1);
  grobs.DrawText(measure, x, bottom, QStringLiteral("Today"), 3, Color, 0);
  grobs.Triangle(praxel::ToLong(x - 3 * size), praxel::ToLong(bottom - 6 * size), praxel::ToLong(x + 3 * size), bottom,
                 Color, Color, TriangleDown);
}

}  // namespace Ywindow
