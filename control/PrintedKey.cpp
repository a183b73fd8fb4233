#include "PrintedKey.h"

#include "Canvas.h"
#include "Grob.h"
#include "GrobDrawing.h"
#include "GrobList.h"

#include <algorithm>
#include <cmath>

namespace Ywindow {

void PrintedKey::Begin(const GrobList& grobs, int first, const std::function<bool(int)>& inKey) {
  objects_.clear();
  parts_.clear();
  measured_ = false;
  for (int index = std::max(first, 0); index < grobs.Count(); ++index) {
    if (inKey(index)) objects_.append(index);
  }
}

bool PrintedKey::Contains(int index) const { return std::binary_search(objects_.cbegin(), objects_.cend(), index); }

void PrintedKey::MeasureParts(const GrobList& grobs, const Canvas& canvas, double canvasPerTwip) {
  struct Extent {
    int index;
    double left;
    double right;
  };
  QList<Extent> extents;
  for (const int index : objects_) {
    const Grob& grob = grobs.At(index);
    if (grob.Kind == GrobText) {
      const double width = canvas.TextWidth(grob.Text) / canvasPerTwip;
      const double left = grob.X1 - width * PlacementOf(grob) / 2;
      extents.append({index, left, left + width});
    } else {
      extents.append({index, static_cast<double>(std::min(grob.X1, grob.X2)), static_cast<double>(std::max(grob.X1, grob.X2))});
    }
  }
  std::stable_sort(extents.begin(), extents.end(), [](const Extent& a, const Extent& b) { return a.left < b.left; });
  const double gap = canvas.TextWidth(QStringLiteral("X")) / canvasPerTwip;
  for (const Extent& extent : extents) {
    if (parts_.isEmpty() || extent.left > parts_.last().right + gap) parts_.append({{}, extent.left, extent.right});
    Part& part = parts_.last();
    part.objects.append(extent.index);
    part.right = std::max(part.right, extent.right);
  }
  // Each part draws its objects in the order the host drew them.
  for (Part& part : parts_) std::sort(part.objects.begin(), part.objects.end());
  measured_ = true;
}

void PrintedKey::PrintOn(const GrobList& grobs, Canvas& canvas, const ViewWindow& view, int pageWidth, int keyTop,
                         bool remapColors) {
  if (objects_.isEmpty() || keyTop < view.ViewY1 || keyTop >= view.ViewY2) return;
  const double canvasPerTwip = view.Magnification > 0 ? view.Magnification : 1;
  if (!measured_) MeasureParts(grobs, canvas, canvasPerTwip);
  const auto across = [&](double x) { return view.CanvasLeft + canvasPerTwip * (x - view.ViewX1); };
  const auto print = [&](Part& part, const ViewWindow& placed) {
    for (const int index : part.objects) RedrawGrob(grobs.At(index), canvas, placed, remapColors, true);
    part.printed = true;
    part.waiting = false;
  };
  // The waiting parts follow the parts printed here at their own place, or start at the piece's
  // left: nothing else of the key stands in its row on this piece.
  const double gap = canvas.TextWidth(QStringLiteral("X"));
  double at = view.CanvasLeft;
  for (Part& part : parts_) {
    if (part.printed || part.waiting || part.left >= view.ViewX2) continue;
    // A part that would run off the paper waits; so does one that starts left of this piece and
    // is not printed yet: it starts where no page shows (past the edge of a column wider than the
    // page).
    if (part.left < view.ViewX1 || across(part.right) > pageWidth) {
      part.waiting = true;
    } else {
      print(part, view);
      at = std::max(at, across(part.right) + gap);
    }
  }
  const double pieceRight = std::min<double>(pageWidth, across(view.ViewX2));
  // The widest first: a narrow part finds room on more pages than a wide one.
  QList<Part*> waiting;
  for (Part& part : parts_) {
    if (part.waiting) waiting.append(&part);
  }
  std::stable_sort(waiting.begin(), waiting.end(),
                   [](const Part* a, const Part* b) { return a->right - a->left > b->right - b->left; });
  for (Part* waits : waiting) {
    Part& part = *waits;
    const double width = canvasPerTwip * (part.right - part.left);
    if (at < 0 || at + width > pieceRight) continue;
    ViewWindow placed = view;
    placed.CanvasLeft = static_cast<int>(std::lround(at - canvasPerTwip * (part.left - view.ViewX1)));
    print(part, placed);
    at += width + gap;
  }
}

}  // namespace Ywindow
