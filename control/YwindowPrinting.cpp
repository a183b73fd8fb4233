// The control's printing and print preview.

#include "ErrTrap.h"
#include "GrobDrawing.h"
#include "Guard.h"
#include "PageHeadings.h"
#include "PainterCanvas.h"
#include "PrintJob.h"
#include "Printer.h"
#include "Rounding.h"
#include "RuntimeError.h"
#include "TextMeasure.h"
#include "YwindowControl.h"

#include <QDateTime>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

using ErrTrap::Guard;
using ErrTrap::Guarded;

namespace {

// A canvas on the whole page of the open print job, in the printer's twips and the printer's font.
Ywindow::PainterCanvas PrinterCanvas(Ywindow::PrintJob& job, const QFont& font) {
  job.Painter().setClipping(false);
  job.Painter().setFont(font);
  return Ywindow::PainterCanvas(job.Painter(), job.TwipsPerDot(), job.TwipsPerDot(), true);
}

// What a print job is doing, should memory run out on the way.
QString Printing() { return QStringLiteral("print the chart"); }

}  // namespace

void YwindowControl::GetPageStats(int& PassPrinterWidth, int& PassPrinterHeight, int& PassLeftBorder,
                                  int& PassTopBorder, int& PassXpixels, int& PassYpixels, int& FixedRows,
                                  int& FixedCols) {
  Guard guard(QStringLiteral("YwindowControl:GetPageStats"));
  // The page as it is set up now: it may have changed since the chart was laid out, and a window
  // that is not laid out again for a new page prints and previews on the new one all the same.
  guard([&] { page_ = Ywindow::CurrentPageMetrics(font_, Ywindow::CurrentPrinter()); });
  guard([&] {
    PassPrinterWidth = page_.PrinterWidth;
    PassPrinterHeight = page_.PrinterHeight;
    PassLeftBorder = page_.PrinterLeftBorder;
    PassTopBorder = page_.PrinterTopBorder;
  });
  guard([&] {
    PassXpixels = grobs_.Xpixels();
    PassYpixels = grobs_.Ypixels();
  });
  guard([&] {
    FixedRows = grid_.FixedRows();
    FixedCols = grid_.FixedCols();
  });
  // The next piece is the first of a new job: page 1.
  guard([&] { pageNumber_ = 0; });
}

void YwindowControl::PrintPiece(bool NewPage, float PassMagnification, const QString& TopHeading,
                                const QString& BottomHeading, int X1, int Y1, int X2, int Y2, int X3, int Y3) {
  // Memory that runs out on the way is told as what it stopped, as for a copy.
  const ErrTrap::Doing doing(Printing());
  Guard guard(QStringLiteral("YwindowControl:PrintPiece"));
  if (pageNumber_ == 0) {
    // The job's first piece sets the printer's font for all its pages: the control's, at the
    // magnified size rounded to a whole point.
    guard([&] {
      printerFont_ = font_;
      const float size = std::floor(Measure().FontSize() * PassMagnification + 0.5f);
      printerFont_.setPointSize(std::max(1, static_cast<int>(size)));
    });
    guard([&] {
      pageNumber_ = 1;
      printedKey_.Begin(grobs_, gridObjects_, [this](int index) { return InKeyRow(index); });
    });
  } else if (NewPage) {
    guard([&] { ++pageNumber_; });
    guard([&] {
      if (printJob_->Active()) printJob_->NewPage();
    });
  }
  // The job opens at its first piece (and at the first piece after EndDoc). A printer that
  // cannot be opened has been reported, and the piece is not printed.
  guard([&] { printJob_->Begin(Ywindow::CurrentPrinter()); });
  if (!printJob_->Active()) return;
  guard([&] {
    Ywindow::PainterCanvas printer = PrinterCanvas(*printJob_, printerFont_);
    Ywindow::PrintPageHeadings(printer, page_, pageNumber_, TopHeading, BottomHeading,
                               Ywindow::FooterDateTime(QDateTime::currentDateTime()));
  });
  guard([&] {
    Ywindow::PainterCanvas printer = PrinterCanvas(*printJob_, printerFont_);
    Ywindow::ViewWindow view;
    view.ViewX1 = X1;
    view.ViewY1 = Y1;
    view.ViewX2 = X2;
    view.ViewY2 = Y2;
    view.CanvasLeft = X3;
    view.CanvasTop = praxel::ToLong(Y3 + 2 * printer.TextHeight(QStringLiteral("X")));
    view.Magnification = PassMagnification;
    const QList<int> colPos = grid_.ColPositions();
    view.LeftBetweenCells = colPos.contains(X1);
    view.RightBetweenCells = colPos.contains(X2);
    // A piece of one column from its left edge, which ends inside the column because the column
    // is too wide for the page, is that column narrowed to the page: its texts are cut at the
    // page's edge. Elsewhere a text that the piece's edge cuts is printed whole.
    const auto nextEdge = std::upper_bound(colPos.cbegin(), colPos.cend(), X1);
    const bool partOfOneColumn =
        view.LeftBetweenCells && !view.RightBetweenCells && nextEdge != colPos.cend() && *nextEdge > X2;
    view.CellsEndAtWindow =
        partOfOneColumn && X3 + static_cast<double>(*nextEdge - X1) * PassMagnification > page_.PrinterWidth;
    // Pages are cut between rows, or through a row too tall for a page: either way no page shows
    // the rest of a block its top or bottom edge cuts, so a text that would cross the edge is kept
    // inside the block's part on this page, clear of the headings above and the paper below.
    view.RowsEndAtWindow = true;
    // Lines and boxes stop at the window's edges; a text or mark that overlaps it is printed
    // whole, a grid text in its block's part on this piece (month labels on every page across).
    // The key is no heading: the heading columns that start it are printed on every page, but
    // each of its parts is printed once a job, whole and on the paper (PrintedKey). A cell's text
    // is cut to its cell by the printer's letters, not the screen's: from its whole line.
    Ywindow::RedrawAllGrobs(
        grobs_, printer, view, remapColors_, 0, -1, {},
        [&](int index) { return printedKey_.Contains(index) ? Ywindow::MeetingGrob::Skipped : Ywindow::MeetingGrob::Clipped; },
        [&](int index) { return Ywindow::WholeLine(grid_, grobs_, gridTextSources_, index); });
    if (grid_.Rows() > 0) {
      printedKey_.PrintOn(grobs_, printer, view, page_.PrinterWidth, grid_.RowPos(grid_.Rows() - 1), remapColors_);
    }
  });
}

void YwindowControl::EndDoc() {
  const ErrTrap::Doing doing(Printing());
  Guarded(QStringLiteral("YwindowControl:EndDoc"), [&] { printJob_->End(); });
}

void YwindowControl::AbandonDoc() {
  Guarded(QStringLiteral("YwindowControl:AbandonDoc"), [&] { printJob_->Abandon(); });
}

bool YwindowControl::InKeyRow(int index) const {
  // The host's own objects that lie wholly in the last row: its key, the today line's label.
  if (!keyRow_ || index < gridObjects_ || grid_.Rows() == 0) return false;
  const Ywindow::Grob& grob = grobs_.At(index);
  return std::min(grob.Y1, grob.Y2) >= grid_.RowPos(grid_.Rows() - 1);
}

void YwindowControl::PaintPreview(QPainter* TheForm, int LeftBorder, int TopBorder, float PassMagnification) {
  const ErrTrap::Doing doing(QStringLiteral("show the print preview"));
  Guarded(QStringLiteral("YwindowControl:PaintPreview"), [&] {
    if (TheForm == nullptr || TheForm->device() == nullptr) {
      throw praxel::RuntimeError(91, QStringLiteral("Object variable or With block variable not set"));
    }
    const QPaintDevice* surface = TheForm->device();
    // Not the printer: the colours stay as they are.
    Ywindow::PainterCanvas preview(*TheForm, 1440.0 / surface->logicalDpiX(), 1440.0 / surface->logicalDpiY());
    Ywindow::ViewWindow view;
    view.ViewX2 = grobs_.Xpixels();
    view.ViewY2 = grobs_.Ypixels();
    view.CanvasLeft = LeftBorder;
    view.CanvasTop = TopBorder;
    view.Magnification = PassMagnification;
    Ywindow::RedrawAllGrobs(grobs_, preview, view, false);
  });
}
