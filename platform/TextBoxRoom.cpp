/*
 * Works out the width a line edit needs for a text by adding up the text's advance, one pixel for
 * the cursor, the side room and the margins, and then letting the style wrap that content size in
 * its frame.
 */
#include "TextBoxRoom.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace praxel {

int TextBoxWidth(const QLineEdit* box, const QString& text) {
  constexpr int kSideRoom = 2;
  constexpr int kCursor = 1;
  QStyleOptionFrame frame;
  frame.initFrom(box);
  frame.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box) : 0;
  const QMargins margins = box->textMargins() + box->contentsMargins();
  // The advance is rounded up, so a fractional width never cuts off the last glyph.
  const int contents = static_cast<int>(std::ceil(QFontMetricsF(box->font()).horizontalAdvance(text))) + kCursor +
                       2 * kSideRoom + margins.left() + margins.right();
  return box->style()
      ->sizeFromContents(QStyle::CT_LineEdit, &frame, QSize(contents, box->sizeHint().height()), box)
      .width();
}

}  // namespace praxel
