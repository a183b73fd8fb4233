#include "ChartClipboard.h"
#include "ChartPicture.h"
#include "FixedWidthMeasure.h"
#include "Grob.h"
#include "GrobList.h"
#include "MetaFileDrawing.h"
#include "MetaFileHex.h"
#include "ScriptedPrompter.h"
#include "TestHost.h"
#include "OfficeProbe.h"
#include "TestSupport.h"
#include "WmfCanvas.h"
#include "WmfReader.h"
#include "YwindowControl.h"
#include "YwindowLibrary.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <iostream>
#include <limits>

#include <sys/resource.h>

using Ywindow::GrobList;
using Ywindow::WmfCanvas;

namespace {

constexpr Ywindow::PixelSize kPixel{15, 15};

QFont TenPoint() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSize(10);
  return font;
}

// The metafile the control makes of these objects: the window, the font, then every object.
WmfPicture MetaFileOf(const GrobList& grobs, bool remapColors = false, const QFont& font = TenPoint()) {
  const FixedWidthMeasure measure;
  WmfCanvas canvas(kPixel, measure);
  canvas.SetWindow(grobs.Xpixels(), grobs.Ypixels());
  canvas.SelectFont(font);
  for (int index = 0; index < grobs.Count(); ++index) Ywindow::DrawGrobToMetaFile(grobs.At(index), canvas, remapColors);
  const WmfPicture picture = ReadWmf(canvas.Bytes());
  EXPECT_TRUE(picture.valid) << picture.error.toStdString();
  return picture;
}

// The records after the set-up of window and font.
QStringList DrawingNames(const WmfPicture& picture) { return picture.Names().mid(6); }

QList<int> Signed(const WmfRecord& record) {
  QList<int> values;
  for (int i = 0; i < record.words.size(); ++i) values.append(record.Signed(i));
  return values;
}

// A pen's or brush's colour, from its two words.
int ColorAt(const WmfRecord& record, int index) { return record.words[index] | record.words[index + 1] << 16; }

TEST(MetaFile, AChartWithoutObjectsIsItsWindowAndFontAlone) {
  const WmfPicture picture = MetaFileOf(GrobList());
  EXPECT_EQ(picture.type, 1);  // a memory metafile
  EXPECT_EQ(picture.version, 0x0300);
  EXPECT_EQ(picture.objects, 1);
  EXPECT_FALSE(picture.placeable);
  EXPECT_EQ(picture.Names(), (QStringList{"SetMapMode", "SetWindowExt", "SetWindowOrg", "CreateFont", "SelectObject",
                                          "SetTextAlign"}));
  EXPECT_EQ(Signed(picture.records[0]), QList<int>{8});            // anisotropic
  EXPECT_EQ(Signed(picture.records[1]), (QList<int>{30, 30}));     // two pixels square, y first
  EXPECT_EQ(Signed(picture.records[2]), (QList<int>{-15, -15}));   // one pixel of margin
  EXPECT_EQ(Signed(picture.records[5]), QList<int>{0});            // left and top

  const WmfRecord& font = picture.records[3];
  EXPECT_EQ(font.Signed(0), -200);  // a character height of ten points in twips
  EXPECT_EQ(font.Signed(4), 400);
  EXPECT_EQ(font.Bytes(5, 1), QByteArray(1, '\0'));  // not italic
  EXPECT_EQ(font.Bytes(9, 12), QByteArray("DejaVu Sans\0", 12));

  QFont boldItalic = TenPoint();
  boldItalic.setBold(true);
  boldItalic.setItalic(true);
  const WmfRecord strong = MetaFileOf(GrobList(), false, boldItalic).records[3];
  EXPECT_EQ(strong.Signed(4), 700);
  EXPECT_EQ(strong.Bytes(5, 1), QByteArray(1, '\1'));
}

TEST(MetaFile, PensAreReusedWhileUnchangedAndBrushesMadeOncePerColour) {
  GrobList grobs;
  grobs.Box(0, 0, 100, 100, 0, 0xFF);
  grobs.Box(200, 0, 300, 100, 0, 0xFF);
  grobs.XLine(0, 200, 300, 200, 0, 1);
  grobs.XLine(0, 300, 300, 300, 0, 2);
  const WmfPicture picture = MetaFileOf(grobs);

  EXPECT_EQ(DrawingNames(picture),
            (QStringList{"CreatePen", "SelectObject", "CreateBrush", "SelectObject", "Rectangle",  // first box
                         "SelectObject", "Rectangle",                                              // the same brush
                         "MoveTo", "LineTo",                                                       // the same pen
                         "CreatePen", "SelectObject", "MoveTo", "LineTo"}));                        // twice as wide
  const QList<WmfRecord> pens = picture.Of(Ywindow::WmfCreatePenIndirect);
  EXPECT_EQ(pens[0].Signed(1), 15);  // one pixel, in twips
  EXPECT_EQ(pens[1].Signed(1), 30);
  EXPECT_EQ(ColorAt(picture.Of(Ywindow::WmfCreateBrushIndirect)[0], 1), 0xFF);
  // A rectangle reaches one pixel further, as the platform leaves its right and bottom edge out;
  // stored bottom, right, top, left.
  EXPECT_EQ(Signed(picture.Of(Ywindow::WmfRectangle)[1]), (QList<int>{115, 315, 0, 200}));
  EXPECT_EQ(Signed(picture.Of(Ywindow::WmfSelectObject)[3]), QList<int>{2});  // the brush's slot again
  EXPECT_EQ(picture.objects, 4);  // the font, two pens, one brush
}

TEST(MetaFile, AHatchedBoxIsDrawnAgainInABlackHatchOnATransparentBackground) {
  GrobList grobs;
  grobs.Box(0, 0, 100, 100, 0, 0xFF00, 6);
  grobs.Box(200, 0, 300, 100, 0, 0xFF00, 1);
  const WmfPicture picture = MetaFileOf(grobs);
  EXPECT_EQ(DrawingNames(picture),
            (QStringList{"CreatePen", "SelectObject", "CreateBrush", "SelectObject", "Rectangle", "CreateBrush",
                         "SelectObject", "SetBkMode", "Rectangle",  // the hatch
                         "SelectObject", "Rectangle"}));            // the plain box: one rectangle
  const WmfRecord hatch = picture.Of(Ywindow::WmfCreateBrushIndirect)[1];
  EXPECT_EQ(hatch.words[0], Ywindow::kBrushHatched);
  EXPECT_EQ(ColorAt(hatch, 1), 0);
  EXPECT_EQ(hatch.words[3], 4);  // cross
  EXPECT_EQ(Signed(picture.Of(Ywindow::WmfSetBkMode)[0]), QList<int>{Ywindow::kBkTransparent});
}

TEST(MetaFile, RemappedColoursAreThePrintersForEveryKind) {
  GrobList grobs;
  grobs.Triangle(0, 0, 100, 100, 0xFF, 0xFF00, Ywindow::TriangleUp);
  const WmfRecord pen = MetaFileOf(grobs, true).Of(Ywindow::WmfCreatePenIndirect)[0];
  const WmfRecord brush = MetaFileOf(grobs, true).Of(Ywindow::WmfCreateBrushIndirect)[0];
  EXPECT_EQ(ColorAt(pen, 3), 0);          // red prints black
  EXPECT_EQ(ColorAt(brush, 1), 0xFFFFFF);  // green white
  EXPECT_EQ(ColorAt(MetaFileOf(grobs, false).Of(Ywindow::WmfCreateBrushIndirect)[0], 1), 0xFF00);
}

TEST(MetaFile, TrianglesTakeTheirPointsByDirectionWithMiddlesRoundedHalfToEven) {
  const struct {
    int direction;
    QList<QPoint> points;
  } cases[] = {
      {Ywindow::TriangleLeft, {{10, 20}, {15, 10}, {15, 30}}},   // (10 + 30) / 2 = 20
      {Ywindow::TriangleUp, {{10, 30}, {12, 10}, {15, 30}}},     // 12.5 rounds to 12
      {Ywindow::TriangleDown, {{10, 10}, {12, 30}, {15, 10}}},
      {Ywindow::TriangleRight, {{10, 10}, {15, 20}, {10, 30}}},
      {2, {{0, 0}, {0, 0}, {0, 0}}},  // no direction: three points at the origin
  };
  for (const auto& c : cases) {
    Ywindow::Grob grob;
    grob.Kind = Ywindow::GrobTriangle;
    grob.X1 = 10;
    grob.Y1 = 10;
    grob.X2 = 15;
    grob.Y2 = 30;
    grob.Direction = c.direction;
    EXPECT_EQ(Ywindow::MetaTrianglePoints(grob), c.points) << "direction " << c.direction;
  }
  Ywindow::Grob odd;
  odd.X1 = 10;
  odd.X2 = 17;
  odd.Y2 = 5;
  odd.Direction = Ywindow::TriangleUp;
  EXPECT_EQ(Ywindow::MetaTrianglePoints(odd)[1].x(), 14);  // 13.5 rounds to 14

  // The degenerate triangle is drawn without an error.
  const FixedWidthMeasure measure;
  WmfCanvas canvas(kPixel, measure);
  Ywindow::Grob sideways;
  sideways.Kind = Ywindow::GrobTriangle;
  sideways.X2 = 100;
  sideways.Y2 = 100;
  sideways.Direction = 2;
  Ywindow::DrawMetaTriangle(sideways, canvas, false);
  const WmfPicture picture = ReadWmf(canvas.Bytes());
  ASSERT_EQ(picture.Of(Ywindow::WmfPolygon).size(), 1);
  EXPECT_EQ(Signed(picture.Of(Ywindow::WmfPolygon)[0]), (QList<int>{3, 0, 0, 0, 0, 0, 0}));
}

TEST(MetaFile, OvalsFillTheirBoxAndTextsTakeTheirAlignment) {
  const FixedWidthMeasure measure;
  GrobList grobs;
  grobs.Oval(100, 200, 400, 300, 0, 0xFF);
  grobs.DrawText(measure, 1000, 500, QStringLiteral("Left"), 0);
  grobs.DrawText(measure, 1000, 700, QStringLiteral("Mid"), 4);
  grobs.DrawText(measure, 1000, 900, QStringLiteral("Right"), 8);
  grobs.DrawText(measure, 1000, 1100, QStringLiteral("Odd"), 9);  // keeps the alignment in force
  const WmfPicture picture = MetaFileOf(grobs);

  EXPECT_EQ(Signed(picture.Of(Ywindow::WmfEllipse)[0]), (QList<int>{315, 415, 200, 100}));
  QList<int> alignments;
  for (const WmfRecord& record : picture.Of(Ywindow::WmfSetTextAlign)) alignments.append(record.Signed(0));
  EXPECT_EQ(alignments, (QList<int>{0, 0, 6, 2}));  // the set-up's, then one a text
  const QList<WmfRecord> texts = picture.Of(Ywindow::WmfTextOut);
  ASSERT_EQ(texts.size(), 4);
  EXPECT_EQ(texts[1].Signed(0), 3);
  EXPECT_EQ(texts[1].Bytes(1, 3), QByteArray("Mid"));
  EXPECT_EQ(texts[1].Signed(3), 700);   // y, after the text padded to whole words
  EXPECT_EQ(texts[1].Signed(4), 1000);  // x
  // No text colour is set: texts keep the metafile's black.
  EXPECT_FALSE(picture.Names().contains(QStringLiteral("0x0209")));
}

// Coordinates are 16-bit in a metafile: a chart wider than 32767 twips is written in units of
// two twips, so that its right edge lands at the right and not, wrapped around, far to the left.
TEST(MetaFile, AChartTooLargeForSixteenBitsIsScaledDownRatherThanWrappedAround) {
  GrobList grobs;
  grobs.Box(0, 0, 60000, 1000, 0, 0xFF);
  grobs.XLine(59000, 0, 59000, 1000);
  const WmfPicture picture = MetaFileOf(grobs);
  EXPECT_EQ(Signed(picture.records[1]), (QList<int>{516, 30016}));  // (1001 + 30) / 2, (60001 + 30) / 2, to even
  EXPECT_EQ(Signed(picture.Of(Ywindow::WmfRectangle)[0]), (QList<int>{508, 30008, 0, 0}));
  EXPECT_EQ(Signed(picture.Of(Ywindow::WmfMoveTo)[0]), (QList<int>{0, 29500}));
  EXPECT_EQ(picture.records[3].Signed(0), -100);  // the font, in the same units

  const FixedWidthMeasure measure;
  WmfCanvas canvas(kPixel, measure);
  canvas.SetWindow(grobs.Xpixels(), grobs.Ypixels());
  EXPECT_EQ(canvas.UnitsPerInch(), 720);
  EXPECT_EQ(canvas.Window(), QRect(-8, -8, 30016, 516));  // -7.5 rounds to even
}

TEST(MetaFile, TextIsWrittenInTheAnsiCodePage) {
  EXPECT_EQ(Ywindow::AnsiText(QStringLiteral("Caf\u00E9 \u20AC5")), QByteArray("Caf\xE9 \x80" "5"));
  EXPECT_EQ(Ywindow::AnsiText(QStringLiteral("\u015Dx\U0001F600")), QByteArray("?x?"));  // not in the code page
}

TEST(MetaFile, HexTextHasThirtyTwoBytesALine) {
  const struct {
    int size;
    QList<int> lineLengths;
    bool endsWithLineEnd;
  } cases[] = {{0, {0}, false}, {1, {2}, false}, {32, {64, 0}, true}, {100, {64, 64, 64, 8}, false}};
  for (const auto& c : cases) {
    QByteArray bytes(c.size, '\0');
    for (int i = 0; i < c.size; ++i) bytes[i] = static_cast<char>(i * 7 + 0xA0);
    const QString text = Ywindow::HexLines(bytes);
    QList<int> lengths;
    for (const QString& line : text.split(QStringLiteral("\r\n"))) lengths.append(static_cast<int>(line.size()));
    EXPECT_EQ(lengths, c.lineLengths) << c.size << " bytes";
    EXPECT_EQ(text.endsWith(QStringLiteral("\r\n")), c.endsWithLineEnd) << c.size << " bytes";
    EXPECT_EQ(QByteArray::fromHex(text.toLatin1()), bytes);
  }
  EXPECT_EQ(Ywindow::HexLines(QByteArray("\x0A\xFF", 2)), QStringLiteral("0AFF"));
}

// The control's own road: the chart of a host, as hex text and on the clipboard.
class ControlMetaFileTest : public testing::Test {
 protected:
  void SetUp() override { Ywindow::SetPrompter(&prompter); }
  void TearDown() override {
    Ywindow::SetPrompter(nullptr);
    EXPECT_TRUE(prompter.AllAnswered());
  }

  const QMimeData& Clipboard() const { return *QApplication::clipboard()->mimeData(); }

  testsupport::ScriptedPrompter prompter;
  TestHost host;
};

TEST_F(ControlMetaFileTest, TheHexTextIsTheWholeChartAndEveryCallMakesItAfresh) {
  host.DrawDateChart();
  QString hex;
  host.Call("GetMetaFileInHex", Q_RETURN_ARG(QString, hex));
  const QStringList lines = hex.split(QStringLiteral("\r\n"));
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) ASSERT_EQ(lines[i].size(), 64) << "line " << i;
  EXPECT_EQ(hex, hex.toUpper());

  const WmfPicture picture = ReadWmf(QByteArray::fromHex(hex.toLatin1()));
  ASSERT_TRUE(picture.valid) << picture.error.toStdString();
  const GrobList& grobs = host.Typed().Grobs();
  int texts = 0;
  int lines_ = 0;
  for (int index = 0; index < grobs.Count(); ++index) {
    texts += grobs.At(index).Kind == Ywindow::GrobText;
    lines_ += grobs.At(index).Kind == Ywindow::GrobLine;
  }
  EXPECT_EQ(picture.Of(Ywindow::WmfTextOut).size(), texts);  // the grid's texts
  EXPECT_EQ(picture.Of(Ywindow::WmfLineTo).size(), lines_);  // and lines
  ASSERT_EQ(picture.Of(Ywindow::WmfRectangle).size(), 1);    // the bar
  EXPECT_EQ(Signed(picture.records[1]), (QList<int>{grobs.Ypixels() + 30, grobs.Xpixels() + 30}));

  QString again;
  host.Call("GetMetaFileInHex", Q_RETURN_ARG(QString, again));
  EXPECT_EQ(again, hex);
}

TEST_F(ControlMetaFileTest, TheClipboardCarriesTheChartAsMetafileSvgAndPng) {
  host.DrawDateChart();
  QApplication::clipboard()->setText(QStringLiteral("earlier"));
  host.Call("CopyToClipboard");

  const WmfPicture picture = ReadWmf(Clipboard().data(QString::fromLatin1(Ywindow::kWmfMimeType)));
  ASSERT_TRUE(picture.valid) << picture.error.toStdString();
  EXPECT_TRUE(picture.placeable);
  const GrobList& grobs = host.Typed().Grobs();
  EXPECT_EQ(QList<int>(std::begin(picture.bounds), std::end(picture.bounds)),
            (QList<int>{-15, -15, grobs.Xpixels() + 15, grobs.Ypixels() + 15}));
  EXPECT_EQ(picture.unitsPerInch, 1440);
  EXPECT_TRUE(Clipboard().data(QStringLiteral("image/svg+xml")).contains("<svg"));
  EXPECT_FALSE(Clipboard().hasText());  // only a text-only chart brings its text
  // Only the encoded pictures: no decoded image, which for a large chart is many times their size,
  // stays with them.
  EXPECT_EQ(Clipboard().formats(), (QStringList{QString::fromLatin1(Ywindow::kWmfMimeType),
                                                QStringLiteral("image/svg+xml"), QStringLiteral("image/png")}));

  // The PNG shows the bar, one pixel in from the picture's edge.
  const QImage image = QImage::fromData(Clipboard().data(QStringLiteral("image/png")), "PNG");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.width(), (grobs.Xpixels() + 14) / 15 + 2);
  int bar = 0;
  for (int index = 0; index < grobs.Count(); ++index) {
    if (grobs.At(index).Kind == Ywindow::GrobBox) bar = index;
  }
  const Ywindow::Grob& box = grobs.At(bar);
  EXPECT_EQ(image.pixelColor(1 + (box.X1 + box.X2) / 30, 1 + (box.Y1 + box.Y2) / 30), QColor(255, 0, 0));
}

// A chart too large for the raster cap is scaled down, whole and in its proportions, to fit it:
// its PNG is never larger than the cap, however large the chart. A red box in the drawing's far
// corner shows where the scaled picture puts it.
struct CappedChart {
  const char* name;
  int xpixels;  // the drawing's extent, in screen pixels
  int ypixels;
  Ywindow::RasterCap cap;
};

class CappedPicture : public testing::TestWithParam<CappedChart> {};

TEST_P(CappedPicture, ALargeChartIsScaledDownToFitTheCap) {
  const CappedChart& chart = GetParam();
  GrobList grobs;
  const int right = chart.xpixels * 15 - 1;
  const int bottom = chart.ypixels * 15 - 1;
  grobs.Box(right * 3 / 4, bottom * 3 / 4, right, bottom, 0xFF, 0xFF);
  const QImage image = QImage::fromData(Ywindow::ChartPng(grobs, TenPoint(), kPixel, false, chart.cap), "PNG");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), Ywindow::ChartPngSize(grobs, kPixel, chart.cap));
  EXPECT_LE(std::max(image.width(), image.height()), chart.cap.largestSide);
  EXPECT_LE(qint64{image.width()} * image.height(), chart.cap.mostPixels);
  // In its proportions (within a pixel of rounding), and as large as the cap lets it be.
  const double scale = std::max((image.width() - 2.0) / chart.xpixels, (image.height() - 2.0) / chart.ypixels);
  EXPECT_NEAR(image.width() - 2.0, chart.xpixels * scale, 1.0);
  EXPECT_NEAR(image.height() - 2.0, chart.ypixels * scale, 1.0);
  EXPECT_TRUE(std::max(image.width(), image.height()) >= 0.9 * chart.cap.largestSide ||
              qint64{image.width()} * image.height() >= 0.9 * chart.cap.mostPixels);
  // The box fills the picture's last quarter across and down, up to the margin.
  const auto pixel = [&](double x, double y) {
    return image.pixelColor(static_cast<int>(1 + x * (image.width() - 2)),
                            static_cast<int>(1 + y * (image.height() - 2)));
  };
  EXPECT_EQ(pixel(0.875, 0.875), QColor(255, 0, 0));
  EXPECT_EQ(pixel(0.6, 0.875), QColor(255, 255, 255));
  EXPECT_EQ(pixel(0.875, 0.6), QColor(255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(
    Charts, CappedPicture,
    testing::Values(CappedChart{"Wide", 20000, 3000, {600, 1 << 20}}, CappedChart{"Tall", 3000, 20000, {600, 1 << 20}},
                    CappedChart{"ManyPixels", 3000, 2000, {4000, 200000}},
                    // The Gantt chart of a plan of 2,000 tasks at the day scale, against the cap of
                    // every copy: a quarter of a gigapixel at the screen's size.
                    CappedChart{"GanttOf2000Tasks", 25989 - 2, 38878 - 2, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RasterCap, AChartWithinTheCapKeepsTheScreensSize) {
  GrobList grobs;
  grobs.Box(0, 0, 8000 * 15 - 1, 100 * 15 - 1, 0, 0xFF);
  EXPECT_EQ(Ywindow::ChartPngSize(grobs, kPixel), QSize(8002, 102));
}

// A picture that cannot be made (here one beyond what a raster can hold, with the cap lifted) is no
// picture; handed to the clipboard, it is told, and the clipboard keeps what it held.
TEST_F(ControlMetaFileTest, APictureThatCannotBeMadeIsToldAndNothingIsHandedOver) {
  GrobList grobs;
  grobs.Box(0, 0, 1500000000, 30, 0, 0xFF);
  const Ywindow::RasterCap none{std::numeric_limits<int>::max(), std::numeric_limits<qint64>::max()};
  Ywindow::ChartClipboardContent content;
  content.wmf = QByteArray("metafile");
  content.svg = QByteArray("<svg/>");
  content.png = Ywindow::ChartPng(grobs, TenPoint(), kPixel, false, none);
  EXPECT_TRUE(content.png.isEmpty());

  QApplication::clipboard()->setText(QStringLiteral("earlier"));
  prompter.Answer(praxel::AnswerOk);
  Ywindow::PutOnClipboard(content);
  ASSERT_EQ(prompter.Asked().size(), 1);
  EXPECT_EQ(prompter.Asked()[0].text, QStringLiteral("Not enough memory to copy the chart as a picture."));
  EXPECT_EQ(prompter.Asked()[0].title, QStringLiteral("Not Enough Memory"));
  EXPECT_EQ(Clipboard().formats(), QStringList{QStringLiteral("text/plain")});
  EXPECT_EQ(Clipboard().text(), QStringLiteral("earlier"));
}

// The address space the process holds (VmSize), in bytes.
qint64 AddressSpaceBytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmSize:")) return line.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
  }
  return 0;
}

// A chart of every kind of object in many colours and thicknesses (each a new state for the SVG
// generator), and texts of every alignment with characters SVG escapes.
GrobList EveryKindInManyStates(int count) {
  GrobList grobs;
  for (int i = 0; i < count; ++i) {
    const int x = (i % 40) * 600;
    const int y = (i / 40) * 300;
    const int color = (i * 0x2F1B37) & 0xFFFFFF;
    grobs.XLine(x, y, x + 500, y + 200, color, 1 + i % 3);
    grobs.Box(x, y, x + 400, y + 200, color ^ 0xFFFFFF, color, 1 + i % 7);
    grobs.Triangle(x, y, x + 200, y + 200, color, color ^ 0x00FF00, 1 + 2 * (i % 4));
    grobs.Oval(x, y, x + 300, y + 150, color, color ^ 0xFF0000);
    Ywindow::Grob text;
    text.Kind = Ywindow::GrobText;
    text.X1 = x;
    text.Y1 = y;
    text.X2 = x + 500;
    text.Y2 = y + 200;
    text.FillColor = color;
    text.Direction = 3 * (i % 3);
    text.Text = QStringLiteral("<Task %1> \"Dig & pour\" 'B'").arg(i);
    grobs.AddGrob(text);
  }
  return grobs;
}

// The SVG is begun only when the memory it may take, at its most, can be had: refused, there is
// no picture, and a copy tells it; the memory asked for covers the text made many times over.
TEST(ChartSvg, IsBegunOnlyWhenTheMemoryItMayTakeCanBeHad) {
  const GrobList grobs = EveryKindInManyStates(200);
  qint64 asked = 0;
  const QByteArray refused = Ywindow::ChartSvg(grobs, TenPoint(), kPixel, false, [&](qint64 bytes) {
    asked = bytes;
    return false;
  });
  EXPECT_TRUE(refused.isEmpty());
  EXPECT_EQ(asked, Ywindow::ChartSvgMemory(grobs));

  const QByteArray svg = Ywindow::ChartSvg(grobs, TenPoint(), kPixel, true);
  ASSERT_TRUE(svg.contains("<svg"));
  EXPECT_TRUE(svg.contains("&lt;Task 199&gt;"));
  // While it is written out the generator holds its text (2 bytes a character, grown by up to
  // half again), a copy of it (2), the encoding's room (3) and the encoded picture (1, grown by
  // up to double): 10 bytes a character of the SVG.
  EXPECT_LE(qint64{svg.size()} * 10, Ywindow::ChartSvgMemory(grobs)) << svg.size() << " bytes of SVG";
  EXPECT_TRUE(Ywindow::MemoryAvailable(Ywindow::ChartSvgMemory(grobs)));
}

// Output > Copy in a process of its own whose address space is limited to what it holds once the
// chart is drawn and some room more (what prlimit --as sets): at every room the copy ends, with
// the chart on the clipboard or with "Not enough memory to copy the chart as a picture." and the
// clipboard as it was, and the process goes on.
TEST(CopyUnderAnAddressSpaceLimit, EndsWithThePicturesOrTheMessage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's allocator ends the process on any allocation that fails";
#else
  QStringList outcomes;
  QString chart;
  for (const int megabytes : {8, 32, 64, 128, 256, 512, 1024, 4096}) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PRAXEL_COPY_ROOM_MB"), QString::number(megabytes));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=CopyUnderAnAddressSpaceLimit.Child")});
    ASSERT_TRUE(child.waitForFinished(testsupport::kProgramPatienceMilliseconds)) << megabytes;
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << megabytes << " MB: " << err.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << megabytes << " MB: " << out.toStdString() << err.toStdString();
    static const QRegularExpression outcome(QStringLiteral("copy outcome: ([a-z ]+)"));
    const QRegularExpressionMatch match = outcome.match(out);
    ASSERT_TRUE(match.hasMatch()) << megabytes << " MB: " << out.toStdString() << err.toStdString();
    outcomes.append(QStringLiteral("%1 MB: %2").arg(megabytes).arg(match.captured(1)));
    chart = QRegularExpression(QStringLiteral("the chart: [^\n]*")).match(out).captured();
  }
  std::cout << qPrintable(chart) << "\n" << qPrintable(outcomes.join(QStringLiteral("; "))) << std::endl;
  EXPECT_TRUE(outcomes.first().endsWith(QStringLiteral("told"))) << "the least room is too little";
  EXPECT_TRUE(outcomes.last().endsWith(QStringLiteral("copied"))) << "the most room is enough";
#endif
}

// The copy of the test above, run in the process it starts.
TEST(CopyUnderAnAddressSpaceLimit, Child) {
  const QByteArray room = qgetenv("PRAXEL_COPY_ROOM_MB");
  if (room.isEmpty()) GTEST_SKIP() << "run by EndsWithThePicturesOrTheMessage";
  testsupport::ScriptedPrompter prompter;
  Ywindow::SetPrompter(&prompter);
  TestHost host;
  // A chart of 2,000 rows, each with its bar and a label, over a thousand day columns.
  host.layout.dataRows = 2000;
  host.drawing = [&host] {
    for (int row = 0; row < 2000; ++row) {
      for (int day = 0; day < 1000; day += 25) {
        host.Call("Box", Q_ARG(int, day * 150), Q_ARG(int, row * 240), Q_ARG(int, day * 150 + 3000),
                  Q_ARG(int, row * 240 + 200), Q_ARG(int, 0), Q_ARG(int, (row * 977 + day) & 0xFFFFFF),
                  Q_ARG(int, 1));
      }
      host.Call("DrawText", Q_ARG(int, 0), Q_ARG(int, row * 240),
                Q_ARG(QString, QStringLiteral("Task %1 of a plan too big for the memory").arg(row)), Q_ARG(int, 0),
                Q_ARG(int, 0), Q_ARG(int, 0));
    }
  };
  host.Call("SetDateRange", Q_ARG(double, 45301.0), Q_ARG(double, 46300.0));
  QApplication::clipboard()->setText(QStringLiteral("earlier"));
  const GrobList& grobs = host.Typed().Grobs();
  std::cout << "the chart: " << grobs.Count() << " objects, " << grobs.Xpixels() / 15 << " by " << grobs.Ypixels() / 15
            << " pixels; the SVG may take " << Ywindow::ChartSvgMemory(grobs) / (1024 * 1024) << " MB" << std::endl;

  // Room 0: the limit is the one the process was started with (prlimit --as=BYTES).
  struct rlimit limit {};
  ASSERT_EQ(getrlimit(RLIMIT_AS, &limit), 0);
  const struct rlimit started = limit;
  if (room.toLongLong() > 0) {
    limit.rlim_cur = static_cast<rlim_t>(AddressSpaceBytes() + room.toLongLong() * 1024 * 1024);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
  }
  prompter.Answer(praxel::AnswerOk);
  try {
    host.Call("CopyToClipboard");
  } catch (const std::exception& chain) {
    // The trap told it and gave up; the program's menu command ends the chain it sends up.
    std::cout << "gave up in " << chain.what() << std::endl;
  }
  setrlimit(RLIMIT_AS, &started);
  Ywindow::SetPrompter(nullptr);

  const QMimeData& data = *QApplication::clipboard()->mimeData();
  if (prompter.Asked().isEmpty()) {
    EXPECT_TRUE(data.data(QStringLiteral("image/svg+xml")).contains("<svg"));
    EXPECT_FALSE(data.data(QStringLiteral("image/png")).isEmpty());
    std::cout << "copy outcome: copied" << std::endl;
    return;
  }
  ASSERT_EQ(prompter.Asked().size(), 1) << prompter.Asked().last().text.toStdString();
  EXPECT_EQ(prompter.Asked()[0].text, QStringLiteral("Not enough memory to copy the chart as a picture."));
  EXPECT_EQ(prompter.Asked()[0].title, QStringLiteral("Not Enough Memory"));
  EXPECT_EQ(data.formats(), QStringList{QStringLiteral("text/plain")});
  EXPECT_EQ(data.text(), QStringLiteral("earlier"));
  std::cout << "copy outcome: told" << std::endl;
}

TEST_F(ControlMetaFileTest, ATextOnlyGridAlsoGoesAsTabSeparatedTextWithoutItsHiddenColumns) {
  host.Call("Style", Q_ARG(int, ywTextOnly));
  host.Call("Reset");
  host.Call("AddColumn", Q_ARG(QString, QStringLiteral("Task")), Q_ARG(int, 1));
  host.Call("AddColumn", Q_ARG(QString, QStringLiteral("Cost")), Q_ARG(int, 7));
  host.Call("AddColumn", Q_ARG(QString, QStringLiteral("Secret")), Q_ARG(int, AlignHidden));
  host.Call("AddColumn", Q_ARG(QString, QStringLiteral("Note")), Q_ARG(int, 1));
  host.Call("FixTop");
  const QStringList row = {"Dig", "12.50", "x", "first"};
  host.Call("AddRow");
  for (int col = 0; col < row.size(); ++col) host.Call("CellText", Q_ARG(int, 1), Q_ARG(int, col), Q_ARG(QString, row[col]));
  host.Call("LayoutComplete", Q_ARG(int, 0), Q_ARG(int, 0));

  host.Call("CopyToClipboard");
  EXPECT_EQ(Clipboard().text(), QStringLiteral("Task\tCost\tNote\nDig\t12.50\tfirst\n"));
  EXPECT_EQ(Clipboard().formats(), (QStringList{QString::fromLatin1(Ywindow::kWmfMimeType),
                                                QStringLiteral("image/svg+xml"), QStringLiteral("image/png"),
                                                QStringLiteral("text/plain")}));
  EXPECT_TRUE(ReadWmf(Clipboard().data(QString::fromLatin1(Ywindow::kWmfMimeType))).valid);
}

TEST(GridClipboardText, ARowWithoutVisibleColumnsKeepsItsLine) {
  Ywindow::GridModel grid;
  grid.SetRows(2);
  grid.SetCols(1);
  grid.SetColWidth(0, 0);
  EXPECT_EQ(Ywindow::GridClipboardText(grid), QStringLiteral("\n\n"));
}

// A cell of several lines stays in its row: pasted, every row of the grid is one row.
TEST(GridClipboardText, ACellOfSeveralLinesStaysInItsRow) {
  Ywindow::GridModel grid;
  grid.SetRows(2);
  grid.SetCols(2);
  grid.SetColWidth(0, 10);
  grid.SetColWidth(1, 10);
  grid.SetText(0, 0, QStringLiteral("1: Dig\r\n  Ann"));
  grid.SetText(0, 1, QStringLiteral("Cost\rper day\n"));
  grid.SetText(1, 0, QStringLiteral("2: Pour"));
  EXPECT_EQ(Ywindow::GridClipboardText(grid), QStringLiteral("1: Dig Ann\tCost per day\n2: Pour\t\n"));
}

// A host draws its own metafile: it starts one, sets pens and brushes, draws triangles of the
// chart and hands the picture over. Drawing after the hand-over draws nothing.
TEST_F(ControlMetaFileTest, AHostDrawsItsOwnMetafileThroughTheMembers) {
  host.Call("Style", Q_ARG(int, ywGraphicsOnly));
  host.drawing = [&] {
    host.Call("Triangle", Q_ARG(int, 100), Q_ARG(int, 100), Q_ARG(int, 500), Q_ARG(int, 500), Q_ARG(int, 0),
              Q_ARG(int, 0xFF0000), Q_ARG(int, 7));
  };
  host.Call("Reset");
  host.Call("LayoutComplete", Q_ARG(int, 0), Q_ARG(int, 0));

  bool started = false;
  host.Call("StartMetaFile", Q_RETURN_ARG(bool, started));
  ASSERT_TRUE(started);
  host.Call("SetPen", Q_ARG(int, 0xFF), Q_ARG(int, 3));
  host.Call("SetPen", Q_ARG(int, 0xFF), Q_ARG(int, 3));  // unchanged: no new pen
  host.Call("SetBrush", Q_ARG(int, 0x00FF00), Q_ARG(int, 3));
  host.Call("MetaTriangle", Q_ARG(int, 0));
  host.Call("FinishCopyToClipboard");
  const WmfPicture picture = ReadWmf(Clipboard().data(QString::fromLatin1(Ywindow::kWmfMimeType)));
  ASSERT_TRUE(picture.valid) << picture.error.toStdString();
  EXPECT_EQ(DrawingNames(picture), (QStringList{"CreatePen", "SelectObject", "CreateBrush", "SelectObject",
                                                "CreatePen", "SelectObject", "CreateBrush", "SelectObject",
                                                "Polygon"}));
  EXPECT_EQ(picture.Of(Ywindow::WmfCreateBrushIndirect)[0].words[3], 1);  // pattern 3: vertical hatch
  EXPECT_EQ(Signed(picture.Of(Ywindow::WmfPolygon)[0]), (QList<int>{3, 100, 100, 500, 300, 100, 500}));

  const QByteArray onClipboard = Clipboard().data(QString::fromLatin1(Ywindow::kWmfMimeType));
  host.Call("SetPen", Q_ARG(int, 0), Q_ARG(int, 1));
  host.Call("MetaTriangle", Q_ARG(int, 0));
  host.Call("FinishCopyToClipboard");
  EXPECT_EQ(Clipboard().data(QString::fromLatin1(Ywindow::kWmfMimeType)), onClipboard);
}

// An outside program reads the metafile: LibreOffice turns it into a PNG that shows the bar red.
// Skipped only where LibreOffice cannot read a metafile; where it can, a failed conversion fails.
TEST_F(ControlMetaFileTest, AnOutsideRendererDrawsTheMetafile) {
  const testsupport::OfficeProbe probe = testsupport::FindOfficeWith(QStringLiteral("draw"));
  if (probe.program.isEmpty()) GTEST_SKIP() << probe.whyNot.toStdString();
  const QString& office = probe.program;
  host.DrawDateChart();
  host.Call("CopyToClipboard");
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString wmf = folder.filePath(QStringLiteral("chart.wmf"));
  testsupport::WriteFileBytes(wmf, Clipboard().data(QString::fromLatin1(Ywindow::kWmfMimeType)));

  const testsupport::OfficeConversion converted =
      testsupport::ConvertWithOffice(office, wmf, QStringLiteral("png"), folder.path());
  ASSERT_FALSE(converted.output.isEmpty()) << converted.error.toStdString();
  const QImage png(converted.output);
  ASSERT_FALSE(png.isNull());

  // The renderer places the picture on a page of its own: find the drawing by its ink, and the
  // bar's middle in proportion to it.
  QRect ink;
  for (int y = 0; y < png.height(); ++y) {
    for (int x = 0; x < png.width(); ++x) {
      if (png.pixelColor(x, y).lightness() < 250) ink |= QRect(x, y, 1, 1);
    }
  }
  ASSERT_FALSE(ink.isEmpty());
  const GrobList& grobs = host.Typed().Grobs();
  const Ywindow::Grob* bar = nullptr;
  for (int index = 0; index < grobs.Count(); ++index) {
    if (grobs.At(index).Kind == Ywindow::GrobBox) bar = &grobs.At(index);
  }
  ASSERT_NE(bar, nullptr);
  const double across = (bar->X1 + bar->X2) / 2.0 / grobs.Xpixels();
  const double down = (bar->Y1 + bar->Y2) / 2.0 / grobs.Ypixels();
  const QColor middle = png.pixelColor(ink.left() + static_cast<int>(across * ink.width()),
                                       ink.top() + static_cast<int>(down * ink.height()));
  EXPECT_GT(middle.red(), 200);
  EXPECT_LT(middle.green(), 60);
  EXPECT_LT(middle.blue(), 60);
}

}  // namespace
