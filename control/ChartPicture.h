#pragma once

#include "ControlGeometry.h"
#include "YwindowExport.h"

#include <QByteArray>

class QFont;

namespace Ywindow {

class GrobList;

// The whole drawing as a picture framed like the chart's metafile: the drawing extent with one
// pixel of margin on every side, at the screen's size, on white. Exported pictures take the
// printer's colours when colours are remapped, as the metafile does. The PNG's raster lives only
// while it is encoded: a large chart's is many times the size of its PNG.
YWINDOW_EXPORT QByteArray ChartPng(const GrobList& grobs, const QFont& font, PixelSize pixel, bool remapColors);
YWINDOW_EXPORT QByteArray ChartSvg(const GrobList& grobs, const QFont& font, PixelSize pixel, bool remapColors);

}  // namespace Ywindow
