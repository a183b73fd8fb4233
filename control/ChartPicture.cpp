#include "ChartPicture.h"

#include "GrobDrawing.h"
#include "GrobList.h"
#include "PainterCanvas.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

#include <sys/mman.h>

namespace Ywindow {

namespace {

QSize PictureSize(const GrobList& grobs, PixelSize pixel) {
  return QSize(static_cast<int>(std::ceil(grobs.Xpixels() / pixel.x)) + 2,
               static_cast<int>(std::ceil(grobs.Ypixels() / pixel.y)) + 2);
}

void DrawChart(QPainter& painter, const GrobList& grobs, const QFont& font, PixelSize pixel, bool remapColors) {
  painter.setFont(font);
  // The printer's colours: the canvas counts as a printer, so that remapping applies.
  PainterCanvas canvas(painter, pixel.x, pixel.y, true);
  ViewWindow view;
  view.ViewX1 = static_cast<int>(std::lround(-pixel.x));
  view.ViewY1 = static_cast<int>(std::lround(-pixel.y));
  view.ViewX2 = static_cast<int>(std::lround(grobs.Xpixels() + pixel.x));
  view.ViewY2 = static_cast<int>(std::lround(grobs.Ypixels() + pixel.y));
  RedrawAllGrobs(grobs, canvas, view, remapColors);
}

int DotsPerMeter(double twipsPerPixel) { return static_cast<int>(std::lround(1440.0 / twipsPerPixel / 0.0254)); }

// How much a chart is scaled down to fit the cap, its margins included: 1 when it fits at the
// screen's size.
double CapScale(const GrobList& grobs, PixelSize pixel, const RasterCap& cap) {
  const QSize full = PictureSize(grobs, pixel);
  if (std::max(full.width(), full.height()) <= cap.largestSide &&
      qint64{full.width()} * full.height() <= cap.mostPixels) return 1;
  // The drawing without its margins, in the screen's pixels; scaled by s it takes at most
  // s * width + 2 by s * height + 2 pixels, each side at most the largest side.
  const double width = std::max(1.0, grobs.Xpixels() / pixel.x);
  const double height = std::max(1.0, grobs.Ypixels() / pixel.y);
  const double side = cap.largestSide - 2;
  const double area = static_cast<double>(cap.mostPixels) - 4.0 * cap.largestSide - 4;
  const double scale = std::min({side / width, side / height, std::sqrt(std::max(area, 0.0) / (width * height))});
  return std::clamp(scale, 1e-9, 1.0);
}

// The most characters of SVG one object gives: the group of the state it is drawn in (colours,
// pen, font, transformation) and its own element, about 450 on charts of every kind in every
// state, twice that kept; and the most one character of its text gives, escaped ("&quot;"). The
// picture's frame (header, definitions, closing tags) is counted once.
constexpr qint64 kSvgObjectCharacters = 1000;
constexpr qint64 kSvgTextCharacters = 6;
constexpr qint64 kSvgFrameCharacters = 4096;
// The most bytes one character of the SVG takes at once as it is written out: the generator's
// text (2 bytes, grown by up to half again), the copy handed to its stream (2), the encoding's
// room (3 bytes a character) and the encoded picture in its buffer (1, grown by up to double).
constexpr qint64 kSvgBytesPerCharacter = 3 + 2 + 3 + 2;

// Twips to the pixel of the picture scaled down by `scale`.
PixelSize ScaledPixel(PixelSize pixel, double scale) { return {pixel.x / scale, pixel.y / scale}; }

}  // namespace

QSize ChartPngSize(const GrobList& grobs, PixelSize pixel, const RasterCap& cap) {
  const double scale = CapScale(grobs, pixel, cap);
  if (scale >= 1) return PictureSize(grobs, pixel);
  // Rounded down, so that the scaled picture stays within the cap.
  const PixelSize scaled = ScaledPixel(pixel, scale);
  return QSize(static_cast<int>(std::floor(grobs.Xpixels() / scaled.x)) + 2,
               static_cast<int>(std::floor(grobs.Ypixels() / scaled.y)) + 2);
}

QByteArray ChartPng(const GrobList& grobs, const QFont& font, PixelSize pixel, bool remapColors, const RasterCap& cap) {
  // A chart scaled down is drawn as on a screen of fewer dots to the inch: its positions and its
  // point-sized texts shrink alike, its lines stay whole pixels.
  const PixelSize drawn = ScaledPixel(pixel, CapScale(grobs, pixel, cap));
  QImage image(ChartPngSize(grobs, pixel, cap), QImage::Format_RGB32);
  if (image.isNull()) return {};
  image.setDotsPerMeterX(DotsPerMeter(drawn.x));
  image.setDotsPerMeterY(DotsPerMeter(drawn.y));
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    if (!painter.isActive()) return {};
    DrawChart(painter, grobs, font, drawn, remapColors);
  }
  // The encoder's buffer grows as it writes, inside the image writer: its room, which for a
  // picture that does not compress is the raster's and as much again while it grows, is had
  // first.
  if (!MemoryAvailable(2 * image.sizeInBytes())) return {};
  QBuffer png;
  png.open(QIODevice::WriteOnly);
  if (!image.save(&png, "PNG")) return {};
  return png.data();
}

bool MemoryAvailable(qint64 bytes) {
  if (bytes <= 0) return true;
  // Mapped, not allocated, so that the allocator keeps none of it: the address space and the
  // commitment a later allocation of that size needs, given back at once.
  void* block = ::mmap(nullptr, static_cast<size_t>(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return false;
  ::munmap(block, static_cast<size_t>(bytes));
  return true;
}

qint64 ChartSvgMemory(const GrobList& grobs) {
  qint64 characters = kSvgFrameCharacters;
  for (int index = 0; index < grobs.Count(); ++index) {
    characters += kSvgObjectCharacters + kSvgTextCharacters * grobs.At(index).Text.size();
  }
  return characters * kSvgBytesPerCharacter;
}

QByteArray ChartSvg(const GrobList& grobs, const QFont& font, PixelSize pixel, bool remapColors,
                    const std::function<bool(qint64)>& available) {
  if (!available(ChartSvgMemory(grobs))) return {};
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  const QSize size = PictureSize(grobs, pixel);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setResolution(static_cast<int>(std::lround(1440.0 / pixel.x)));
  {
    QPainter painter(&svg);
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    DrawChart(painter, grobs, font, pixel, remapColors);
  }
  return buffer.data();
}

}  // namespace Ywindow
