#include "PageHeadings.h"
#include "PageMetrics.h"
#include "PdfPages.h"
#include "PdfTextColors.h"
#include "RecordingCanvas.h"
#include "ScriptedPrompter.h"
#include "SmallDisk.h"
#include "TestHost.h"
#include "TestSupport.h"
#include "YwindowControl.h"
#include "YwindowLibrary.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

using praxel::AnswerIgnore;

namespace {

TEST(PageHeadings, StandAtTheCornersOfThePrintableArea) {
  RecordingCanvas printer(true);  // 100 twips a character, 200 a line
  const Ywindow::PageMetrics page;
  Ywindow::PrintPageHeadings(printer, page, 3, QStringLiteral("Chart"), QStringLiteral("PRAXEL 1.00"),
                             QStringLiteral("Monday"));
  EXPECT_EQ(printer.calls, (QStringList{
                               "text 0,0 \"Chart\" color 0 placement 0",
                               "text 10720,0 \"Page 3\" color 0 placement 0",  // 11520 - width of "XPage 3X"
                               "text 0,14080 \"PRAXEL 1.00\" color 0 placement 0",  // 13680 + two lines
                               "text 10720,14080 \"Monday\" color 0 placement 0",
                           }));
}

// A heading too long for its line (a narrow page, a long project name) is cut short with "..."
// one width of "X" before the page number, and the bottom heading before the date likewise: 106
// characters fit before "Page 3" at 10720 twips.
TEST(PageHeadings, AHeadingTooLongForItsLineIsCutShortBeforeTheRightText) {
  const struct {
    QString heading;
    QString shown;
  } cases[] = {
      {QString(106, QLatin1Char('x')), QString(106, QLatin1Char('x'))},
      {QString(107, QLatin1Char('x')), QString(103, QLatin1Char('x')) + QStringLiteral("...")},
      {QStringLiteral("Plan ").repeated(30), QStringLiteral("Plan ").repeated(20) + QStringLiteral("Pla...")},
      {QString(100000, QLatin1Char('x')), QString(103, QLatin1Char('x')) + QStringLiteral("...")},
  };
  for (const auto& c : cases) {
    RecordingCanvas printer(true);
    Ywindow::PrintPageHeadings(printer, Ywindow::PageMetrics(), 3, c.heading, c.heading, QStringLiteral("Monday"));
    EXPECT_EQ(printer.calls, (QStringList{
                                 QStringLiteral("text 0,0 \"%1\" color 0 placement 0").arg(c.shown),
                                 QStringLiteral("text 10720,0 \"Page 3\" color 0 placement 0"),
                                 QStringLiteral("text 0,14080 \"%1\" color 0 placement 0").arg(c.shown),
                                 QStringLiteral("text 10720,14080 \"Monday\" color 0 placement 0"),
                             }))
        << c.heading.size();
  }
}

// On a page too narrow for the date (a large font on small paper) the date goes on in the line
// below, broken between words, and what fits neither line is left out a word at a time: nothing
// starts left of the paper or runs off it. The bottom heading is cut short before the date's
// first line, or left out where not even "..." fits.
TEST(PageHeadings, ARightTextTooWideForItsLineIsBrokenBetweenWordsOnThePage) {
  Ywindow::PageMetrics page;
  page.PrinterWidth = 2000;  // 20 characters
  const struct {
    const char* name;
    QString right;
    QStringList footer;
  } cases[] = {
      {"two lines",
       QStringLiteral("Monday, January 08, 2024 03:05pm"),
       {"text 0,14080 \"\" color 0 placement 0", "text 300,14080 \"Monday, January\" color 0 placement 0",
        "text 200,14280 \"08, 2024 03:05pm\" color 0 placement 0"}},
      {"words beyond two lines left out",
       QStringLiteral("Monday, January 08, 2024 03:05pm and more"),
       {"text 0,14080 \"\" color 0 placement 0", "text 300,14080 \"Monday, January\" color 0 placement 0",
        "text 200,14280 \"08, 2024 03:05pm\" color 0 placement 0"}},
      {"a word wider than the line left out",
       QStringLiteral("Supercalifragilisticexpialidocious"),
       {"text 0,14080 \"PRAXEL 1.00\" color 0 placement 0"}},
  };
  for (const auto& c : cases) {
    RecordingCanvas printer(true);
    Ywindow::PrintPageHeadings(printer, page, 3, QStringLiteral("Chart"), QStringLiteral("PRAXEL 1.00"), c.right);
    EXPECT_EQ(printer.calls, QStringList({QStringLiteral("text 0,0 \"Chart\" color 0 placement 0"),
                                          QStringLiteral("text 1200,0 \"Page 3\" color 0 placement 0")}) +
                                 c.footer)
        << c.name;
  }
}

TEST(PageHeadings, TheFooterShowsTheDateAndTheTimeOfDayInTwelveHours) {
  const struct {
    QDateTime when;
    const char* text;
  } cases[] = {
      {QDateTime(QDate(2024, 1, 8), QTime(15, 5)), "Monday, January 08, 2024 03:05pm"},
      {QDateTime(QDate(2023, 12, 31), QTime(0, 30)), "Sunday, December 31, 2023 12:30am"},
      {QDateTime(QDate(2024, 7, 4), QTime(12, 0)), "Thursday, July 04, 2024 12:00pm"},
      {QDateTime(QDate(2024, 2, 29), QTime(11, 59)), "Thursday, February 29, 2024 11:59am"},
  };
  for (const auto& c : cases) EXPECT_EQ(Ywindow::FooterDateTime(c.when), QString::fromLatin1(c.text));
}

using testsupport::PdfWord;

// Prints a chart through the control to a PDF file on a letter page with the fixed borders, and
// reads it back.
class PrintingTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
      FAIL() << "pdftotext (poppler-utils) is needed; scripts/setup.sh installs it";
    }
    UsePdf(QStringLiteral("chart.pdf"));
    Ywindow::SetPrompter(&prompter);
  }
  void TearDown() override {
    Ywindow::SetPrinter(nullptr);
    Ywindow::SetPrompter(nullptr);
    EXPECT_TRUE(prompter.AllAnswered());
  }

  void UsePdf(const QString& name, QPageSize::PageSizeId paper = QPageSize::Letter,
              QPageLayout::Orientation orientation = QPageLayout::Portrait) {
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(folder.filePath(name));
    pdf.setPageLayout(QPageLayout(QPageSize(paper), orientation, QMarginsF(0.25, 0.5, 0.25, 0.5), QPageLayout::Inch));
    Ywindow::SetPrinter(&pdf);
  }

  void PrintWhole(bool newPage, float magnification) { PrintWhole(host, newPage, magnification); }
  static void PrintWhole(TestHost& host, bool newPage, float magnification) {
    const Ywindow::GrobList& grobs = host.Typed().Grobs();
    host.Call("PrintPiece", Q_ARG(bool, newPage), Q_ARG(float, magnification),
              Q_ARG(QString, QStringLiteral("Gantt chart for Apollo")), Q_ARG(QString, QStringLiteral("PRAXEL 1.00")),
              Q_ARG(int, 0), Q_ARG(int, 0), Q_ARG(int, grobs.Xpixels()), Q_ARG(int, grobs.Ypixels()), Q_ARG(int, 0),
              Q_ARG(int, 0));
  }

  void StartJob() { StartJob(host); }
  static void StartJob(TestHost& host) {
    int values[8] = {};
    host.Call("GetPageStats", Q_ARG(int&, values[0]), Q_ARG(int&, values[1]), Q_ARG(int&, values[2]),
              Q_ARG(int&, values[3]), Q_ARG(int&, values[4]), Q_ARG(int&, values[5]), Q_ARG(int&, values[6]),
              Q_ARG(int&, values[7]));
  }

  // The text of each page of a printed file.
  QStringList Pages(const QString& name) const {
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QDir(folder.path()).filePath(name), QStringLiteral("-")});
    EXPECT_TRUE(reader.waitForFinished(testsupport::kProgramPatienceMilliseconds));
    QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
  }

  QList<PdfWord> Words(const QString& name) const {
    QList<PdfWord> words;
    for (const QList<PdfWord>& page : WordsOfPages(name)) words.append(page);
    return words;
  }
  QList<QList<PdfWord>> WordsOfPages(const QString& name) const {
    QList<QList<PdfWord>> pages;
    for (const testsupport::PdfPage& page : testsupport::PdfPages(folder.filePath(name))) pages.append(page.words);
    return pages;
  }

  // Each page of a printed file as pdftoppm draws it at 36 dots to the inch.
  QList<QImage> PageImages(const QString& name) const {
    const QString prefix = folder.filePath(QFileInfo(name).completeBaseName() + QStringLiteral("-page"));
    QProcess drawer;
    drawer.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("36"), folder.filePath(name), prefix});
    EXPECT_TRUE(drawer.waitForFinished(testsupport::kProgramPatienceMilliseconds));
    QStringList files = QDir(folder.path()).entryList({QFileInfo(prefix).fileName() + QStringLiteral("-*.png")});
    files.sort();
    QList<QImage> pages;
    for (const QString& file : files) pages.append(QImage(folder.filePath(file)));
    return pages;
  }

  QTemporaryDir folder;
  QPrinter pdf{QPrinter::HighResolution};
  testsupport::ScriptedPrompter prompter;
  TestHost host;
};

TEST_F(PrintingTest, WithoutAnyPrinterThePageIsTheFixedLetterPage) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has printers";
  // Nothing set up: no file to print into, whatever page the printer has.
  QPrinter unset(QPrinter::HighResolution);
  unset.setPageOrientation(QPageLayout::Landscape);
  Ywindow::SetPrinter(&unset);
  host.DrawDateChart();
  int width = 0, height = 0, left = 0, top = 0, xpixels = 0, ypixels = 0, fixedRows = 0, fixedCols = 0;
  host.Call("GetPageStats", Q_ARG(int&, width), Q_ARG(int&, height), Q_ARG(int&, left), Q_ARG(int&, top),
            Q_ARG(int&, xpixels), Q_ARG(int&, ypixels), Q_ARG(int&, fixedRows), Q_ARG(int&, fixedCols));
  EXPECT_EQ(QList<int>({width, height, left, top}), QList<int>({11520, 13680, 360, 720}));
  EXPECT_EQ(xpixels, host.Typed().Grobs().Xpixels());
  EXPECT_EQ(ypixels, host.Typed().Grobs().Ypixels());
  EXPECT_EQ(fixedRows, 3);  // the day scale's three header rows
  EXPECT_EQ(fixedCols, 1);
}

// The size of the first page of a PDF file as pdfinfo reads it, in points.
QSizeF PdfPageSize(const QString& path) {
  QProcess reader;
  reader.start(QStringLiteral("pdfinfo"), {path});
  EXPECT_TRUE(reader.waitForFinished(testsupport::kProgramPatienceMilliseconds));
  static const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
  const QRegularExpressionMatch match = size.match(QString::fromUtf8(reader.readAllStandardOutput()));
  return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

// Printing into a file, with no printer installed or with one, the page is the one set up for
// the file: its size, orientation and margins make the printable area, and the page number and
// the footer stand at its top right and at its foot, on the page.
TEST_F(PrintingTest, APdfFilePrintsOnThePageSetUpForIt) {
  const struct {
    const char* name;
    QPageSize::PageSizeId paper;
    QPageLayout::Orientation orientation;
    QSizeF points;  // the paper
  } cases[] = {
      {"letter-portrait.pdf", QPageSize::Letter, QPageLayout::Portrait, {612, 792}},
      {"letter-landscape.pdf", QPageSize::Letter, QPageLayout::Landscape, {792, 612}},
      {"a4-portrait.pdf", QPageSize::A4, QPageLayout::Portrait, {595.3, 841.9}},
      {"a4-landscape.pdf", QPageSize::A4, QPageLayout::Landscape, {841.9, 595.3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString name = QString::fromLatin1(c.name);
    UsePdf(name, c.paper, c.orientation);
    host.DrawDateChart();  // the layout measures the page
    int width = 0, height = 0, left = 0, top = 0, xpixels = 0, ypixels = 0, fixedRows = 0, fixedCols = 0;
    host.Call("GetPageStats", Q_ARG(int&, width), Q_ARG(int&, height), Q_ARG(int&, left), Q_ARG(int&, top),
              Q_ARG(int&, xpixels), Q_ARG(int&, ypixels), Q_ARG(int&, fixedRows), Q_ARG(int&, fixedCols));
    // Twips: the paper less a quarter inch each side across, half an inch each end down.
    const double printableWidth = c.points.width() * 20 - 720;
    const double printableHeight = c.points.height() * 20 - 1440;
    EXPECT_NEAR(width, printableWidth, 15);
    EXPECT_LT(height, printableHeight);
    EXPECT_GT(height, printableHeight - 1440) << "four lines of headings less";
    PrintWhole(true, 1);
    host.Call("EndDoc");

    const QSizeF paper = PdfPageSize(folder.filePath(name));
    EXPECT_NEAR(paper.width(), c.points.width(), 1);
    EXPECT_NEAR(paper.height(), c.points.height(), 1);
    const QList<PdfWord> words = Words(name);
    // The word after the first `before`.
    const auto wordAfter = [&](const QString& before) {
      const auto found = std::find_if(words.cbegin(), words.cend(), [&](const PdfWord& w) { return w.text == before; });
      return found != words.cend() && found + 1 != words.cend() ? *(found + 1) : PdfWord{};
    };
    // "Page 1" ends two widths of "X" before the printable area's right edge, a quarter inch in.
    const PdfWord number = wordAfter(QStringLiteral("Page"));
    EXPECT_EQ(number.text, QStringLiteral("1"));
    EXPECT_LT(number.right, c.points.width() - 18);
    EXPECT_GT(number.right, c.points.width() - 18 - 36) << "within half an inch of the edge";
    // The footer's last line stands on the page, within an inch above the printable area's foot.
    const PdfWord version = wordAfter(QStringLiteral("PRAXEL"));
    ASSERT_FALSE(version.text.isEmpty()) << "the footer is printed";
    EXPECT_LT(version.bottom, c.points.height() - 36);
    EXPECT_GT(version.bottom, c.points.height() - 36 - 72);
  }
}

TEST_F(PrintingTest, PagesAreNumberedFromTheJobsFirstPieceAndCarryTheirHeadings) {
  host.DrawDateChart();
  StartJob();
  EXPECT_EQ(host.Typed().PageNumber(), 0);
  PrintWhole(true, 1);   // the job's first piece is page 1 whatever it asks
  PrintWhole(false, 1);  // on the same page, its headings printed over the first ones
  PrintWhole(true, 1);   // page 2
  EXPECT_EQ(host.Typed().PageNumber(), 2);
  host.Call("EndDoc");

  const QStringList pages = Pages(QStringLiteral("chart.pdf"));
  ASSERT_EQ(pages.size(), 2);
  static const QRegularExpression footer(
      QStringLiteral("(Sun|Mon|Tues|Wednes|Thurs|Fri|Satur)day, [A-Z][a-z]+ \\d\\d, \\d{4} \\d\\d:\\d\\d(am|pm)"));
  for (int page = 0; page < 2; ++page) {
    EXPECT_TRUE(pages[page].contains(QStringLiteral("Gantt chart for Apollo"))) << pages[page].toStdString();
    EXPECT_TRUE(pages[page].contains(QStringLiteral("Page %1").arg(page + 1))) << pages[page].toStdString();
    EXPECT_FALSE(pages[page].contains(QStringLiteral("Page %1").arg(2 - page))) << pages[page].toStdString();
    EXPECT_TRUE(pages[page].contains(QStringLiteral("PRAXEL 1.00")));
    EXPECT_TRUE(footer.match(pages[page]).hasMatch()) << pages[page].toStdString();
    EXPECT_TRUE(pages[page].contains(QStringLiteral("Task 1")));  // the chart itself
  }

  // A new job starts at page 1 again.
  UsePdf(QStringLiteral("again.pdf"));
  StartJob();
  PrintWhole(false, 1);
  host.Call("EndDoc");
  const QStringList again = Pages(QStringLiteral("again.pdf"));
  ASSERT_EQ(again.size(), 1);
  EXPECT_TRUE(again[0].contains(QStringLiteral("Page 1")));
}

// The printer's font is the control's, magnified and rounded to a whole point: 9 points at 0.5
// and at 0.6 both print at 5 points.
TEST_F(PrintingTest, ThePrinterFontFollowsTheMagnificationInWholePoints) {
  QWidget form;
  QFont nine(QStringLiteral("DejaVu Sans"));
  nine.setPointSize(9);
  form.setFont(nine);
  host.Call("SetFont", Q_ARG(QWidget*, &form));
  host.DrawDateChart();
  const auto pageHeight = [&](const QString& name, float magnification) {
    UsePdf(name);
    StartJob();
    PrintWhole(true, magnification);
    host.Call("EndDoc");
    for (const PdfWord& word : Words(name)) {
      if (word.text == QStringLiteral("Page")) return word.bottom - word.top;
    }
    ADD_FAILURE() << "no page number in " << name.toStdString();
    return 0.0;
  };
  const double full = pageHeight(QStringLiteral("full.pdf"), 1);
  const double half = pageHeight(QStringLiteral("half.pdf"), 0.5f);
  const double more = pageHeight(QStringLiteral("more.pdf"), 0.6f);
  EXPECT_NEAR(half / full, 5.0 / 9.0, 0.02);
  EXPECT_NEAR(more, half, 0.01);
}

// The printer serves every window: a job prints its texts black, whatever colour the job before
// it, of another chart, ended with.
TEST_F(PrintingTest, EveryJobStartsFromBlackText) {
  const QColor navy(0, 0, 128);
  TestHost plot;
  plot.drawing = [&] {
    plot.Call("DrawText", Q_ARG(int, 300), Q_ARG(int, 300), Q_ARG(QString, QStringLiteral("Crashed")), Q_ARG(int, 0),
              Q_ARG(int, 0x800000), Q_ARG(int, 0));
  };
  plot.Call("SetDateRange", Q_ARG(double, 45301.0), Q_ARG(double, 45305.0));
  UsePdf(QStringLiteral("plot.pdf"));
  StartJob(plot);
  PrintWhole(plot, true, 1);
  plot.Call("EndDoc");
  const QList<QColor> plotted = testsupport::PdfTextColors(folder.filePath(QStringLiteral("plot.pdf")));
  ASSERT_FALSE(plotted.isEmpty());
  EXPECT_EQ(plotted.first(), QColor(Qt::black)) << "the heading";
  EXPECT_EQ(plotted.last(), navy) << "the plot's last text";

  host.DrawDateChart();
  UsePdf(QStringLiteral("chart.pdf"));
  StartJob();
  PrintWhole(true, 1);
  PrintWhole(true, 1);
  host.Call("EndDoc");
  const QList<QColor> printed = testsupport::PdfTextColors(folder.filePath(QStringLiteral("chart.pdf")));
  ASSERT_GE(printed.size(), 8) << "headings and grid texts on both pages";
  EXPECT_EQ(printed.count(QColor(Qt::black)), printed.size()) << "navy: " << printed.count(navy);
}

// Whether an image has a pixel of about this colour.
bool HasColor(const QImage& image, const QColor& color) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (std::abs(pixel.red() - color.red()) + std::abs(pixel.green() - color.green()) +
              std::abs(pixel.blue() - color.blue()) <
          24) {
        return true;
      }
    }
  }
  return false;
}

// The key over the last row is no heading. Printed on two pages across with the heading rows and
// columns on each, as the print preview cuts a chart, every object of the key prints once in the
// job, on the page whose window meets it first: the sample box and the text that start in the
// heading column on page 1 only, once there, though the heading column's window and the first
// body's window put it in one place; the text over a later column on its own page.
TEST_F(PrintingTest, EachObjectOfTheKeyPrintsOnceOnThePageItBelongsTo) {
  constexpr int kNavy = 0x800000;
  constexpr int kGreen = 0x008000;
  constexpr int kOrange = 0x0080FF;
  const Ywindow::GridModel& grid = host.Typed().Grid();
  int firstLeft = 0;
  int secondLeft = 0;
  host.layout.keySize = 3;
  host.drawing = [&] {
    const int top = grid.RowPos(grid.Rows() - 1);
    firstLeft = grid.ColPos(grid.FixedCols()) - 100;
    secondLeft = grid.ColPos(3) + 50;
    host.Call("Box", Q_ARG(int, 60), Q_ARG(int, top + 60), Q_ARG(int, 200), Q_ARG(int, top + 200), Q_ARG(int, 0),
              Q_ARG(int, kOrange), Q_ARG(int, 1));
    host.Call("DrawText", Q_ARG(int, firstLeft), Q_ARG(int, top + 60), Q_ARG(QString, QStringLiteral("Alpha")),
              Q_ARG(int, 0), Q_ARG(int, kNavy), Q_ARG(int, 0));
    host.Call("DrawText", Q_ARG(int, secondLeft), Q_ARG(int, top + 60), Q_ARG(QString, QStringLiteral("Omega")),
              Q_ARG(int, 0), Q_ARG(int, kGreen), Q_ARG(int, 0));
  };
  host.Call("SetDateRange", Q_ARG(double, 45301.0), Q_ARG(double, 45305.0));
  ASSERT_EQ(grid.FixedCols(), 1);
  ASSERT_GE(grid.Cols(), 5) << "a date column a day";
  const int hw = grid.ColPos(1);
  const int hh = grid.RowPos(grid.FixedRows());
  const int bottom = grid.RowPos(grid.Rows());
  ASSERT_LT(200, firstLeft) << "the sample box lies inside the heading column";

  StartJob();
  const QList<int> across = {grid.ColPos(1), grid.ColPos(3), grid.ColPos(grid.Cols())};
  for (int page = 0; page < 2; ++page) {
    const int x1 = across.at(page);
    const int x2 = across.at(page + 1);
    const auto print = [&](bool newPage, int X1, int Y1, int X2, int Y2, int X3, int Y3) {
      host.Call("PrintPiece", Q_ARG(bool, newPage), Q_ARG(float, 1.0f), Q_ARG(QString, QStringLiteral("Key")),
                Q_ARG(QString, QStringLiteral("PRAXEL 1.00")), Q_ARG(int, X1), Q_ARG(int, Y1), Q_ARG(int, X2),
                Q_ARG(int, Y2), Q_ARG(int, X3), Q_ARG(int, Y3));
    };
    print(true, 0, 0, hw, hh, 0, 0);
    print(false, x1, 0, x2, hh, hw, 0);
    print(false, 0, hh, hw, bottom, 0, hh);
    print(false, x1, hh, x2, bottom, hw, hh);
  }
  host.Call("EndDoc");

  const QList<QColor> colors = testsupport::PdfTextColors(folder.filePath(QStringLiteral("chart.pdf")));
  EXPECT_EQ(colors.count(QColor(0, 0, 128)), 1) << "Alpha";
  EXPECT_EQ(colors.count(QColor(0, 128, 0)), 1) << "Omega";
  const QList<QList<PdfWord>> pages = WordsOfPages(QStringLiteral("chart.pdf"));
  ASSERT_EQ(pages.size(), 2);
  const auto found = [&](int page, const QString& text) {
    QList<double> lefts;
    for (const PdfWord& word : pages.at(page)) {
      if (word.text == text) lefts.append(word.left);
    }
    return lefts;
  };
  // The printable area starts a quarter inch in; the chart's twips are twentieths of a point.
  const QList<double> alpha = found(0, QStringLiteral("Alpha"));
  ASSERT_EQ(alpha.size(), 1);
  EXPECT_NEAR(alpha.first(), 18 + firstLeft / 20.0, 2);
  EXPECT_TRUE(found(1, QStringLiteral("Alpha")).isEmpty()) << "not under page 2's heading column";
  EXPECT_TRUE(found(0, QStringLiteral("Omega")).isEmpty());
  const QList<double> omega = found(1, QStringLiteral("Omega"));
  ASSERT_EQ(omega.size(), 1);
  EXPECT_NEAR(omega.first(), 18 + (hw + secondLeft - across.at(1)) / 20.0, 2);
  const QList<QImage> images = PageImages(QStringLiteral("chart.pdf"));
  ASSERT_EQ(images.size(), 2);
  EXPECT_TRUE(HasColor(images.at(0), QColor(255, 128, 0))) << "the sample box on page 1";
  EXPECT_FALSE(HasColor(images.at(1), QColor(255, 128, 0))) << "and not again on page 2";

  // The next job prints the key again.
  UsePdf(QStringLiteral("again.pdf"));
  StartJob();
  PrintWhole(true, 1);
  host.Call("EndDoc");
  EXPECT_TRUE(Pages(QStringLiteral("again.pdf")).value(0).contains(QStringLiteral("Alpha")));
}

// A window that ends inside a cell, as when a chart wider than the page is centred on it, prints
// the cell's text whole in its place, however little of the cell it shows: the long task name
// that the page's edge cuts as well as the short one it does not.
TEST_F(PrintingTest, ACellTextCutByThePagesEdgeInsideItsCellPrintsWhole) {
  host.Call("Style", Q_ARG(int, 0));  // the grid alone
  host.layout.dated = false;
  host.layout.lockedCols = 0;
  host.layout.names = {QStringLiteral("10: Steel frame erection"), QStringLiteral("2: Dig")};
  host.Ywindow_RedoLayout();
  const Ywindow::GridModel& grid = host.Typed().Grid();
  ASSERT_EQ(grid.Cols(), 1);
  const int edge = grid.ColPos(1) * 2 / 3;
  StartJob();
  host.Call("PrintPiece", Q_ARG(bool, true), Q_ARG(float, 1.0f), Q_ARG(QString, QStringLiteral("Zoom")),
            Q_ARG(QString, QStringLiteral("PRAXEL 1.00")), Q_ARG(int, 0), Q_ARG(int, 0), Q_ARG(int, edge),
            Q_ARG(int, host.Typed().Grobs().Ypixels()), Q_ARG(int, 0), Q_ARG(int, 0));
  host.Call("EndDoc");
  const QString page = Pages(QStringLiteral("chart.pdf")).value(0);
  EXPECT_TRUE(page.contains(QStringLiteral("10: Steel frame erection"))) << page.toStdString();
  EXPECT_TRUE(page.contains(QStringLiteral("2: Dig"))) << page.toStdString();
}

// A print into a file reaches the file when the job is sent, whole: a folder that is gone is told
// then, once, in words (which file, why), and the printer keeps its file for the next print.
TEST_F(PrintingTest, AFolderThatIsGoneIsToldInWordsOnceTheJobIsSent) {
  host.DrawDateChart();
  const QString gone = folder.filePath(QStringLiteral("gone/chart.pdf"));
  pdf.setOutputFileName(gone);
  StartJob();
  PrintWhole(true, 1);
  PrintWhole(true, 0.5f);
  EXPECT_TRUE(prompter.Asked().isEmpty()) << "nothing is told while the job prints into memory";
  prompter.Answer(praxel::AnswerOk);
  host.Call("EndDoc");

  ASSERT_EQ(prompter.Asked().size(), 1);
  EXPECT_EQ(prompter.Asked()[0].text,
            QStringLiteral("The print could not be saved in the file \"%1\": No such file or directory.").arg(gone));
  EXPECT_EQ(prompter.Asked()[0].title, QStringLiteral("Print Not Saved"));
  EXPECT_EQ(pdf.outputFileName(), gone);
  EXPECT_FALSE(QFileInfo::exists(gone));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// A job that a failed piece cut short is abandoned: the file being replaced keeps its old bytes,
// the printer has its file back, and the next job replaces the file whole.
TEST_F(PrintingTest, AJobCutShortLeavesTheFileAsItWas) {
  host.DrawDateChart();
  UsePdf(QStringLiteral("chart.pdf"));
  const QString path = folder.filePath(QStringLiteral("chart.pdf"));
  const QByteArray old = "%PDF-1.4\n% the print of last week\n%%EOF\n";
  testsupport::WriteFileBytes(path, old);
  StartJob();
  PrintWhole(true, 1);
  host.Call("AbandonDoc");
  EXPECT_EQ(testsupport::ReadFileBytes(path), old);
  EXPECT_EQ(pdf.outputFileName(), path);
  EXPECT_TRUE(prompter.Asked().isEmpty());

  StartJob();
  PrintWhole(true, 1);
  host.Call("EndDoc");
  EXPECT_EQ(testsupport::PdfPages(path).size(), 1);
}

// A job whose document cannot be held in memory for a reason other than memory (every file the
// process may have is open) says that reason, not that memory ran short, and prints nothing: the
// file keeps its old bytes and the printer its file. The next job prints.
TEST_F(PrintingTest, AJobWhoseMemoryCannotBeOpenedSaysWhy) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' checks of a type probe memory through a pipe, which needs a free file descriptor";
#else
  host.DrawDateChart();
  const QString path = folder.filePath(QStringLiteral("chart.pdf"));
  const QByteArray old = "%PDF-1.4\n% the print of last week\n%%EOF\n";
  testsupport::WriteFileBytes(path, old);
  StartJob();
  struct rlimit started {};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &started), 0);
  // The lowest free descriptor becomes the limit: every one below it is open.
  const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(lowestFree, 0);
  ::close(lowestFree);
  struct rlimit limit = started;
  limit.rlim_cur = static_cast<rlim_t>(lowestFree);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
  prompter.Answer(praxel::AnswerAbort);
  try {
    PrintWhole(true, 1);
  } catch (const std::exception&) {
    // The trap told it and gave up; the program's menu command ends the chain it sends up.
  }
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &started), 0);
  ASSERT_EQ(prompter.Asked().size(), 1);
  EXPECT_EQ(prompter.Asked()[0].text,
            QStringLiteral("Internal error 482: Printer error: the print into the file \"%1\" cannot be begun: %2.")
                .arg(path, qt_error_string(EMFILE)));
  EXPECT_EQ(pdf.outputFileName(), path);
  EXPECT_EQ(testsupport::ReadFileBytes(path), old);

  StartJob();
  PrintWhole(true, 1);
  host.Call("EndDoc");
  EXPECT_EQ(testsupport::PdfPages(path).size(), 1);
#endif
}

// A print into a file on a disk that is full, nearly full or read-only: told once the job is sent,
// in words, and the file is whole or not there at all: a new one is not made, one being replaced
// keeps its old bytes, and no temporary file is left beside it. The next print, with room on the
// disk, replaces the file whole.
TEST_F(PrintingTest, AFullOrReadOnlyDiskLeavesTheFileAsItWasAndSaysWhy) {
  const QByteArray old = "%PDF-1.4\n% the print of last week\n%%EOF\n";
  const struct {
    const char* name;
    bool replacing;
    qint64 free;  // -1: the disk is made read-only
    const char* why;  // after the file's name
  } cases[] = {
      {"new file, no room", false, 0, "No space left on device\\."},
      {"new file, a page of room", false, 4096, "No space left on device\\."},
      {"replaced file, no room", true, 0, "No space left on device\\. The file on the disk is as it was\\."},
      {"replaced file, two pages of room", true, 8192,
       "No space left on device\\. The file on the disk is as it was\\."},
      {"replaced file, read-only disk", true, -1, "Read-only file system\\. The file on the disk is as it was\\."},
  };
  host.DrawDateChart();
  for (const auto& c : cases) {
    SmallDisk disk(256 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << qPrintable(disk.WhyNot());
    const QString path = disk.Path(QStringLiteral("chart.pdf"));
    if (c.replacing) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(old) == old.size()) << c.name;
    }
    if (c.free >= 0) {
      disk.LeaveFree(c.free);
    } else {
      ASSERT_TRUE(disk.MakeReadOnly()) << c.name;
    }
    pdf.setOutputFileName(path);
    const qsizetype asked = prompter.Asked().size();
    prompter.Answer(praxel::AnswerOk);
    StartJob();
    PrintWhole(true, 1);
    host.Call("EndDoc");

    ASSERT_EQ(prompter.Asked().size(), asked + 1) << c.name;
    const QString told = prompter.Asked().last().text;
    const QString named = QStringLiteral("The print could not be saved in the file \"%1\": ").arg(path);
    EXPECT_TRUE(told.startsWith(named)) << c.name << ": " << told.toStdString();
    const QRegularExpression why(QStringLiteral("^%1$").arg(QLatin1String(c.why)));
    EXPECT_TRUE(why.match(told.mid(named.size())).hasMatch())
        << c.name << ": " << told.toStdString();
    EXPECT_EQ(prompter.Asked().last().title, QStringLiteral("Print Not Saved")) << c.name;
    QFile file(path);
    if (c.replacing) {
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
      EXPECT_EQ(file.readAll(), old) << c.name;
    } else {
      EXPECT_FALSE(file.exists()) << c.name;
    }
    QStringList left = QDir(disk.Path(QString())).entryList(QDir::Files);
    left.removeAll(QStringLiteral("fill.bin"));
    EXPECT_EQ(left, c.replacing ? QStringList{QStringLiteral("chart.pdf")} : QStringList()) << c.name;

    if (c.free < 0) continue;
    disk.LeaveFree(200 * 1024);
    StartJob();
    PrintWhole(true, 1);
    host.Call("EndDoc");
    EXPECT_EQ(prompter.Asked().size(), asked + 1) << c.name;
    EXPECT_EQ(Pages(path).size(), 1) << c.name;  // an absolute name is read where it is
  }
}

// The preview draws the whole chart through the host's painter, at its origin and scale, in
// the surface's twips (15 to the pixel), without headings.
TEST_F(PrintingTest, ThePreviewDrawsTheWholeChartWhereAndHowLargeTheHostAsks) {
  host.DrawDateChart();
  const Ywindow::GrobList& grobs = host.Typed().Grobs();
  const Ywindow::Grob* bar = nullptr;
  for (int index = 0; index < grobs.Count(); ++index) {
    if (grobs.At(index).Kind == Ywindow::GrobBox) bar = &grobs.At(index);
  }
  ASSERT_NE(bar, nullptr);
  const struct {
    float magnification;
  } cases[] = {{1.0f}, {0.2f}};
  for (const auto& c : cases) {
    QImage surface(1200, 800, QImage::Format_RGB32);
    surface.fill(Qt::white);
    {
      QPainter painter(&surface);
      host.Call("PaintPreview", Q_ARG(QPainter*, &painter), Q_ARG(int, 150), Q_ARG(int, 300),
                Q_ARG(float, c.magnification));
    }
    const auto at = [&](double chartX, double chartY) {
      return surface.pixelColor(static_cast<int>((150 + chartX * c.magnification) / 15),
                                static_cast<int>((300 + chartY * c.magnification) / 15));
    };
    EXPECT_EQ(at((bar->X1 + bar->X2) / 2.0, (bar->Y1 + bar->Y2) / 2.0), QColor(255, 0, 0)) << c.magnification;
    // Nothing beyond the drawing, and no headings above it.
    EXPECT_EQ(at(grobs.Xpixels() + 600, 0), QColor(255, 255, 255)) << c.magnification;
    EXPECT_EQ(surface.pixelColor(3, 3), QColor(255, 255, 255)) << c.magnification;
  }
}

}  // namespace
