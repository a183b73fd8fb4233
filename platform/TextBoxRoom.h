#pragma once

#include <QString>

class QLineEdit;

namespace praxel {

// The width in pixels a one-line text box needs to show a text whole, in the box's font: the text
// with the cursor after it, the two pixels a line edit keeps on either side of its text, the
// box's margins and the style's frame, as QLineEdit sizes itself for its sample text.
int TextBoxWidth(const QLineEdit* box, const QString& text);

}  // namespace praxel
