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
#include "ListTyping.h"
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
#include <QDoubleSpinBox>
#include <QLocale>
#include <QTimer>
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
#include <QRadioButton>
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
enum class View {
  Gantt,
  Budget,
  Precedence,
  Histogram,
  WorkBreakdown,
  CrashPlot,
  CrashSteps,
  RiskPlot,
  Spreadsheet,
  ProjectUpdate
};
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
      case View::ProjectUpdate: Trigger("SpreadsheetTypeMenu4"); return Forms::Find(QStringLiteral("SpreadsheetForm"));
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

  // The view's window opened on the solved sample, after `change` to the model, with Setup > Font
  // at `points`; nullptr when it did not open.
  QWidget* OpenAtSize(View view, int points, const std::function<void()>& change = {});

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

QWidget* NewPage::OpenAtSize(View view, int points, const std::function<void()>& change) {
  QWidget* window = Open(view);
  EXPECT_NE(window, nullptr);
  if (window == nullptr) return nullptr;
  const QString name = window->objectName();
  if (change) change();
  dialogs.ChooseFontAnswer({window->font().family(), static_cast<double>(points), false, false});
  Trigger("SetupFontMenu");
  window = Forms::Find(name);
  EXPECT_NE(window, nullptr);
  if (window == nullptr) return nullptr;
  EXPECT_EQ(std::lround(QFontInfo(window->font()).pointSizeF()), points);
  return window;
}

PrintedSummary NewPage::PrintSummary(const QString& name, int points, const std::function<void()>& change) {
  PrintedSummary summary;
  QWidget* window = OpenAtSize(View::Spreadsheet, points, change);
  if (window == nullptr) return summary;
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

// The pieces a print with `action` cuts the chart into, as the preview cuts them.
QList<PrintPages::Piece> PiecesOf(YwindowControl& chart, PageSizeForm::Action action) {
  const PageStats page = StatsOf(chart);
  QList<int> colPos, rowPos;
  for (int col = 0; col <= chart.Cols(); ++col) colPos.append(chart.ColPos(col));
  for (int row = 0; row <= chart.Rows(); ++row) rowPos.append(chart.RowPos(row));
  const bool headings = action == PageSizeForm::MultipleHeadings;
  return PrintPages::Cut(colPos, rowPos, page.width, page.height, headings ? page.fixedCols : 0,
                         headings ? page.fixedRows : 0);
}

// A page of a print: its grid's blocks as the pieces show them, on the paper in points, and the
// area the chart is printed in, between the heading and the footer lines.
struct PrintedGrid {
  QList<QRectF> blocks;
  QRectF chartArea;
};

// Each page of a print of `pieces` at scale 1 in the window's `font`: the part of every block of
// a grid text that a piece's window shows, where the piece puts it on the paper.
QList<PrintedGrid> PrintedGrids(const YwindowControl& chart, const QList<PrintPages::Piece>& pieces, const QFont& font) {
  QFont printerFont(font);
  printerFont.setPointSize(static_cast<int>(std::floor(QFontInfo(font).pointSizeF() + 0.5)));
  const QPrinter& printer = praxel::ProgramPrinter();
  const double headingLines = 2 * QFontMetricsF(printerFont, &printer).height() * 72 / printer.resolution();
  const double top = kMarginPoints + headingLines;
  QList<PrintedGrid> pages;
  for (const PrintPages::Piece& piece : pieces) {
    if (piece.newPage || pages.isEmpty()) {
      pages.append({{}, QRectF(kMarginPoints, top, chart.Page().PrinterWidth / 20.0, chart.Page().PrinterHeight / 20.0)});
    }
    const QRect window(QPoint(piece.x1, piece.y1), QPoint(piece.x2, piece.y2));
    for (int index = 0; index < chart.Grobs().Count(); ++index) {
      const Ywindow::Grob& text = chart.Grobs().At(index);
      if (text.Kind != Ywindow::GrobText || text.SpanX2 <= text.SpanX1 || text.SpanY2 <= text.SpanY1) continue;
      const QRect shown = QRect(QPoint(text.SpanX1, text.SpanY1), QPoint(text.SpanX2, text.SpanY2)) & window;
      if (shown.isEmpty()) continue;
      const auto across = [&](double x) { return kMarginPoints + (piece.x3 + x - piece.x1) / 20; };
      const auto down = [&](double y) { return top + (piece.y3 + y - piece.y1) / 20; };
      pages.last().blocks.append(QRectF(QPointF(across(shown.left()), down(shown.top())),
                                        QPointF(across(shown.right()), down(shown.bottom()))));
    }
  }
  return pages;
}

// Every word of every page stands inside the page's printable area, and every word printed
// between the heading and the footer lines inside one block of the grid's cells as its page shows
// it; gives the words printed, in page order.
QStringList ExpectEveryWordInsideItsCellAndThePage(const QList<PdfPage>& pages, const QList<PrintedGrid>& grids,
                                                    const PageSetUp& setUp) {
  constexpr double kSlack = 0.5;  // points: the print's rounding to the printer's dots
  QStringList words;
  EXPECT_EQ(pages.size(), grids.size());
  for (qsizetype number = 0; number < std::min(pages.size(), grids.size()); ++number) {
    const QRectF paper = QRectF(QPointF(0, 0), setUp.points).adjusted(kMarginPoints - kSlack, kMarginPoints - kSlack,
                                                                      kSlack - kMarginPoints, kSlack - kMarginPoints);
    const PrintedGrid& grid = grids.at(number);
    for (const PdfWord& word : pages.at(number).words) {
      words.append(word.text);
      const QRectF box(QPointF(word.left, word.top), QPointF(word.right, word.bottom));
      const std::string where = testing::PrintToString(word.text.toStdString()) + " on page " + std::to_string(number + 1);
      EXPECT_TRUE(paper.contains(box)) << where << " runs off the page: " << word.left << "," << word.top << " to "
                                       << word.right << "," << word.bottom;
      if (box.center().y() < grid.chartArea.top() || box.center().y() > grid.chartArea.bottom()) continue;
      const bool inCell = std::any_of(grid.blocks.cbegin(), grid.blocks.cend(), [&](const QRectF& block) {
        return block.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(box);
      });
      EXPECT_TRUE(inCell) << where << " stands outside its cell: " << word.left << "," << word.top << " to "
                          << word.right << "," << word.bottom;
    }
  }
  return words;
}

// The project update printed on pages, on A4 with a page's edge through the rows of one task (its
// name beside its Plan and Current rows): every text stays inside the part of its cell each page
// shows, over no heading and past no grid line, and every word stays on the page.
struct SplitPrint {
  const char* name;
  PageSetUp page;
  int points;
  PageSizeForm::Action action;
  bool splitsATask;
};

class ASplitTaskPrinted : public NewPage, public testing::WithParamInterface<SplitPrint> {};

TEST_P(ASplitTaskPrinted, KeepsItsTextsInsideTheirCellsOnEveryPage) {
  QWidget* window = OpenAtSize(View::ProjectUpdate, GetParam().points);
  ASSERT_NE(window, nullptr);
  auto* chart = window->findChild<YwindowControl*>(QStringLiteral("Ywindow"));
  ASSERT_NE(chart, nullptr);
  const QString file = folder.filePath(QStringLiteral("update.pdf"));
  PrintOn(GetParam().page, chart, QStringLiteral("Update%1").arg(QLatin1String(GetParam().name)), file,
          GetParam().action);
  const QList<PrintPages::Piece> pieces = PiecesOf(*chart, GetParam().action);
  // A page's bottom edge cuts through a block of cells that holds text.
  const bool split = std::any_of(pieces.cbegin(), pieces.cend(), [&](const PrintPages::Piece& piece) {
    for (int index = 0; index < chart->Grobs().Count(); ++index) {
      const Ywindow::Grob& text = chart->Grobs().At(index);
      if (text.Kind == Ywindow::GrobText && text.SpanY1 < piece.y2 && text.SpanY2 > piece.y2 && text.SpanX1 < piece.x2 &&
          text.SpanX2 > piece.x1 && piece.y2 < chart->RowPos(chart->Rows())) {
        return true;
      }
    }
    return false;
  });
  EXPECT_EQ(split, GetParam().splitsATask) << "a page's edge cuts a task's rows";
  const QList<PdfPage> pages = testsupport::PdfPages(file);
  ASSERT_GT(pages.size(), 1);
  const QStringList words =
      ExpectEveryWordInsideItsCellAndThePage(pages, PrintedGrids(*chart, pieces, window->font()), GetParam().page);
  EXPECT_TRUE(words.contains(QStringLiteral("inspection"))) << "the split task's name is printed";
}

const PageSetUp kA4Portrait{"A4Portrait", QPageSize(QPageSize::A4), QPageLayout::Portrait, {595.276, 841.89}};

INSTANTIATE_TEST_SUITE_P(
    Pages, ASplitTaskPrinted,
    testing::Values(SplitPrint{"A4MultipleHeadings", kA4Portrait, 16, PageSizeForm::MultipleHeadings, true},
                    SplitPrint{"A4SingleHeading", kA4Portrait, 16, PageSizeForm::SingleHeading, true},
                    SplitPrint{"NarrowAt24Points", kNarrowPortrait, 24, PageSizeForm::MultipleHeadings, false}),
    testsupport::CaseName());

// The Gantt chart's scaling, as it opens or one of the panel's options (its days a column), and
// the width of the narrow page it is printed on.
struct GanttScale {
  const char* name;
  int option;  // -1: as the chart opens
  double widthMm = 150;
};

class TheGanttsKeyAndFooter : public NewPage, public testing::WithParamInterface<GanttScale> {};

// The Gantt chart at 24 points on a narrow page with the headings on every page: its key is wider
// than the page. Each part of the key is printed whole, once, on some page, and nothing of the key
// or of the footer (whose date is wider than the page) runs off the paper. By the quarter on a page
// 172 mm wide, every page of the key's band but the last (a narrow column) shows part of the key's
// own place: the rest of the key goes at the left of the first with room, the next page.
TEST_P(TheGanttsKeyAndFooter, StayOnANarrowPage) {
  QWidget* window = OpenAtSize(View::Gantt, 24);
  ASSERT_NE(window, nullptr);
  auto* chart = window->findChild<YwindowControl*>(QStringLiteral("Ywindow"));
  ASSERT_NE(chart, nullptr);
  if (GetParam().option >= 0) {
    auto* option = window->findChild<QRadioButton*>(QStringLiteral("ScalingOption%1").arg(GetParam().option));
    ASSERT_NE(option, nullptr);
    option->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(option->isChecked());
  }
  const QString file = folder.filePath(QStringLiteral("key.pdf"));
  const PageSetUp narrow{"Narrow", QPageSize(QSizeF(GetParam().widthMm, 250), QPageSize::Millimeter), QPageLayout::Portrait,
                         {GetParam().widthMm * 72 / 25.4, 708.661}};
  PrintOn(narrow, chart, QStringLiteral("GanttKey"), file, PageSizeForm::MultipleHeadings);
  const QList<PdfPage> pages = testsupport::PdfPages(file);
  ASSERT_GT(pages.size(), 1);
  const QRectF paper = QRectF(QPointF(0, 0), narrow.points)
                           .adjusted(kMarginPoints - 0.5, kMarginPoints - 0.5, 0.5 - kMarginPoints, 0.5 - kMarginPoints);
  QStringList words;
  for (qsizetype number = 0; number < pages.size(); ++number) {
    for (const PdfWord& word : pages.at(number).words) {
      words.append(word.text);
      EXPECT_TRUE(paper.contains(QRectF(QPointF(word.left, word.top), QPointF(word.right, word.bottom))))
          << word.text.toStdString() << " on page " << number + 1 << " runs off the page: " << word.left << " to "
          << word.right;
    }
    const QString weekday = QLocale().dayName(QDate::currentDate().dayOfWeek(), QLocale::LongFormat) + QLatin1Char(',');
    const QString yesterday =
        QLocale().dayName(QDate::currentDate().addDays(-1).dayOfWeek(), QLocale::LongFormat) + QLatin1Char(',');
    const bool dated = std::any_of(pages.at(number).words.cbegin(), pages.at(number).words.cend(), [&](const PdfWord& w) {
      return w.text == weekday || w.text == yesterday;
    });
    EXPECT_TRUE(dated) << "page " << number + 1 << " has no date in its footer";
  }
  // The key's parts: its samples, and its markers with the dependency arrow, each once, whole.
  for (const char* key : {"Actual", "Projected", "not"}) {
    EXPECT_EQ(words.count(QLatin1String(key)), 1) << key << " is printed once";
  }
  const auto markers = std::find_if(pages.cbegin(), pages.cend(), [](const PdfPage& page) {
    return std::any_of(page.words.cbegin(), page.words.cend(), [](const PdfWord& w) { return w.text == "not"; });
  });
  ASSERT_NE(markers, pages.cend());
  QStringList markerWords;
  for (const PdfWord& word : markers->words) markerWords.append(word.text);
  for (const char* key : {"plan", "in", "Dependencies"}) {
    EXPECT_TRUE(markerWords.contains(QLatin1String(key))) << key << " is printed with the markers";
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, TheGanttsKeyAndFooter,
                         testing::Values(GanttScale{"AsOpened", -1}, GanttScale{"ByQuarter", 90},
                                         GanttScale{"ByQuarterOnAWiderPage", 90, 172},
                                         // Pages narrower still, where the markers' part (about 60 mm
                                         // wide at 24 points) still fits beside the headings.
                                         GanttScale{"ByQuarterOnAPageOf130", 90, 130},
                                         GanttScale{"AsOpenedOnAPageOf110", -1, 110}),
                         testsupport::CaseName());

// The page a custom size is chosen in: Setup > Printer, or the print dialog in front of a print.
enum class ChosenIn { SetupPrinter, PrintDialog };

class ACustomPage : public NewPage, public testing::WithParamInterface<ChosenIn> {
 protected:
  void TearDown() override {
    praxel::SetCommonDialogs(&dialogs);
    NewPage::TearDown();
  }

  // Properties in the desktop's print dialog and OK there: after Custom, 150 by 250 mm, typed into
  // its page set-up, or with nothing changed.
  static void OkInProperties(QPrintDialog* dialog, bool chooseCustom) {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* setUp = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (setUp == nullptr || setUp == dialog || !setUp->isVisible()) return;
      poll.stop();
      auto* sizes = setUp->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
      auto* units = setUp->findChild<QComboBox*>(QStringLiteral("unitCombo"));
      auto* width = setUp->findChild<QDoubleSpinBox*>(QStringLiteral("pageWidth"));
      auto* height = setUp->findChild<QDoubleSpinBox*>(QStringLiteral("pageHeight"));
      if (chooseCustom && sizes != nullptr && units != nullptr && width != nullptr && height != nullptr) {
        // Millimetres first, as the set-up's fields hold two decimals: in inches 150 by 250 mm
        // would be typed as 5.91 by 9.84 inches, a paper of its own.
        testsupport::ChooseWithArrowKeys(units, units->itemText(units->findData(QVariant::fromValue(QPageLayout::Millimeter))));
        for (int index = 0; index < sizes->count(); ++index) {
          if (!sizes->itemData(index).isValid()) testsupport::ChooseWithArrowKeys(sizes, sizes->itemText(index));
        }
        width->setValue(150);
        height->setValue(250);
      }
      setUp->accept();
    });
    poll.start(10);
    auto* properties = dialog->findChild<QPushButton*>(QStringLiteral("properties"));
    ASSERT_NE(properties, nullptr);
    properties->click();
    EXPECT_FALSE(poll.isActive()) << "the page set-up opened";
  }

  // Output > Print of the Gantt chart into `name`, `answer` given the desktop's print dialog, then
  // "Center on page": the paper the PDF file is printed on, in points.
  QSizeF PrintedPaper(const QString& name, const std::function<void(QPrintDialog*)>& answer) {
    praxel::ProgramPrinter().setOutputFileName(folder.filePath(name));
    {
      const testsupport::ModalAnswer<QPrintDialog> print([&](QPrintDialog* dialog) {
        answer(dialog);
        dialog->accept();
      });
      Trigger("OutputPrintMenu");
      EXPECT_TRUE(print.Answered());
    }
    if (Preview() == nullptr) return {};
    Preview()->Button(PageSizeForm::CenterOnPage)->click();
    return testsupport::PdfPages(folder.filePath(name)).value(0).size;
  }

  praxel::QtCommonDialogs desktop;
};

// A custom size chosen in the page set-up of the desktop's print dialog is kept as a named size is:
// the print after it, and the one after that with the page set-up opened and confirmed unchanged,
// come out on it, not on Letter.
TEST_P(ACustomPage, IsKeptForThePrintsAfterIt) {
  ASSERT_NE(Open(View::Gantt), nullptr);
  // The desktop's own dialogs once the sample is open.
  praxel::SetCommonDialogs(&desktop);
  praxel::ProgramPrinter().setPageLayout(LayoutOf(kLetterPortrait));
  const auto isNarrow = [](const QSizeF& paper) {
    return std::abs(paper.width() - kNarrowPortrait.points.width()) < 0.5 &&
           std::abs(paper.height() - kNarrowPortrait.points.height()) < 0.5;
  };
  const auto chooseCustom = [](QPrintDialog* dialog) { OkInProperties(dialog, true); };
  const auto plain = [](QPrintDialog*) {};
  const auto unchanged = [](QPrintDialog* dialog) { OkInProperties(dialog, false); };
  if (GetParam() == ChosenIn::SetupPrinter) {
    praxel::ProgramPrinter().setOutputFileName(folder.filePath(QStringLiteral("setup.pdf")));
    const testsupport::ModalAnswer<QPrintDialog> setUp([&](QPrintDialog* dialog) {
      chooseCustom(dialog);
      dialog->accept();
    });
    Trigger("SetupPrinterMenu");
    ASSERT_TRUE(setUp.Answered());
  } else {
    EXPECT_TRUE(isNarrow(PrintedPaper(QStringLiteral("chosen.pdf"), chooseCustom))) << "the print it is chosen for";
  }
  EXPECT_TRUE(isNarrow(PrintedPaper(QStringLiteral("next.pdf"), plain))) << "the next print";
  EXPECT_TRUE(isNarrow(PrintedPaper(QStringLiteral("unchanged.pdf"), unchanged))) << "the page set-up confirmed";
  EXPECT_TRUE(isNarrow(PrintedPaper(QStringLiteral("last.pdf"), plain))) << "the print after that";
}

// A custom page of 150 by 250 mm on the printer whose page set-up shows its units in inches (the
// planner chose the size in millimetres and looked at it in inches, or the desktop measures in
// inches): the print dialog's page set-up confirmed without a touch leaves the paper as it was, to
// a tenth of a point, not a paper of 5.91 by 9.84 inches.
class ACustomPageShownInInches : public ACustomPage {
 protected:
  // The paper printed after the page set-up is confirmed unchanged, with `layout` on the printer.
  QSizeF PrintedUnchanged(const QPageLayout& layout) {
    EXPECT_NE(Open(View::Gantt), nullptr);
    praxel::SetCommonDialogs(&desktop);
    praxel::ProgramPrinter().setPageLayout(layout);
    return PrintedPaper(QStringLiteral("unchanged.pdf"), [](QPrintDialog* dialog) { OkInProperties(dialog, false); });
  }
};

TEST_F(ACustomPageShownInInches, ConfirmedUnchangedKeepsItsSize) {
  const QSizeF paper = PrintedUnchanged(LayoutOf(kNarrowPortrait));
  // The file's paper is in whole points: 425 by 709 for 150 by 250 mm.
  EXPECT_NEAR(paper.width(), kNarrowPortrait.points.width(), 0.5);
  EXPECT_NEAR(paper.height(), kNarrowPortrait.points.height(), 0.5);
  const QSizeF kept = praxel::ProgramPrinter().pageLayout().fullRect(QPageLayout::Millimeter).size();
  EXPECT_NEAR(kept.width(), 150, 0.01);
  EXPECT_NEAR(kept.height(), 250, 0.01);
}

// What the planner touches in that page set-up before OK, its size fields left as they were: the
// paper keeps its own 150 by 250 mm, turned as confirmed, not the 5.91 by 9.84 inches the fields
// rounded it to.
TEST_F(ACustomPageShownInInches, TouchedElsewhereKeepsItsSize) {
  struct Touch {
    const char* name;
    std::function<void(QDialog*)> touch;
    QPageLayout::Orientation orientation;
  };
  const auto toUnit = [](QDialog* setUp, const std::function<QString(QComboBox*)>& unit) {
    auto* units = setUp->findChild<QComboBox*>(QStringLiteral("unitCombo"));
    ASSERT_NE(units, nullptr);
    testsupport::ChooseWithArrowKeys(units, unit(units));
  };
  const auto millimetres = [](QComboBox* units) {
    return units->itemText(units->findData(QVariant::fromValue(QPageLayout::Millimeter)));
  };
  const Touch touches[] = {
      {"landscape chosen",
       [](QDialog* setUp) {
         auto* landscape = setUp->findChild<QRadioButton*>(QStringLiteral("landscape"));
         ASSERT_NE(landscape, nullptr);
         landscape->click();
       },
       QPageLayout::Landscape},
      {"top margin changed",
       [](QDialog* setUp) {
         auto* top = setUp->findChild<QDoubleSpinBox*>(QStringLiteral("topMargin"));
         ASSERT_NE(top, nullptr);
         top->setValue(1);
       },
       QPageLayout::Portrait},
      {"units switched to millimetres and back",
       [&](QDialog* setUp) {
         auto* units = setUp->findChild<QComboBox*>(QStringLiteral("unitCombo"));
         ASSERT_NE(units, nullptr);
         const QString shown = units->currentText();
         toUnit(setUp, millimetres);
         toUnit(setUp, [&](QComboBox*) { return shown; });
       },
       QPageLayout::Portrait},
      {"units switched to millimetres to look at it", [&](QDialog* setUp) { toUnit(setUp, millimetres); },
       QPageLayout::Portrait},
  };
  ASSERT_NE(Open(View::Gantt), nullptr);
  praxel::SetCommonDialogs(&desktop);
  int printed = 0;
  for (const Touch& touch : touches) {
    SCOPED_TRACE(touch.name);
    praxel::ProgramPrinter().setPageLayout(LayoutOf(kNarrowPortrait));
    const auto answer = [&](QPrintDialog* dialog) {
      QTimer poll;
      bool touched = false;
      QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* setUp = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (setUp == nullptr || setUp == dialog || !setUp->isVisible()) return;
        poll.stop();
        touch.touch(setUp);
        QCoreApplication::processEvents();
        touched = true;
        setUp->accept();
      });
      poll.start(10);
      auto* properties = dialog->findChild<QPushButton*>(QStringLiteral("properties"));
      ASSERT_NE(properties, nullptr);
      properties->click();
      EXPECT_TRUE(touched) << "the page set-up opened";
    };
    PrintedPaper(QStringLiteral("touched-%1.pdf").arg(++printed), answer);
    const QPageLayout kept = praxel::ProgramPrinter().pageLayout();
    EXPECT_EQ(kept.orientation(), touch.orientation);
    const QSizeF paper = kept.pageSize().size(QPageSize::Millimeter);
    EXPECT_NEAR(paper.width(), 150, 0.01);
    EXPECT_NEAR(paper.height(), 250, 0.01);
  }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ACustomPage, testing::Values(ChosenIn::SetupPrinter, ChosenIn::PrintDialog),
                         [](const testing::TestParamInfo<ChosenIn>& info) {
                           return std::string(info.param == ChosenIn::SetupPrinter ? "SetupPrinter" : "PrintDialog");
                         });

}  // namespace
