/*
 * Holds the grid's rows, columns and cells together with the fixed counts, the scroll position and
 * the sizes. Each row keeps one cell per column, and each access by row, column or cell index
 * checks that index first and raises the subscript error when it is out of range. Changes to
 * counts, widths or heights mark the cached edge sums stale, and ColPos and RowPos rebuild those
 * sums in 64 bits the next time they are asked. Changes to counts or fixed areas then pull the
 * scroll position back inside the grid through KeepScrollInside.
 */
#include "GridModel.h"

#include "PaintBreaks.h"

#include "Rounding.h"
#include "RuntimeError.h"

#include <algorithm>
#include <limits>

namespace Ywindow {

namespace {

[[noreturn]] void RaiseSubscript() {
  throw praxel::RuntimeError(praxel::errSubscript, QStringLiteral("Subscript out of range"));
}

[[noreturn]] void RaiseInvalidCall() {
  throw praxel::RuntimeError(praxel::errInvalidCall, QStringLiteral("Invalid procedure call or argument"));
}

}  // namespace

GridModel::GridModel() = default;

void GridModel::SetDefaultSizes(int colWidth, int rowHeight) {
  defaultColWidth_ = colWidth;
  defaultRowHeight_ = rowHeight;
}

// Sizes the cells to the current column count, so that a new row matches every existing row.
GridModel::Row GridModel::NewRow() const {
  Row row;
  row.height = defaultRowHeight_;
  row.cells.resize(cols_.size());
  return row;
}

void GridModel::SetRows(int rows) {
  if (rows < 0) RaiseInvalidCall();
  if (rows < Rows()) {
    // Rows go a block at a time: freeing a big chart's cells is a long stretch of its own.
    constexpr int kRowsFreedAtOnce = 512;
    // Shrinking from 2000 rows to 100 first drops to 1488, then 976, then 464, pausing for
    // painting after each step; the last 364 go in the final resize.
    while (Rows() - rows > kRowsFreedAtOnce) {
      rows_.resize(Rows() - kRowsFreedAtOnce);
      KeepPainting(kRowsFreedAtOnce);
    }
    rows_.resize(rows);
  } else {
    while (Rows() < rows) rows_.append(NewRow());
  }
  // The fixed count is clamped before KeepScrollInside, because that clamp uses fixedRows_ as the
  // lowest allowed top row.
  ForgetRowTops();
  fixedRows_ = std::min(fixedRows_, rows);
  KeepScrollInside();
}

void GridModel::SetCols(int cols) {
  if (cols < 0) RaiseInvalidCall();
  Column column;
  column.width = defaultColWidth_;
  // Only the added columns take the default width from the template; existing columns keep their
  // widths.
  cols_.resize(cols, column);
  ForgetColLefts();
  // Every row grows or shrinks with the columns, so CellAt can index any row by any valid column.
  for (Row& row : rows_) row.cells.resize(cols);
  fixedCols_ = std::min(fixedCols_, cols);
  KeepScrollInside();
}

void GridModel::SetFixedRows(int fixedRows) {
  if (fixedRows < 0 || fixedRows > Rows()) RaiseSubscript();
  fixedRows_ = fixedRows;
  KeepScrollInside();
}

void GridModel::SetFixedCols(int fixedCols) {
  if (fixedCols < 0 || fixedCols > Cols()) RaiseSubscript();
  fixedCols_ = fixedCols;
  KeepScrollInside();
}

void GridModel::SetTopRow(int row) {
  // With no scrolling rows, for example 3 rows all fixed, max(3, 4) still allows row 3 as the top
  // row, the same value KeepScrollInside gives.
  if (row < fixedRows_ || row >= std::max(Rows(), fixedRows_ + 1)) RaiseSubscript();
  topRow_ = row;
}

void GridModel::SetLeftCol(int col) {
  if (col < fixedCols_ || col >= std::max(Cols(), fixedCols_ + 1)) RaiseSubscript();
  leftCol_ = col;
}

void GridModel::KeepScrollInside() {
  // The max keeps the upper bound of std::clamp at or above the lower bound, even when the grid
  // has no scrolling rows or columns.
  topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, Rows() - 1));
  leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, Cols() - 1));
}

void GridModel::InsertRow(int before) {
  if (before < 0 || before > Rows()) RaiseSubscript();
  rows_.insert(before, NewRow());
  ForgetRowTops();
}

void GridModel::RemoveRow(int row) {
  CheckRow(row);
  rows_.remove(row);
  ForgetRowTops();
  // Removing rows from the fixed area can leave fewer rows than the fixed count, so that count
  // follows the new size.
  fixedRows_ = std::min(fixedRows_, Rows());
  KeepScrollInside();
}

void GridModel::CheckRow(int row) const {
  if (row < 0 || row >= Rows()) RaiseSubscript();
}

void GridModel::CheckCol(int col) const {
  if (col < 0 || col >= Cols()) RaiseSubscript();
}

const GridModel::Cell& GridModel::CellAt(int row, int col) const {
  CheckRow(row);
  CheckCol(col);
  return rows_[row].cells[col];
}

GridModel::Cell& GridModel::CellAt(int row, int col) {
  CheckRow(row);
  CheckCol(col);
  return rows_[row].cells[col];
}

const QString& GridModel::Text(int row, int col) const { return CellAt(row, col).text; }
void GridModel::SetText(int row, int col, const QString& text) { CellAt(row, col).text = text; }
int GridModel::CellBackColor(int row, int col) const { return CellAt(row, col).backColor; }
void GridModel::SetCellBackColor(int row, int col, int color) { CellAt(row, col).backColor = color; }
bool GridModel::CellBold(int row, int col) const { return CellAt(row, col).bold; }
void GridModel::SetCellBold(int row, int col, bool bold) { CellAt(row, col).bold = bold; }
bool GridModel::CellItalic(int row, int col) const { return CellAt(row, col).italic; }
void GridModel::SetCellItalic(int row, int col, bool italic) { CellAt(row, col).italic = italic; }
int GridModel::CellAlignment(int row, int col) const { return CellAt(row, col).alignment; }
void GridModel::SetCellAlignment(int row, int col, int alignment) { CellAt(row, col).alignment = alignment; }

int GridModel::ColAlignment(int col) const {
  CheckCol(col);
  return cols_[col].alignment;
}

void GridModel::SetColAlignment(int col, int alignment) {
  CheckCol(col);
  cols_[col].alignment = alignment;
}

int GridModel::ColWidth(int col) const {
  CheckCol(col);
  return cols_[col].width;
}

void GridModel::SetColWidth(int col, int width) {
  CheckCol(col);
  if (width < 0) RaiseInvalidCall();
  ForgetColLefts();
  cols_[col].width = width;
}

int GridModel::RowHeight(int row) const {
  CheckRow(row);
  return rows_[row].height;
}

void GridModel::SetRowHeight(int row, int height) {
  CheckRow(row);
  if (height < 0) RaiseInvalidCall();
  ForgetRowTops();
  rows_[row].height = height;
}

int GridModel::WidthMemory(int col) const {
  CheckCol(col);
  return cols_[col].widthMemory;
}

void GridModel::SetWidthMemory(int col, int width) {
  CheckCol(col);
  cols_[col].widthMemory = width;
}

bool GridModel::MergeRow(int row) const {
  CheckRow(row);
  return rows_[row].merge;
}

void GridModel::SetMergeRow(int row, bool merge) {
  CheckRow(row);
  rows_[row].merge = merge;
}

bool GridModel::MergeCol(int col) const {
  CheckCol(col);
  return cols_[col].merge;
}

void GridModel::SetMergeCol(int col, bool merge) {
  CheckCol(col);
  cols_[col].merge = merge;
}

namespace {

// A sum of sizes as an int position; error 6 "Overflow" past the largest.
int PositionOf(qint64 position) {
  // Two columns of 2,000,000,000 twips each give a right edge of 4,000,000,000, which exceeds int
  // and raises Overflow; the smaller edges stay valid.
  if (position > std::numeric_limits<int>::max() || position < std::numeric_limits<int>::min()) praxel::RaiseOverflow();
  return static_cast<int>(position);
}

}  // namespace

int GridModel::ColPos(int col) const {
  if (col < 0 || col > Cols()) RaiseSubscript();
  if (!colLeftsValid_) {
    // One extra entry holds the total width, so ColPos(Cols()) works; the sums use qint64 and only
    // fail when a position beyond int is asked for.
    colLefts_.resize(Cols() + 1);
    colLefts_[0] = 0;
    for (int c = 0; c < Cols(); ++c) colLefts_[c + 1] = colLefts_[c] + cols_[c].width;
    colLeftsValid_ = true;
  }
  return PositionOf(colLefts_[col]);
}

int GridModel::RowPos(int row) const {
  if (row < 0 || row > Rows()) RaiseSubscript();
  if (!rowTopsValid_) {
    rowTops_.resize(Rows() + 1);
    rowTops_[0] = 0;
    for (int r = 0; r < Rows(); ++r) rowTops_[r + 1] = rowTops_[r] + rows_[r].height;
    rowTopsValid_ = true;
  }
  return PositionOf(rowTops_[row]);
}

int GridModel::ScreenColPos(int col) const {
  int position = ColPos(col);
  // With one fixed column of 500 and columns of 1000, and left column 3, the amount scrolled out
  // is 2500 - 500 = 2000, so column 4 moves from 3500 to 1500 and column 3 lands at 500, the fixed
  // edge.
  if (col > fixedCols_)
    position = praxel::SubChecked(position, praxel::SubChecked(ColPos(leftCol_), ColPos(fixedCols_)));
  return position;
}

int GridModel::ScreenRowPos(int row) const {
  int position = RowPos(row);
  if (row > fixedRows_)
    position = praxel::SubChecked(position, praxel::SubChecked(RowPos(topRow_), RowPos(fixedRows_)));
  return position;
}

QList<int> GridModel::ColPositions() const {
  QList<int> positions{0};
  // Builds a fresh list on every call with AddChecked sums, independent of the ColPos cache.
  for (const Column& column : cols_) positions.append(praxel::AddChecked(positions.last(), column.width));
  return positions;
}

QList<int> GridModel::RowPositions() const {
  QList<int> positions{0};
  for (const Row& row : rows_) positions.append(praxel::AddChecked(positions.last(), row.height));
  return positions;
}

}  // namespace Ywindow
