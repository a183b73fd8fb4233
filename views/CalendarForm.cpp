/*
 * Shows one year as twelve month grids and colours each day by the strongest kind of time found
 * for it. A day is a weekday or a weekend day, raised to the highest slot type booked with a task
 * on any included resource of any template. Start lays out the form through PrepareCalendar and
 * fills it through SetYear and BuildCalendar. A press on a day stores that day's OLE date in
 * selectedDay_, and a following double-click opens the zoom form for it.
 */
#include "CalendarForm.h"

#include "Color.h"
#include "CommonDialogService.h"
#include "Common.h"
#include "FormHelpers.h"
#include "FormHost.h"
#include "Guard.h"
#include "OleDate.h"
#include "ResourceCalendar.h"
#include "Yresource.h"
#include "Yslot.h"
#include "Ytemplate.h"

#include <QDate>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMetaObject>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The colour values are handed to praxel::ColorFromLong unchanged.
struct KindEntry {
  const char* label;
  int color;
};

// The legend, index 1 to 9; 3 to 9 are the kinds of time of booked slots.
const KindEntry kKinds[] = {{"Weekday", 0xFFFFFF}, {"Weekend", 0xE0E0E0}, {"Normal", 0xC0FFC0},
                          {"Off day", 0xFFFF00}, {"Overtime", 0xC0C000}, {"Holiday", 0x00FFFF},
                          {"Shutdown", 0xC0E0FF}, {"Unavailable", 0xFFC0FF}, {"Overload", 0x8080FF}};
// The highest kind: UpdateKeyType stops walking the slot chain once a day has reached it.
constexpr int kOverload = 9;
// Also the colour KindColor gives for kind 0 and for any kind outside 1 to 9.
constexpr int kOutsideMonth = 0x808080;
// Row 0 holds the day headings; rows 1 to 6 hold up to six weeks.
constexpr int kRows = 7;
constexpr int kCols = 7;

QColor Color(int value) { return praxel::ColorFromLong(value); }

// The strongest kind of time booked in a day's chain of slots, from the kind so far.
int UpdateKeyType(int kind, const Yslot* slot) {
  // Only slots that have a required task can raise the kind, and the kind never goes down.
  for (; slot != nullptr && kind < kOverload; slot = slot->NextSlot) {
    if (slot->TaskRequired() != nullptr && slot->SlotType > kind) kind = slot->SlotType;
  }
  return kind;
}

}  // namespace

CalendarForm::CalendarForm(QWidget* parent) : QWidget(parent), content_(new QWidget) {
  setProperty("HelpKey", QStringLiteral("Calendar"));
  setObjectName(QStringLiteral("CalendarForm"));
  // The year scrolls when the window is smaller than its twelve months.
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(content_);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
  yearLabel_ = new QLabel(QStringLiteral("2xxx"), content_);
  yearLabel_->setObjectName(QStringLiteral("YearLabel"));
  QFont bold = yearLabel_->font();
  bold.setBold(true);
  yearLabel_->setFont(bold);
  prevYear_ = new QPushButton(QStringLiteral("Prev"), content_);
  prevYear_->setObjectName(QStringLiteral("PrevYearCommand"));
  nextYear_ = new QPushButton(QStringLiteral("Next"), content_);
  nextYear_->setObjectName(QStringLiteral("NextYearCommand"));
  connect(prevYear_, &QPushButton::clicked, this, [this] {
    ErrTrap::Guarded(ErrTrap::Handler(QStringLiteral("Calendar:PrevYearCommand_Click")), [&] { SetYear(year_ - 1); });
  });
  connect(nextYear_, &QPushButton::clicked, this, [this] {
    ErrTrap::Guarded(ErrTrap::Handler(QStringLiteral("Calendar:NextYearCommand_Click")), [&] { SetYear(year_ + 1); });
  });
  auto* key = new QGroupBox(QStringLiteral("Day properties"), content_);
  key->setObjectName(QStringLiteral("KeyFrame"));
  keyFrame_ = key;
  auto* keyLayout = new QVBoxLayout(key);
  int index = 0;
  // Counted from 1, so KeyPictureN and KeyLabelN carry the kind number N.
  for (const KindEntry& kind : kKinds) {
    ++index;
    auto* entry = new QWidget(key);
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    auto* picture = new QLabel(entry);
    picture->setObjectName(QStringLiteral("KeyPicture%1").arg(index));
    picture->setFixedSize(14, 14);
    picture->setAutoFillBackground(true);
    QPalette palette = picture->palette();
    palette.setColor(QPalette::Window, Color(kind.color));
    picture->setPalette(palette);
    picture->setFrameShape(QFrame::Box);
    auto* label = new QLabel(QString::fromLatin1(kind.label), entry);
    label->setObjectName(QStringLiteral("KeyLabel%1").arg(index));
    row->addWidget(picture);
    row->addWidget(label, 1);
    keyLayout->addWidget(entry);
  }
  for (int month = 1; month <= 12; ++month) {
    auto* grid = new QTableWidget(kRows, kCols, content_);
    grid->setObjectName(QStringLiteral("MonthGrid%1").arg(month));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // month is captured by value, so a press is read from the grid it came from.
    connect(grid, &QTableWidget::cellPressed, this, [this, month](int row, int col) {
      ErrTrap::Guarded(ErrTrap::Handler(QStringLiteral("Calendar:MonthGrid_MouseDown")),
                       [&] { ClickOnMonthGrid(month, row, col); });
    });
    // The double-click relies on the cellPressed before it to have set selectedDay_.
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] {
      ErrTrap::Guarded(ErrTrap::Handler(QStringLiteral("Calendar:MonthGrid_DblClick")), [&] { ZoomInOnDay(); });
    });
    months_.append(grid);
    auto* label = new QLabel(QLocale().standaloneMonthName(month), content_);
    label->setObjectName(QStringLiteral("MonthLabel%1").arg(month));
    label->setAlignment(Qt::AlignCenter);
    monthLabels_.append(label);
  }
}

// Kind N takes the colour at index N − 1 of the legend.
int CalendarForm::KindColor(int kind) { return kind >= 1 && kind <= 9 ? kKinds[kind - 1].color : kOutsideMonth; }

// Day 0 stands for no date and gives kind 0. Otherwise the result is the highest kind over all
// included resources, starting from 1 for a weekday or 2 for Saturday and Sunday.
int CalendarForm::DayKind(double day) {
  if (day == 0) return 0;
  int kind = 1;
  const int weekday = praxel::FromOleDate(day).date().dayOfWeek();
  if (weekday == Qt::Saturday || weekday == Qt::Sunday) kind = 2;
  for (const Ytemplate* templ : Common::Templates()) {
    for (const Yresource* resource : templ->ResourceList) {
      if (resource->Include()) kind = UpdateKeyType(kind, Solve::FindSlot(*resource, day));
    }
  }
  return kind;
}

void CalendarForm::Start() {
  ErrTrap::Guard guard(QStringLiteral("Calendar:Start"));
  // Without an active template there is nothing to name the calendar by: it closes.
  if (Common::ThisTemplate() == nullptr) {
    guard([&] { Forms::Unload(this); });
    return;
  }
  guard([&] { Common::SetFormFont(this); });
  guard([&] { setWindowTitle(QStringLiteral("Calendar for template ") + Common::ThisTemplate()->TemplateName()); });
  guard([&] { PrepareCalendar(); });
  guard([&] {
    // year_ is 0 only before the first Start; a later restart, such as after a font change, keeps
    // the year shown.
    if (year_ == 0) year_ = QDate::currentDate().year();
    SetYear(year_);
  });
  guard([&] {
    if (FormHost* host = Forms::Host()) host->ShowForm(this);
  });
}

void CalendarForm::PrepareCalendar() {
  const QFontMetrics metrics(font());
  const int margin = 8;
  yearLabel_->move(margin, margin);
  yearLabel_->adjustSize();
  prevYear_->adjustSize();
  nextYear_->adjustSize();
  const int buttonTop = yearLabel_->geometry().bottom() + margin;
  prevYear_->move(margin, buttonTop);
  nextYear_->move(prevYear_->geometry().right() + margin, buttonTop);
  keyFrame_->adjustSize();
  keyFrame_->move(margin, prevYear_->geometry().bottom() + margin);
  const int rowHeight = metrics.height() + 2;
  // A column holds " 33" plus eight pixels.
  const int colWidth = metrics.horizontalAdvance(QStringLiteral(" 33")) + 8;
  // The months start to the right of the year, buttons and key column.
  const int left = 2 * margin + std::max(keyFrame_->width(), nextYear_->geometry().right());
  for (int i = 0; i < 12; ++i) {
    QTableWidget* grid = months_.at(i);
    // Twelve months in three rows of four.
    const int row = i / 4;
    const int col = i % 4;
    for (int r = 0; r < kRows; ++r) grid->setRowHeight(r, rowHeight);
    for (int c = 0; c < kCols; ++c) grid->setColumnWidth(c, colWidth);
    const int gridWidth = grid->horizontalHeader()->length() + 2 * grid->frameWidth();
    const int gridHeight = grid->verticalHeader()->length() + 2 * grid->frameWidth();
    // Each row of months takes one grid, one label row and one margin, and the first grid begins
    // one label row and one margin down. Month 5 (row 1) therefore starts at gridHeight + 2 ×
    // (rowHeight + margin).
    const int top = row * (gridHeight + rowHeight + margin) + rowHeight + margin;
    grid->setGeometry(left + col * (gridWidth + margin), top, gridWidth, gridHeight);
    monthLabels_.at(i)->setGeometry(grid->x(), top - rowHeight, gridWidth, rowHeight);
    for (int c = 0; c < kCols; ++c) {
      // Sunday first, as the user's language writes the day's initial (de_DE "S M D M D F S").
      auto* heading = new QTableWidgetItem(QLocale().standaloneDayName(c == 0 ? 7 : c, QLocale::NarrowFormat));
      heading->setTextAlignment(Qt::AlignCenter);
      heading->setBackground(palette().button());
      heading->setFlags(Qt::ItemIsEnabled);
      grid->setItem(0, c, heading);
    }
  }
  const QRect last = months_.last()->geometry();
  // The content is sized to cover both the last grid and the key, so the scroll area can reach
  // both.
  content_->resize(last.right() + margin, std::max(last.bottom(), keyFrame_->geometry().bottom()) + margin);
}

void CalendarForm::SetYear(int year) {
  year_ = year;
  yearLabel_->setText(QString::number(year));
  yearLabel_->adjustSize();
  prevYear_->setText(QString::number(year - 1));
  nextYear_->setText(QString::number(year + 1));
  BuildCalendar();
}

void CalendarForm::BuildCalendar() {
  for (int month = 1; month <= 12; ++month) {
    QTableWidget* grid = months_.at(month - 1);
    grid->setUpdatesEnabled(false);
    grid->setToolTip(QStringLiteral("Double-click on a day for more detailed information"));
    const QDate first(year_, month, 1);
    // dayOfWeek gives 1 for Monday to 7 for Sunday, so % 7 makes Sunday 0. A month that starts on
    // a Wednesday has three blank cells, and its day 1 falls in column 3.
    const int lead = first.dayOfWeek() % 7;  // Sunday first
    const int days = first.daysInMonth();
    // 42 positions fill rows 1 to 6. A position before day 1 gives a day number of 0 or less, and
    // one after the last day gives a number above days; both are filled grey.
    for (int position = 0; position < (kRows - 1) * kCols; ++position) {
      const int dayNumber = position - lead + 1;
      auto* cell = new QTableWidgetItem;
      cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (dayNumber >= 1 && dayNumber <= days) {
        cell->setText(QString::number(dayNumber));
        cell->setBackground(Color(KindColor(DayKind(praxel::ToOleDate(QDate(year_, month, dayNumber))))));
      } else {
        cell->setBackground(Color(kOutsideMonth));
      }
      grid->setItem(1 + position / kCols, position % kCols, cell);
    }
    grid->setUpdatesEnabled(true);
  }
  // The cells were all replaced, so a stored selection would no longer match the grid.
  selectedDay_ = 0;
}

void CalendarForm::ClickOnMonthGrid(int month, int row, int col) {
  const QTableWidgetItem* cell = months_.at(month - 1)->item(row, col);
  // A blank cell or a heading letter converts to 0, which clears the selection.
  const int dayNumber = cell != nullptr ? cell->text().toInt() : 0;
  selectedDay_ = dayNumber == 0 ? 0 : praxel::ToOleDate(QDate(year_, month, dayNumber));
}

void CalendarForm::ZoomInOnDay() {
  if (selectedDay_ == 0) return;
  QWidget* zoom = Forms::Load(QStringLiteral("ZoomForm"));
  // Without a zoom form, the user is told it is not ready, and nothing opens.
  if (zoom == nullptr) {
    Common::NotReadyYet();
    return;
  }
  QMetaObject::invokeMethod(zoom, "Start", Qt::DirectConnection, Q_ARG(double, selectedDay_));
}

void CalendarForm::ChangeFont() {
  ErrTrap::Guarded(QStringLiteral("Calendar:ChangeFont"), [&] {
    // The calendar is rebuilt only when a font was chosen.
    if (Help::ShowFont(this)) Start();
  });
}
