// The print dialog in front of a print. Every window that prints, laid out on one page and printed
// after the page was set up anew there: the preview measures the new page, the PDF file has its
// size, and the page's heading and footer lines stand on it, inside its margins; the zoom, which
// follows that change, too. Cancel there returns to the window printed from.

#include "CaseName.h"
#include "Common.h"
#include "CrashAnalysis.h"
#include "CrashDataForm.h"
#include "CrashForm.h"
#include "Forms.h"
#include "MainForm.h"
#include "ModalAnswer.h"
#include "PageSizeForm.h"
#include "PdfPages.h"
#include "PrintPages.h"
#include "QtCommonDialogs.h"
#include "RiskAnalysis.h"
#include "TextLines.h"
#include "ViewFixture.h"
#include "Yproject.h"
#include "Ytask.h"
#include "Ytemplate.h"
#include "YwindowControl.h"
#include "YwindowEnums.h"
#include "YwindowLibrary.h"
#include "ZoomForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace {

using testsupport::PdfPage;
using testsupport::PdfWord;

constexpr double kMarginPoints = 36;

// A page as the print dialog sets it up, half-inch margins all round.
struct PageSetUp {
  const char* name;
  QPageSize size;
  QPageLayout::Orientation orientation;
  QSizeF points;  // the paper, as pdftotext reads it
};

const PageSetUp kA4Landscape{"A4Landscape", QPageSize(QPageSize::A4), QPageLayout::Landscape, {841.89, 595.276}};
const PageSetUp kLetterPortrait{"LetterPortrait", QPageSize(QPageSize::Letter), QPageLayout::Portrait, {612, 792}};
const PageSetUp kNarrowPortrait{"NarrowPortrait", QPageSize(QSizeF(150, 250), QPageSize::Millimeter), QPageLayout::Portrait,
                                {425.197, 708.661}};

QPageLayout LayoutOf(const PageSetUp& page) {
  return QPageLayout(page.size, page.orientation, QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
}

// The windows that print, each opened on the sample as the user opens it.
enum class View { Gantt, Budget, Precedence, Histogram, WorkBreakdown, CrashPlot, CrashSteps, RiskPlot, Spreadsheet };
struct PrintedView {
  const char* name;
  View view;
};

// The project summary printed on the narrow page with the headings on every page:
// each page's lines checked inside their cells, and what each cell's line printed, at its longest.
struct PrintedSummary {
  YwindowControl* chart = nullptr;
  QList<PdfPage> pages;
  QHash<int, QString> printed;
};

class NewPage : public PrintingViewTest {
 protected:
  void SetUp() override {
    PrintingViewTest::SetUp();
    // The windows are laid out on a small landscape page, unlike both pages printed on.
    SetUpPrinter(
        QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
  }
  void TearDown() override {
    Solve::ClearCrashItems();
    Solve::ClearRiskResults();
    dialogs.OnShow({});
    PrintingViewTest::TearDown();
  }

  void Trigger(const char* entry) { mainForm->Control(QString::fromLatin1(entry))->trigger(); }

  static PageSizeForm* Preview() { return qobject_cast<PageSizeForm*>(Forms::Find(QStringLiteral("PageSizeForm"))); }

  // The window of the view, opened on the solved sample; nullptr when it did not open.
  QWidget* Open(View view) {
    OpenSample();
    if (!SolveNow()) return nullptr;
    switch (view) {
      case View::Gantt: Trigger("GraphicsGanttMenu"); return Forms::Find(QStringLiteral("GanttForm"));
      case View::Budget: Trigger("GraphicsBudgetMenu"); return Forms::Find(QStringLiteral("BudgetForm"));
      case View::Precedence: Trigger("GraphicsPrecedenceMenu"); return Forms::Find(QStringLiteral("PrecedenceForm"));
      case View::Histogram: Trigger("GraphicsHistogramMenu"); return Forms::Find(QStringLiteral("HistogramForm"));
      case View::WorkBreakdown:
        Trigger("GraphicsWorkBreakdownMenu");
        return Forms::Find(QStringLiteral("WorkBreakdownForm"));
      case View::CrashPlot:
      case View::CrashSteps: {
        prompter.Type(QStringLiteral("0.5"));
        Trigger("IterativeQuickCrashSolveMenu");
        auto* crash = qobject_cast<CrashForm*>(Forms::Find(QStringLiteral("CrashForm")));
        if (view == View::CrashPlot || crash == nullptr || Solve::CrashItems() == nullptr) return crash;
        emit crash->Chart()->DateClick(Solve::CrashItems()->last().EndDate);
        return Forms::Find(QStringLiteral("CrashDataForm"));
      }
      case View::RiskPlot:
        prompter.Type(QStringLiteral("100"));
        Trigger("IterativeQuickRiskSolveMenu");
        return Forms::Find(QStringLiteral("RiskForm"));
      case View::Spreadsheet: Trigger("SpreadsheetTypeMenu3"); return Forms::Find(QStringLiteral("SpreadsheetForm"));
    }
    return nullptr;
  }

  // Output > Print of the window `name` into `file`, the page set up anew in the print dialog;
  // the preview, usable, measures the new page. Prints on one page, reduced to fit where the
  // chart is larger than the page.
  void PrintOn(const PageSetUp& page, YwindowControl* chart, const QString& name, const QString& file,
               std::optional<PageSizeForm::Action> action = std::nullopt) {
    QPrinter& printer = praxel::ProgramPrinter();
    dialogs.OnShow([&] {
      printer.setOutputFileName(file);
      printer.setPageLayout(LayoutOf(page));
    });
    dialogs.PrinterAnswer(true);
    Trigger("OutputPrintMenu");
    dialogs.OnShow({});
    ASSERT_NE(Preview(), nullptr);
    ASSERT_TRUE(Preview()->isEnabled()) << "the preview answers";
    const QRectF printable = LayoutOf(page).paintRect(QPageLayout::Point);
    EXPECT_NEAR(chart->Page().PrinterWidth, printable.width() * 20, 20) << "the preview's page is the new one";
    EXPECT_LT(chart->Page().PrinterHeight, printable.height() * 20);
    EXPECT_GT(chart->Page().PrinterHeight, printable.height() * 20 - std::max(1440, 4 * chart->Grid().DefaultRowHeight()))
        << "less the heading lines";
    EXPECT_NEAR(chart->Page().PrinterLeftBorder, kMarginPoints * 20, 20) << "the preview's paper is the new one";
    EXPECT_NEAR(chart->Page().PrinterTopBorder, kMarginPoints * 20, 20);
    const QString shown = QStringLiteral("%1-%2").arg(name, QLatin1String(page.name));
    SaveScreenshot(QStringLiteral("preview-%1.png").arg(shown));
    QPushButton* reduce = Preview()->Button(PageSizeForm::ReduceToFit);
    if (action) {
      ASSERT_TRUE(Preview()->Button(*action)->isEnabled());
      Preview()->Button(*action)->click();
    } else {
      (reduce->isEnabled() ? reduce : Preview()->Button(PageSizeForm::CenterOnPage))->click();
    }
    EXPECT_EQ(Preview(), nullptr);
    if (const QByteArray dir = qgetenv("PRAXEL_SCREENSHOTS"); !dir.isEmpty()) {
      const QString kept = QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("printed-%1.pdf").arg(shown));
      QFile::remove(kept);
      QFile::copy(file, kept);
    }
  }

  // The sample's project summary, after `change` to the model, printed into `file` at that font
  // size as PrintedSummary tells.
  PrintedSummary PrintSummary(const QString& file, int points = 16, const std::function<void()>& change = {});

  QTemporaryDir folder;
};

class PrintedOnANewPage : public NewPage, public testing::WithParamInterface<PrintedView> {};

// The words of one line of the page: those that stand level with `word`.
QList<PdfWord> LineOf(const PdfPage& page, const PdfWord& word) {
  QList<PdfWord> line;
  for (const PdfWord& other : page.words) {
    if (std::abs(other.bottom - word.bottom) < 2) line.append(other);
  }
  return line;
}

double RightEnd(const QList<PdfWord>& line) {
  double right = 0;
  for (const PdfWord& word : line) right = std::max(right, word.right);
  return right;
}

// The page of a one-page print, with its footer and heading at the page's foot and head, and
// their right ends at the right margin: the page number and the date and time on the paper.
void ExpectWholePage(const QString& file, const PageSetUp& setUp) {
  const QList<PdfPage> pages = testsupport::PdfPages(file);
  ASSERT_EQ(pages.size(), 1) << file.toStdString();
  const PdfPage& page = pages.first();
  EXPECT_NEAR(page.size.width(), setUp.points.width(), 0.5);
  EXPECT_NEAR(page.size.height(), setUp.points.height(), 0.5);
  const auto footer = std::find_if(page.words.crbegin(), page.words.crend(),
                                   [](const PdfWord& word) { return word.text == QLatin1String("Praxel"); });
  ASSERT_NE(footer, page.words.crend()) << "no footer";
  const double foot = page.size.height() - kMarginPoints;
  EXPECT_LE(footer->bottom, foot) << "the footer is on the paper, above the margin";
  EXPECT_GT(footer->top, foot - 40) << "the footer is at the foot of the page";
  const double right = page.size.width() - kMarginPoints;
  const double footerEnd = RightEnd(LineOf(page, *footer));
  EXPECT_LE(footerEnd, right) << "the date ends inside the margin";
  EXPECT_GT(footerEnd, right - 40) << "the date ends at the right margin";
  const auto number = std::find_if(page.words.cbegin(), page.words.cend(),
                                   [](const PdfWord& word) { return word.text == QLatin1String("Page"); });
  ASSERT_NE(number, page.words.cend()) << "no page number";
  EXPECT_LT(number->top, kMarginPoints + 20) << "the page number is at the head of the page";
  const double numberEnd = RightEnd(LineOf(page, *number));
  EXPECT_LE(numberEnd, right);
  EXPECT_GT(numberEnd, right - 40);
}

TEST_P(PrintedOnANewPage, PrintsAndPreviewsOnThePageSetUpWhenItPrints) {
  QWidget* window = Open(GetParam().view);
  ASSERT_NE(window, nullptr);
  auto* chart = window->findChild<YwindowControl*>(QStringLiteral("Ywindow"));
  ASSERT_NE(chart, nullptr);
  for (const PageSetUp& page : {kA4Landscape, kLetterPortrait}) {
    SCOPED_TRACE(page.name);
    const QString file = folder.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(page.name)));
    PrintOn(page, chart, QLatin1String(GetParam().name), file);
    ExpectWholePage(file, page);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, PrintedOnANewPage,
                         testing::Values(PrintedView{"Gantt", View::Gantt}, PrintedView{"Budget", View::Budget},
                                         PrintedView{"Precedence", View::Precedence},
                                         PrintedView{"Histogram", View::Histogram},
                                         PrintedView{"WorkBreakdown", View::WorkBreakdown},
                                         PrintedView{"CrashPlot", View::CrashPlot},
                                         PrintedView{"CrashSteps", View::CrashSteps},
                                         PrintedView{"RiskPlot", View::RiskPlot},
                                         PrintedView{"Spreadsheet", View::Spreadsheet}),
                         testsupport::CaseName());

// On a narrow page (150 by 250 mm) the budget's heading would run under "Page 1": it is cut short
// with "..." before the page number, which stays whole at the right margin.
TEST_F(NewPage, ANarrowPageCutsTheHeadingShortBeforeThePageNumber) {
  QWidget* window = Open(View::Budget);
  ASSERT_NE(window, nullptr);
  auto* chart = window->findChild<YwindowControl*>(QStringLiteral("Ywindow"));
  ASSERT_NE(chart, nullptr);
  const QString file = folder.filePath(QStringLiteral("narrow.pdf"));
  PrintOn(kNarrowPortrait, chart, QStringLiteral("Budget"), file);
  ExpectWholePage(file, kNarrowPortrait);
  const PdfPage page = testsupport::PdfPages(file).value(0);
  const auto number = std::find_if(page.words.cbegin(), page.words.cend(),
                                   [](const PdfWord& word) { return word.text == QLatin1String("Page"); });
  ASSERT_NE(number, page.words.cend());
  QStringList heading;
  for (const PdfWord& word : LineOf(page, *number)) {
    if (word.left >= number->left) continue;  // "Page" and its number
    heading << word.text;
    EXPECT_LT(word.right, number->left - 2) << word.text.toStdString() << " runs into the page number";
  }
  const QString title = window->windowTitle();
  ASSERT_FALSE(heading.isEmpty());
  EXPECT_TRUE(title.startsWith(heading.first())) << heading.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(heading.last().endsWith(QStringLiteral("..."))) << "the heading " << title.toStdString() << " is cut short";
}

// The printed risk plot shows the label column whole, so its curve starts at 0% where the dates
// start: no green of the curve left of the right end of "Probability" (pdftoppm at 72 dots to the
// inch, a dot a point), and the curve right of it.
TEST_F(NewPage, TheRiskCurveStaysRightOfTheLabelColumnOnThePage) {
  QWidget* window = Open(View::RiskPlot);
  ASSERT_NE(window, nullptr);
  auto* chart = window->findChild<YwindowControl*>(QStringLiteral("Ywindow"));
  ASSERT_NE(chart, nullptr);
  const QString file = folder.filePath(QStringLiteral("risk.pdf"));
  PrintOn(kA4Landscape, chart, QStringLiteral("RiskPlot"), file);
  const PdfPage page = testsupport::PdfPages(file).value(0);
  const auto label = std::find_if(page.words.cbegin(), page.words.cend(),
                                  [](const PdfWord& word) { return word.text == QLatin1String("Probability"); });
  ASSERT_NE(label, page.words.cend());
  const QString prefix = folder.filePath(QStringLiteral("risk"));
  ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                               QStringLiteral("-singlefile"), file, prefix}),
            0);
  const QImage drawn(prefix + QStringLiteral(".png"));
  ASSERT_FALSE(drawn.isNull());
  const auto green = [](QRgb pixel) { return qGreen(pixel) > 90 && qRed(pixel) < 90 && qBlue(pixel) < 90; };
  int leftOfLabels = 0;
  int rightOfLabels = 0;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      if (!green(drawn.pixel(x, y))) continue;
      (x <= label->right ? leftOfLabels : rightOfLabels) += 1;
    }
  }
  EXPECT_EQ(leftOfLabels, 0) << "the curve crosses the label column";
  EXPECT_GT(rightOfLabels, 0) << "the curve is printed";
}

// What GetPageStats tells of a chart's page.
struct PageStats {
  int width = 0, height = 0, left = 0, top = 0, xpixels = 0, ypixels = 0, fixedRows = 0, fixedCols = 0;
};

PageStats StatsOf(YwindowControl& chart) {
  PageStats page;
  chart.GetPageStats(page.width, page.height, page.left, page.top, page.xpixels, page.ypixels, page.fixedRows,
                     page.fixedCols);
  return page;
}

// One line of a cell's text as a print lays it on a page: the box of the cell's block on the
// paper, in points from the page's top left, the line's top and bottom, and the whole line of the
// cell (blanks run together, as pdftotext reads them).
struct PrintedLine {
  int index = 0;  // the text object
  double left = 0, right = 0, top = 0, bottom = 0;
  QString whole;
};

// The whole line of its cell that a grid text object shows; empty when none starts with it.
QString WholeLineOf(const YwindowControl& chart, const Ywindow::Grob& text) {
  const QList<int> colPos = chart.Grid().ColPositions();
  const QList<int> rowPos = chart.Grid().RowPositions();
  int col = 0;
  while (col + 1 < colPos.size() && !(colPos.at(col) == text.SpanX1 && colPos.at(col + 1) > text.SpanX1)) ++col;
  const int row = static_cast<int>(std::upper_bound(rowPos.cbegin(), rowPos.cend(), text.Y1) - rowPos.cbegin()) - 1;
  if (col + 1 >= colPos.size() || row < 0 || row >= chart.Grid().Rows()) return {};
  QString rest = Ywindow::TrimSpaces(chart.Grid().Text(row, col));
  QString line;
  for (bool more = true; more;) {
    more = Ywindow::SplitFirstLine(rest, &line, &rest);
    if (!text.Text.isEmpty() && line.startsWith(text.Text)) return line.simplified();
  }
  return {};
}

// The printed lines of the grid's text columns on each page of a print of `pieces`, the chart's
// pieces at `magnification`, on paper whose printable area starts at kMarginPoints: the dates of
// a date chart and its key are left out. `font` is the window's, which the control prints in at
// the magnified size, two of its lines above each piece.
QList<QList<PrintedLine>> PrintedLines(const YwindowControl& chart, const QList<PrintPages::Piece>& pieces,
                                       float magnification, const QFont& font) {
  QFont printerFont(font);
  const double size = std::floor(std::floor(QFontInfo(font).pointSizeF() + 0.5) * magnification + 0.5);
  printerFont.setPointSize(std::max(1, static_cast<int>(size)));
  const QPrinter& printer = praxel::ProgramPrinter();
  const double headingLines = 2 * QFontMetricsF(printerFont, &printer).height() * 72 / printer.resolution();
  const Ywindow::GridModel& grid = chart.Grid();
  const QList<int> colPos = grid.ColPositions();
  const QList<int> rowPos = grid.RowPositions();
  const int keyTop = chart.Style() == ywDateGrid ? rowPos.at(grid.Rows() - 1) : rowPos.last();
  const auto pinned = [&](int x1, int x2) {
    for (int col = 0; col < grid.Cols(); ++col) {
      if (colPos.at(col) >= x1 && colPos.at(col + 1) <= x2 && grid.WidthMemory(col) < 0) return true;
    }
    return false;
  };
  QList<QList<PrintedLine>> pages;
  for (const PrintPages::Piece& piece : pieces) {
    if (piece.newPage || pages.isEmpty()) pages.append(QList<PrintedLine>());
    for (int index = 0; index < chart.Grobs().Count(); ++index) {
      const Ywindow::Grob& text = chart.Grobs().At(index);
      if (text.Kind != Ywindow::GrobText || text.SpanX2 <= text.SpanX1 || text.Y1 >= keyTop) continue;
      // A column wider than the page is printed narrowed to it: its cells end at the piece's edge.
      const bool narrowed = !colPos.contains(piece.x2) && text.SpanX1 < piece.x2 && text.SpanX2 > piece.x2;
      const int spanRight = narrowed ? piece.x2 : text.SpanX2;
      if (text.SpanX1 < piece.x1 || spanRight > piece.x2 || text.Y1 < piece.y1 || text.Y1 >= piece.y2) continue;
      if (pinned(text.SpanX1, text.SpanX2)) continue;
      const QString whole = WholeLineOf(chart, text);
      if (whole.isEmpty()) continue;
      const auto across = [&](double x) { return kMarginPoints + (piece.x3 + magnification * (x - piece.x1)) / 20; };
      const auto down = [&](double y) {
        return kMarginPoints + headingLines + (piece.y3 + magnification * (y - piece.y1)) / 20;
      };
      pages.last().append({index, across(text.SpanX1), across(spanRight), down(text.Y1), down(text.Y2), whole});
    }
  }
  return pages;
}

// Checks that every word of a printed page that stands in a cell's line, or that continues the
// text that starts there, lies inside the cell's block; gives what each line printed of its
// cell's whole line, by its text object.
QHash<int, QString> ExpectWordsInsideTheirCells(const PdfPage& page, const QList<PrintedLine>& lines) {
  constexpr double kSlack = 0.3;  // points: the print's rounding to the printer's dots
  QHash<int, QString> printed;
  const auto level = [](const PdfWord& word, const PrintedLine& line) {
    const double middle = (word.top + word.bottom) / 2;
    return middle > line.top - 1 && middle < line.bottom + 1;
  };
  const auto expectInside = [&](const PdfWord& word, const PrintedLine& line) {
    EXPECT_GE(word.left, line.left - kSlack) << word.text.toStdString() << " of \"" << line.whole.toStdString() << "\"";
    EXPECT_LE(word.right, line.right + kSlack)
        << word.text.toStdString() << " of \"" << line.whole.toStdString() << "\" ends " << word.right - line.right
        << " pt beyond its cell";
  };
  for (const PrintedLine& line : lines) {
    QList<PdfWord> row;
    for (PdfWord word : page.words) {
      if (!level(word, line)) continue;
      word.text = word.text.normalized(QString::NormalizationForm_KC);  // the ligatures of the font
      row.append(word);
      const double middle = (word.left + word.right) / 2;
      if (middle > line.left && middle < line.right) expectInside(word, line);
    }
    std::sort(row.begin(), row.end(), [](const PdfWord& a, const PdfWord& b) { return a.left < b.left; });
    // The line's words: from the first that starts in the cell with the line, as long as they go on
    // with it, wherever they stand.
    for (qsizetype first = 0; first < row.size(); ++first) {
      const PdfWord& start = row.at(first);
      if (start.left < line.left - kSlack || start.left >= line.right || !line.whole.startsWith(start.text)) continue;
      QString text = start.text;
      expectInside(start, line);
      for (qsizetype next = first + 1; next < row.size(); ++next) {
        const QString longer = text + QLatin1Char(' ') + row.at(next).text;
        if (!line.whole.startsWith(longer)) break;
        text = longer;
        expectInside(row.at(next), line);
      }
      if (text.size() > printed.value(line.index).size()) printed[line.index] = text;
      break;
    }
  }
  return printed;
}

// The sample's Gantt chart reduced to fit an A4 page: its long task names and dependencies are cut
// at their cells on paper by the printer's own letters, so none runs into the next column or the
// dates.
TEST_F(NewPage, TheGanttsTextsReducedToFitStayInTheirCells) {
  QWidget* window = Open(View::Gantt);
  ASSERT_NE(window, nullptr);
  auto* chart = window->findChild<YwindowControl*>(QStringLiteral("Ywindow"));
  ASSERT_NE(chart, nullptr);
  const QString file = folder.filePath(QStringLiteral("gantt.pdf"));
  PrintOn(kA4Landscape, chart, QStringLiteral("GanttCells"), file, PageSizeForm::ReduceToFit);
  const PageStats page = StatsOf(*chart);
  // The one piece of "Reduce to fit", as the preview works it out.
  const float fit = std::min(static_cast<float>(page.width) / static_cast<float>(page.xpixels),
                             static_cast<float>(page.height) / static_cast<float>(page.ypixels));
  const float magnification = fit * 0.99f;
  const QList<PrintPages::Piece> piece = {{true, 0, 0, static_cast<int>(page.width / magnification),
                                           static_cast<int>(page.height / magnification), 0, 0}};
  const QList<QList<PrintedLine>> lines = PrintedLines(*chart, piece, magnification, window->font());
  const QList<PdfPage> pages = testsupport::PdfPages(file);
  ASSERT_EQ(pages.size(), 1);
  ASSERT_GT(lines.value(0).size(), 20) << "the task list";
  const QHash<int, QString> printed = ExpectWordsInsideTheirCells(pages.first(), lines.first());
  int cut = 0;
  for (const PrintedLine& line : lines.first()) {
    EXPECT_FALSE(printed.value(line.index).isEmpty()) << line.whole.toStdString() << " is not printed";
    cut += printed.value(line.index) != line.whole ? 1 : 0;
  }
  EXPECT_GT(cut, 0) << "some texts are longer than their cells";
}

PrintedSummary NewPage::PrintSummary(const QString& name, int points, const std::function<void()>& change) {
  PrintedSummary summary;
  QWidget* window = Open(View::Spreadsheet);
  EXPECT_NE(window, nullptr);
  if (window == nullptr) return summary;
  if (change) change();
  dialogs.ChooseFontAnswer({window->font().family(), points, false, false});
  Trigger("SetupFontMenu");
  window = Forms::Find(QStringLiteral("SpreadsheetForm"));
  EXPECT_NE(window, nullptr);
  if (window == nullptr) return summary;
  EXPECT_EQ(std::lround(QFontInfo(window->font()).pointSizeF()), points);
  auto* chart = window->findChild<YwindowControl*>(QStringLiteral("Ywindow"));
  EXPECT_NE(chart, nullptr);
  if (chart == nullptr) return summary;
  const QString file = folder.filePath(name);
  PrintOn(kNarrowPortrait, chart, QStringLiteral("SummaryPages"), file, PageSizeForm::MultipleHeadings);
  const PageStats page = StatsOf(*chart);
  QList<int> colPos, rowPos;
  for (int col = 0; col <= chart->Cols(); ++col) colPos.append(chart->ColPos(col));
  for (int row = 0; row <= chart->Rows(); ++row) rowPos.append(chart->RowPos(row));
  EXPECT_GT(colPos.last() - colPos.at(page.fixedCols), page.width) << "pages across";
  const QList<PrintPages::Piece> pieces =
      PrintPages::Cut(colPos, rowPos, page.width, page.height, page.fixedCols, page.fixedRows);
  const QList<QList<PrintedLine>> lines = PrintedLines(*chart, pieces, 1, window->font());
  summary.chart = chart;
  summary.pages = testsupport::PdfPages(file);
  EXPECT_EQ(summary.pages.size(), lines.size());
  for (qsizetype number = 0; number < std::min(summary.pages.size(), lines.size()); ++number) {
    SCOPED_TRACE(testing::Message() << "page " << number + 1);
    const QHash<int, QString> onPage = ExpectWordsInsideTheirCells(summary.pages.at(number), lines.at(number));
    for (auto line = onPage.cbegin(); line != onPage.cend(); ++line) {
      if (line.value().size() > summary.printed.value(line.key()).size()) summary.printed[line.key()] = line.value();
    }
  }
  return summary;
}

// Every text of the sheet is printed on some page, whole where the screen shows it whole and its
// block fits a page, else a start of it; gives how many texts there are.
int ExpectEveryTextPrinted(const PrintedSummary& summary) {
  const YwindowControl& chart = *summary.chart;
  const int pageWidth = chart.Page().PrinterWidth;
  int texts = 0;
  for (int index = 0; index < chart.Grobs().Count(); ++index) {
    const Ywindow::Grob& text = chart.Grobs().At(index);
    if (text.Kind != Ywindow::GrobText || text.SpanX2 <= text.SpanX1) continue;
    const QString whole = WholeLineOf(chart, text);
    if (whole.isEmpty()) continue;
    ++texts;
    const QString printed = summary.printed.value(index);
    if (text.Text.simplified() == whole && text.SpanX2 - text.SpanX1 <= pageWidth) {
      EXPECT_EQ(printed, whole) << "printed whole nowhere";
    } else {
      EXPECT_FALSE(printed.isEmpty()) << whole.toStdString() << " is not printed";
      EXPECT_TRUE(whole.startsWith(printed)) << printed.toStdString();
    }
  }
  return texts;
}

// The project summary at 16 points on a narrow page, with the headings on every page: no column
// is cut at a page's edge, every cell's line is printed whole on some page, inside its cell.
TEST_F(NewPage, TheSummarysColumnsArePrintedWholeOnPagesWithHeadings) {
  const PrintedSummary summary = PrintSummary(QStringLiteral("summary.pdf"));
  ASSERT_NE(summary.chart, nullptr);
  EXPECT_GT(ExpectEveryTextPrinted(summary), 50);
}

// At 24 points a long task name's column is wider than the whole narrow page: it is printed
// narrowed to the page, the name cut inside it by the printer's letters. No word stands beyond the
// page's printable width, and every other text is printed whole.
TEST_F(NewPage, AColumnWiderThanThePageIsNarrowedToItWithItsTextInside) {
  const QString name = QStringLiteral("Fit out the loading bay ").repeated(12).trimmed();
  const PrintedSummary summary = PrintSummary(QStringLiteral("wide.pdf"), 24, [&] {
    Common::ThisProject()->TaskList.Item(0)->Description = name;
  });
  ASSERT_NE(summary.chart, nullptr);
  const YwindowControl& chart = *summary.chart;
  const int pageWidth = chart.Page().PrinterWidth;
  int wide = -1;
  for (int index = 0; index < chart.Grobs().Count(); ++index) {
    const Ywindow::Grob& text = chart.Grobs().At(index);
    if (text.Kind == Ywindow::GrobText && text.SpanX2 - text.SpanX1 > pageWidth &&
        WholeLineOf(chart, text).endsWith(name)) {
      wide = index;
    }
  }
  ASSERT_GE(wide, 0) << "the name's column is wider than the page";
  const QString printed = summary.printed.value(wide);
  EXPECT_LT(printed.size(), name.size()) << printed.toStdString();
  EXPECT_GT(ExpectEveryTextPrinted(summary), 50);
  const double right = kNarrowPortrait.points.width() - kMarginPoints;
  for (qsizetype number = 0; number < summary.pages.size(); ++number) {
    for (const PdfWord& word : summary.pages.at(number).words) {
      EXPECT_LE(word.right, right + 0.3) << word.text.toStdString() << " on page " << number + 1 << " beyond the page";
    }
  }
}

// The one-day zoom locks the main window and follows every solve; the page set up anew lays the
// windows out again, the zoom too, while the preview is being opened over it. The preview still
// answers, prints, and hands the lock back to the zoom, whose close box then frees the program.
TEST_F(NewPage, TheZoomPrintsOnANewPageAndTheProgramKeepsAnswering) {
  Ytemplate* staff = AddTemplate(QStringLiteral("Staff"));
  Activate(staff, AddStaffedChain(QStringLiteral("Plant"), staff, {1}));
  ASSERT_TRUE(SolveNow());
  Forms::Load(QStringLiteral("ZoomForm"));
  auto* zoom = qobject_cast<ZoomForm*>(Forms::Find(QStringLiteral("ZoomForm")));
  ASSERT_NE(zoom, nullptr);
  zoom->Start(Day(0));
  ASSERT_TRUE(zoom->isVisible());

  for (const PageSetUp& page : {kA4Landscape, kLetterPortrait}) {
    SCOPED_TRACE(page.name);
    const QString file = folder.filePath(QStringLiteral("zoom %1.pdf").arg(QLatin1String(page.name)));
    PrintOn(page, zoom->Chart(), QStringLiteral("Zoom"), file);
    ExpectWholePage(file, page);
    EXPECT_TRUE(zoom->isVisible());
    EXPECT_TRUE(zoom->isEnabled()) << "the zoom has the lock again";
    EXPECT_EQ(Forms::ActiveForm(), zoom);
    EXPECT_FALSE(mainForm->ProjectCombo()->isEnabled());
    EXPECT_TRUE(mainForm->Control(QStringLiteral("OutputPrintMenu"))->isEnabled());
  }

  EXPECT_TRUE(Forms::FrameOf(zoom)->close());
  EXPECT_EQ(Forms::Find(QStringLiteral("ZoomForm")), nullptr);
  EXPECT_TRUE(mainForm->ProjectCombo()->isEnabled()) << "the program is free";
}

// Cancel in the desktop's own print dialog: the chart printed from stays the active window, not
// the first window made (the project tree), and the next Output > Print prints it.
TEST_F(NewPage, CancelInThePrintDialogReturnsToTheWindowPrintedFrom) {
  OpenSample();
  ASSERT_TRUE(SolveNow());
  Trigger("GraphicsGanttMenu");
  QWidget* gantt = Forms::Find(QStringLiteral("GanttForm"));
  ASSERT_NE(gantt, nullptr);
  ASSERT_EQ(Forms::ActiveForm(), gantt);
  praxel::QtCommonDialogs desktop;
  praxel::SetCommonDialogs(&desktop);
  const auto scripted = qScopeGuard([&] { praxel::SetCommonDialogs(&dialogs); });
  {
    const testsupport::ModalAnswer<QPrintDialog> cancel([](QPrintDialog* dialog) { dialog->reject(); });
    Trigger("OutputPrintMenu");
    EXPECT_TRUE(cancel.Answered());
  }
  EXPECT_EQ(Preview(), nullptr);
  QCoreApplication::processEvents();
  SaveScreenshot(QStringLiteral("print-cancelled.png"));
  EXPECT_EQ(Forms::ActiveForm(), gantt);
  EXPECT_TRUE(Forms::FrameOf(gantt)->isEnabled());

  const testsupport::ModalAnswer<QPrintDialog> again([](QPrintDialog* dialog) { dialog->reject(); });
  Trigger("OutputPrintMenu");
  EXPECT_TRUE(again.Answered()) << "the chart prints again";
}

}  // namespace
