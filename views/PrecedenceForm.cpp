/*
 * Draws a precedence diagram of solved slices in the chart control, with a frame at the left
 * holding box-style radio buttons and a units combo. Each click on an option, or a units change
 * while the window is visible, runs a layout pass. The pass picks the slices to show, gives each a
 * column one past its furthest shown predecessor, sizes boxes from text metrics and the printer
 * page, then places each column's boxes around the diagram's middle row. The slice fields Count,
 * Col and Row carry state between these steps, and Count of zero marks a slice not shown.
 */
#include "PrecedenceForm.h"

#include "Common.h"
#include "DateRoom.h"
#include "FormHelpers.h"
#include "Guard.h"
#include "Rounding.h"
#include "ShortDate.h"
#include "SliceOrder.h"
#include "Yproject.h"
#include "Yslice.h"
#include "Ytask.h"
#include "YwindowControl.h"
#include "ZoomList.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kGraphicsOnly = 1;
constexpr int kFrameLeftTwips = 120;
constexpr int kFrameWidthTwips = 1812;

// Every cell has room for this time of day in the user's time format, a blank on either side:
// room for any elapsed time, and the least a cell of dates gets.
constexpr double kCellSizingTime = (12 * 3600 + 34 * 60 + 56) / 86400.0;

}  // namespace

PrecedenceForm::PrecedenceForm(QWidget* parent)
    : ChartView({QStringLiteral("Precedence"), QStringLiteral("GraphicsPrecedenceMenu"), 40,
                 ClosesOnNewProject | RestartsOnNewSolution, QStringLiteral("precedence diagram")},
                parent),
      styleFrame_(new QGroupBox(QStringLiteral("Style"), this)),
      unitsCombo_(new QComboBox(styleFrame_)) {
  setObjectName(QStringLiteral("PrecedenceForm"));
  setWindowTitle(QStringLiteral("Precedence Diagram"));
  setProperty("HelpKey", QStringLiteral("Precedence diagram"));
  Chart()->Style(kGraphicsOnly);

  styleFrame_->setObjectName(QStringLiteral("StyleFrame"));
  auto* column = new QVBoxLayout(styleFrame_);
  // The captions' order must match BoxStyle's values, because Style() casts the index of the
  // checked button to BoxStyle.
  const QStringList captions = {QStringLiteral("Numeric index"), QStringLiteral("Elapsed time"),
                                QStringLiteral("Date only"), QStringLiteral("Date and time")};
  for (int index = 0; index < captions.size(); ++index) {
    auto* option = new QRadioButton(captions.at(index), styleFrame_);
    option->setObjectName(QStringLiteral("StyleOption%1").arg(index));
    column->addWidget(option);
    styleOptions_.append(option);
    connect(option, &QRadioButton::clicked, this, [this] {
      ErrTrap::Guarded(ErrTrap::Handler(Location("StyleOption_Click")), [&] { RedoLayout(); });
    });
  }
  // Style() also falls back to NumericIndex when no option is checked.
  styleOptions_.first()->setChecked(true);
  unitsCombo_->setObjectName(QStringLiteral("UnitsCombo"));
  unitsCombo_->addItems({QStringLiteral("minutes"), QStringLiteral("hours"), QStringLiteral("days"),
                         QStringLiteral("weeks"), QStringLiteral("months")});
  unitsCombo_->setCurrentText(QStringLiteral("days"));
  column->addSpacing(8);
  column->addWidget(unitsCombo_);
  column->addStretch();
  // Setting "days" above comes before this connection: only the user's choices lay out again, and
  // only once the window is shown.
  connect(unitsCombo_, &QComboBox::currentIndexChanged, this, [this] {
    ErrTrap::Guarded(ErrTrap::Handler(Location("UnitsCombo_Click")), [&] {
      if (isVisible()) RedoLayout();
    });
  });

  connect(Chart(), &YwindowControl::MouseDown, this, [this](int, int, float x, float y) {
    ErrTrap::Guarded(ErrTrap::Handler(Location("Ywindow_MouseDown")), [&] { Ywindow_MouseDown(x, y); });
  });
  connect(Chart(), &YwindowControl::MouseMove, this, [this](int, int, float, float y) {
    ErrTrap::Guarded(ErrTrap::Handler(Location("Ywindow_MouseMove")), [&] { Ywindow_MouseMove(y); });
  });
  connect(Chart(), &YwindowControl::MouseUp, this, [this](int, int, float, float) {
    ErrTrap::Guarded(ErrTrap::Handler(Location("Ywindow_MouseUp")), [&] { Ywindow_MouseUp(); });
  });
}

bool PrecedenceForm::StartAllowed() { return Common::ThisProject() != nullptr; }

QString PrecedenceForm::Caption() const { return QStringLiteral("Precedence diagram for ") + Common::GetPageHeader(); }

QRect PrecedenceForm::StyleFrameRect() const {
  // The same twip margin serves as both left and top, each converted with its own axis's twips per
  // pixel.
  const int left = praxel::ToLong(kFrameLeftTwips / TwipsPerPixelX());
  const int top = praxel::ToLong(kFrameLeftTwips / TwipsPerPixelY());
  const QSize wanted = styleFrame_->sizeHint();
  // The frame is at least the fixed twip width in pixels, and wider if its contents want more.
  return {left, top, std::max(praxel::ToLong(kFrameWidthTwips / TwipsPerPixelX()), wanted.width()), wanted.height()};
}

QRect PrecedenceForm::ChartArea() const {
  // The style frame keeps its place at the left; the control takes the rest of the window.
  const QRect frame = StyleFrameRect();
  // This leaves the same margin to the right of the frame as to its left: a frame at left 8 with
  // width 120 puts the chart at 136.
  const int left = 2 * frame.left() + frame.width();
  // On a window narrower than the frame, the chart's width clamps to 0 rather than going negative.
  return {left, 0, std::max(0, width() - left), height()};
}

void PrecedenceForm::resizeEvent(QResizeEvent* event) {
  styleFrame_->setGeometry(StyleFrameRect());
  ChartView::resizeEvent(event);
}

PrecedenceForm::BoxStyle PrecedenceForm::Style() const {
  for (int index = 0; index < styleOptions_.size(); ++index) {
    if (styleOptions_.at(index)->isChecked()) return static_cast<BoxStyle>(index);
  }
  return NumericIndex;
}

// ---------------------------------------------------------------------------------------------
// The layout pass

void PrecedenceForm::RedoLayout() {
  // The order matters. ComputeBoxDimensions needs otherProjects_ from BuildIncludeList, and
  // AssignPositions needs diagramRows_, columnSizes_ and each slice's Col.
  ShowBuilding();
  Chart()->Reset();
  // Any drag belongs to the boxes of the last layout.
  EndDrag();
  BuildIncludeList();
  ComputeBoxDimensions();
  AssignPositions();
  ClearStatus();
  Chart()->LayoutComplete(0, 0);
}

bool PrecedenceForm::SliceInThisProject(const Yslice* slice) {
  const Yproject* thisProject = Common::ThisProject();
  const Yproject* project = slice->Task != nullptr ? slice->Task->Project() : nullptr;
  // A damaged file may make a project its own ancestor: the walk ends after every project.
  for (int steps = 0; project != nullptr && steps <= Common::Projects().Count(); ++steps) {
    if (project == thisProject) return true;
    project = project->Parent();
  }
  return false;
}

bool PrecedenceForm::IncludeSlice(const Yslice* slice) {
  // A slice from another project is still shown if any of its predecessors or successors belongs
  // to this project.
  if (SliceInThisProject(slice)) return true;
  const auto inThisProject = [](const Yslice* other) { return SliceInThisProject(other); };
  return std::any_of(slice->BackwardList.begin(), slice->BackwardList.end(), inThisProject) ||
         std::any_of(slice->ForwardList.begin(), slice->ForwardList.end(), inThisProject);
}

void PrecedenceForm::BuildIncludeList() {
  columnSizes_.clear();
  diagramRows_ = 0;
  otherProjects_ = false;
  includeList_.clear();
  const Yproject* thisProject = Common::ThisProject();
  for (Yslice* slice : Solve::SliceList()) {
    // Count and Col are reset for every slice, so a skipped slice keeps Count 0. Later steps read
    // Count 0 as "not shown".
    slice->Count = 0;
    slice->Col = 0;
    if (slice->Task == nullptr || slice->Task->Subproject() != nullptr) continue;
    if (!IncludeSlice(slice)) continue;
    includeList_.append(slice);
    // Count is the slice's 1-based place in includeList_.
    slice->Count = static_cast<int>(includeList_.size());
    if (slice->Task->Project() != thisProject) otherProjects_ = true;
    int column = 0;
    for (const Yslice* predecessor : slice->BackwardList) {
      // Only predecessors already shown in this pass count. With shown predecessors in columns 0
      // and 2, the slice goes in column 3.
      if (predecessor->Count >= 1) column = std::max(column, predecessor->Col + 1);
    }
    slice->Col = column;
    // columnSizes_ grows with zeros up to this column. diagramRows_ keeps the size of the tallest
    // column so far.
    if (columnSizes_.size() <= column) columnSizes_.resize(column + 1, 0);
    ++columnSizes_[column];
    diagramRows_ = std::max(diagramRows_, columnSizes_.at(column));
  }
  sliceGeneration_ = Solve::SliceGeneration();
  // Elapsed times count from the first shown slice that has a start; without one, from day 0.
  originDate_ = 0.0;
  for (const Yslice* slice : includeList_) {
    // An EarlyStart of exactly 0.0 is taken as "no start".
    if (slice->EarlyStart == 0.0) continue;
    originDate_ = slice->EarlyStart;
    break;
  }
}

void PrecedenceForm::ComputeBoxDimensions() {
  const double x = TextWidth(QStringLiteral("X"));
  const BoxStyle style = Style();
  if (style == NumericIndex) {
    boxLines_ = 1;
    boxColumns_ = 1;
    boxGap_ = praxel::ToLong(3 * x);
  } else {
    // A box has three lines, one more when slices of other projects are shown, and two more for
    // date and time. DateAndTime with other projects therefore gives 6.
    boxLines_ = (otherProjects_ ? 4 : 3) + (style == DateAndTime ? 2 : 0);
    boxColumns_ = 3;
    boxGap_ = praxel::ToLong(6 * x);
  }
  lineHeight_ = praxel::ToLong(1.25 * TextHeight(QStringLiteral("X")));
  boxHeight_ = boxLines_ * lineHeight_;
  // A box is three cells wide. A cell is one "X" for numeric index, otherwise the widest of the
  // sample texts.
  boxWidth_ = praxel::ToLong(3 * (style == NumericIndex ? x : CellWidth(style)));
  int printerWidth = 0, printerHeight = 0, left = 0, top = 0, xpixels = 0, ypixels = 0, fixedRows = 0, fixedCols = 0;
  Chart()->GetPageStats(printerWidth, printerHeight, left, top, xpixels, ypixels, fixedRows, fixedCols);
  // The gap is refitted so that whole boxes fill the printable width made of whole cells.
  boxGap_ = FitGapToPage(printerWidth, Chart()->CellWidth(), boxWidth_, boxGap_);
}

double PrecedenceForm::CellWidth(BoxStyle style) const {
  // A cell of dates also has room for the widest date of the user's format, and for the widest
  // time of day when it shows the time too: month names and the marks before and after noon
  // differ in width.
  const praxel::TextWidth width = [this](const QString& text) { return TextWidth(text); };
  QStringList texts = {Common::LongTimeOfDay(kCellSizingTime)};
  if (style == DateOnly || style == DateAndTime) {
    texts.append(praxel::WidestText(praxel::DaysOfEachMonth(), praxel::ShortDateText, width));
  }
  if (style == DateAndTime) texts.append(praxel::WidestText(praxel::TimesOfEachHour(), Common::LongTimeOfDay, width));
  double widest = 0;
  // Each text is measured with a blank on either side.
  for (const QString& text : texts) widest = std::max(widest, TextWidth(QLatin1Char(' ') + text + QLatin1Char(' ')));
  return widest;
}

int PrecedenceForm::FitGapToPage(int printerWidth, int cellWidth, int boxWidth, int boxGap) {
  // A zero or negative width would divide by zero or mean nothing, so the gap stays as computed.
  if (printerWidth <= 0 || cellWidth <= 0 || boxWidth + boxGap <= 0) return boxGap;
  // For example, a printer width of 1000 and a cell width of 30 give 990. Boxes of 100 with a gap
  // of 20 then fit 8 times, and the new gap is (990 - 800) / 8 = 23.75 before ToLong.
  const qint64 cells = static_cast<qint64>(printerWidth / cellWidth) * cellWidth;
  const qint64 boxes = cells / (boxWidth + boxGap);
  if (boxes <= 0) return boxGap;
  return praxel::ToLong(static_cast<double>(cells - boxes * boxWidth) / static_cast<double>(boxes));
}

void PrecedenceForm::AssignPositions() {
  // Boxes stand two rows apart, so n boxes need 2n - 1 rows, and the diagram never has fewer than
  // 5. A tallest column of 4 gives 7 rows.
  diagramRows_ = std::max(2 * diagramRows_ - 1, 5);
  QList<QList<Yslice*>> columns(columnSizes_.size());
  // Columns are assigned left to right. A shown predecessor always has a lower Col, so its Row is
  // set before its successors read it.
  for (Yslice* slice : includeList_) columns[slice->Col].append(slice);
  for (const QList<Yslice*>& column : columns) AssignThisColumn(column);
}

void PrecedenceForm::AssignThisColumn(const QList<Yslice*>& column) const {
  // Each box wants the average row of its shown predecessors; that decides only the order, top
  // to bottom (ties in the column's order). The boxes stand two rows apart as a block centred on
  // the diagram's middle row.
  struct Wanted {
    Yslice* slice;
    double row;
  };
  QList<Wanted> wanted;
  wanted.reserve(column.size());
  for (Yslice* slice : column) {
    double sum = 0;
    int shown = 0;
    for (const Yslice* predecessor : slice->BackwardList) {
      if (predecessor->Count < 1) continue;
      sum += predecessor->Row;
      ++shown;
    }
    // A slice without shown predecessors wants row 0 and so sorts to the top.
    wanted.append({slice, shown > 0 ? sum / shown : 0.0});
  }
  std::stable_sort(wanted.begin(), wanted.end(), [](const Wanted& a, const Wanted& b) { return a.row < b.row; });
  // With 7 rows and 3 boxes, the first row is 8 / 2 - 3 = 1, giving rows 1, 3 and 5 around middle
  // row 3. With 4 boxes the rows are 0, 2, 4 and 6.
  int row = (diagramRows_ + 1) / 2 - static_cast<int>(column.size());
  for (const Wanted& entry : wanted) {
    entry.slice->Row = row;
    row += 2;
  }
}

// The layout matches the slices only while the solver's generation is unchanged since
// BuildIncludeList.
bool PrecedenceForm::SlicesCurrent() const { return sliceGeneration_ == Solve::SliceGeneration(); }

void PrecedenceForm::ForgetSlices() {
  // Dropping the lists and any drag leaves no pointers to slices of an older solution.
  includeList_.clear();
  columnSizes_.clear();
  EndDrag();
}

int PrecedenceForm::GetX(int column) const {
  // A quarter gap forms the left margin, and each column steps by a box plus a gap. With a box of
  // 100 and a gap of 24, column 2 starts at 6 + 248 = 254.
  return praxel::ToLong(boxGap_ / 4.0 + static_cast<double>(column) * (boxWidth_ + boxGap_));
}

// Rows step by one box height. Since boxes are two rows apart, one box height of space lies
// between boxes in a column.
int PrecedenceForm::GetY(int row) const { return praxel::ToLong(boxHeight_ / 4.0 + static_cast<double>(row) * boxHeight_); }
