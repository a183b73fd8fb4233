// The print dialog in front of a print. Every window that prints, laid out on one page and printed
// after the page was set up anew there: the preview measures the new page, the PDF file has its
// size, and the page's heading and footer lines stand on it, inside its margins; the zoom, which
// follows that change, too. Cancel there returns to the window printed from.

#include "CaseName.h"
#include "CrashAnalysis.h"
#include "CrashDataForm.h"
#include "CrashForm.h"
#include "Forms.h"
#include "MainForm.h"
#include "ModalAnswer.h"
#include "PageSizeForm.h"
#include "PdfPages.h"
#include "QtCommonDialogs.h"
#include "RiskAnalysis.h"
#include "ViewFixture.h"
#include "YwindowControl.h"
#include "YwindowLibrary.h"
#include "Ytemplate.h"
#include "ZoomForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>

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
  void PrintOn(const PageSetUp& page, YwindowControl* chart, const QString& name, const QString& file) {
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
    EXPECT_GT(chart->Page().PrinterHeight, printable.height() * 20 - 1440) << "less the heading lines";
    EXPECT_NEAR(chart->Page().PrinterLeftBorder, kMarginPoints * 20, 20) << "the preview's paper is the new one";
    EXPECT_NEAR(chart->Page().PrinterTopBorder, kMarginPoints * 20, 20);
    const QString shown = QStringLiteral("%1-%2").arg(name, QLatin1String(page.name));
    SaveScreenshot(QStringLiteral("preview-%1.png").arg(shown));
    QPushButton* reduce = Preview()->Button(PageSizeForm::ReduceToFit);
    (reduce->isEnabled() ? reduce : Preview()->Button(PageSizeForm::CenterOnPage))->click();
    EXPECT_EQ(Preview(), nullptr);
    if (const QByteArray dir = qgetenv("PRAXEL_SCREENSHOTS"); !dir.isEmpty()) {
      const QString kept = QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("printed-%1.pdf").arg(shown));
      QFile::remove(kept);
      QFile::copy(file, kept);
    }
  }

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
