#include "StandardCalendar.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// A day number of that day at that hour and minute.
double At(int year, int month, int day, int hour = 0, double minute = 0) {
  return testsupport::OleDay(year, month, day) + (hour * 60 + minute) / 1440.0;
}

// The working minutes of the standard calendar (Monday to Friday, 8:00 to 12:00 and 13:00 to
// 17:00, no holidays) between two moments. 1 April 2024 was a Monday.
TEST(StandardCalendar, WorkingMinutesBetweenTwoMoments) {
  struct Case {
    const char* what;
    double from;
    double to;
    double minutes;
  };
  const Case cases[] = {
      {"midnight Monday to Tuesday's end", At(2024, 4, 1), At(2024, 4, 2, 17), 960},
      {"a week from Tuesday evening", At(2024, 4, 2, 17), At(2024, 4, 9, 17), 2400},
      {"Friday afternoon over the weekend", At(2024, 4, 5, 13), At(2024, 4, 8, 12), 480},
      {"the weekend alone", At(2024, 4, 6), At(2024, 4, 8), 0},
      {"the lunch hour", At(2024, 4, 3, 12), At(2024, 4, 3, 13), 0},
      {"around the lunch hour", At(2024, 4, 3, 11, 30), At(2024, 4, 3, 13, 30), 60},
      {"half a minute", At(2024, 4, 3, 8), At(2024, 4, 3, 8, 0.5), 0.5},
      {"over the new year", At(2023, 12, 29, 16), At(2024, 1, 2, 9), 600},
      {"a whole year of 262 weekdays", At(2024, 1, 1), At(2025, 1, 1), 262 * 480},
      {"an evening to the next morning", At(2024, 4, 3, 18), At(2024, 4, 4, 7), 0},
      {"no time", At(2024, 4, 3, 10), At(2024, 4, 3, 10), 0},
      {"backwards", At(2024, 4, 9), At(2024, 4, 2), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(MSProject::StandardWorkingMinutes(c.from, c.to), c.minutes, 1e-6);
  }
}

}  // namespace
