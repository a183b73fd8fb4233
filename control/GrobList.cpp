/*
 * Stores a chart's graphic objects in fixed-size blocks and tracks how far they reach. XLine, Box,
 * Triangle, Oval and DrawText each build one or more Grob values and hand them to AddGrob. AddGrob
 * checks the extent, advances the reported capacity, stores the object in its block and slot, and
 * widens Xpixels and Ypixels. Clear resets only the count and extent, so later adds overwrite the
 * old slots in place.
 */
#include "GrobList.h"

#include "Rounding.h"
#include "RuntimeError.h"
#include "TextLines.h"
#include "TextMeasure.h"

#include <algorithm>

namespace Ywindow {

namespace {

constexpr int kFirstUpperBound = 100;

bool IsTriangleDirection(int direction) {
  return direction == TriangleLeft || direction == TriangleUp || direction == TriangleDown ||
         direction == TriangleRight;
}

}  // namespace

void GrobList::Clear() {
  count_ = 0;
  xpixels_ = 0;
  ypixels_ = 0;
}

const Grob& GrobList::At(int index) const {
  if (index < 0 || index >= count_) {
    throw praxel::RuntimeError(praxel::errSubscript, QStringLiteral("Subscript out of range"));
  }
  // The high bits of the index pick the block and the low bits the slot: with 4096 per block,
  // index 5000 is block 1, slot 904.
  return blocks_[index >> kBlockShift][index & (kBlockSize - 1)];
}

void GrobList::AddGrob(const Grob& grob) {
  // The extent first, so that an object beyond a Long's range is refused before it is stored.
  const int right = praxel::AddChecked(grob.X2, 1);
  const int bottom = praxel::AddChecked(grob.Y2, 1);
  // Capacity only mirrors growth for UpperBound: the first object sets it to 101, and when count_
  // reaches 101 (UpperBound 100 < 101) it becomes 100 × 1.5 + 1 = 151.
  if (count_ == 0) {
    capacity_ = kFirstUpperBound + 1;
  } else if (UpperBound() < count_) {
    capacity_ = praxel::ToLong(UpperBound() * 1.5) + 1;
  }
  const int block = count_ >> kBlockShift;
  // A new block is made only when count_ crosses into it, and it reserves its full size so that
  // filling it does not reallocate it.
  if (block == blocks_.size()) {
    blocks_.append(QList<Grob>());
    blocks_.last().reserve(kBlockSize);
  }
  QList<Grob>& stored = blocks_[block];
  const int slot = count_ & (kBlockSize - 1);
  // After Clear a block still holds its old objects, so a slot below its size is overwritten;
  // beyond that it is appended.
  if (slot < stored.size()) {
    stored[slot] = grob;
  } else {
    stored.append(grob);
  }
  ++count_;
  xpixels_ = std::max(xpixels_, right);
  ypixels_ = std::max(ypixels_, bottom);
}

namespace {

// A shape of that kind between two corners, in those colours.
Grob Shape(int kind, int X1, int Y1, int X2, int Y2, int BorderColor, int FillColor = 0) {
  Grob grob;
  grob.Kind = kind;
  grob.X1 = X1;
  grob.Y1 = Y1;
  grob.X2 = X2;
  grob.Y2 = Y2;
  grob.BorderColor = BorderColor;
  grob.FillColor = FillColor;
  return grob;
}

}  // namespace

void GrobList::XLine(int X1, int Y1, int X2, int Y2, int Color, int Thickness) {
  Grob grob = Shape(GrobLine, X1, Y1, X2, Y2, Color);
  grob.Thickness = Thickness == 0 ? 1 : Thickness;
  AddGrob(grob);
}

void GrobList::Box(int X1, int Y1, int X2, int Y2, int BorderColor, int FillColor, int FillStyle) {
  Grob grob = Shape(GrobBox, X1, Y1, X2, Y2, BorderColor, FillColor);
  grob.FillStyle = FillStyle == 0 ? kFillSolid : FillStyle;
  AddGrob(grob);
}

void GrobList::Triangle(int X1, int Y1, int X2, int Y2, int BorderColor, int FillColor, int Direction) {
  if (!IsTriangleDirection(Direction)) {
    throw praxel::RuntimeError(praxel::errInvalidCall, QStringLiteral("Invalid procedure call or argument"));
  }
  Grob grob = Shape(GrobTriangle, X1, Y1, X2, Y2, BorderColor, FillColor);
  grob.Direction = Direction;
  AddGrob(grob);
}

void GrobList::Oval(int X1, int Y1, int X2, int Y2, int BorderColor, int FillColor) {
  AddGrob(Shape(GrobOval, X1, Y1, X2, Y2, BorderColor, FillColor));
}

void GrobList::DrawText(const TextMeasure& measure, int X, int Y, const QString& Text, int Alignment, int Color,
                        int MaxWidth, int SpanX1, int SpanX2, int SpanY1, int SpanY2) {
  QString rest = Text;
  QString line;
  int top = Y;
  bool more = true;
  // `more` starts true, so even an empty Text adds one text object.
  while (more) {
    more = SplitFirstLine(rest, &line, &rest);
    // Characters are dropped from the end one at a time, and a line that fits nothing is still
    // stored empty.
    if (MaxWidth > 0) {
      while (!line.isEmpty() && measure.TextWidth(line) > MaxWidth) line.chop(1);
    }
    Grob grob;
    grob.Kind = GrobText;
    grob.X1 = X;
    grob.Y1 = top;
    grob.X2 = praxel::AddChecked(X, GetTextWidth(measure, line));
    grob.Y2 = praxel::ToLong(top + measure.TextHeight(line));
    grob.FillColor = Color;
    grob.Direction = Alignment;
    grob.Text = line;
    grob.SpanX1 = SpanX1;
    grob.SpanX2 = SpanX2;
    grob.SpanY1 = SpanY1;
    grob.SpanY2 = SpanY2;
    AddGrob(grob);
    // Each line starts at the bottom of the one before, so the lines stack with no gap.
    top = grob.Y2;
  }
}

}  // namespace Ywindow
