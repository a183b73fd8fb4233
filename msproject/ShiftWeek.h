#pragma once

#include "StandardCalendar.h"

#include <QString>

class Yshift;

namespace Transfer {

// The week that imported people work: the normal time of their shift (the standard day without
// one) on the days a new resource works, Monday to Friday.
MSProject::WorkWeek ShiftWeek(const Yshift* shift);

// Where the week of the project's calendar differs from the week of that shift, day by day, as the
// user reads it: "Monday to Friday 7:00 to 16:00 where the shift works 8:00 to 12:00 and 13:00 to
// 17:00; Saturday 8:00 to 12:00 where the shift does not work". Empty when the weeks are the same.
QString WeekOtherThanTheShift(const MSProject::WorkWeek& week, const Yshift* shift);

}  // namespace Transfer
