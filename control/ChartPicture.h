#pragma once

#include "ControlGeometry.h"
#include "YwindowExport.h"

#include <QByteArray>
#include <QSize>

#include <functional>

class QFont;

namespace Ywindow {

class GrobList;

// How large a raster picture may be: a chart larger than this, at the screen's size, is scaled
// down to fit it, whole and in its own proportions, as the metafile scales a chart too large for
// its coordinates. So the copy of any chart takes bounded memory (4 bytes a pixel) and time.
struct RasterCap {
  int largestSide = 8192;
  qint64 mostPixels = qint64{1} << 24;
};

// The size of a chart's raster picture: the drawing extent at the screen's size with one pixel of
// margin on every side, scaled down to fit the cap when it does not.
YWINDOW_EXPORT QSize ChartPngSize(const GrobList& grobs, PixelSize pixel, const RasterCap& cap = {});

// The whole drawing as a picture framed like the chart's metafile: the drawing extent with one
// pixel of margin on every side, at the screen's size (within the cap), on white. Exported
// pictures take the printer's colours when colours are remapped, as the metafile does. The PNG's
// raster lives only while it is encoded: a large chart's is many times the size of its PNG. Empty
// when the raster cannot be had (memory runs out): a picture that cannot be made is no picture.
YWINDOW_EXPORT QByteArray ChartPng(const GrobList& grobs, const QFont& font, PixelSize pixel, bool remapColors,
                                   const RasterCap& cap = {});

// Whether `bytes` of memory can be had now: taken and given back at once, untouched.
YWINDOW_EXPORT bool MemoryAvailable(qint64 bytes);
// The most memory making the chart's SVG takes at once: the SVG generator keeps the picture's
// text until its painter ends, and then copies it twice over while it writes it out.
YWINDOW_EXPORT qint64 ChartSvgMemory(const GrobList& grobs);
// A failure of memory inside the painter cannot be passed on (the painter's end runs in its
// destructor and ends the program), so the SVG is begun only when `available` says its memory can
// be had; empty when not.
YWINDOW_EXPORT QByteArray ChartSvg(const GrobList& grobs, const QFont& font, PixelSize pixel, bool remapColors,
                                   const std::function<bool(qint64)>& available = MemoryAvailable);

}  // namespace Ywindow
