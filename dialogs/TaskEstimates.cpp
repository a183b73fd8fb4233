/*
 * Keeps the task dialog's effort grid as whole minutes and converts between those minutes, display
 * units and typed text. A table of five units gives each unit's minutes in working time and in
 * calendar time, and the static helpers choose a unit, its caption and which cells can be typed
 * in. Load sets the prior effort and three totals and keeps a copy as loaded. Type turns a cell's
 * text into minutes and writes the prior or a column total, and CellMinutes derives every cell
 * from those values. On OK, Check refuses bad typed text or a changed total that leaves the 32-bit
 * range, and ToStore then narrows the totals.
 */
#include "TaskEstimates.h"

#include "FormHelpers.h"
#include "Format.h"
#include "Check.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

struct UnitRow {
  int effortMinutes;    // working time
  int calendarMinutes;  // calendar time
  const char* effortCaption;
  const char* calendarCaption;
};

// Rows are indexed by the Unit enum, so their order must follow it; Days, for example, is 480
// working minutes (8 × 60) or 1440 calendar minutes (24 × 60).
constexpr std::array<UnitRow, TaskEstimates::kUnitCount> kUnits{{
    {1, 1, "minutes", "minutes"},
    {60, 60, "hours", "hours"},
    {480, 1440, "days (8 hours each)", "days (24 hours each)"},
    {2400, 10080, "weeks (5 days each)", "weeks (7 days each)"},
    {9600, 43200, "months (20 days each)", "months (30 days each)"},
}};

const UnitRow& UnitRowOf(int unit) {
  TRAP_ASSERT(unit >= 0 && unit < TaskEstimates::kUnitCount, "a display unit is one of the five");
  return kUnits[unit];
}

// Typed figures are kept within what a double holds exactly; anything that large is refused on OK.
constexpr double kLargestTyped = 9007199254740992.0;  // 2^53

bool FitsAnEstimate(std::int64_t minutes) {
  return minutes >= 0 && minutes <= TaskEstimates::kLargestEstimate;
}

// The typed text's number in minutes of the unit, to the nearest minute (a half to the even): the
// number in the user's form, grouping included; while it is being typed ("1.", "1.00" in de_DE),
// its leading number.
std::int64_t TypedMinutes(const QString& text, int unitMinutes) {
  // While the text is still incomplete, for example "1.", the full read fails and the leading
  // number, read with the locale's decimal separator, is used instead.
  const double figure =
      Common::ReadPlainNumber(text).value_or(Common::LeadingNumber(text, QLocale().decimalPoint().front()));
  const double minutes = figure * unitMinutes;
  // Clamping before the cast keeps the conversion to int64 in range; anything that large exceeds
  // kLargestEstimate, so Check refuses it. For example, 0.21 days × 480 = 100.8, which rounds to
  // 101 minutes.
  return static_cast<std::int64_t>(std::nearbyint(std::clamp(minutes, -kLargestTyped, kLargestTyped)));
}

}  // namespace

int TaskEstimates::UnitMinutes(int unit, bool effortDriven) {
  const UnitRow& row = UnitRowOf(unit);
  return effortDriven ? row.effortMinutes : row.calendarMinutes;
}

int TaskEstimates::UnitOf(int effortUnits) {
  for (int unit = 0; unit < kUnitCount; ++unit) {
    // A negative value matches a working-time unit and a positive one a calendar unit: -480 gives
    // Days and 10080 gives Weeks.
    if (effortUnits == -kUnits[unit].effortMinutes || effortUnits == kUnits[unit].calendarMinutes) return unit;
  }
  return Days;
}

QString TaskEstimates::UnitCaption(int unit, bool effortDriven) {
  const UnitRow& row = UnitRowOf(unit);
  return QString::fromLatin1(effortDriven ? row.effortCaption : row.calendarCaption);
}

bool TaskEstimates::ColumnEnabled(int column, bool threeEstimates) { return column == 1 || threeEstimates; }

bool TaskEstimates::RowEnabled(int row, bool otherJournal) { return row == 1 || otherJournal; }

bool TaskEstimates::CellEnabled(int cell, bool threeEstimates, bool otherJournal) {
  // A cell's column is cell % 3 and its row is cell / 3, so cell 7 is row 2, column 1: the most
  // likely total.
  return ColumnEnabled(cell % 3, threeEstimates) && RowEnabled(cell / 3, otherJournal);
}

void TaskEstimates::Load(std::int64_t prior, std::int32_t optimistic, std::int32_t mostLikely,
                         std::int32_t pessimistic) {
  minutes_ = {prior, optimistic, mostLikely, pessimistic};
  // This copy lets Check pass a total that was not changed, even when it lies outside the estimate
  // range.
  loaded_ = minutes_;
  typedCell_ = -1;
}

std::int64_t TaskEstimates::CellMinutes(int cell) const {
  TRAP_ASSERT(cell >= 0 && cell < kCells, "the grid has nine cells");
  const int column = cell % 3;
  switch (cell / 3) {
    case 0: return Prior();
    // With a total of 600 and a prior of 120, this cell shows 480.
    case 1: return Total(column) - Prior();
    default: return Total(column);
  }
}

QString TaskEstimates::CellText(int cell, int unitMinutes) const {
  return Common::FormatUnitFigure(CellMinutes(cell), unitMinutes);
}

void TaskEstimates::Type(int cell, const QString& text, int unitMinutes) {
  TRAP_ASSERT(cell >= 0 && cell < kCells, "the grid has nine cells");
  const std::int64_t minutes = TypedMinutes(text, unitMinutes);
  const int column = cell % 3;
  switch (cell / 3) {
    // Only the prior changes here, so the totals stay put and the row 1 cells shift by the
    // difference.
    case 0: minutes_[0] = minutes; break;
    // Adding the prior back means this cell, drawn again, shows the figure that was typed.
    case 1: minutes_[1 + column] = minutes + Prior(); break;
    default: minutes_[1 + column] = minutes; break;
  }
  typedCell_ = cell;
}

std::optional<TaskEstimates::Refusal> TaskEstimates::Check(const QString& typedText, int unitMinutes,
                                                           bool threeEstimates) const {
  // A cell typed in a column that is not stored (one estimate) is not read.
  if (typedCell_ >= 0 && ColumnEnabled(typedCell_ % 3, threeEstimates)) {
    // Type accepted a leading number, but storing needs the whole text to read as a number.
    if (!Common::ReadPlainNumber(typedText)) return Refusal{typedCell_, Fault::NotANumber};
    if (!FitsAnEstimate(TypedMinutes(typedText, unitMinutes))) return Refusal{typedCell_, Fault::OutOfRange};
  }
  // A total as loaded is stored again as it is, whatever it holds.
  for (int column = 0; column < 3; ++column) {
    // A refusal points at the total row, cell 6 + column.
    if (ColumnEnabled(column, threeEstimates) && Total(column) != loaded_[1 + column] && !FitsAnEstimate(Total(column))) {
      return Refusal{6 + column, Fault::OutOfRange};
    }
  }
  return std::nullopt;
}

TaskEstimates::Estimates TaskEstimates::ToStore(bool threeEstimates) const {
  // With one estimate, the most likely total is stored in all three places. The narrowing cast is
  // exact only for totals Check has passed.
  const auto total = [&](int column) { return static_cast<std::int32_t>(Total(threeEstimates ? column : 1)); };
  return {total(0), total(1), total(2)};
}
