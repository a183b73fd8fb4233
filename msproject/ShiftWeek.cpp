/*
 * Turns a shift's hourly matrix of five-minute cells into a working week, and describes where a
 * calendar's week differs from it. ShiftWeek walks each hour's cells in order, joining cells
 * marked 'N' into periods, and gives that one day to Monday through Friday. A null shift stands
 * for the standard week. WeekOtherThanTheShift compares each weekday against that week and groups
 * neighbouring days that differ in the same way into one phrase.
 */
#include "ShiftWeek.h"

#include "Yshift.h"

#include <QStringList>

#include <array>
#include <utility>

namespace Transfer {

namespace {

constexpr int kMinutesPerCell = 5;

// Minutes past midnight as hours and two-digit minutes, e.g. 485 gives "8:05".
QString TimeText(int minute) { return QStringLiteral("%1:%2").arg(minute / 60).arg(minute % 60, 2, 10, QLatin1Char('0')); }

// "8:00 to 12:00 and 13:00 to 17:00"; empty for a day without work.
QString PeriodsText(const QList<MSProject::WorkingPeriod>& periods) {
  QStringList texts;
  for (const MSProject::WorkingPeriod& period : periods) {
    texts.append(TimeText(period.from) + QStringLiteral(" to ") + TimeText(period.to));
  }
  return texts.join(QStringLiteral(" and "));
}

}  // namespace

MSProject::WorkWeek ShiftWeek(const Yshift* shift) {
  if (shift == nullptr) return MSProject::StandardWeek();
  QList<MSProject::WorkingPeriod> day;
  for (int hour = 0; hour < Yshift::kHours; ++hour) {
    const QString cells = shift->Matrix(hour);
    for (qsizetype cell = 0; cell < cells.size(); ++cell) {
      if (cells.at(cell) != QLatin1Char('N')) continue;
      // Hour 8, cell 3 starts at 8*60 + 3*5 = 495, that is 8:15.
      const int from = hour * 60 + static_cast<int>(cell) * kMinutesPerCell;
      // A cell that begins where the last period ends lengthens it instead of starting a new one,
      // so cells 0 and 1 of hour 8 make one period, 480 to 490.
      if (!day.isEmpty() && day.last().to == from) {
        day.last().to = from + kMinutesPerCell;
      } else {
        day.append({from, from + kMinutesPerCell});
      }
    }
  }
  MSProject::WorkWeek week;
  // Saturday and Sunday keep the days a default WorkWeek gives them.
  for (int weekday = 0; weekday < 5; ++weekday) week.days[weekday] = day;  // Monday to Friday
  return week;
}

QString WeekOtherThanTheShift(const MSProject::WorkWeek& week, const Yshift* shift) {
  static const std::array<const char*, 7> kDayNames{"Monday", "Tuesday", "Wednesday", "Thursday",
                                                    "Friday", "Saturday", "Sunday"};
  const MSProject::WorkWeek worked = ShiftWeek(shift);
  QStringList differences;
  // The index moves on inside the body: by one for a matching day, or past the whole group of
  // differing days.
  for (int first = 0; first < 7;) {
    int last = first;
    if (MSProject::SameDay(week.days[first], worked.days[first])) {
      ++first;
      continue;
    }
    // The days after it that differ in the same way go with it.
    while (last + 1 < 7 && MSProject::SameDay(week.days[last + 1], week.days[first]) &&
           MSProject::SameDay(worked.days[last + 1], worked.days[first])) {
      ++last;
    }
    const QString file = PeriodsText(week.days[first]);
    const QString ours = PeriodsText(worked.days[first]);
    differences.append(QLatin1String(kDayNames[first]) +
                       (last > first ? QStringLiteral(" to ") + QLatin1String(kDayNames[last]) : QString()) +
                       (file.isEmpty() ? QStringLiteral(" not worked") : QLatin1Char(' ') + file) +
                       (ours.isEmpty() ? QStringLiteral(" where the shift does not work")
                                       : QStringLiteral(" where the shift works ") + ours));
    first = last + 1;
  }
  return differences.join(QStringLiteral("; "));
}

}  // namespace Transfer
