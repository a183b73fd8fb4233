#pragma once

#include "YwindowExport.h"

#include <QString>

namespace Ywindow {

class GridModel;
class TextMeasure;

// Appends one column with Heading in row 0 (the grid gets its heading row when it has none).
// Alignment is a grid alignment code, or AlignHidden (width 0, alignment left as it is) or
// AlignDateGrid (right-aligned, its width pinned to " 88.8 " until the fitting sets it). A column
// the user has hidden (hiddenByUser) is added hidden whatever its alignment, and keeps that
// alignment for when it is dragged open again.
YWINDOW_EXPORT void AddColumn(GridModel& grid, const QString& Heading, int Alignment, bool hiddenByUser,
                              const TextMeasure& measure);

}  // namespace Ywindow
