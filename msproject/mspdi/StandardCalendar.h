#pragma once

#include <QList>

#include <array>

// The standard calendar of the files the export writes: the calendar their tasks and resources
// are scheduled in, and by which a task's duration and work are counted between its start and
// finish. Monday to Friday, 08:00 to 12:00 and 13:00 to 17:00; Saturday and Sunday are not worked.
namespace MSProject {

// A working period of a day, in minutes since midnight.
struct WorkingPeriod {
  int from;
  int to;
};
inline constexpr std::array<WorkingPeriod, 2> kStandardWorkingDay{{{8 * 60, 12 * 60}, {13 * 60, 17 * 60}}};

// The working periods of each day of a week, Monday first, in order and apart.
struct WorkWeek {
  std::array<QList<WorkingPeriod>, 7> days;
};

// The standard calendar's week.
WorkWeek StandardWeek();

// Whether two days have the same working periods.
bool SameDay(const QList<WorkingPeriod>& a, const QList<WorkingPeriod>& b);

// The working minutes of all the days of the week.
double WorkingMinutesOfWeek(const WorkWeek& week);

// The working minutes of the week's calendar from one day number to a later one; 0 when `to` is
// not after `from`. Both must name dates of the years the program keeps.
double WorkingMinutes(const WorkWeek& week, double from, double to);

// The working minutes of the standard calendar from one day number to a later one.
double StandardWorkingMinutes(double from, double to);

}  // namespace MSProject
