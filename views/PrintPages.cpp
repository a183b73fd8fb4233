#include "PrintPages.h"

#include <algorithm>

namespace PrintPages {

namespace {

// The end of the band that starts at `start`: as many whole lines as fit the room, at least one.
int BandEnd(const QList<int>& pos, int start, int heading, int room) {
  const int lines = static_cast<int>(pos.size()) - 1;
  int end = start;
  while (end < lines && pos.at(end + 1) - pos.at(start) + heading <= room) ++end;
  return end == start && start < lines ? start + 1 : end;
}

// Whether the line at `start` is too wide (tall) for the room beside the repeated heading lines:
// its band is then printed without them, so that it is cut nowhere if the room holds it alone.
bool CrowdedByHeadings(const QList<int>& pos, int start, int heading, int room) {
  return heading > 0 && pos.at(start + 1) - pos.at(start) + heading > room;
}

// The far edge of the band from `start` to `end` on a page: the band's own, but where one line
// is too wide (tall) for the room even alone, that line narrowed to the room.
int BandEdge(const QList<int>& pos, int start, int end, int heading, int room) {
  const int edge = pos.at(end);
  if (end != start + 1 || edge - pos.at(start) + heading <= room) return edge;
  return pos.at(start) + std::max(room - heading, 1);
}

}  // namespace

QList<Piece> Cut(const QList<int>& colPos, const QList<int>& rowPos, int printerWidth, int printerHeight, int fixedCols,
                 int fixedRows) {
  QList<Piece> pieces;
  const int cols = static_cast<int>(colPos.size()) - 1;
  const int rows = static_cast<int>(rowPos.size()) - 1;
  if (cols <= 0 || rows <= 0) return pieces;
  // Heading lines that do not fit a page together are not repeated: each is printed once, as the
  // other lines are.
  if (colPos.at(fixedCols) > printerWidth) fixedCols = 0;
  if (rowPos.at(fixedRows) > printerHeight) fixedRows = 0;
  int startRow = fixedRows;
  while (startRow < rows) {
    const bool rowsCrowded = CrowdedByHeadings(rowPos, startRow, rowPos.at(fixedRows), printerHeight);
    const int bandRows = rowsCrowded ? 0 : fixedRows;
    const int hh = rowPos.at(bandRows);
    const int endRow = BandEnd(rowPos, startRow, hh, printerHeight);
    const int bottom = BandEdge(rowPos, startRow, endRow, hh, printerHeight);
    int startCol = fixedCols;
    bool headingColsShown = fixedCols == 0;
    while (startCol < cols) {
      const bool colsCrowded = CrowdedByHeadings(colPos, startCol, colPos.at(fixedCols), printerWidth);
      const int pageCols = colsCrowded && headingColsShown ? 0 : fixedCols;
      const int hw = colPos.at(pageCols);
      // The band's first page holds its heading columns, alone where the next column is crowded
      // out by them: that column starts the next page.
      const int endCol = colsCrowded && !headingColsShown ? startCol : BandEnd(colPos, startCol, hw, printerWidth);
      const int right = BandEdge(colPos, startCol, endCol, hw, printerWidth);
      headingColsShown = true;
      QList<Piece> page;
      if (pageCols >= 1 || bandRows >= 1) {
        page.append({false, 0, 0, hw, hh, 0, 0});
        page.append({false, colPos.at(startCol), 0, right, hh, hw, 0});
        page.append({false, 0, rowPos.at(startRow), hw, bottom, 0, hh});
      }
      page.append({false, colPos.at(startCol), rowPos.at(startRow), right, bottom, hw, hh});
      // The headings a page goes without, and the columns a page of headings alone goes without,
      // leave no empty piece behind.
      if (rowsCrowded || colsCrowded || hw == 0 || hh == 0) {
        page.removeIf([](const Piece& piece) { return piece.x1 == piece.x2 || piece.y1 == piece.y2; });
      }
      if (!page.isEmpty()) {
        page.first().newPage = true;
        pieces.append(page);
      }
      startCol = endCol;
    }
    startRow = endRow;
  }
  return pieces;
}

}  // namespace PrintPages
