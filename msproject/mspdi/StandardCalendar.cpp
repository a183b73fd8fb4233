#include "StandardCalendar.h"

#include "OleDate.h"

#include <algorithm>

namespace MSProject {

namespace {

constexpr int kWorkingDaysPerWeek = 5;

constexpr double WorkingMinutesPerDay() {
  double minutes = 0.0;
  for (const WorkingPeriod& period : kStandardWorkingDay) minutes += period.to - period.from;
  return minutes;
}

// The working minutes of a working day before the minute of the day.
double WorkingMinutesBefore(double minuteOfDay) {
  double minutes = 0.0;
  for (const WorkingPeriod& period : kStandardWorkingDay) {
    minutes += std::clamp(minuteOfDay, static_cast<double>(period.from), static_cast<double>(period.to)) - period.from;
  }
  return minutes;
}

// The working minutes from the start of Julian day 0, a Monday, to the moment.
double WorkingMinutesSinceJulianDayZero(double day) {
  const praxel::DayAndTime moment = praxel::SplitOleDate(day);
  const qint64 julianDay = moment.date.toJulianDay();
  // Whole weeks, then the days of the moment's own week before it (0 Monday .. 6 Sunday); the
  // Julian days of the years the program keeps are all above 0.
  const qint64 weeks = julianDay / 7;
  const int weekday = static_cast<int>(julianDay - weeks * 7);
  double minutes = static_cast<double>(weeks) * kWorkingDaysPerWeek * WorkingMinutesPerDay() +
                   std::min(weekday, kWorkingDaysPerWeek) * WorkingMinutesPerDay();
  if (weekday < kWorkingDaysPerWeek) minutes += WorkingMinutesBefore(moment.msecs / 60000.0);
  return minutes;
}

}  // namespace

double StandardWorkingMinutes(double from, double to) {
  if (!(to > from)) return 0.0;
  return WorkingMinutesSinceJulianDayZero(to) - WorkingMinutesSinceJulianDayZero(from);
}

}  // namespace MSProject
