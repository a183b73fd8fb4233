#include "StandardCalendar.h"

#include "OleDate.h"

#include <algorithm>

namespace MSProject {

namespace {

double WorkingMinutesOfDay(const QList<WorkingPeriod>& day) {
  double minutes = 0.0;
  for (const WorkingPeriod& period : day) minutes += period.to - period.from;
  return minutes;
}

// The working minutes of a day before the minute of the day.
double WorkingMinutesBefore(const QList<WorkingPeriod>& day, double minuteOfDay) {
  double minutes = 0.0;
  for (const WorkingPeriod& period : day) {
    minutes += std::clamp(minuteOfDay, static_cast<double>(period.from), static_cast<double>(period.to)) - period.from;
  }
  return minutes;
}

// The working minutes from the start of Julian day 0, a Monday, to the moment.
double WorkingMinutesSinceJulianDayZero(const WorkWeek& week, double day) {
  const praxel::DayAndTime moment = praxel::SplitOleDate(day);
  const qint64 julianDay = moment.date.toJulianDay();
  // Whole weeks, then the days of the moment's own week before it (0 Monday .. 6 Sunday); the
  // Julian days of the years the program keeps are all above 0.
  const qint64 weeks = julianDay / 7;
  const int weekday = static_cast<int>(julianDay - weeks * 7);
  double minutesPerWeek = 0.0;
  double minutes = 0.0;
  for (int d = 0; d < 7; ++d) {
    const double ofDay = WorkingMinutesOfDay(week.days[d]);
    minutesPerWeek += ofDay;
    if (d < weekday) minutes += ofDay;
  }
  return static_cast<double>(weeks) * minutesPerWeek + minutes +
         WorkingMinutesBefore(week.days[weekday], moment.msecs / 60000.0);
}

}  // namespace

WorkWeek StandardWeek() {
  WorkWeek week;
  for (int d = 0; d < 5; ++d) week.days[d] = {kStandardWorkingDay.begin(), kStandardWorkingDay.end()};
  return week;
}

bool SameDay(const QList<WorkingPeriod>& a, const QList<WorkingPeriod>& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype index = 0; index < a.size(); ++index) {
    if (a[index].from != b[index].from || a[index].to != b[index].to) return false;
  }
  return true;
}

double WorkingMinutesOfWeek(const WorkWeek& week) {
  double minutes = 0.0;
  for (const QList<WorkingPeriod>& day : week.days) minutes += WorkingMinutesOfDay(day);
  return minutes;
}

double WorkingMinutes(const WorkWeek& week, double from, double to) {
  if (!(to > from)) return 0.0;
  return WorkingMinutesSinceJulianDayZero(week, to) - WorkingMinutesSinceJulianDayZero(week, from);
}

double StandardWorkingMinutes(double from, double to) {
  static const WorkWeek standard = StandardWeek();
  return WorkingMinutes(standard, from, to);
}

}  // namespace MSProject
