/*
 * Edits one shift: its name, four multipliers and a day pattern painted into a table of hour rows
 * and five-minute columns. StartAdd or StartModify sets shift_, and LoadData copies it into the
 * boxes and into pattern_. Mouse presses and drags on the table's viewport reach pattern_ through
 * eventFilter, and each call returns the cells to repaint. While a selection is pending, the code
 * buttons are live and Ok is off. Ok runs GatherData, which fills entry_ only when every field
 * passes; FinishAdd or FinishModify then writes entry_ into the shift through SaveData.
 */
#include "ShiftEntryForm.h"

#include "Check.h"
#include "Color.h"
#include "Common.h"
#include "EntryValues.h"
#include "Format.h"
#include "Forms.h"
#include "Guard.h"
#include "Pool.h"
#include "TreeDragDrop.h"
#include "Yshift.h"
#include "Ytemplate.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

// The four codes in the order of their buttons, with their captions and colours (&HBBGGRR).
struct Code {
  const char* letter;
  const char* caption;
  std::int32_t colour;
};
// A code's index here is also its button's index. The constructor names the buttons GroupCommand0
// to GroupCommand3 and fills groupCommand_ in this order, and GroupCommand_Click maps an index
// back to its letter.
constexpr std::array<Code, 4> kCodes{{{"N", "N = Normal", 0xC0FFC0},
                                      {"O", "O = Overtime", 0xC0C000},
                                      {"B", "B = Break", 0xC0C0FF},
                                      {"X", "X = Overload", 0x8080FF}}};

// A code no button writes (from a file made elsewhere), and an empty cell, on light grey: white
// is for picked cells only.
constexpr std::int32_t kOtherCodeColour = 0xE0E0E0;
// Used both for picked cells and for the Cancel button while a selection is pending, so Cancel
// looks like the cells it would release.
constexpr std::int32_t kPickedColour = 0xFFFFFF;

// The pixels a cell takes beyond its text.
constexpr int kCellPadding = 8;

// Compares the cell text with each known letter in turn; any text that matches none of them gets
// kOtherCodeColour.
QColor CodeColour(const QString& code) {
  for (const Code& known : kCodes) {
    if (code == QLatin1String(known.letter)) return praxel::ColorFromLong(known.colour);
  }
  return praxel::ColorFromLong(kOtherCodeColour);
}

// A button in a colour of its own; disabled, its caption stays readable on it.
QString BackgroundStyle(const QColor& colour) {
  // Used for the code buttons in their own colours and for Cancel in white; ShowSelectionPending
  // clears Cancel's style by setting an empty sheet.
  return QStringLiteral("QPushButton { background-color: %1; } QPushButton:disabled { color: #606060; }")
      .arg(colour.name());
}

// A plan file keeps a single-precision multiplier to 7 significant digits: what a typed one
// becomes there, and so when the plan is opened again.
float AsSaved(float multiplier) { return QString::number(double(multiplier), 'g', 7).toFloat(); }

}  // namespace

// The initialiser list builds all five boxes before the body runs. The code buttons are made
// disabled, and ShowSelectionPending(false) at the end sets the idle state, because nothing can be
// picked until the grid sees a press.
ShiftEntryForm::ShiftEntryForm(QWidget* parent)
    : EntryForm(QStringLiteral("Shift Entry"), QStringLiteral("ShiftEntryForm"), parent),
      shiftNameText_(NewTextBox(QStringLiteral("ShiftNameText"), false)),
      burdenedMultiplierText_(NewTextBox(QStringLiteral("BurdenedMultiplierText"), false)),
      overtimeMultiplierText_(NewTextBox(QStringLiteral("OvertimeMultiplierText"), false)),
      offDayMultiplierText_(NewTextBox(QStringLiteral("OffDayMultiplierText"), false)),
      holidayMultiplierText_(NewTextBox(QStringLiteral("HolidayMultiplierText"), false)) {
  auto* boxes = new QGridLayout;
  int row = 0;
  const auto addRow = [&](const QString& label, QLineEdit* box) {
    auto* caption = new QLabel(label, this);
    caption->setBuddy(box);
    boxes->addWidget(caption, row, 0);
    boxes->addWidget(box, row, 1);
    ++row;
  };
  addRow(QStringLiteral("Shift name"), shiftNameText_);
  addRow(QStringLiteral("Burdened multiplier"), burdenedMultiplierText_);
  addRow(QStringLiteral("Overtime multiplier"), overtimeMultiplierText_);
  addRow(QStringLiteral("Off day multiplier"), offDayMultiplierText_);
  addRow(QStringLiteral("Holiday multiplier"), holidayMultiplierText_);

  // "N = Normal" and "B = Break" side by side, then "O = Overtime" and "X = Overload".
  auto* codes = new QGridLayout;
  // Holds {row, column} for each code index. Index 1 (O) sits at row 1 column 0 and index 2 (B) at
  // row 0 column 1, which puts N and B on the top row.
  constexpr std::array<std::array<int, 2>, 4> kPlaces{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
  for (int index = 0; index < int(kCodes.size()); ++index) {
    auto* button = new QPushButton(QString::fromLatin1(kCodes[index].caption), this);
    button->setObjectName(QStringLiteral("GroupCommand%1").arg(index));
    // Keeps a code button from becoming the dialog's default button when it takes the focus.
    button->setAutoDefault(false);
    button->setStyleSheet(BackgroundStyle(praxel::ColorFromLong(kCodes[index].colour)));
    button->setEnabled(false);
    // index is captured by value, so each button reports its own position in kCodes.
    connect(button, &QPushButton::clicked, this, [this, index] { GroupCommand_Click(index); });
    codes->addWidget(button, kPlaces[index][0], kPlaces[index][1]);
    groupCommand_[index] = button;
  }

  auto* buttons = new QHBoxLayout;
  auto* panel = new QVBoxLayout;
  panel->addLayout(boxes);
  panel->addSpacing(8);
  panel->addLayout(codes);
  panel->addStretch(1);
  panel->addLayout(buttons);

  // Until this line grid_ is null, and eventFilter tests for that before comparing watched with
  // the grid's viewport.
  grid_ = new QTableWidget(this);
  grid_->setObjectName(QStringLiteral("Grid"));
  BuildGrid();
  auto* fields = new QHBoxLayout;
  fields->addLayout(panel);
  fields->addSpacing(8);
  fields->addWidget(grid_, 0, Qt::AlignTop);
  SetFields(fields, buttons);
  // The code buttons read by rows, as they stand.
  QList<QWidget*> order = {shiftNameText_, burdenedMultiplierText_, overtimeMultiplierText_, offDayMultiplierText_,
                           holidayMultiplierText_};
  // A row-by-row walk of codes gives N, B, O, X, which is the order on screen rather than the
  // order of kCodes. Every position is filled, so itemAtPosition returns a widget for each one.
  for (int codeRow = 0; codeRow < codes->rowCount(); ++codeRow) {
    for (int column = 0; column < codes->columnCount(); ++column) {
      order.append(codes->itemAtPosition(codeRow, column)->widget());
    }
  }
  SetTabOrder(order);
  ShowSelectionPending(false);
}

// Sizes follow the font. The data columns fit " 000 ", the two label columns fit " 12pm ", and
// rows fit the font's height plus 2. Every row and column must be sized before the final
// setFixedSize, which reads the header lengths that those sizes add up to.
void ShiftEntryForm::BuildGrid() {
  ErrTrap::Guarded(Location(QStringLiteral("BuildGrid")), [&] {
    // The grid's own small font, which its cells are measured in.
    QFont small(QStringLiteral("Small Fonts"));
    small.setStyleHint(QFont::SansSerif);
    small.setPixelSize(10);
    grid_->setFont(small);
    const QFontMetrics metrics(small);

    grid_->setRowCount(kRows);
    grid_->setColumnCount(kColumns);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The mouse paints codes here; nothing is edited, selected or scrolled the grid's own way.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->setAutoScroll(false);
    grid_->setTextElideMode(Qt::ElideNone);
    // The viewport, not the table, receives mouse events. eventFilter consumes its presses and
    // moves, so the table's own handling never sees them.
    grid_->viewport()->installEventFilter(this);

    // Each measured text, with room for the cell's own margins.
    const int cellWidth = metrics.horizontalAdvance(QStringLiteral(" 000 ")) + kCellPadding;
    const int labelWidth = metrics.horizontalAdvance(QStringLiteral(" 12pm ")) + kCellPadding;
    const int rowHeight = metrics.height() + 2;
    // The style's smallest sections would be larger than the small font needs.
    grid_->horizontalHeader()->setMinimumSectionSize(cellWidth);
    grid_->verticalHeader()->setMinimumSectionSize(rowHeight);
    for (int column = 0; column < kColumns; ++column) {
      // Column 0 and the last column hold hour labels and take labelWidth; every five-minute
      // column between them takes cellWidth.
      grid_->setColumnWidth(column, column == 0 || column == kColumns - 1 ? labelWidth : cellWidth);
    }
    for (int gridRow = 0; gridRow < kRows; ++gridRow) grid_->setRowHeight(gridRow, rowHeight);

    // The labels stand on the fixed cells' colour: minutes along the top, hours down both sides.
    const QColor fixedColour = palette().color(QPalette::Button);
    const auto label = [&](int gridRow, int column, const QString& text) {
      auto* item = new QTableWidgetItem(text);
      item->setBackground(fixedColour);
      item->setTextAlignment(Qt::AlignCenter);
      grid_->setItem(gridRow, column, item);
    };
    // The two corner cells are empty but still carry the fixed colour.
    label(0, 0, QString());
    label(0, kColumns - 1, QString());
    for (int column = 1; column < kColumns - 1; ++column) {
      // Column c shows 5 times (c - 1) minutes, zero-padded to two digits. Column 1 reads ":00",
      // column 2 reads ":05", and with 12 cells per hour column 12 reads ":55".
      label(0, column, QStringLiteral(":%1").arg(5 * (column - 1), 2, 10, QLatin1Char('0')));
    }
    // Hour h is grid row h + 1 because row 0 holds the minutes. The data items start empty and
    // UpdateCell fills them later. UpdateCell reads them without a null check, so every cell must
    // be created here.
    for (int hour = 0; hour < ShiftPattern::kHours; ++hour) {
      label(hour + 1, 0, Common::FormatHour(hour, false));
      label(hour + 1, kColumns - 1, Common::FormatHour(hour, false));
      for (int column = 1; column < kColumns - 1; ++column) {
        auto* item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        grid_->setItem(hour + 1, column, item);
      }
    }
    // Sized to its cells and its frame, with nothing blank beside them.
    const int frame = 2 * grid_->frameWidth();
    // The hidden headers still hold the section sizes set above, so their lengths are the sums of
    // the column widths and of the row heights.
    grid_->setFixedSize(grid_->horizontalHeader()->length() + frame, grid_->verticalHeader()->length() + frame);
  });
}

// Row and column count from 1 because of the label row and column. With 12 cells per hour, row 3
// column 5 is cell 2*12 + 4 = 28; CellRow(28) = 28/12 + 1 = 3 and CellColumn(28) = 28%12 + 1 = 5.
int ShiftEntryForm::RowColToCell(int row, int column) {
  return (row - 1) * ShiftPattern::kCellsPerHour + (column - 1);
}

int ShiftEntryForm::CellRow(int cell) { return cell / ShiftPattern::kCellsPerHour + 1; }

int ShiftEntryForm::CellColumn(int cell) { return cell % ShiftPattern::kCellsPerHour + 1; }

void ShiftEntryForm::StartAdd() {
  ErrTrap::Guard guard(Location(QStringLiteral("StartAdd")));
  bool ready = false;
  guard([&] { ready = StartsWhen(Common::ThisTemplateSet); });
  // When StartsWhen returns false, the method stops before shift_ or any box is touched.
  if (!ready) return;
  // A new shift shows the model's standard day and multipliers; it joins the template on Ok.
  guard([&] {
    SetAdding(true);
    if (shift_ == nullptr) shift_ = Common::NewY<Yshift>(ytShift);
  });
  // LoadData reads shift_, so it must follow the step that sets it.
  guard([&] { LoadData(); });
  guard([&] { ShowEntryForm(); });
}

void ShiftEntryForm::StartModify() {
  ErrTrap::Guard guard(Location(QStringLiteral("StartModify")));
  guard([&] {
    SetAdding(false);
    shift_ = dynamic_cast<Yshift*>(Common::DragObject());
    // GatherData takes shift_->Template as the owner when modifying, so a shift without a template
    // is stopped here.
    TRAP_ASSERT(shift_ != nullptr && shift_->Template != nullptr, "the dialog modifies the shift of a shift node");
  });
  guard([&] { LoadData(); });
  guard([&] { ShowEntryForm(); });
}

void ShiftEntryForm::LoadData() {
  ErrTrap::Guard guard(Location(QStringLiteral("LoadData")));
  guard([&] {
    shiftNameText_->setText(shift_->ShiftName());
    // These ShowStored calls pair with GatherData's Typed checks: a box left as shown gives back
    // the stored value rather than its reread text.
    ShowStored(burdenedMultiplierText_, Common::FormatExactNumber(shift_->BurdenedMultiplier));
    ShowStored(overtimeMultiplierText_, Common::FormatExactNumber(shift_->OvertimeMultiplier));
    ShowStored(offDayMultiplierText_, Common::FormatExactNumber(shift_->OffDayMultiplier));
    // A number shows in the user's form, whichever form it was stored in; any other text as stored.
    const std::optional<double> holiday = shift_->HolidayMultiplierNumber();
    ShowStored(holidayMultiplierText_, holiday ? Common::FormatExactNumber(*holiday) : shift_->HolidayMultiplier);
  });
  guard([&] {
    for (int hour = 0; hour < ShiftPattern::kHours; ++hour) pattern_.SetHour(hour, shift_->Matrix(hour));
    for (int cell = 0; cell < ShiftPattern::kCells; ++cell) UpdateCell(cell);
  });
}

// The checks run in order: the name, a name clash, the three float multipliers, then the holiday
// multiplier. The first failure returns through Refuse with the offending box. entry_ is written
// only after every check passes, so the shift itself is never changed here.
bool ShiftEntryForm::GatherData() {
  ShiftEntry entry;
  entry.name = Common::TrimBlanks(shiftNameText_->text());
  if (entry.name.isEmpty()) {
    return Refuse(QStringLiteral("Name cannot be blank"), QStringLiteral("Missing Name"), shiftNameText_);
  }
  // A new shift joins the template active now; a shift keeps its own.
  entry.owner = Adding() ? Common::ThisTemplate() : shift_->Template;
  TRAP_ASSERT(entry.owner != nullptr, "the main window's lock keeps the active template while the dialog is open");
  // An empty refusal string means the name is accepted for the owner's shift list.
  if (const QString refusal = shift_->ShiftNameRefusal(*entry.owner, entry.name); !refusal.isEmpty()) {
    return Refuse(refusal, QStringLiteral("Shift Name In Use"), shiftNameText_);
  }
  // Each tuple holds the box, the place in entry that receives its value, the shift's stored value
  // and the name used in messages.
  const QList<std::tuple<QLineEdit*, float*, float, QString>> multipliers = {
      {burdenedMultiplierText_, &entry.burdenedMultiplier, shift_->BurdenedMultiplier,
       QStringLiteral("Burdened multiplier")},
      {overtimeMultiplierText_, &entry.overtimeMultiplier, shift_->OvertimeMultiplier,
       QStringLiteral("Overtime multiplier")},
      {offDayMultiplierText_, &entry.offDayMultiplier, shift_->OffDayMultiplier, QStringLiteral("Off day multiplier")}};
  const auto refuseMultiplier = [&](QLineEdit* box, const QString& name) {
    return Refuse(QStringLiteral("The %1 must be a number, such as %2.").arg(name, Common::FormatExactNumber(1.5)),
                  QStringLiteral("Invalid ") + name, box);
  };
  // Left as shown, a box keeps the stored multiplier; a typed one must be a number.
  for (const auto& [box, multiplier, stored, name] : multipliers) {
    *multiplier = stored;
    // The stored value was copied in just above, so an untouched box keeps it exactly, without a
    // round trip through text.
    if (!Typed(box)) continue;
    const std::optional<double> number = EntryValues::ReadNumber(box->text());
    if (!number) return refuseMultiplier(box, name);
    // The range test comes before the cast to float, because converting a double outside float's
    // range is undefined. The message quotes the float maximum in the form AsSaved keeps it.
    if (std::fabs(*number) > std::numeric_limits<float>::max()) {
      // The largest the plan file keeps as it is typed: the largest single to 7 significant digits.
      return Refuse(QStringLiteral("The %1 is too large: a multiplier is at most %2.")
                        .arg(name, Common::FormatExactNumber(AsSaved(std::numeric_limits<float>::max()))),
                    QStringLiteral("Invalid ") + name, box);
    }
    *multiplier = static_cast<float>(*number);
    // A float that changes when written to 7 significant digits and read back is refused. For
    // example, 1.23456789 becomes a float that prints as 1.234568, and that reads back as a
    // different float; 1.5 survives unchanged.
    if (const float saved = AsSaved(*multiplier); saved != *multiplier) {
      return Refuse(QStringLiteral("The %1 is kept to 7 significant digits: %2 would be saved as %3.")
                        .arg(name, box->text().trimmed(), Common::FormatExactNumber(saved)),
                    QStringLiteral("Invalid ") + name, box);
    }
  }
  // Left as shown, the stored text stays, whatever it holds; a new one must be a number.
  if (Typed(holidayMultiplierText_)) {
    // The holiday multiplier stays a double in entry and gets no float range or digit check. An
    // untouched box leaves it empty.
    entry.holidayMultiplier = EntryValues::ReadNumber(holidayMultiplierText_->text());
    if (!entry.holidayMultiplier) return refuseMultiplier(holidayMultiplierText_, QStringLiteral("Holiday multiplier"));
  }
  for (int hour = 0; hour < ShiftPattern::kHours; ++hour) entry.matrix[hour] = pattern_.Hour(hour);
  entry_ = entry;
  return true;
}

// The holiday multiplier is written only when entry holds one, so an untouched box leaves the
// stored text as it was. The owning template is marked dirty last.
void ShiftEntryForm::SaveData(const ShiftEntry& entry) {
  ErrTrap::Guarded(Location(QStringLiteral("SaveData")), [&] {
    shift_->SetShiftName(entry.name);
    shift_->BurdenedMultiplier = entry.burdenedMultiplier;
    shift_->OvertimeMultiplier = entry.overtimeMultiplier;
    shift_->OffDayMultiplier = entry.offDayMultiplier;
    if (entry.holidayMultiplier) shift_->SetHolidayMultiplierNumber(*entry.holidayMultiplier);
    for (int hour = 0; hour < ShiftPattern::kHours; ++hour) shift_->SetMatrix(hour, entry.matrix[hour]);
    entry.owner->SetDirty(true);
  });
}

void ShiftEntryForm::FinishAdd() {
  ErrTrap::Guard guard(Location(QStringLiteral("FinishAdd")));
  // Attached before it is named, so that the name enters it into the template's shift list.
  guard([&] { shift_->Template = entry_.owner; });
  guard([&] { SaveData(entry_); });
  guard([] { Forms::StartForm(QStringLiteral("TemplateTreeForm"), "Start"); });
  guard([&] { Close(); });
}

void ShiftEntryForm::FinishModify() {
  ErrTrap::Guard guard(Location(QStringLiteral("FinishModify")));
  guard([&] { SaveData(entry_); });
  guard([] { Forms::StartForm(QStringLiteral("TemplateTreeForm"), "Start"); });
  guard([&] { Close(); });
}

// Scans column boundaries in viewport coordinates, the same ones the mouse event carries, and
// returns the first five-minute column whose right edge lies beyond X. Any X left of column 2,
// including the hour label column, gives 1. Any X past column kCellsPerHour - 1, including the
// right label column, gives kCellsPerHour.
int ShiftEntryForm::FindCol(int X) const {
  for (int column = 1; column < ShiftPattern::kCellsPerHour; ++column) {
    if (X < grid_->columnViewportPosition(column + 1)) return column;
  }
  return ShiftPattern::kCellsPerHour;
}

// Works like FindCol down the rows: a point in the minutes header gives hour row 1, and anything
// below row kHours - 1 gives kHours.
int ShiftEntryForm::FindRow(int Y) const {
  for (int row = 1; row < ShiftPattern::kHours; ++row) {
    if (Y < grid_->rowViewportPosition(row + 1)) return row;
  }
  return ShiftPattern::kHours;
}

void ShiftEntryForm::UpdateCell(int cell) {
  QTableWidgetItem* item = grid_->item(CellRow(cell), CellColumn(cell));
  item->setText(pattern_.Code(cell));
  item->setBackground(pattern_.Selected(cell) ? praxel::ColorFromLong(kPickedColour) : CodeColour(pattern_.Code(cell)));
}

void ShiftEntryForm::UpdateCells(const QList<int>& cells) {
  // An empty list returns before the update flag is touched at all.
  if (cells.isEmpty()) return;
  // One repaint for the lot.
  grid_->setUpdatesEnabled(false);
  for (int cell : cells) UpdateCell(cell);
  grid_->setUpdatesEnabled(true);
}

void ShiftEntryForm::ReplaceSelectedCells(const QString& code) {
  ErrTrap::Guarded(Location(QStringLiteral("ReplaceSelectedCells")), [&] {
    // pattern_ returns the cells it changed, and only those are repainted. The pending state ends
    // whether or not any cell changed.
    UpdateCells(pattern_.ReplaceSelected(code));
    ShowSelectionPending(false);
  });
}

void ShiftEntryForm::ShowSelectionPending(bool pending) {
  for (QPushButton* button : groupCommand_) button->setEnabled(pending);
  // Ok stays disabled while cells are picked, so it cannot run while a selection is pending.
  OkCommand()->setEnabled(!pending);
  CancelCommand()->setStyleSheet(pending ? BackgroundStyle(praxel::ColorFromLong(kPickedColour)) : QString());
}

void ShiftEntryForm::Grid_MouseDown(int X, int Y) {
  ErrTrap::Guarded(ErrTrap::Handler(Location(QStringLiteral("Grid_MouseDown"))), [&] {
    const int row = FindRow(Y);
    const int column = FindCol(X);
    grid_->setCurrentCell(row, column);
    UpdateCells(pattern_.Press(RowColToCell(row, column)));
    // Every press turns the pending state on, even one that changed no cell.
    ShowSelectionPending(true);
  });
}

void ShiftEntryForm::Grid_MouseMove(Qt::MouseButtons Button, int X, int Y) {
  ErrTrap::Guarded(ErrTrap::Handler(Location(QStringLiteral("Grid_MouseMove"))), [&] {
    // Moves without the left button held are ignored, so a right or middle drag changes nothing.
    if (!(Button & Qt::LeftButton)) return;
    UpdateCells(pattern_.DragTo(RowColToCell(FindRow(Y), FindCol(X))));
  });
}

void ShiftEntryForm::GroupCommand_Click(int Index) {
  ErrTrap::Guarded(ErrTrap::Handler(Location(QStringLiteral("GroupCommand_Click"))), [&] {
    if (Index >= 0 && Index < int(kCodes.size())) ReplaceSelectedCells(QString::fromLatin1(kCodes[Index].letter));
  });
}

void ShiftEntryForm::CancelCommand_Click() {
  ErrTrap::Guarded(ErrTrap::Handler(Location(QStringLiteral("CancelCommand_Click"))), [&] {
    // ReplaceSelectedCells with an empty code ends the pending state, so the next Cancel reaches
    // Close.
    if (pattern_.SelectionPending()) {
      ReplaceSelectedCells(QString());
    } else {
      Close();
    }
  });
}

bool ShiftEntryForm::eventFilter(QObject* watched, QEvent* event) {
  if (grid_ != nullptr && watched == grid_->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      Grid_MouseDown(mouse->position().toPoint().x(), mouse->position().toPoint().y());
      // Returning true keeps the press from the table, so the table neither selects nor scrolls.
      return true;
    }
    if (event->type() == QEvent::MouseMove) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      Grid_MouseMove(mouse->buttons(), mouse->position().toPoint().x(), mouse->position().toPoint().y());
      return true;
    }
  }
  // Every other event, and every event of other objects, goes to EntryForm's filter.
  return EntryForm::eventFilter(watched, event);
}
