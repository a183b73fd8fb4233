#pragma once

#include "YwindowExport.h"

#include <QString>

#include <array>
#include <functional>

namespace Ywindow {

class Canvas;
class GrobList;
struct Grob;

// The window of the chart being drawn (chart twips), where its top-left corner lands on the
// canvas (canvas units) and the canvas units per chart twip. LeftBetweenCells and
// RightBetweenCells tell whether the window's left and right edges fall between two columns of
// the grid, where a window beside it shows the rest of a block they cut, or inside a cell, whose
// rest no window shows.
struct ViewWindow {
  int ViewX1 = 0;
  int ViewY1 = 0;
  int ViewX2 = 0;
  int ViewY2 = 0;
  int CanvasLeft = 0;
  int CanvasTop = 0;
  float Magnification = 1.0f;
  bool LeftBetweenCells = true;
  bool RightBetweenCells = true;
  // Whether an edge of the window inside a cell ends the cell there, as on paper, where nothing
  // beyond the window is shown: a grid text of that cell is placed and cut in the part shown.
  bool CellsEndAtWindow = false;
  // Whether the window's top and bottom edges end the blocks of cells they cut, as on paper: the
  // lines of a grid text that would cross them are moved into the block's part shown, placed there
  // as in the whole block, or, where that part has no room for them all, the lines that would
  // cross are left out and the others stay where they are.
  bool RowsEndAtWindow = false;
};

// How RedrawAllGrobs draws an object that meets the window: lines and boxes clipped to it, or
// whole, or not at all.
enum class MeetingGrob { Clipped, Whole, Skipped };

// The colour a printed or exported object takes when colours are remapped: pure red prints black,
// pure green white; every other colour stays.
YWINDOW_EXPORT int DoRemapColor(int color);

// Draws the objects first to last - 1 (all when last is -1), in order, that meet the window: those
// that overlap it, and lines that lie on its edge. Texts are tested with their size on the canvas,
// where their alignment puts them. A grid text whose block of cells the window cuts through is
// drawn in the part of the block the window shows, placed there as in the whole block, when it has
// room there whole. Without room, it is left to the window that shows more of the block when the
// window cuts the block between columns; cut inside a cell, it stands in its own place, or, where
// the cells end at the window, is placed and cut in the part shown. With remapColors, colours on
// the printer pass DoRemapColor. `prepare`, when given, is called with the index of each object
// that may meet the window, before it is tested, so that a caller can set the canvas up for it (the
// grid view sets a cell's bold or italic font). `meeting`, when given, is called with the index of
// each object that meets the window and tells how it is drawn; without it every object is drawn
// clipped. `wholeLine`, when given, is called with the index of each grid text that may meet the
// window and gives the whole line of its cell, before the chart's measure cut it to its block (a
// null string where it has none): the text is then cut afresh by the canvas's own measure
// (FitInBlock), so that a canvas whose letters are wider than the chart's keeps it inside its
// block, and one whose letters are narrower shows more of it.
YWINDOW_EXPORT void RedrawAllGrobs(const GrobList& grobs, Canvas& canvas, const ViewWindow& view, bool remapColors,
                                   int first = 0, int last = -1, const std::function<void(int)>& prepare = {},
                                   const std::function<MeetingGrob(int)>& meeting = {},
                                   const std::function<QString(int)>& wholeLine = {});

// Where a text object stands by its alignment code: right of its anchor (0), centred on it (1)
// or ending at it (2); an unknown code as 0.
YWINDOW_EXPORT int PlacementOf(const Grob& text);

// The longest start of `line` that a grid text object shows inside its block on the canvas, in
// the canvas's measure: a text placed from the block's left edge ends as far from the right edge
// as it starts from the left (and the other way round), a centred one fits the block. Nothing
// of a line is cut in the middle of a character.
YWINDOW_EXPORT QString FitInBlock(const Grob& text, const QString& line, const Canvas& canvas, float magnification);

// Draws one object: lines and boxes clipped to the window unless drawn whole, ovals, triangles
// and texts whole. Drawing never fails: an oval without width draws nothing.
YWINDOW_EXPORT void RedrawGrob(const Grob& grob, Canvas& canvas, const ViewWindow& view, bool remapColors,
                               bool whole = false);

// The corners of a triangle in the box (x1, y1)-(x2, y2), point first; the base is made
// symmetric about the point by moving its far end. False for an unknown direction.
struct TriangleCorners {
  std::array<int, 6> xy{};  // point x, y, then the two base corners
};
YWINDOW_EXPORT bool DoTriangle(int x1, int y1, int x2, int y2, int Direction, TriangleCorners* corners);

}  // namespace Ywindow
