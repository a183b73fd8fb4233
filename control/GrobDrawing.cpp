#include "GrobDrawing.h"

#include "Canvas.h"
#include "Grob.h"
#include "GrobList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace Ywindow {

namespace {

// A chart coordinate on the canvas, rounded half to even like every conversion to a Long, and
// kept inside a Long's range so that painting cannot fail.
int MapToCanvas(double chart, int viewStart, float magnification, int canvasStart) {
  const double mapped = std::nearbyint(magnification * (chart - viewStart) + canvasStart);
  constexpr double kLimit = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(mapped, -kLimit, kLimit));
}

// Whether an object spanning [a1, a2] (either way round) meets the range [v1, v2]: overlapping
// it, or, with `touching`, sharing an edge with it.
bool Meets(double a1, double a2, int v1, int v2, bool touching) {
  const double low = std::min(a1, a2);
  const double high = std::max(a1, a2);
  return touching ? high >= v1 && low <= v2 : high > v1 && low < v2;
}

// The anchor of a grid text whose block of cells the window cuts through: in the part of the
// block the window shows, as far from that part's edges as it stood from the block's. None when
// the text has no room there whole.
std::optional<int> AnchorInShownPart(const Grob& text, double width, const ViewWindow& view) {
  const double left = std::max(text.SpanX1, view.ViewX1);
  const double right = std::min(text.SpanX2, view.ViewX2);
  double anchor = 0;
  switch (PlacementOf(text)) {
    case 0: anchor = left + (text.X1 - text.SpanX1); break;
    case 1: anchor = (left + right) / 2; break;
    default: anchor = right - (text.SpanX2 - text.X1); break;
  }
  const double start = anchor - width * PlacementOf(text) / 2;
  if (start < left || start + width > right) return std::nullopt;
  return static_cast<int>(std::lround(anchor));
}

// Whether the window cuts a grid text's block inside a cell, on a side where the cell ends at
// the window.
bool EndsAtWindow(const Grob& text, const ViewWindow& view) {
  if (!view.CellsEndAtWindow) return false;
  return (!view.LeftBetweenCells && text.SpanX1 < view.ViewX1) || (!view.RightBetweenCells && text.SpanX2 > view.ViewX2);
}

// A grid text whose block ends at the window: the block is the part shown, and the text stands
// as far from that part's edges as it stood from the block's.
Grob InShownPartOfBlock(const Grob& text, const ViewWindow& view) {
  Grob shown = text;
  if (!view.LeftBetweenCells) shown.SpanX1 = std::max(text.SpanX1, view.ViewX1);
  if (!view.RightBetweenCells) shown.SpanX2 = std::min(text.SpanX2, view.ViewX2);
  switch (PlacementOf(text)) {
    case 0: shown.X1 = shown.SpanX1 + (text.X1 - text.SpanX1); break;
    case 1: shown.X1 = shown.SpanX1 + (shown.SpanX2 - shown.SpanX1) / 2; break;
    default: shown.X1 = shown.SpanX2 - (text.SpanX2 - text.X1); break;
  }
  shown.X2 = shown.X1 + (text.X2 - text.X1);
  return shown;
}

// The room a grid text has across its block, in chart twips: placed from one edge, the block
// less the text's distance from that edge on both sides; centred, the whole block.
double RoomInBlock(const Grob& text) {
  const double before = static_cast<double>(text.X1) - text.SpanX1;
  const double after = static_cast<double>(text.SpanX2) - text.X1;
  switch (PlacementOf(text)) {
    case 0: return after - before;
    case 1: return static_cast<double>(text.SpanX2) - text.SpanX1;
    default: return before - after;
  }
}

// Whether `above` and `below` are two lines of one grid text, the one right below the other.
bool LinesOfOneText(const Grob& above, const Grob& below) {
  return above.Kind == GrobText && below.Kind == GrobText && above.Y2 == below.Y1 && above.SpanX1 == below.SpanX1 &&
         above.SpanX2 == below.SpanX2 && above.SpanY1 == below.SpanY1 && above.SpanY2 == below.SpanY2;
}

// Where the lines first to last of one grid text go when the window's top or bottom edge cuts
// their block: moved down (up) by `shift` chart twips, or, with no shift, left where they are but
// left out where they would cross the window's edge.
struct LinesAcrossRows {
  int first = -1;
  int last = -1;
  std::optional<int> shift;
};

LinesAcrossRows PlaceAcrossRows(const GrobList& grobs, int index, const Canvas& canvas, double canvasPerTwip,
                                const ViewWindow& view) {
  LinesAcrossRows lines{index, index, 0};
  while (lines.first > 0 && LinesOfOneText(grobs.At(lines.first - 1), grobs.At(lines.first))) --lines.first;
  while (lines.last + 1 < grobs.Count() && LinesOfOneText(grobs.At(lines.last), grobs.At(lines.last + 1))) ++lines.last;
  const Grob& first = grobs.At(lines.first);
  const Grob& last = grobs.At(lines.last);
  const double top = first.Y1;
  const double bottom = last.Y1 + canvas.TextHeight(last.Text) / canvasPerTwip;
  const bool inside = top >= view.ViewY1 && bottom <= view.ViewY2;
  const bool outside = bottom <= view.ViewY1 || top >= view.ViewY2;
  if (inside || outside) return lines;
  const double partTop = std::max(first.SpanY1, view.ViewY1);
  const double partBottom = std::min(first.SpanY2, view.ViewY2);
  const double height = bottom - top;
  if (height > partBottom - partTop) {
    lines.shift.reset();
    return lines;
  }
  // As far from the part's edges as the text stood from the block's, centred where it was centred.
  double placed = 0;
  switch (first.Direction % 3) {
    case 0: placed = partTop + (top - first.SpanY1); break;
    case 1: placed = (partTop + partBottom - height) / 2; break;
    default: placed = partBottom - (first.SpanY2 - bottom) - height; break;
  }
  placed = std::clamp(std::round(placed), std::ceil(partTop), std::floor(partBottom - height));
  lines.shift = static_cast<int>(placed - top);
  return lines;
}

}  // namespace

int PlacementOf(const Grob& text) {
  const int placement = text.Direction / 3;
  return placement >= 0 && placement <= 2 ? placement : 0;
}

QString FitInBlock(const Grob& text, const QString& line, const Canvas& canvas, float magnification) {
  const double room = RoomInBlock(text) * (magnification > 0 ? magnification : 1);
  if (canvas.TextWidth(line) <= room) return line;
  // The longest start that fits, found by halving: a cell may hold a long text.
  qsizetype fits = 0;
  qsizetype tooMany = line.size();
  while (tooMany - fits > 1) {
    const qsizetype middle = fits + (tooMany - fits) / 2;
    (canvas.TextWidth(line.left(middle)) <= room ? fits : tooMany) = middle;
  }
  if (fits > 0 && line.at(fits - 1).isHighSurrogate()) --fits;
  return line.left(fits);
}

int DoRemapColor(int color) {
  if (color == 0xFF) return 0;
  if (color == 0xFF00) return 0xFFFFFF;
  return color;
}

bool DoTriangle(int x1, int y1, int x2, int y2, int Direction, TriangleCorners* corners) {
  // The middle rounds toward zero, like an integer division; the sums cannot overflow.
  const auto middle = [](int a, int b) { return static_cast<int>((static_cast<long long>(a) + b) / 2); };
  const auto mirrored = [](int mid, int near) {
    constexpr long long kLow = std::numeric_limits<int>::min();
    constexpr long long kHigh = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(2LL * mid - near, kLow, kHigh));
  };
  switch (Direction) {
    case TriangleLeft: {
      const int mid = middle(y1, y2);
      corners->xy = {x1, mid, x2, y1, x2, mirrored(mid, y1)};
      return true;
    }
    case TriangleUp: {
      const int mid = middle(x1, x2);
      corners->xy = {mid, y1, x1, y2, mirrored(mid, x1), y2};
      return true;
    }
    case TriangleDown: {
      const int mid = middle(x1, x2);
      corners->xy = {mid, y2, x1, y1, mirrored(mid, x1), y1};
      return true;
    }
    case TriangleRight: {
      const int mid = middle(y1, y2);
      corners->xy = {x2, mid, x1, y1, x1, mirrored(mid, y1)};
      return true;
    }
    default: return false;
  }
}

void RedrawAllGrobs(const GrobList& grobs, Canvas& canvas, const ViewWindow& view, bool remapColors, int first,
                    int last, const std::function<void(int)>& prepare, const std::function<MeetingGrob(int)>& meeting,
                    const std::function<QString(int)>& wholeLine) {
  if (last < 0 || last > grobs.Count()) last = grobs.Count();
  // The canvas measures texts in its own units: chart twips times the magnification.
  const double canvasPerTwip = view.Magnification > 0 ? view.Magnification : 1;
  LinesAcrossRows acrossRows;
  for (int index = std::max(first, 0); index < last; ++index) {
    const Grob* grob = &grobs.At(index);
    Grob moved;
    double left = grob->X1;
    double right = grob->X2;
    double bottom = grob->Y2;
    if (grob->Kind == GrobText) {
      // A text reaches down from its anchor, and across by its alignment no farther than its
      // padded width, a grid text no farther than its block: one beyond the window that way cannot
      // meet it, and need not be measured.
      const bool inBlock = grob->SpanX2 > grob->SpanX1;
      const double padded = static_cast<double>(grob->X2) - grob->X1;
      const double reachLeft = inBlock ? grob->SpanX1 : grob->X1 - padded * PlacementOf(*grob) / 2;
      if (reachLeft > view.ViewX2 || grob->Y1 > view.ViewY2) continue;
      if (inBlock && !Meets(grob->SpanX1, grob->SpanX2, view.ViewX1, view.ViewX2, false)) continue;
      if (prepare) prepare(index);
      if (inBlock && view.RowsEndAtWindow && grob->SpanY2 > grob->SpanY1 &&
          (grob->SpanY1 < view.ViewY1 || grob->SpanY2 > view.ViewY2)) {
        if (index < acrossRows.first || index > acrossRows.last) {
          acrossRows = PlaceAcrossRows(grobs, index, canvas, canvasPerTwip, view);
        }
        if (acrossRows.shift && *acrossRows.shift != 0) {
          moved = *grob;
          moved.Y1 += *acrossRows.shift;
          moved.Y2 += *acrossRows.shift;
          grob = &moved;
        } else if (!acrossRows.shift) {
          const double lineBottom = grob->Y1 + canvas.TextHeight(grob->Text) / canvasPerTwip;
          if (grob->Y1 < view.ViewY1 || lineBottom > view.ViewY2) continue;
        }
      }
      const bool endsAtWindow = inBlock && EndsAtWindow(*grob, view);
      if (endsAtWindow) {
        moved = InShownPartOfBlock(*grob, view);
        grob = &moved;
      }
      // Cut afresh only where it may show: a text above the window is not looked up.
      if (inBlock && (wholeLine || endsAtWindow) &&
          grob->Y1 + canvas.TextHeight(grob->Text) / canvasPerTwip >= view.ViewY1) {
        const QString whole = wholeLine ? wholeLine(index) : QString();
        const QString fitted = FitInBlock(*grob, whole.isNull() ? grob->Text : whole, canvas, view.Magnification);
        if (fitted != grob->Text) {
          moved = *grob;
          moved.Text = fitted;
          grob = &moved;
        }
      }
      const double width = canvas.TextWidth(grob->Text) / canvasPerTwip;
      const bool cutLeft = inBlock && grob->SpanX1 < view.ViewX1;
      const bool cutRight = inBlock && grob->SpanX2 > view.ViewX2;
      if (cutLeft || cutRight) {
        if (const std::optional<int> anchor = AnchorInShownPart(*grob, width, view)) {
          if (grob != &moved) moved = *grob;
          moved.X1 = *anchor;
          grob = &moved;
        } else if ((!cutLeft || view.LeftBetweenCells) && (!cutRight || view.RightBetweenCells)) {
          continue;
        }
      }
      left = grob->X1 - width * PlacementOf(*grob) / 2;
      right = left + width;
      bottom = grob->Y1 + canvas.TextHeight(grob->Text) / canvasPerTwip;
    } else if (prepare) {
      prepare(index);
    }
    const bool overlaps = Meets(left, right, view.ViewX1, view.ViewX2, false) &&
                          Meets(grob->Y1, bottom, view.ViewY1, view.ViewY2, false);
    if (!overlaps) {
      const bool touchesAcross = Meets(left, right, view.ViewX1, view.ViewX2, true);
      const bool touchesDown = Meets(grob->Y1, bottom, view.ViewY1, view.ViewY2, true);
      const bool horizontalOnEdge = grob->Y1 == bottom && touchesAcross && touchesDown;
      const bool verticalOnEdge = left == right && touchesAcross && touchesDown;
      if (!horizontalOnEdge && !verticalOnEdge) continue;
    }
    const MeetingGrob how = meeting ? meeting(index) : MeetingGrob::Clipped;
    if (how == MeetingGrob::Skipped) continue;
    RedrawGrob(*grob, canvas, view, remapColors, how == MeetingGrob::Whole);
  }
}

void RedrawGrob(const Grob& grob, Canvas& canvas, const ViewWindow& view, bool remapColors, bool whole) {
  double x1 = grob.X1;
  double y1 = grob.Y1;
  double x2 = grob.X2;
  double y2 = grob.Y2;
  if (!whole && (grob.Kind == GrobLine || grob.Kind == GrobBox)) {
    // Each coordinate is kept inside the window by itself, whichever way the object was drawn.
    x1 = std::clamp<double>(x1, view.ViewX1, std::max(view.ViewX1, view.ViewX2));
    x2 = std::clamp<double>(x2, view.ViewX1, std::max(view.ViewX1, view.ViewX2));
    y1 = std::clamp<double>(y1, view.ViewY1, std::max(view.ViewY1, view.ViewY2));
    y2 = std::clamp<double>(y2, view.ViewY1, std::max(view.ViewY1, view.ViewY2));
  }
  const int left = MapToCanvas(x1, view.ViewX1, view.Magnification, view.CanvasLeft);
  const int top = MapToCanvas(y1, view.ViewY1, view.Magnification, view.CanvasTop);
  const int right = MapToCanvas(x2, view.ViewX1, view.Magnification, view.CanvasLeft);
  const int bottom = MapToCanvas(y2, view.ViewY1, view.Magnification, view.CanvasTop);

  int borderColor = grob.BorderColor;
  int fillColor = grob.FillColor;
  if (canvas.IsPrinter() && remapColors) {
    borderColor = DoRemapColor(borderColor);
    fillColor = DoRemapColor(fillColor);
  }

  switch (grob.Kind) {
    case GrobLine: canvas.Line(left, top, right, bottom, borderColor, grob.Thickness); break;
    case GrobBox: canvas.Rectangle(left, top, right, bottom, borderColor, fillColor, grob.FillStyle); break;
    case GrobTriangle: {
      TriangleCorners corners;
      if (!DoTriangle(left, top, right, bottom, grob.Direction, &corners)) break;
      const auto& xy = corners.xy;
      canvas.Triangle(xy[0], xy[1], xy[2], xy[3], xy[4], xy[5], borderColor, fillColor);
      break;
    }
    case GrobOval: {
      // The ellipse fills a box at least as wide as tall; a taller box gets the ellipse as tall
      // as the box is wide, narrowed in proportion, centred in the box.
      const double width = std::abs(static_cast<double>(right) - left);
      const double height = std::abs(static_cast<double>(bottom) - top);
      if (width == 0) break;
      const double aspect = height / width;
      const double radius = width / 2;
      const double radiusX = aspect <= 1 ? radius : radius / aspect;
      const double radiusY = aspect <= 1 ? radius * aspect : radius;
      canvas.Ellipse((static_cast<double>(left) + right) / 2, (static_cast<double>(top) + bottom) / 2, radiusX, radiusY,
                     borderColor, fillColor);
      break;
    }
    case GrobText: canvas.Text(left, top, grob.Text, fillColor, PlacementOf(grob)); break;
    default: break;
  }
}

}  // namespace Ywindow
