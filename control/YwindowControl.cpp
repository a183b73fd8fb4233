/*
 * Hosts a grid view, a scrolling picture, a key picture and a date scaling panel, and drives them
 * through a layout protocol that the host calls in order. Reset clears the grid and the axis.
 * AddColumn, AddRow, AddDateGrid and FixTop build the layout. LayoutComplete then fixes the frozen
 * area, adds the key row and fits the widths. After that it either asks the host for another pass
 * with a coarser scale (RedoLayout), or merges cells and rebuilds the graphic objects
 * (RedoGraphics). Refresh places, shows and paints the children for the current style. Most entry
 * points run their steps under ErrTrap guards named after the routine, so a failing step is
 * reported and the following steps still run. Positions and sizes are in twips, converted to
 * pixels through Pixels.
 */
#include "YwindowControl.h"

#include "ColumnWidths.h"
#include "ControlGeometry.h"
#include "FontMeasure.h"
#include "GridColumns.h"
#include "GridMerging.h"
#include "GridView.h"
#include "Guard.h"
#include "PaintBreaks.h"
#include "PictureBox.h"
#include "PrintJob.h"
#include "Printer.h"
#include "Prompter.h"
#include "Rounding.h"
#include "RuntimeError.h"
#include "ScalingPanel.h"
#include "ShortDate.h"
#include "TextLines.h"
#include "WmfCanvas.h"

#include <QApplication>
#include <QFontInfo>
#include <QPalette>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <optional>

using ErrTrap::Guard;
using ErrTrap::Guarded;
using ErrTrap::Handler;

namespace {

// Column widths are polled four times a second; Reset starts or stops the polling.
constexpr int kWidthWatchMilliseconds = 250;

// A guarded procedure of one step that returns a value; `initial` when the step fails and the
// user ignores the failure.
template <class T, class Body>
T GuardedValue(const QString& location, T initial, Body&& body) {
  // result is set before the body runs, so a body that fails before returning leaves `initial` as
  // the result.
  T result = initial;
  Guarded(location, [&] { result = body(); });
  return result;
}

// Whole-number division of twips, failing like the platform's on a zero divisor.
int IntegerDivide(double dividend, int divisor) {
  // The zero check comes before the division, so, for example, a zero row height raises the
  // platform's error instead of crashing. The dividend goes through ToLong and is then divided
  // with C++ integer division, which truncates: 3000 twips over 240-twip rows gives 12.
  if (divisor == 0) throw praxel::RuntimeError(praxel::errDivisionByZero, QStringLiteral("Division by zero"));
  return praxel::ToLong(dividend) / divisor;
}

// The day number of a date box's text; the platform's type-mismatch error when it holds no date.
double DateOfText(const QString& text) {
  const std::optional<double> day = praxel::ParseShortDate(text);
  // The error is thrown so that the guard around the caller reports it; the axis keeps its old
  // date.
  if (!day) throw praxel::RuntimeError(praxel::errTypeMismatch, QStringLiteral("Type mismatch"));
  return *day;
}

}  // namespace

YwindowControl::YwindowControl(QWidget* parent)
    : QWidget(parent),
      gridView_(new Ywindow::GridView(grid_, grobs_, hiddenCols_, this)),
      scrollPicture_(new Ywindow::PictureBox(Qt::white, this)),
      keyPicture_(new Ywindow::PictureBox(palette().color(QPalette::Base), this)),
      scalingPanel_(new Ywindow::ScalingPanel(this)),
      widthChangeTimer_(new QTimer(this)) {
  // PrintJob's destructor abandons any job still open, so the job goes with the control.
  printJob_ = std::make_unique<Ywindow::PrintJob>();
  gridView_->setObjectName(QStringLiteral("Grid"));
  scrollPicture_->setObjectName(QStringLiteral("ScrollPicture"));
  keyPicture_->setObjectName(QStringLiteral("KeyPicture"));
  // Both pictures stay hidden until Refresh places and paints them.
  scrollPicture_->hide();
  keyPicture_->hide();
  // A graphics-only host follows the pointer over its drawing, buttons down or not.
  scrollPicture_->setMouseTracking(true);
  connect(gridView_, &Ywindow::GridView::Scrolled, this, [this] { Grid_Scroll(); });
  connect(gridView_, &Ywindow::GridView::Pressed, this,
          [this](int button, int shift, QPointF at) { Grid_MouseDown(button, shift, at.x(), at.y()); });
  connect(gridView_, &Ywindow::GridView::DoubleClicked, this, [this] { Grid_DblClick(); });
  connect(scrollPicture_, &Ywindow::PictureBox::Pressed, this,
          [this](int button, int shift, QPointF at) { ScrollPicture_MouseDown(button, shift, at.x(), at.y()); });
  connect(scrollPicture_, &Ywindow::PictureBox::Moved, this,
          [this](int button, int shift, QPointF at) { ScrollPicture_MouseMove(button, shift, at.x(), at.y()); });
  connect(scrollPicture_, &Ywindow::PictureBox::Released, this,
          [this](int button, int shift, QPointF at) { ScrollPicture_MouseUp(button, shift, at.x(), at.y()); });
  widthChangeTimer_->setInterval(kWidthWatchMilliseconds);
  connect(widthChangeTimer_, &QTimer::timeout, this, [this] { WidthChangeTimer_Timer(); });
  connect(scalingPanel_, &Ywindow::ScalingPanel::EarliestTextChanged, this, [this] { EarliestText_Change(); });
  connect(scalingPanel_, &Ywindow::ScalingPanel::LatestTextChanged, this, [this] { LatestText_Change(); });
  connect(scalingPanel_, &Ywindow::ScalingPanel::OptionSelected, this,
          [this](int index) { ScalingOption_Click(index); });

  // Never smaller than four scroll bars across and down.
  const int minimum = 4 * style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  // At 17 pixels a scroll bar, the control is never smaller than 68 pixels square.
  setMinimumSize(minimum, minimum);

  QFont font = QApplication::font();
  // Rounded to a whole point size as floor(x + 0.5), as SetFont and the printer font round: 8.5
  // points becomes 9 and 8.4 becomes 8.
  font.setPointSize(static_cast<int>(std::floor(QFontInfo(font).pointSizeF() + 0.5)));
  // ApplyFont must come before Style. Style runs Refresh, which measures text through measure_,
  // and measure_ only exists once ApplyFont has run.
  ApplyFont(font);
  // A new control takes the default style, as reading an empty property bag does.
  Style(ywDateGrid);
}

// Defined here, where the types held by unique_ptr are complete, as their deleters need.
YwindowControl::~YwindowControl() = default;

// ---------------------------------------------------------------------------------------------
// The layout protocol

void YwindowControl::Reset() {
  Guard guard(QStringLiteral("YwindowControl:Reset"));
  // From now on Refresh no longer fills the placeholder, and SetFont asks the host for a new
  // layout.
  guard([&] { layoutStarted_ = true; });
  guard([&] {
    grid_.SetRows(0);
    grid_.SetCols(0);
    axis_.ForgetColumns();
    hiddenCols_.StartLayout();
    headerRows_ = 0;
    lockedCols_ = 0;
    keyRow_ = false;
  });
  // The grid stays hidden until Refresh shows the finished layout.
  guard([&] { gridView_->hide(); });
  guard([&] {
    scrollPicture_->hide();
    keyPicture_->hide();
  });
  guard([&] {
    if (style_ == ywGraphicsOnly) {
      widthChangeTimer_->stop();
    } else {
      // QTimer::start restarts a timer that is already running, so each layout gets a full
      // interval before the first look.
      widthChangeTimer_->start();
    }
  });
  // The page is measured at every layout, so a printer or page set up since the last one counts in
  // NeedsCoarserScale and AddDateGrid.
  guard([&] { page_ = Ywindow::CurrentPageMetrics(font_, Ywindow::CurrentPrinter()); });
}

void YwindowControl::FixTop(bool CenterDateGrid) {
  Guard guard(QStringLiteral("YwindowControl:FixTop"));
  // Every row added so far becomes a header row, so this must be called after the header rows and
  // before the body rows.
  guard([&] { headerRows_ = grid_.Rows(); });
  if (!CenterDateGrid) return;
  guard([&] {
    // Columns from 2 onward are centred in every row; columns 0 and 1 keep their own alignment.
    for (int col = 2; col < grid_.Cols(); ++col) {
      for (int row = 0; row < grid_.Rows(); ++row) grid_.SetCellAlignment(row, col, Ywindow::kAlignCentreCentre);
    }
  });
}

void YwindowControl::LayoutComplete(int LockedCols, int KeySize) {
  Guard guard(QStringLiteral("YwindowControl:LayoutComplete"));
  guard([&] {
    lockedCols_ = LockedCols;
    // lockedCols_ keeps the host's value even when no column would be left to scroll; in that case
    // FixedCols stays as it was. For example, 3 locked columns out of 3 changes nothing.
    if (lockedCols_ < grid_.Cols()) grid_.SetFixedCols(lockedCols_);
  });
  guard([&] {
    if (headerRows_ < grid_.Rows()) grid_.SetFixedRows(headerRows_);
  });
  guard([&] { CopyHeadingsDown(); });
  if (KeySize > 0) {
    guard([&] { AddRow(); });
    // The new last row is the key row: its first cell holds KeySize carriage returns, 3 for a
    // KeySize of 3.
    guard([&] { CellText(grid_.Rows() - 1, 0, QString(KeySize, QLatin1Char('\r'))); });
    guard([&] { keyRow_ = true; });
  }
  guard([&] { AutoFit(); });
  bool coarser = false;
  // This is measured after AutoFit, because it compares the fitted grid's right edge with the
  // printable width.
  guard([&] { coarser = NeedsCoarserScale(); });
  if (coarser) {
    // The host lays the chart out again inside this call; that pass finishes the work.
    guard([&] { emit RedoLayout(); });
    // AutoMerge and the graphics are skipped here; the nested layout pass runs them.
    return;
  }
  guard([&] { AutoMerge(); });
  guard([&] { SendRedoGraphics(); });
}

void YwindowControl::CopyHeadingsDown() {
  // A heading stands in every header row of its column, so that it merges into one tall heading;
  // the date columns have their own header texts.
  for (int col = 0; col < grid_.Cols(); ++col) {
    if (grid_.WidthMemory(col) < 0) continue;
    // The text of row 0 is copied to rows 1 through headerRows_ - 1. With one header row or none,
    // nothing is copied.
    for (int row = 1; row < headerRows_; ++row) grid_.SetText(row, col, grid_.Text(0, col));
  }
}

bool YwindowControl::NeedsCoarserScale() const {
  // True only for the date grid on Automatic (option 0), at a scale finer than 90 days a column,
  // when the grid is wider than the printable page. For example, 40 columns of 400 twips make
  // 16000, which exceeds 11520. A scale of 90 days never asks again, so the nested layouts end
  // there at the latest.
  return style_ == ywDateGrid && axis_.DaysPerColumn < 90 && page_.PrinterWidth < grid_.ColPos(grid_.Cols()) &&
         scalingPanel_->IsSelected(0);
}

void YwindowControl::SendRedoGraphics() {
  Guard guard(QStringLiteral("YwindowControl:SendRedoGraphics"));
  guard([&] {
    grobs_.Clear();
    // The grid's own text and line objects are rebuilt at the start of grobs_, and gridObjects_
    // counts them. The host's objects, drawn during RedoGraphics, follow after them.
    gridObjects_ = 0;
    gridTextSources_.clear();
  });
  guard([&] { DrawGridText(); });
  guard([&] { DrawGridLines(); });
  guard([&] {
    gridObjects_ = grobs_.Count();
    gridView_->SetGridObjects(gridObjects_, gridTextSources_);
  });
  // This is emitted last, once the grid objects and their count are in place.
  guard([&] { emit RedoGraphics(); });
}

void YwindowControl::AutoFit() {
  Guarded(QStringLiteral("YwindowControl:AutoFit"), [&] { Ywindow::AutoFit(grid_, Measure(), style_, headerRows_); });
}

void YwindowControl::DrawGridText() {
  Guarded(QStringLiteral("YwindowControl:DrawGridText"),
          [&] { Ywindow::DrawGridText(grid_, Measure(), grobs_, &gridTextSources_); });
}

void YwindowControl::DrawGridLines() {
  Guarded(QStringLiteral("YwindowControl:DrawGridLines"), [&] { Ywindow::DrawGridLines(grid_, style_, grobs_); });
}

void YwindowControl::Refresh() {
  Guard guard(QStringLiteral("YwindowControl:Refresh"));
  guard([&] { RepositionGrid(); });
  if (!layoutStarted_) guard([&] { FillPlaceholder(); });
  // Graphics-only cells follow the drawing only once a host has laid it out; before that the
  // placeholder stands.
  if (style_ == ywGraphicsOnly && layoutStarted_) guard([&] { FillGraphicsCells(); });
  guard([&] { FitFixedArea(); });
  // The panel is shown only for the date grid, while its geometry is set by RepositionGrid for
  // every style.
  guard([&] { scalingPanel_->setVisible(style_ == ywDateGrid); });
  guard([&] {
    gridView_->show();
    gridView_->update();
  });
  guard([&] { UpdateGridScrollBars(); });
  if (style_ == ywTextOnly) {
    guard([&] { scrollPicture_->hide(); });
  } else {
    guard([&] { RepositionScrollPicture(); });
    guard([&] { PaintScrollPicture(); });
  }
  if (style_ == ywDateGrid) {
    // The key is placed from the scroll picture's rectangle, so it must come after
    // RepositionScrollPicture.
    guard([&] { RepositionKeyPicture(); });
    guard([&] { PaintKeyPicture(); });
  } else {
    guard([&] { keyPicture_->hide(); });
  }
  guard([&] { KeepScrollDuringDrag(); });
}

void YwindowControl::SetFont(QWidget* TheForm) {
  Guard guard(QStringLiteral("YwindowControl:SetFont"));
  // The copy starts from the current font, so every attribute not set below stays as it was.
  QFont font = font_;
  guard([&] {
    if (TheForm == nullptr) {
      // When this step fails, font is still a copy of font_, and ApplyFont below keeps the same
      // measure.
      throw praxel::RuntimeError(91, QStringLiteral("Object variable or With block variable not set"));
    }
    const QFont wanted = TheForm->font();
    font.setFamily(wanted.family());
    font.setPointSize(static_cast<int>(std::floor(QFontInfo(wanted).pointSizeF() + 0.5)));
    font.setBold(wanted.bold());
    font.setItalic(wanted.italic());
  });
  guard([&] { ApplyFont(font); });
  // Before any layout only the font changes; no new layout is asked for.
  if (!layoutStarted_) return;
  guard([&] {
    if (style_ == ywTextOnly) AutoFit();
  });
  guard([&] {
    // The widths change with the font: the automatic scale is chosen afresh, from the finest.
    if (scalingPanel_->IsSelected(0)) axis_.DaysPerColumn = 0;
    emit RedoLayout();
  });
}

int YwindowControl::Style() const { return style_; }

void YwindowControl::Style(int NewStyle) {
  Guard guard(QStringLiteral("YwindowControl:Style [Property Let]"));
  // The style is stored even when the Refresh that follows fails.
  guard([&] { style_ = NewStyle; });
  guard([&] { Refresh(); });
}

// ---------------------------------------------------------------------------------------------
// The grid

void YwindowControl::AddColumn(const QString& Heading, int Alignment) {
  Guarded(QStringLiteral("YwindowControl:AddColumn"), [&] {
    // The column's index is the count before it is added: the first column is 0.
    const bool hiddenByUser = hiddenCols_.Added(grid_.Cols(), Heading);
    Ywindow::AddColumn(grid_, Heading, Alignment, hiddenByUser, Measure());
  });
}

void YwindowControl::AddRow(int InsertBefore) {
  Guarded(QStringLiteral("YwindowControl:AddRow"), [&] {
    // 0 appends a row at the end; any other value inserts before that row. So a row can never be
    // inserted before row 0.
    if (InsertBefore != 0) {
      grid_.InsertRow(InsertBefore);
    } else {
      grid_.SetRows(grid_.Rows() + 1);
    }
  });
}

void YwindowControl::DeleteRow(int Row) {
  Guard guard(QStringLiteral("YwindowControl:DeleteRow"));
  guard([&] {
    for (int col = 0; col < grid_.Cols(); ++col) grid_.SetText(Row, col, QString());
  });
  guard([&] { grid_.RemoveRow(Row); });
}

int YwindowControl::Rows() { return grid_.Rows(); }

int YwindowControl::Cols() { return grid_.Cols(); }

QString YwindowControl::CellText(int Row, int Col) {
  return GuardedValue(QStringLiteral("YwindowControl:CellText [Property Get]"), QString(),
                      [&] { return Ywindow::TrimSpaces(grid_.Text(Row, Col)); });
}

void YwindowControl::CellText(int Row, int Col, const QString& NewText) {
  Guarded(QStringLiteral("YwindowControl:CellText [Property Let]"),
          [&] { grid_.SetText(Row, Col, Ywindow::TrimSpaces(NewText)); });
}

int YwindowControl::CellBackColor(int Row, int Col) {
  return GuardedValue(QStringLiteral("YwindowControl:CellBackColor [Property Get]"), 0,
                      [&] { return grid_.CellBackColor(Row, Col); });
}

void YwindowControl::CellBackColor(int Row, int Col, int NewColor) {
  Guarded(QStringLiteral("YwindowControl:CellBackColor [Property Let]"),
          [&] { grid_.SetCellBackColor(Row, Col, NewColor); });
}

bool YwindowControl::CellFontBold(int Row, int Col) {
  return GuardedValue(QStringLiteral("YwindowControl:CellFontBold [Property Get]"), false,
                      [&] { return grid_.CellBold(Row, Col); });
}

void YwindowControl::CellFontBold(int Row, int Col, bool NewFlag) {
  Guarded(QStringLiteral("YwindowControl:CellFontBold [Property Let]"), [&] { grid_.SetCellBold(Row, Col, NewFlag); });
}

bool YwindowControl::CellFontItalic(int Row, int Col) {
  return GuardedValue(QStringLiteral("YwindowControl:CellFontItalic [Property Get]"), false,
                      [&] { return grid_.CellItalic(Row, Col); });
}

void YwindowControl::CellFontItalic(int Row, int Col, bool NewFlag) {
  Guarded(QStringLiteral("YwindowControl:CellFontItalic [Property Let]"),
          [&] { grid_.SetCellItalic(Row, Col, NewFlag); });
}

int YwindowControl::CellWidth() {
  // Before any column exists, the width a new column gets.
  return GuardedValue(QStringLiteral("YwindowControl:CellWidth [Property Get]"), 0,
                      [&] { return grid_.Cols() == 0 ? grid_.DefaultColWidth() : grid_.ColWidth(0); });
}

int YwindowControl::CellHeight() {
  // This is row 0's height, or, before any row exists, the default that ApplyFont set.
  return GuardedValue(QStringLiteral("YwindowControl:CellHeight [Property Get]"), 0,
                      [&] { return grid_.Rows() == 0 ? grid_.DefaultRowHeight() : grid_.RowHeight(0); });
}

int YwindowControl::ColPos(int Col) {
  return GuardedValue(QStringLiteral("YwindowControl:ColPos [Property Get]"), 0, [&] { return grid_.ColPos(Col); });
}

int YwindowControl::RowPos(int Row) {
  return GuardedValue(QStringLiteral("YwindowControl:RowPos [Property Get]"), 0, [&] { return grid_.RowPos(Row); });
}

int YwindowControl::ScreenColPos(int Col) {
  return GuardedValue(QStringLiteral("YwindowControl:ScreenColPos"), 0, [&] { return grid_.ScreenColPos(Col); });
}

int YwindowControl::ScreenRowPos(int Row) {
  return GuardedValue(QStringLiteral("YwindowControl:ScreenRowPos"), 0, [&] { return grid_.ScreenRowPos(Row); });
}

void YwindowControl::GridToolTip(const QString& NewText) {
  Guarded(QStringLiteral("YwindowControl:GridToolTip [Property Let]"), [&] { gridView_->setToolTip(NewText); });
}

int YwindowControl::FirstGraphicRow() { return axis_.FirstGraphicRow(); }

void YwindowControl::AutoMerge() {
  Guarded(QStringLiteral("YwindowControl:AutoMerge"), [&] { Ywindow::AutoMerge(grid_, headerRows_, style_); });
}

void YwindowControl::FindBorder(int Row, int Col, int& Row1, int& Col1, int& Row2, int& Col2) {
  Guarded(QStringLiteral("YwindowControl:FindBorder"), [&] {
    const Ywindow::MergeBlock block = Ywindow::FindBorder(grid_, Row, Col);
    Row1 = block.Row1;
    Col1 = block.Col1;
    Row2 = block.Row2;
    Col2 = block.Col2;
  });
}

// ---------------------------------------------------------------------------------------------
// The date axis

void YwindowControl::SetDateRange(double EarliestDate, double LatestDate) {
  Guard guard(QStringLiteral("YwindowControl:SetDateRange"));
  guard([&] { scalingPanel_->SetEarliestText(praxel::ShortDateText(std::floor(EarliestDate))); });
  // The earliest date is rounded down and the latest up to whole days, since -floor(-x) is ceil.
  // So 45000.25 becomes 45000, and 45010.25 becomes 45011.
  guard([&] { scalingPanel_->SetLatestText(praxel::ShortDateText(-std::floor(-LatestDate))); });
  // Setting the texts above calls TurnOffScalingOptions only when a text changes; this call covers
  // equal texts. With every option unselected, Select(0) is always a change and so always reports.
  guard([&] { TurnOffScalingOptions(); });
  // Selecting Automatic checks the dates and raises RedoLayout: the host's first layout.
  guard([&] { scalingPanel_->Select(0); });
}

void YwindowControl::GetDateRange(double& PassEarliest, double& PassLatest) {
  PassEarliest = axis_.Earliest;
  PassLatest = axis_.Latest;
}

void YwindowControl::AddDateGrid() {
  Guard guard(QStringLiteral("YwindowControl:AddDateGrid"));
  guard([&] {
    axis_.Earliest = DateOfText(scalingPanel_->EarliestText());
    // A box that holds no date raises a type mismatch, and the axis keeps the dates it had.
    axis_.Latest = DateOfText(scalingPanel_->LatestText());
  });
  guard([&] {
    axis_.ChooseScale(scalingPanel_->SelectedOption(), Measure().TextWidth(QStringLiteral(" Wed ")),
                      page_.PrinterWidth);
  });
  guard([&] { axis_.LabelColumns(grid_, Measure(), Pixels().x); });
  // Without centring, every row the date grid has added becomes a header row.
  guard([&] { FixTop(false); });
}

int YwindowControl::DateToX(double TheDate) {
  return GuardedValue(QStringLiteral("YwindowControl:DateToX"), 0, [&] { return axis_.DateToX(TheDate, grid_); });
}

void YwindowControl::AddTodayLine(double TodayLine, int Color) {
  Guarded(QStringLiteral("YwindowControl:AddTodayLine"),
          [&] { axis_.AddTodayLine(grobs_, grid_, Measure(), TodayLine, Color); });
}

void YwindowControl::TurnOffScalingOptions() {
  Guarded(QStringLiteral("YwindowControl:TurnOffScalingOptions"), [&] {
    scalingPanel_->UnselectAll();
    // A DaysPerColumn of 0 lets the next automatic choice start again.
    axis_.DaysPerColumn = 0;
  });
}

void YwindowControl::EarliestText_Change() {
  // Any edit, typed or set, unselects every option. A new range is laid out only once an option is
  // chosen again.
  Guarded(Handler(QStringLiteral("YwindowControl:EarliestText_Change")), [&] { TurnOffScalingOptions(); });
}

void YwindowControl::LatestText_Change() {
  Guarded(Handler(QStringLiteral("YwindowControl:LatestText_Change")), [&] { TurnOffScalingOptions(); });
}

void YwindowControl::ScalingOption_Click(int Index) {
  Guard guard(Handler(QStringLiteral("YwindowControl:ScalingOption_Click")));
  bool go = false;
  // go stays false when reading the panel fails, and each later step runs only while go holds.
  guard([&] { go = scalingPanel_->IsSelected(Index); });
  // A refused date unselects the option and no layout follows.
  const auto refuse = [&](const QString& message) {
    praxel::CurrentPrompter().MsgBox(message, praxel::MsgOkOnly, QString());
    // Unselecting fires toggled(false), which OnToggled ignores, so no second report follows.
    scalingPanel_->Unselect(Index);
    go = false;
  };
  std::optional<double> earliest;
  std::optional<double> latest;
  if (go) {
    guard([&] {
      const QString text = scalingPanel_->EarliestText();
      earliest = praxel::ParseShortDate(text);
      if (!earliest) refuse(QLatin1Char('"') + text + QStringLiteral("\" is not a valid date"));
    });
  }
  if (go) {
    guard([&] {
      const QString text = scalingPanel_->LatestText();
      latest = praxel::ParseShortDate(text);
      if (!latest) refuse(QLatin1Char('"') + text + QStringLiteral("\" is not a valid date"));
    });
  }
  // A refused range is not kept: the chart on screen and its next redraw stay on the range laid out.
  if (go && earliest && latest) {
    guard([&] {
      // Equal dates are refused as well: the earliest date must come strictly before the latest.
      if (*earliest >= *latest) {
        refuse(praxel::ShortDateText(*earliest) + QStringLiteral(" >= ") + praxel::ShortDateText(*latest));
      }
    });
  }
  if (!go || !earliest || !latest || guard.Left()) return;
  guard([&] {
    axis_.Earliest = *earliest;
    axis_.Latest = *latest;
    // The scale is chosen afresh in the layout the host runs on RedoLayout.
    axis_.DaysPerColumn = 0;
    emit RedoLayout();
  });
}

// ---------------------------------------------------------------------------------------------
// Graphic objects

void YwindowControl::XLine(int X1, int Y1, int X2, int Y2, int Color, int Thickness) {
  Guarded(QStringLiteral("YwindowControl:XLine"), [&] { grobs_.XLine(X1, Y1, X2, Y2, Color, Thickness); });
}

void YwindowControl::Box(int X1, int Y1, int X2, int Y2, int BorderColor, int FillColor, int FillStyle) {
  Guarded(QStringLiteral("YwindowControl:Box"), [&] { grobs_.Box(X1, Y1, X2, Y2, BorderColor, FillColor, FillStyle); });
}

void YwindowControl::Triangle(int X1, int Y1, int X2, int Y2, int BorderColor, int FillColor, int Direction) {
  Guarded(QStringLiteral("YwindowControl:Triangle"),
          [&] { grobs_.Triangle(X1, Y1, X2, Y2, BorderColor, FillColor, Direction); });
}

void YwindowControl::Oval(int X1, int Y1, int X2, int Y2, int BorderColor, int FillColor) {
  Guarded(QStringLiteral("YwindowControl:Oval"), [&] { grobs_.Oval(X1, Y1, X2, Y2, BorderColor, FillColor); });
}

void YwindowControl::DrawText(int X, int Y, const QString& Text, int Alignment, int Color, int MaxWidth) {
  Guarded(QStringLiteral("YwindowControl:DrawText"),
          [&] { grobs_.DrawText(Measure(), X, Y, Text, Alignment, Color, MaxWidth); });
}

bool YwindowControl::RemapColors() const { return remapColors_; }

void YwindowControl::RemapColors(bool HowSet) { remapColors_ = HowSet; }

// ---------------------------------------------------------------------------------------------
// Refresh steps: where the grid and the pictures go, and what the pictures show

void YwindowControl::RepositionGrid() {
  // The grid starts right of the scaling panel, which takes the room its font and texts need.
  const Ywindow::TwipsRect panel = Ywindow::ScalingPanelRect(scalingPanel_->sizeHint(), Pixels());
  scalingPanel_->setGeometry(Ywindow::PixelRect(panel, Pixels()));
  // Only the date grid leaves room for the panel; every other style puts the grid at the left
  // edge.
  gridLeft_ = style_ == ywDateGrid ? panel.left + panel.width + Ywindow::kScalingPanelMargin : 0;
  gridTop_ = 0;
  gridView_->setGeometry(Ywindow::PixelRect(GridRect(), Pixels()));
}

void YwindowControl::FillPlaceholder() {
  // Before any host has laid the control out, the grid looks like a chart.
  const Ywindow::TwipsRect area = GridRect();
  grid_.SetRows(0);
  grid_.SetCols(0);
  // Row 0 and column 0 must exist before their sizes can be read below.
  grid_.SetRows(1);
  grid_.SetCols(1);
  // Two extra rows and columns fill past the area's edges. For example, 3000 twips over 240-twip
  // rows gives 12 + 2 = 14 rows.
  int rows = IntegerDivide(area.height, grid_.RowHeight(0)) + 2;
  const int cols = IntegerDivide(area.width, grid_.ColWidth(0)) + 2;
  // The date grid takes five rows fewer, at least one, and makes the last row six rows tall: 14
  // rows become 9.
  if (style_ == ywDateGrid) rows = std::max(rows - 5, 1);
  grid_.SetRows(rows);
  grid_.SetCols(cols);
  if (style_ == ywDateGrid) grid_.SetRowHeight(rows - 1, 6 * grid_.RowHeight(0));
  const bool graphicsOnly = style_ == ywGraphicsOnly;
  // The min keeps the fixed counts within the rows and columns that exist.
  grid_.SetFixedRows(graphicsOnly ? 0 : std::min(1, grid_.Rows()));
  grid_.SetFixedCols(graphicsOnly ? 0 : std::min(2, grid_.Cols()));
  grid_.SetText(0, 0, QStringLiteral("Ywindow"));

  grobs_.Clear();
  gridTextSources_.clear();
  Ywindow::DrawGridText(grid_, Measure(), grobs_, &gridTextSources_);
  Ywindow::DrawGridLines(grid_, style_, grobs_);
  // This does what SendRedoGraphics does but raises no RedoGraphics, since no host has laid the
  // control out.
  gridObjects_ = grobs_.Count();
  gridView_->SetGridObjects(gridObjects_, gridTextSources_);
}

void YwindowControl::FillGraphicsCells() {
  // Plain cells as large as the drawing, so that the grid's scroll bars scroll it. The drawing
  // surface ends where the cells end, and a line on the drawing's last twips, a pixel wide, lands
  // on the pixel that twip rounds to: the cells reach a pixel further, or a box at the bottom or
  // right would lose its edge.
  if (grid_.Rows() == 0 || grid_.Cols() == 0) {
    grid_.SetRows(1);
    grid_.SetCols(1);
  }
  const Ywindow::PixelSize pixel = Pixels();
  // For example, with Ypixels() at 4800, pixel.y at 15 and rows 240 tall: 4815 / 240 = 20, plus 1
  // makes 21 rows.
  grid_.SetRows(IntegerDivide(grobs_.Ypixels() + praxel::ToLong(pixel.y), grid_.RowHeight(0)) + 1);
  grid_.SetCols(IntegerDivide(grobs_.Xpixels() + praxel::ToLong(pixel.x), grid_.ColWidth(0)) + 1);
  for (int row = 0; row < grid_.Rows(); ++row) {
    // The letters repeat every 26 rows, so rows 0 and 26 both start with A.
    const QChar letter(QLatin1Char('A').unicode() + row % 26);
    for (int col = 0; col < grid_.Cols(); ++col) grid_.SetText(row, col, letter + QString::number(col));
  }
}

void YwindowControl::FitFixedArea() {
  // Fixed columns and rows that leave no room to scroll are let go, while LockedCols and
  // HeaderRows keep their values for the next layout.
  const Ywindow::TwipsRect area = GridRect();
  const Ywindow::ScrollBarSize bars = ScrollBars();
  // With an area 5000 twips wide and bars of 255 twips, the fixed columns must end by 4490. Each
  // pass lets go of the last fixed column until they fit or none is left.
  while (grid_.FixedCols() >= 1 && grid_.ColPos(grid_.FixedCols()) > area.width - 2 * bars.vertical) {
    grid_.SetFixedCols(grid_.FixedCols() - 1);
  }
  while (grid_.FixedRows() >= 1 && grid_.RowPos(grid_.FixedRows()) > area.height - 2 * bars.horizontal) {
    grid_.SetFixedRows(grid_.FixedRows() - 1);
  }
}

void YwindowControl::RepositionScrollPicture() {
  const Ywindow::TwipsRect picture = Ywindow::ScrollPictureRect(grid_, GridRect(), Pixels(), ScrollBars());
  scrollPictureLeft_ = picture.left;
  scrollPictureTop_ = picture.top;
  scrollPictureWidth_ = picture.width;
  scrollPictureHeight_ = picture.height;
  scrollPicture_->setGeometry(Ywindow::PixelRect(picture, Pixels()));
}

void YwindowControl::PaintScrollPicture() {
  // The picture is hidden first, so one with no size stays hidden.
  scrollPicture_->hide();
  // Scrolling cells without width or height leave nothing to show.
  if (scrollPictureWidth_ <= 0 || scrollPictureHeight_ <= 0) return;
  const Ywindow::TwipsRect picture{scrollPictureLeft_, scrollPictureTop_, scrollPictureWidth_, scrollPictureHeight_};
  scrollView_ = Ywindow::ScrollPictureView(grid_, picture, Pixels());
  scrollPicture_->Render(grobs_, scrollView_, font_, Pixels());
  scrollPicture_->show();
}

void YwindowControl::RepositionKeyPicture() {
  keyPicture_->hide();
  const Ywindow::TwipsRect picture{scrollPictureLeft_, scrollPictureTop_, scrollPictureWidth_, scrollPictureHeight_};
  keyPlacement_ = Ywindow::KeyPicturePlacement(grid_, GridRect(), picture, Pixels());
  // Without a placement the geometry is left as it was; the picture is already hidden.
  if (keyPlacement_) keyPicture_->setGeometry(keyPlacement_->pixels);
}

void YwindowControl::PaintKeyPicture() {
  keyPicture_->hide();
  // A key without room stays hidden.
  if (!keyPlacement_) return;
  keyPicture_->Render(grobs_, keyPlacement_->view, font_, Pixels());
  keyPicture_->show();
}

// ---------------------------------------------------------------------------------------------
// Handlers

void YwindowControl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  UserControl_Resize();
}

void YwindowControl::UserControl_Resize() {
  Guarded(Handler(QStringLiteral("YwindowControl:UserControl_Resize")), [&] { Refresh(); });
}

void YwindowControl::WidthChangeTimer_Timer() {
  Guard guard(Handler(QStringLiteral("YwindowControl:WidthChangeTimer_Timer")));
  // Not in a break of a rebuild: the grid is half made. The next tick looks again.
  if (Ywindow::PaintBreaks::Active()) return;
  Ywindow::WidthWatch found = Ywindow::WidthWatch::kNothing;
  // The grid is measured at the current pixel width; only a change found there leads to a rebuild
  // below.
  guard([&] { found = Ywindow::WatchColumnWidths(grid_, Pixels().x, hiddenCols_); });
  // A pinned column put back: the drawing stands, but the grid on screen still shows the width
  // it was dragged to.
  if (found == Ywindow::WidthWatch::kSnappedBack) guard([&] { gridView_->update(); });
  if (found != Ywindow::WidthWatch::kChanged) return;
  // Row heights are settled before the grid's objects are rebuilt from the grid.
  guard([&] { ExpandRowsIfNeeded(); });
  guard([&] { SendRedoGraphics(); });
}

void YwindowControl::ExpandRowsIfNeeded() {
  Guarded(QStringLiteral("YwindowControl:ExpandRowsIfNeeded"), [&] { Ywindow::ExpandRowsIfNeeded(grid_, Measure()); });
}

// ---------------------------------------------------------------------------------------------
// Measures

Ywindow::PixelSize YwindowControl::Pixels() const { return {1440.0 / logicalDpiX(), 1440.0 / logicalDpiY()}; }

Ywindow::ScrollBarSize YwindowControl::ScrollBars() const {
  const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  // At 96 dpi a pixel is 15 twips, so a 17-pixel bar is 255 twips.
  return {extent * Pixels().x, extent * Pixels().y};
}

Ywindow::TwipsRect YwindowControl::GridRect() const {
  // A control too small for the grid leaves it without size rather than failing.
  const Ywindow::PixelSize pixel = Pixels();
  // A control too small for the grid gives zero width or height rather than a negative one.
  return {gridLeft_, gridTop_, std::max(0.0, width() * pixel.x - gridLeft_),
          std::max(0.0, height() * pixel.y - gridTop_)};
}

const Ywindow::TextMeasure& YwindowControl::Measure() const { return *measure_; }

void YwindowControl::ApplyFont(const QFont& font) {
  // The same font keeps its measure, and with it the widths measured so far.
  if (measure_ == nullptr || font != font_) measure_ = std::make_unique<Ywindow::FontMeasure>(font, this);
  font_ = font;
  const Ywindow::PixelSize pixel = Pixels();
  // A new column is 64 pixels wide, 960 twips at 96 dpi. A new row is the height of "X" plus four
  // pixels.
  grid_.SetDefaultSizes(praxel::ToLong(64 * pixel.x),
                        praxel::ToLong(measure_->TextHeight(QStringLiteral("X")) + 4 * pixel.y));
  gridView_->SetCellFont(font_);
}
