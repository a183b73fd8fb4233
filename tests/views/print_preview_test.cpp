// The print preview: how a chart is cut into pages, the dialog's buttons for a chart larger or
// smaller than the page, and printing into a PDF file read back with pdftotext, also on this
// machine as it is, with no printer installed.

#include "CaseName.h"
#include "Common.h"
#include "FormHelpers.h"
#include "Forms.h"
#include "GanttForm.h"
#include "HistogramForm.h"
#include "MainForm.h"
#include "ModalAnswer.h"
#include "PageSizeForm.h"
#include "PdfPages.h"
#include "PrintPages.h"
#include "QtCommonDialogs.h"
#include "TestSupport.h"
#include "ViewFixture.h"
#include "Yproject.h"
#include "Ytask.h"
#include "Ytemplate.h"
#include "YwindowControl.h"
#include "YwindowLibrary.h"
#include "ZoomForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QHash>
#include <QFontDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMdiSubWindow>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace PrintPages {

// A piece as a failing check shows it.
void PrintTo(const Piece& piece, std::ostream* out) {
  *out << (piece.newPage ? "{new page " : "{") << piece.x1 << ", " << piece.y1 << " - " << piece.x2 << ", " << piece.y2
       << " at " << piece.x3 << ", " << piece.y3 << "}";
}

}  // namespace PrintPages

namespace {

using PrintPages::Piece;
using testsupport::AskedDialog;

// The text of a PDF file as pdftotext lays it out.
QString PdfText(const QString& path) {
  QProcess reader;
  reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  EXPECT_TRUE(reader.waitForFinished(testsupport::kProgramPatienceMilliseconds));
  return QString::fromUtf8(reader.readAllStandardOutput());
}

// The bytes of a file; empty when it cannot be read.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the main window is free again: the commands a dialog's lock disables, and the chart.
bool Unlocked(const MainForm& main) {
  QWidget* chart = Forms::Find(QStringLiteral("GanttForm"));
  return main.Control(QStringLiteral("GraphicsMenu"))->isEnabled() &&
         main.Control(QStringLiteral("FileSaveMenu"))->isEnabled() && main.ProjectCombo()->isEnabled() &&
         chart != nullptr && Forms::FrameOf(chart)->isEnabled();
}

// Edges of `count` lines of `size` twips after `headings` lines of `headingSize`.
QList<int> Edges(int headings, int headingSize, int count, int size) {
  QList<int> edges = {0};
  for (int i = 0; i < headings; ++i) edges.append(edges.last() + headingSize);
  for (int i = 0; i < count; ++i) edges.append(edges.last() + size);
  return edges;
}

// Three heading columns and twenty data columns of 1000 twips, four page widths wide; two
// heading rows and forty rows of 300.
TEST(PrintPagesCut, MultipleHeadingsRepeatOnEveryPageAcrossThenDown) {
  const QList<int> cols = Edges(3, 1000, 20, 1000);
  const QList<int> rows = Edges(2, 300, 40, 300);
  const QList<Piece> pieces = PrintPages::Cut(cols, rows, 8000, 6000, 3, 2);
  // 5 columns a page across (3000 of headings), 18 rows down (600 of headings): 4 × 3 pages.
  ASSERT_EQ(pieces.size(), 4 * 12);
  EXPECT_EQ(pieces.mid(0, 4), QList<Piece>({{true, 0, 0, 3000, 600, 0, 0},
                                            {false, 3000, 0, 8000, 600, 3000, 0},
                                            {false, 0, 600, 3000, 6000, 0, 600},
                                            {false, 3000, 600, 8000, 6000, 3000, 600}}));
  EXPECT_EQ(pieces.at(7), (Piece{false, 8000, 600, 13000, 6000, 3000, 600})) << "the next page across";
  EXPECT_EQ(pieces.at(4 * 4 + 3), (Piece{false, 3000, 6000, 8000, 11400, 3000, 600})) << "then the next band down";
  EXPECT_EQ(pieces.last(), (Piece{false, 18000, 11400, 23000, 12600, 3000, 600}));
}

TEST(PrintPagesCut, ASingleHeadingStartsEveryBandAtTheFirstColumn) {
  const QList<Piece> pieces = PrintPages::Cut(Edges(3, 1000, 20, 1000), Edges(2, 300, 40, 300), 8000, 6000, 0, 0);
  ASSERT_EQ(pieces.size(), 3 * 3);  // 8 columns and 20 rows a page: 3 × 3 pages, the body alone
  EXPECT_EQ(pieces.first(), (Piece{true, 0, 0, 8000, 6000, 0, 0}));
  EXPECT_EQ(pieces.at(3), (Piece{true, 0, 6000, 8000, 12000, 0, 0}));
}

// A column (row) wider (taller) than the page is printed alone, narrowed to the page so that none
// of it lies beyond the page's edge, and the cutting goes on.
TEST(PrintPagesCut, AColumnOrRowBiggerThanThePageIsPrintedAloneNarrowedToIt) {
  const QList<Piece> across = PrintPages::Cut({0, 1000, 10000, 11000}, {0, 300}, 5000, 6000, 0, 0);
  EXPECT_EQ(across, QList<Piece>({{true, 0, 0, 1000, 300, 0, 0},
                                  {true, 1000, 0, 6000, 300, 0, 0},
                                  {true, 10000, 0, 11000, 300, 0, 0}}));
  const QList<Piece> down = PrintPages::Cut({0, 1000}, {0, 300, 9300, 9600}, 5000, 6000, 0, 0);
  EXPECT_EQ(down, QList<Piece>({{true, 0, 0, 1000, 300, 0, 0},
                                {true, 0, 300, 1000, 6300, 0, 0},
                                {true, 0, 9300, 1000, 9600, 0, 0}}));
}

// Heading columns (rows) that do not fit a page together cannot stand on every page: each is
// printed once, as the other columns (rows) are, those too wide for the page narrowed to it.
TEST(PrintPagesCut, HeadingsWiderThanThePageArePrintedOnce) {
  const QList<Piece> pieces = PrintPages::Cut({0, 3000, 9000, 10000}, {0, 300, 600}, 5000, 6000, 2, 1);
  EXPECT_EQ(pieces, QList<Piece>({{true, 0, 0, 3000, 300, 0, 0},
                                  {false, 0, 300, 3000, 600, 0, 300},
                                  {true, 3000, 0, 8000, 300, 0, 0},
                                  {false, 3000, 300, 8000, 600, 0, 300},
                                  {true, 9000, 0, 10000, 300, 0, 0},
                                  {false, 9000, 300, 10000, 600, 0, 300}}));
}

// A column (row) too wide (tall) for the page beside the heading columns (rows) starts a page
// without them, with the columns (rows) after it that fit there: none is cut at the page's edge
// while a page holds it whole. Crowded out of the first page of its band, it leaves the heading
// columns there alone. One wider than the page even alone is printed alone, from the page's left
// edge.
TEST(PrintPagesCut, AColumnOrRowTooBigBesideTheHeadingsStartsAPageWithoutThem) {
  struct Case {
    const char* name;
    QList<int> cols;
    QList<int> rows;
    QList<Piece> pieces;
  };
  const QList<int> twoRows = {0, 300, 600};
  const Case cases[] = {
      {"a wide column and the one after it",
       {0, 2000, 3000, 10000, 11000},
       twoRows,
       {{true, 0, 0, 2000, 300, 0, 0},
        {false, 2000, 0, 3000, 300, 2000, 0},
        {false, 0, 300, 2000, 600, 0, 300},
        {false, 2000, 300, 3000, 600, 2000, 300},
        {true, 3000, 0, 11000, 300, 0, 0},
        {false, 3000, 300, 11000, 600, 0, 300}}},
      {"the first column, wider than the page",
       {0, 2000, 11000},
       twoRows,
       {{true, 0, 0, 2000, 300, 0, 0},
        {false, 0, 300, 2000, 600, 0, 300},
        {true, 2000, 0, 10000, 300, 0, 0},
        {false, 2000, 300, 10000, 600, 0, 300}}},
      {"a tall row",
       {0, 2000, 3000},
       {0, 300, 600, 6500},
       {{true, 0, 0, 2000, 300, 0, 0},
        {false, 2000, 0, 3000, 300, 2000, 0},
        {false, 0, 300, 2000, 600, 0, 300},
        {false, 2000, 300, 3000, 600, 2000, 300},
        {true, 0, 600, 2000, 6500, 0, 0},
        {false, 2000, 600, 3000, 6500, 2000, 0}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(PrintPages::Cut(test.cols, test.rows, 8000, 6000, 1, 1), test.pieces);
  }
}

class PrintPreview : public PrintingViewTest {
 protected:
  void SetUp() override {
    PrintingViewTest::SetUp();
    // Into a PDF file, landscape letter with small margins.
    SetUpPrinter(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(0.25, 0.5, 0.25, 0.5),
                             QPageLayout::Inch));
    praxel::ProgramPrinter().setOutputFileName(folder.filePath(QStringLiteral("chart.pdf")));
  }
  void TearDown() override {
    Ywindow::SetPrompter(nullptr);
    PrintingViewTest::TearDown();
  }
  static PageSizeForm* Preview() { return qobject_cast<PageSizeForm*>(Forms::Find(QStringLiteral("PageSizeForm"))); }
  QString PdfText() const { return ::PdfText(folder.filePath(QStringLiteral("chart.pdf"))); }
  // Output > Print, confirming the print dialog, which asks on every print into a file.
  void Print() {
    dialogs.PrinterAnswer(true);
    mainForm->Control(QStringLiteral("OutputPrintMenu"))->trigger();
  }
  // The sample's Gantt chart printed reduced to fit one page.
  void PrintSampleGanttOnOnePage() {
    OpenSample();
    OpenView("GraphicsGanttMenu", "GanttForm");
    Print();
    ASSERT_NE(Preview(), nullptr);
    Preview()->Button(PageSizeForm::ReduceToFit)->click();
  }

  // The sample's Gantt chart at the day scale, on many pages across, with the pieces its pages
  // get when the heading rows and columns are printed on each: every page's body piece, in the
  // order printed. No chart when the window holds none.
  struct PagesAcross {
    YwindowControl* chart = nullptr;
    QList<int> colPos;
    QList<int> rowPos;
    int fixedCols = 0;
    int fixedRows = 0;
    int printerHeight = 0;
    QList<Piece> bodies;
  };
  PagesAcross OpenGanttByDay() {
    OpenSample();
    OpenView("GraphicsGanttMenu", "GanttForm");
    PagesAcross pages;
    pages.chart = Forms::Find(QStringLiteral("GanttForm"))->findChild<YwindowControl*>(QStringLiteral("Ywindow"));
    if (pages.chart == nullptr) return pages;
    pages.chart->findChild<QRadioButton*>(QStringLiteral("ScalingOption1"))->click();
    int width = 0, left = 0, top = 0, xpixels = 0, ypixels = 0;
    pages.chart->GetPageStats(width, pages.printerHeight, left, top, xpixels, ypixels, pages.fixedRows,
                              pages.fixedCols);
    for (int col = 0; col <= pages.chart->Cols(); ++col) pages.colPos.append(pages.chart->ColPos(col));
    for (int row = 0; row <= pages.chart->Rows(); ++row) pages.rowPos.append(pages.chart->RowPos(row));
    for (const Piece& piece :
         PrintPages::Cut(pages.colPos, pages.rowPos, width, pages.printerHeight, pages.fixedCols, pages.fixedRows)) {
      if (piece.x3 == pages.colPos.at(pages.fixedCols) && piece.y3 == pages.rowPos.at(pages.fixedRows)) {
        pages.bodies.append(piece);
      }
    }
    return pages;
  }

  QTemporaryDir folder;
};

TEST_F(PrintPreview, AChartLargerThanThePagePrintsOnPagesWithTheirHeadings) {
  // A chain of 80 tasks: pages down the chart as well as across.
  QList<int> ids;
  for (int id = 1; id <= 80; ++id) ids.append(id);
  Ytemplate* staff = AddTemplate(QStringLiteral("Staff"));
  Activate(staff, AddStaffedChain(QStringLiteral("Plant"), staff, ids));
  OpenView("GraphicsGanttMenu", "GanttForm");
  Print();
  ASSERT_NE(Preview(), nullptr);
  EXPECT_EQ(Preview()->windowTitle(), QStringLiteral("Print Preview"));
  ASSERT_LT(Preview()->Magnification(), 1);
  EXPECT_TRUE(Preview()->Button(PageSizeForm::ReduceToFit)->isEnabled());
  EXPECT_FALSE(Preview()->Button(PageSizeForm::ExpandToFit)->isEnabled());
  EXPECT_TRUE(Preview()->Button(PageSizeForm::MultipleHeadings)->isEnabled());
  SaveScreenshot("print-preview.png");

  Preview()->Button(PageSizeForm::MultipleHeadings)->click();
  EXPECT_EQ(Preview(), nullptr);
  const QString text = PdfText();
  const QString caption = Forms::Find(QStringLiteral("GanttForm"))->windowTitle();
  EXPECT_GE(text.count(caption.left(30)), 2) << "the top line on every page";
  EXPECT_TRUE(text.contains(QStringLiteral("Page 2")));
  // Every page repeats the task column's heading.
  EXPECT_GE(text.count(QStringLiteral("Dependencies")), text.count(QStringLiteral("Page ")));
}

TEST_F(PrintPreview, ReduceToFitPrintsTheWholeChartOnOnePage) {
  PrintSampleGanttOnOnePage();
  const QString text = PdfText();
  EXPECT_TRUE(text.contains(QStringLiteral("Page 1")));
  EXPECT_FALSE(text.contains(QStringLiteral("Page 2")));
  // On the landscape page set up for the file, the footer on it too.
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {folder.filePath(QStringLiteral("chart.pdf"))});
  EXPECT_TRUE(info.waitForFinished(testsupport::kProgramPatienceMilliseconds));
  EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("792 x 612 pts")));
  EXPECT_TRUE(text.contains(QStringLiteral("Praxel ") + Common::GetAppVersion())) << text.toStdString();
  if (const QByteArray dir = qgetenv("PRAXEL_SCREENSHOTS"); !dir.isEmpty()) {
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                       folder.filePath(QStringLiteral("chart.pdf")),
                       QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("printed-gantt-landscape"))});
  }
}

TEST_F(PrintPreview, CancelPrintsNothing) {
  Ytemplate* staff = AddTemplate(QStringLiteral("Staff"));
  Activate(staff, AddStaffedChain(QStringLiteral("Plant"), staff, {1}));
  OpenView("GraphicsGanttMenu", "GanttForm");
  Print();
  ASSERT_NE(Preview(), nullptr);
  Preview()->Button(PageSizeForm::Cancel)->click();
  EXPECT_EQ(Preview(), nullptr);
  EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("chart.pdf"))));
}

// The words of each page of a PDF file.
QList<QList<testsupport::PdfWord>> WordsOfPages(const QString& path) {
  QList<QList<testsupport::PdfWord>> pages;
  for (const testsupport::PdfPage& page : testsupport::PdfPages(path)) pages.append(page.words);
  return pages;
}

// Each page of a PDF file as pdftoppm draws it at 60 dots to the inch, cut to its left `width`
// points.
QList<QImage> LeftOfPages(const QString& path, double width) {
  const QString prefix = QFileInfo(path).dir().filePath(QStringLiteral("page"));
  QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                 QStringLiteral("-x"), QStringLiteral("0"), QStringLiteral("-y"),
                                                 QStringLiteral("0"), QStringLiteral("-W"),
                                                 QString::number(static_cast<int>(width * 60 / 72)), QStringLiteral("-H"),
                                                 QStringLiteral("2000"), path, prefix});
  QList<QImage> pages;
  QStringList files = QFileInfo(path).dir().entryList({QStringLiteral("page-*.png")});
  files.sort();
  for (const QString& file : files) pages.append(QImage(QFileInfo(path).dir().filePath(file)));
  return pages;
}

// The pages across a band of rows repeat the same heading columns, and nothing else lands in
// them: neither the day name of the column before the page's first column nor the month label of
// a month that began on an earlier page. The key over the last row is no heading: it prints once,
// on the first page of its band, "Plan" and "Dependencies" under the heading columns there.
TEST_F(PrintPreview, PagesAcrossShowTheSameHeadingColumnsAndNothingElseThere) {
  const PagesAcross across = OpenGanttByDay();
  ASSERT_NE(across.chart, nullptr);
  const QList<int>& colPos = across.colPos;
  const int fixedCols = across.fixedCols;
  // The band of rows of every page: the top of the body it prints.
  QList<int> bandOfPage;
  for (const Piece& body : across.bodies) bandOfPage.append(body.y1);
  ASSERT_GE(bandOfPage.count(bandOfPage.first()), 3) << "pages across";
  Print();
  ASSERT_NE(Preview(), nullptr);
  Preview()->Button(PageSizeForm::MultipleHeadings)->click();

  // The heading columns end hw twips right of the printable area, which starts a quarter inch in.
  const QList<QImage> pages = LeftOfPages(folder.filePath(QStringLiteral("chart.pdf")), 18 + colPos.at(fixedCols) / 20.0 - 1);
  ASSERT_EQ(pages.size(), bandOfPage.size());
  // A page's rows start under two lines of heading (the page height less its four lines) and its
  // heading rows, half an inch down the landscape letter page; the key row where it starts.
  const double line = (7.5 * 1440 - across.printerHeight) / 4;
  const int keyTop = across.rowPos.at(across.rowPos.size() - 2);
  const auto aboveKey = [&](qsizetype page) {
    const Piece& body = across.bodies.at(page);
    if (body.y2 <= keyTop) return pages.at(page);
    const double points = 36 + (2 * line + across.rowPos.at(across.fixedRows) + keyTop - body.y1) / 20;
    return pages.at(page).copy(0, 0, pages.at(page).width(), static_cast<int>(points * 60 / 72));
  };
  for (qsizetype page = 1; page < pages.size(); ++page) {
    const qsizetype first = bandOfPage.indexOf(bandOfPage.at(page));
    EXPECT_EQ(aboveKey(page), aboveKey(first)) << "the heading columns of page " << page + 1 << " and of page " << first + 1;
  }

  QHash<QString, QList<qsizetype>> pagesOf;
  const QList<QList<testsupport::PdfWord>> words = WordsOfPages(folder.filePath(QStringLiteral("chart.pdf")));
  for (qsizetype page = 0; page < words.size(); ++page) {
    for (const testsupport::PdfWord& word : words.at(page)) pagesOf[word.text].append(page);
  }
  const qsizetype keyPage = bandOfPage.indexOf(bandOfPage.last());
  EXPECT_EQ(pagesOf.value(QStringLiteral("Plan")), QList<qsizetype>{keyPage});
  EXPECT_EQ(pagesOf.value(QStringLiteral("Dependencies")).count(keyPage), 2) << "the column's heading and the key";
  EXPECT_EQ(pagesOf.value(QStringLiteral("Dependencies")).size(), pages.size() + 1);
}

// Printed at the day scale on pages across, with the heading rows and columns on every page: each
// page shows the label of the month most of its days belong to, and every month label printed
// stands whole inside the page's part of the date header, neither cut at its edge nor over the
// heading columns.
TEST_F(PrintPreview, EveryPageAcrossShowsTheLabelsOfItsMonthsWhole) {
  const PagesAcross across = OpenGanttByDay();
  ASSERT_NE(across.chart, nullptr);
  YwindowControl* chart = across.chart;
  const QList<int>& colPos = across.colPos;
  const QList<Piece>& bodies = across.bodies;
  ASSERT_GE(bodies.size(), 3) << "pages across";
  // The month of every date column: the first word of its top heading.
  QHash<int, QString> monthOf;
  for (int col = 0; col < chart->Cols(); ++col) {
    if (chart->Grid().WidthMemory(col) >= 0) continue;
    monthOf.insert(col, chart->CellText(0, col).section(QLatin1Char(' '), 0, 0));
  }
  const QSet<QString> months(monthOf.cbegin(), monthOf.cend());
  Print();
  ASSERT_NE(Preview(), nullptr);
  Preview()->Button(PageSizeForm::MultipleHeadings)->click();

  const QList<QList<testsupport::PdfWord>> pages = WordsOfPages(folder.filePath(QStringLiteral("chart.pdf")));
  ASSERT_EQ(pages.size(), bodies.size());
  // The page's date header lies right of the heading columns, which start a quarter inch in.
  const double headerLeft = 18 + colPos.at(across.fixedCols) / 20.0;
  for (qsizetype page = 0; page < pages.size(); ++page) {
    const Piece& body = bodies.at(page);
    const double headerRight = headerLeft + (body.x2 - body.x1) / 20.0;
    QHash<QString, int> daysShown;
    for (int col = colPos.indexOf(body.x1); col < colPos.indexOf(body.x2); ++col) {
      if (monthOf.contains(col)) ++daysShown[monthOf.value(col)];
    }
    QStringList printed;
    for (const testsupport::PdfWord& word : pages.at(page)) {
      if (!months.contains(word.text)) continue;
      printed.append(word.text);
      EXPECT_GE(word.left, headerLeft - 1) << word.text.toStdString() << " on page " << page + 1;
      EXPECT_LE(word.right, headerRight + 1) << word.text.toStdString() << " on page " << page + 1;
    }
    if (daysShown.isEmpty()) continue;
    const QString most = std::max_element(daysShown.keyValueBegin(), daysShown.keyValueEnd(),
                                          [](const auto& a, const auto& b) { return a.second < b.second; })
                             ->first;
    EXPECT_TRUE(printed.contains(most)) << most.toStdString() << " on page " << page + 1;
  }
}

// The sample's histogram at the day scale, printed on pages across with the heading rows and
// columns on each: the key names each band once in the job, on the page it stands on, not again
// over the key entries of every later page.
TEST_F(PrintPreview, TheHistogramsKeyNamesEachBandOnceAcrossThePages) {
  OpenSample();
  OpenView("GraphicsHistogramMenu", "HistogramForm");
  auto* histogram = qobject_cast<HistogramForm*>(Forms::Find(QStringLiteral("HistogramForm")));
  ASSERT_NE(histogram, nullptr);
  histogram->Chart()->findChild<QRadioButton*>(QStringLiteral("ScalingOption1"))->click();
  ASSERT_FALSE(histogram->Bands().isEmpty());
  Print();
  ASSERT_NE(Preview(), nullptr);
  ASSERT_TRUE(Preview()->Button(PageSizeForm::MultipleHeadings)->isEnabled());
  Preview()->Button(PageSizeForm::MultipleHeadings)->click();

  const QString text = PdfText().normalized(QString::NormalizationForm_KC);
  ASSERT_TRUE(text.contains(QStringLiteral("Page 2"))) << "pages across";
  for (const HistogramForm::Band& band : histogram->Bands()) {
    const QRegularExpression name(QStringLiteral("(^|\\s)") + QRegularExpression::escape(band.name) +
                                  QStringLiteral("(\\s|$)"));
    EXPECT_EQ(text.count(name), 1) << band.name.toStdString();
  }
}

// The sample's busiest day zoomed in on, printed centred on a page whose right edge runs through
// the task column: every task prints whole, the long ones the edge runs through as well as the
// short ones it does not reach.
TEST_F(PrintPreview, CentredOnThePageTheTextsOfTheColumnItsEdgeCutsPrintWhole) {
  OpenSample();
  ASSERT_TRUE(SolveNow());
  Forms::Load(QStringLiteral("ZoomForm"));
  auto* zoom = qobject_cast<ZoomForm*>(Forms::Find(QStringLiteral("ZoomForm")));
  ASSERT_NE(zoom, nullptr);
  // The day that books the most slots.
  double busiest = 0;
  int most = 0;
  for (const Ytask* task : Common::ThisProject()->TaskList) {
    zoom->Start(std::floor(task->EarlyStart()));
    if (zoom->Chart()->Rows() > most) {
      most = zoom->Chart()->Rows();
      busiest = std::floor(task->EarlyStart());
    }
  }
  zoom->Start(busiest);
  YwindowControl* chart = zoom->Chart();
  int taskCol = -1;
  for (int col = 0; col < chart->Cols(); ++col) {
    if (chart->CellText(0, col) == QStringLiteral("Task")) taskCol = col;
  }
  ASSERT_GE(taskCol, 0);
  QStringList tasks;
  for (int row = chart->Grid().FixedRows(); row < chart->Rows(); ++row) tasks.append(chart->CellText(row, taskCol));
  // Where the task texts end on the chart, with their margin.
  const auto ends = [&] {
    QList<int> ends;
    for (int index = 0; index < chart->Grobs().Count(); ++index) {
      const Ywindow::Grob& grob = chart->Grobs().At(index);
      if (grob.Kind == Ywindow::GrobText && tasks.contains(grob.Text)) ends.append(grob.X2);
    }
    std::sort(ends.begin(), ends.end());
    return ends;
  };
  ASSERT_FALSE(ends().isEmpty());
  // A portrait letter page whose printable area ends between the shortest task's end and the
  // longest's, the rest of the column inside the paper's right margin; the zoom lays out again
  // for it.
  const double edge = (ends().first() + ends().last()) / 2.0 / 1440;
  praxel::ProgramPrinter().setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                                     QMarginsF(0.25, 0.5, 8.25 - edge, 0.5), QPageLayout::Inch));
  zoom->Start(busiest);
  int width = 0, height = 0, left = 0, top = 0, xpixels = 0, ypixels = 0, fixedRows = 0, fixedCols = 0;
  chart->GetPageStats(width, height, left, top, xpixels, ypixels, fixedRows, fixedCols);
  ASSERT_LT(ends().first(), width) << "a short task the edge does not reach";
  ASSERT_GT(ends().last(), width) << "a long task it runs through";

  auto* preview = qobject_cast<PageSizeForm*>(Forms::Load(QStringLiteral("PageSizeForm")));
  ASSERT_NE(preview, nullptr);
  dialogs.PrinterAnswer(true);
  preview->Wakeup(zoom);
  ASSERT_NE(Preview(), nullptr);
  Preview()->Button(PageSizeForm::CenterOnPage)->click();
  const QString text = PdfText().normalized(QString::NormalizationForm_KC).simplified();
  for (const QString& task : tasks) EXPECT_TRUE(text.contains(task)) << task.toStdString();
}

// "Change font" and "Change page" are the main window's Setup > Font and Setup > Printer, for the
// chart behind the preview, although the preview's lock keeps their menus disabled. Neither
// prints, and the preview closes.
TEST_F(PrintPreview, ChangeFontAsksForTheChartsFontAndPrintsNothing) {
  OpenSample();
  OpenView("GraphicsGanttMenu", "GanttForm");
  QWidget* chart = Forms::Find(QStringLiteral("GanttForm"));
  const QString family = chart->font().family();
  Print();
  ASSERT_NE(Preview(), nullptr);
  ASSERT_FALSE(mainForm->Control(QStringLiteral("SetupFontMenu"))->isEnabled()) << "the preview locks Setup";
  dialogs.ChooseFontAnswer({QStringLiteral("DejaVu Sans"), 11, true, false});
  Preview()->Button(PageSizeForm::ChangeFont)->click();

  ASSERT_EQ(dialogs.Asked().last().kind, AskedDialog::Kind::Font);
  EXPECT_EQ(dialogs.Asked().last().font.name, family) << "preset with the chart's font";
  chart = Forms::Find(QStringLiteral("GanttForm"));
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->font().family(), QStringLiteral("DejaVu Sans"));
  EXPECT_TRUE(chart->font().bold());
  EXPECT_EQ(Preview(), nullptr);
  EXPECT_TRUE(Unlocked(*mainForm));
  EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("chart.pdf"))));
}

TEST_F(PrintPreview, ChangePageSetsUpThePrinterAndPrintsNothing) {
  OpenSample();
  OpenView("GraphicsGanttMenu", "GanttForm");
  Print();
  ASSERT_NE(Preview(), nullptr);
  dialogs.PrinterAnswer(true);
  Preview()->Button(PageSizeForm::ChangePage)->click();

  EXPECT_EQ(dialogs.Asked().last().kind, AskedDialog::Kind::Printer);
  EXPECT_EQ(Preview(), nullptr);
  EXPECT_NE(Forms::Find(QStringLiteral("GanttForm")), nullptr) << "the chart lays itself out for the new page";
  EXPECT_TRUE(Unlocked(*mainForm));
  EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("chart.pdf"))));
}

// Printing into a file asks where to write on every print, not only the first: the second print
// cancelled at that question prints nothing and leaves the first print's file as it was.
TEST_F(PrintPreview, EveryPrintIntoAFileAsksWhereToWrite) {
  PrintSampleGanttOnOnePage();
  const QByteArray first = FileBytes(folder.filePath(QStringLiteral("chart.pdf")));
  ASSERT_FALSE(first.isEmpty());

  dialogs.PrinterAnswer(false);
  mainForm->Control(QStringLiteral("OutputPrintMenu"))->trigger();
  EXPECT_EQ(Preview(), nullptr);
  EXPECT_TRUE(Unlocked(*mainForm));
  int asked = 0;
  for (const AskedDialog& dialog : dialogs.Asked()) asked += dialog.kind == AskedDialog::Kind::Printer ? 1 : 0;
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(FileBytes(folder.filePath(QStringLiteral("chart.pdf"))), first);
}

// A file that cannot be written (its folder gone after the print dialog) is told in words once
// the job is sent; the preview closes and leaves the main window free, and the next print starts
// a job of its own.
TEST_F(PrintPreview, AFileThatCannotBeWrittenIsToldInWordsAndLeavesTheWindowUsable) {
  // The chart control tells through a prompter of its own.
  testsupport::ScriptedPrompter controlPrompter;
  praxel::SetPrompter(&prompter);
  Ywindow::SetPrompter(&controlPrompter);
  OpenSample();
  OpenView("GraphicsGanttMenu", "GanttForm");
  const QString gone = folder.filePath(QStringLiteral("gone/chart.pdf"));
  praxel::ProgramPrinter().setOutputFileName(gone);
  Print();
  ASSERT_NE(Preview(), nullptr);
  controlPrompter.Answer(praxel::AnswerOk);
  Preview()->Button(PageSizeForm::ReduceToFit)->click();

  ASSERT_EQ(controlPrompter.Asked().size(), 1);
  EXPECT_EQ(controlPrompter.Asked()[0].text,
            QStringLiteral("The print could not be saved in the file \"%1\": No such file or directory.").arg(gone));
  EXPECT_EQ(controlPrompter.Asked()[0].title, QStringLiteral("Print Not Saved"));
  EXPECT_EQ(Preview(), nullptr);
  EXPECT_TRUE(Unlocked(*mainForm));

  praxel::ProgramPrinter().setOutputFileName(folder.filePath(QStringLiteral("chart.pdf")));
  Print();
  ASSERT_NE(Preview(), nullptr);
  Preview()->Button(PageSizeForm::ReduceToFit)->click();
  EXPECT_TRUE(PdfText().contains(QStringLiteral("Page 1")));
  Ywindow::SetPrompter(nullptr);
  EXPECT_TRUE(controlPrompter.AllAnswered());
}

// This machine as it is: no printer installed, the desktop's own dialogs. Output > Print offers
// the print dialog first, and its only choice is a PDF file.
class NoPrinter : public ViewTest {
 protected:
  void SetUp() override {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    ViewTest::SetUp();
    // As the program starts: the chart control prints on the program's printer.
    Ywindow::SetPrinter(&praxel::ProgramPrinter());
  }
  void TearDown() override {
    Ywindow::SetPrinter(nullptr);
    praxel::SetCommonDialogs(&dialogs);
    praxel::ProgramPrinter().setOutputFileName(QString());
    if (!IsSkipped()) ViewTest::TearDown();
  }
  static PageSizeForm* Preview() { return qobject_cast<PageSizeForm*>(Forms::Find(QStringLiteral("PageSizeForm"))); }

  // The sample's Gantt chart, opened through the scripted open dialog; from then on the desktop's
  // own dialogs are in use.
  void OpenSampleGantt() {
    OpenSample();
    OpenView("GraphicsGanttMenu", "GanttForm");
    praxel::SetCommonDialogs(&desktop);
  }

  // Output > Print, choosing the file `path` in the print dialog; the printers it offered.
  QStringList PrintInto(const QString& path) {
    QStringList offered;
    const testsupport::ModalAnswer<QPrintDialog> answer([&](QPrintDialog* dialog) {
      auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
      auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
      if (printers == nullptr || fileName == nullptr) {
        dialog->reject();
        return;
      }
      for (int index = 0; index < printers->count(); ++index) offered.append(printers->itemText(index));
      fileName->setText(path);
      ClickPrint(dialog);
    });
    mainForm->Control(QStringLiteral("OutputPrintMenu"))->trigger();
    EXPECT_TRUE(answer.Answered());
    return offered;
  }

  // The print dialog's Print button, as the user clicks it: the dialog checks the file first.
  static void ClickPrint(QPrintDialog* dialog) {
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    if (buttons == nullptr) {
      ADD_FAILURE() << "the print dialog has no buttons";
      dialog->reject();
      return;
    }
    buttons->button(QDialogButtonBox::Ok)->click();
  }

  praxel::QtCommonDialogs desktop;
  QTemporaryDir folder;
};

// Answers every message box of the desktop's dialogs with one button, and keeps their texts.
class DesktopQuestions {
 public:
  explicit DesktopQuestions(QMessageBox::StandardButton answer) {
    QObject::connect(&poll_, &QTimer::timeout, [this, answer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible() || box->button(answer) == nullptr) return;
      texts.append(box->text());
      box->button(answer)->click();
    });
    poll_.start(10);
  }

  QStringList texts;

 private:
  QTimer poll_;
};

TEST_F(NoPrinter, TheSampleGanttChartPrintsIntoAPdfFile) {
  OpenSampleGantt();
  const QString pdf = folder.filePath(QStringLiteral("sample gantt.pdf"));
  EXPECT_EQ(PrintInto(pdf), QStringList({QStringLiteral("Print to File (PDF)")}));
  ASSERT_NE(Preview(), nullptr);
  SaveScreenshot(QStringLiteral("print-preview-no-printer.png"));
  Preview()->Button(PageSizeForm::ReduceToFit)->click();

  EXPECT_EQ(Preview(), nullptr);
  EXPECT_TRUE(Unlocked(*mainForm));
  const QString text = PdfText(pdf);
  const QString caption = Forms::Find(QStringLiteral("GanttForm"))->windowTitle();
  EXPECT_TRUE(text.contains(caption.left(30))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Page 1")));
  EXPECT_FALSE(text.contains(QStringLiteral("Page 2")));
  if (const QByteArray dir = qgetenv("PRAXEL_SCREENSHOTS"); !dir.isEmpty()) {
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"), pdf,
                       QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("printed-gantt-no-printer"))});
  }
}

// The second print offers the file of the first, and choosing it again asks once whether to
// replace it, naming it: No keeps that file and the dialog open, and the print goes into the file
// chosen then; Yes replaces it, with no second question.
TEST_F(NoPrinter, TheNextPrintAsksOnceBeforeItReplacesTheFileOfTheLast) {
  OpenSampleGantt();
  const QString first = folder.filePath(QStringLiteral("crash plot.pdf"));
  PrintInto(first);
  ASSERT_NE(Preview(), nullptr);
  Preview()->Button(PageSizeForm::ReduceToFit)->click();
  const QByteArray printed = FileBytes(first);
  ASSERT_FALSE(printed.isEmpty());

  const QString second = folder.filePath(QStringLiteral("work breakdown.pdf"));
  QString offered;
  {
    DesktopQuestions no(QMessageBox::No);
    const testsupport::ModalAnswer<QPrintDialog> answer([&](QPrintDialog* dialog) {
      auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
      if (fileName == nullptr) {
        dialog->reject();
        return;
      }
      offered = fileName->text();
      ClickPrint(dialog);  // the file of the last print, which is asked about and kept
      if (!dialog->isVisible()) return;
      fileName->setText(second);
      ClickPrint(dialog);
    });
    mainForm->Control(QStringLiteral("OutputPrintMenu"))->trigger();
    EXPECT_TRUE(answer.Answered());
    EXPECT_EQ(offered, first);
    ASSERT_EQ(no.texts.size(), 1) << no.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(no.texts[0].contains(first)) << no.texts[0].toStdString();
  }
  EXPECT_TRUE(prompter.Asked().isEmpty());
  ASSERT_NE(Preview(), nullptr);
  Preview()->Button(PageSizeForm::ReduceToFit)->click();
  EXPECT_EQ(FileBytes(first), printed) << "the first print's file is kept";
  EXPECT_TRUE(PdfText(second).contains(QStringLiteral("Page 1")));

  const QByteArray secondBytes = FileBytes(second);
  {
    DesktopQuestions yes(QMessageBox::Yes);
    PrintInto(second);
    EXPECT_EQ(yes.texts.size(), 1) << yes.texts.join(QLatin1Char('|')).toStdString();
  }
  EXPECT_TRUE(prompter.Asked().isEmpty()) << "one question a replacement";
  ASSERT_NE(Preview(), nullptr);
  Preview()->Button(PageSizeForm::CenterOnPage)->click();
  EXPECT_NE(FileBytes(second), secondBytes) << "replaced";
  EXPECT_TRUE(PdfText(second).contains(QStringLiteral("Page 1")));
}

// The preview's "Change font" opens the desktop's font dialog on the chart's own font; Ok
// without a change leaves the chart as it was.
TEST_F(NoPrinter, ChangeFontOkWithoutAChangeKeepsTheChartsFont) {
  OpenSampleGantt();
  const QFont before = Forms::Find(QStringLiteral("GanttForm"))->font();
  PrintInto(folder.filePath(QStringLiteral("chart.pdf")));
  ASSERT_NE(Preview(), nullptr);
  QString offered;
  const testsupport::ModalAnswer<QFontDialog> ok([&](QFontDialog* dialog) {
    offered = dialog->currentFont().family();
    dialog->accept();
  });
  Preview()->Button(PageSizeForm::ChangeFont)->click();

  EXPECT_TRUE(ok.Answered());
  EXPECT_EQ(offered, before.family());
  const QFont after = Forms::Find(QStringLiteral("GanttForm"))->font();
  EXPECT_EQ(after.family(), before.family());
  EXPECT_EQ(after.pointSize(), before.pointSize());
  EXPECT_EQ(after.bold(), before.bold());
  EXPECT_FALSE(after.italic());
  EXPECT_TRUE(Unlocked(*mainForm));
}

}  // namespace
